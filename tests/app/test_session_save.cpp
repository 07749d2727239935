// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The save at the end of the session writes what the close would write,
// worked out on a copy: the window stays exactly as it was, and a save
// that comes while a handler runs writes the state from before it.
#include "support/form_controls.h"
#include "support/settings_text.h"
#include "support/window_helpers.h"

#include "app/session_end.h"

#include <QFile>
#include <QRandomGenerator>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

#include <utility>

using namespace testsupport;

namespace {

QStringList lines(const QString& text)
{
    return text.split(QStringLiteral("\r\n"));
}

QString colourName(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

// Everything of the window a save must leave alone, one line each.
QStringList picture(MainWindow& form)
{
    const LayoutControls c = layoutControls(form);
    QStringList out;
    out << QStringLiteral("form %1").arg(c.RadioGroup1->itemIndex());
    out << QStringLiteral("boxes ") + boxTexts(form).join(u' ');
    QStringList bases;
    for (Role role : tintbox::kRoles)
        bases << colourName(baseOf(boxOf(form, role)));
    out << QStringLiteral("box colours ") + bases.join(u' ');
    out << QStringLiteral("title ") + c.Edt1TitleDisp->text();
    out << QStringLiteral("formOneSet ") + entries(form.store().formOneSet).join(u' ');
    out << QStringLiteral("formTwoSet ") + entries(form.store().formTwoSet).join(u' ');
    out << QStringLiteral("editedSet ") + entries(form.store().editedSet).join(u' ');
    out << QStringLiteral("LinkFlag %1").arg(form.store().linkFlag);
    QStringList checked;
    for (int role : checkedRoles(form))
        checked << QString::number(role);
    out << QStringLiteral("selected ") + checked.join(u' ');
    QStringList barValues;
    for (int value : bars(form))
        barValues << QString::number(value);
    out << QStringLiteral("bars ") + barValues.join(u' ');
    out << QStringLiteral("values %1 %2 %3")
               .arg(c.RedBarEdit->text(), c.GreenBarEdit->text(), c.BlueBarEdit->text());
    QWidget* focused = form.focusRules().focused();
    out << QStringLiteral("focus ") + (focused ? focused->objectName() : QStringLiteral("-"));
    out << QStringLiteral("options %1 %2 %3 %4")
               .arg(c.CbxSameFormClr->isChecked())
               .arg(c.CbxHexDec->isChecked())
               .arg(c.CbxStyleOut->isChecked())
               .arg(c.CbxSameLinkClr->isChecked());
    out << QStringLiteral("enabled %1 %2 %3")
               .arg(c.PnlAlinkClr->isEnabled())
               .arg(c.PnlVlinkClr->isEnabled())
               .arg(c.RadioGroup1->item(1)->isEnabled());
    out << QStringLiteral("tag 1 ") + c.Form1TagEdit->text();
    out << QStringLiteral("tag 2 ") + c.Form2TagEdit->text();
    for (Form f : {Form::One, Form::Two}) {
        QStringList colours;
        for (const QColor& colour : elements(form, f))
            colours << colourName(colour);
        out << QStringLiteral("preview %1 ").arg(static_cast<int>(f)) + colours.join(u' ');
    }
    return out;
}

// Texts that the codec takes in different ways: short, long, rejected,
// lower case (only a stored text can be), white, empty.
const char* const kStoredTexts[] = {"12",      "ZZ",     "abcdef", "FFFFFF", "",
                                    "1234567", "00FF00", "0000fF", "FfF",    "808080"};
const char* const kTypedTexts[] = {"12", "ZZ", "FFFFFF", "", "1234567", "00FF00", "123456", "8", "FFG"};

QByteArray randomSettings(QRandomGenerator& random)
{
    auto pick = [&random](const auto& texts) { return texts[random.bounded(static_cast<int>(std::size(texts)))]; };
    auto option = [&random] { return random.bounded(3) == 0 ? "1" : "0"; };
    QByteArray ini = "[SETUP]\r\n";
    ini += QByteArray("フォーム１と２で色を同じに0>しない、1>する=") + option() + "\r\n";
    ini += QByteArray("１０進表示0>しない、1>する=") + option() + "\r\n";
    ini += QByteArray("スタイルシート形式に0>しない、1>する=") + option() + "\r\n";
    ini += "リンク色フラグ=" + QByteArray::number(random.bounded(4)) + "\r\n";
    for (const char* section : {"Panel2", "Panel1"}) {
        ini += QByteArray("[") + section + "]\r\n";
        for (const char* key : {"BackGround", "TITLE", "LINK", "ALINK", "VLINK", "Document"})
            ini += QByteArray(key) + "=" + pick(kStoredTexts) + "\r\n";
    }
    return ini;
}

// One step a user may take, drawn at random among those the window
// allows at the moment.
void randomStep(MainWindow& form, QRandomGenerator& random)
{
    const LayoutControls c = layoutControls(form);
    auto enabledRole = [&] {
        for (;;) {
            const Role role = roleAt(random.bounded(6));
            if (boxOf(form, role)->isEnabled())
                return role;
        }
    };
    const QString typed = QString::fromLatin1(
        kTypedTexts[random.bounded(static_cast<int>(std::size(kTypedTexts)))]);
    switch (random.bounded(10)) {
    case 0:
    case 1: typeInto(boxOf(form, enabledRole()), typed); break;
    case 2: commitTyped(boxOf(form, enabledRole()), typed); break;
    case 3: click(boxOf(form, enabledRole())); break;
    case 4:
    case 5: {
        RuledRadioButton* item = c.RadioGroup1->item(random.bounded(2));
        if (item->isEnabled())
            clickCaption(item);
        break;
    }
    case 6: clickCaption(c.CbxSameLinkClr); break;
    case 7: clickCaption(random.bounded(4) == 0 ? c.CbxSameFormClr : c.CbxHexDec); break;
    case 8: typeInto(c.Edt1TitleDisp, typed); break;
    case 9: {
        RuledTrackBar* bar = std::array{c.TrackBarRed, c.TrackBarGreen, c.TrackBarBlue}[random.bounded(3)];
        click(bar);
        QTest::keyClick(bar, random.bounded(2) ? Qt::Key_Right : Qt::Key_PageDown);
        break;
    }
    }
}

// Saves without the close, which must leave the window exactly as it was,
// then closes: both write the same bytes.
void compareSaveWithClose(WindowFixture& fixture)
{
    MainWindow& form = fixture.form();
    const std::size_t reports = fixture.watcher().reports.size();
    // Both saves start without a file, so the order of the keys is theirs.
    QFile::remove(fixture.iniPath());
    const QStringList before = picture(form);
    QString failure;
    QVERIFY2(form.saveUnattended(&failure), qPrintable(failure));
    QCOMPARE(picture(form), before);
    QCOMPARE(fixture.watcher().reports.size(), reports);
    const QString saved = fixture.iniText();
    QVERIFY(!saved.isEmpty());

    QVERIFY(QFile::remove(fixture.iniPath()));
    QVERIFY(fixture.close());
    QCOMPARE(lines(saved), lines(fixture.iniText()));
}

void sendTermDuringTheFirstReport(WindowFixture& fixture)
{
    fixture.watcher().onReport = [signalled = false](OutOfRangeDialog&) mutable {
        if (!std::exchange(signalled, true))
            ::kill(::getpid(), SIGTERM);
    };
}

// Handlers that wait in an out-of-range report while they run, each
// after the steps that arrange it.
enum class Running {
    // The case: form 2 edited and left with a rejected link text;
    // the walk back into form 2 reports it.
    FormSwitchWalk,
    // Return in a box holding a rejected text.
    CommitReport,
    // Link sharing unchecked while the active link box holds a rejected text.
    LinkSharingHandling,
    // The same-colours option unchecked: the walk into form 2 reports.
    SameColoursWalks,
};

void arrange(MainWindow& form, Running running)
{
    const LayoutControls c = layoutControls(form);
    switch (running) {
    case Running::FormSwitchWalk:
        clickCaption(c.RadioGroup1->item(1));
        commitTyped(c.PnlDocClr, QStringLiteral("123456"));
        typeInto(c.PnlLinkClr, QStringLiteral("ZZ"));
        clickCaption(c.RadioGroup1->item(0));
        commitTyped(c.PnlBckClr, QStringLiteral("111111"));
        break;
    case Running::CommitReport:
        clickCaption(c.RadioGroup1->item(1));
        typeInto(c.PnlTitleClr, QStringLiteral("XYZ"));
        break;
    case Running::LinkSharingHandling:
        clickCaption(c.RadioGroup1->item(1));
        typeInto(c.PnlAlinkClr, QStringLiteral("ZZ"));
        clickCaption(c.CbxSameLinkClr);
        break;
    case Running::SameColoursWalks:
        clickCaption(c.RadioGroup1->item(1));
        typeInto(c.PnlTitleClr, QStringLiteral("ZZ"));
        clickCaption(c.RadioGroup1->item(0));
        clickCaption(c.CbxSameFormClr);
        break;
    }
}

void startHandler(MainWindow& form, Running running)
{
    const LayoutControls c = layoutControls(form);
    switch (running) {
    case Running::FormSwitchWalk: clickCaption(c.RadioGroup1->item(1)); break;
    case Running::CommitReport: QTest::keyClick(c.PnlTitleClr, Qt::Key_Return); break;
    case Running::LinkSharingHandling: clickCaption(c.CbxSameLinkClr); break;
    case Running::SameColoursWalks: clickCaption(c.CbxSameFormClr); break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Running)

class TestSessionSave : public QObject {
    Q_OBJECT
private slots:
    void signalDuringAFormSwitchWritesTheFormsAsBeforeIt();
    void saveWhileAHandlerRunsWritesTheStateBeforeIt_data();
    void saveWhileAHandlerRunsWritesTheStateBeforeIt();
    void saveLeavesTheWindowAndWritesWhatTheCloseWrites_data();
    void saveLeavesTheWindowAndWritesWhatTheCloseWrites();
    void linkBoxFocusedWhenTheCloseChangesLinkSharing();
    void nothingIsWrittenBeforeTheFirstFocus();
};

void TestSessionSave::signalDuringAFormSwitchWritesTheFormsAsBeforeIt()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    arrange(form, Running::FormSwitchWalk);
    sendTermDuringTheFirstReport(fixture);
    QTimer::singleShot(0, &form, [&] { startHandler(form, Running::FormSwitchWalk); });
    QVERIFY(fixture.runEventLoop());
    fixture.watcher().onReport = nullptr;
    fixture.dialog().hide();

    QVERIFY(!fixture.watcher().reports.empty());
    QCOMPARE(fixture.watcher().reports.front(), QStringLiteral("ZZ"));
    const QString ini = fixture.iniText();
    QVERIFY2(ini.contains(QStringLiteral("[Panel2]\r\n"
                                         "BackGround=FFFFFF\r\n"
                                         "TITLE=000000\r\n"
                                         "LINK=ZZ\r\n"
                                         "ALINK=FF0000\r\n"
                                         "VLINK=FF00FF\r\n"
                                         "Document=123456\r\n")),
             qPrintable(ini));
    QVERIFY2(ini.contains(QStringLiteral("[Panel1]\r\n"
                                         "BackGround=111111\r\n"
                                         "TitleName=タイトル\r\n"
                                         "TITLE=000000\r\n"
                                         "LINK=0000FF\r\n"
                                         "ALINK=FF0000\r\n"
                                         "VLINK=FF00FF\r\n"
                                         "Document=000000\r\n")),
             qPrintable(ini));
}

void TestSessionSave::saveWhileAHandlerRunsWritesTheStateBeforeIt_data()
{
    QTest::addColumn<Running>("running");
    QTest::newRow("form switch's walk") << Running::FormSwitchWalk;
    QTest::newRow("commit with its report") << Running::CommitReport;
    QTest::newRow("link-sharing option's handling") << Running::LinkSharingHandling;
    QTest::newRow("same-colours option's two walks") << Running::SameColoursWalks;
}

void TestSessionSave::saveWhileAHandlerRunsWritesTheStateBeforeIt()
{
    QFETCH(Running, running);

    // What a close would write just before the handler.
    QByteArray closed;
    {
        WindowFixture fixture;
        arrange(fixture.start(), running);
        QVERIFY(fixture.close());
        closed = fixture.iniBytes();
    }
    QVERIFY(!closed.isEmpty());

    WindowFixture fixture;
    MainWindow& form = fixture.start();
    arrange(form, running);
    const std::size_t reportsBefore = fixture.watcher().reports.size();
    sendTermDuringTheFirstReport(fixture);
    QTimer::singleShot(0, &form, [&] { startHandler(form, running); });
    QVERIFY(fixture.runEventLoop());
    fixture.watcher().onReport = nullptr;
    fixture.dialog().hide();

    QVERIFY2(fixture.watcher().reports.size() > reportsBefore, "no report was open when the signal came");
    QCOMPARE(lines(fixture.iniText()), lines(cp932::toUnicode(closed.toStdString())));
}

void TestSessionSave::saveLeavesTheWindowAndWritesWhatTheCloseWrites_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void TestSessionSave::saveLeavesTheWindowAndWritesWhatTheCloseWrites()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const QByteArray stored = randomSettings(random);

    WindowFixture fixture(stored.constData());
    MainWindow& form = fixture.start();
    const int steps = random.bounded(1, 9);
    for (int i = 0; i < steps; ++i)
        randomStep(form, random);
    compareSaveWithClose(fixture);
}

void TestSessionSave::linkBoxFocusedWhenTheCloseChangesLinkSharing()
{
    // Form 2 shares its links and its link box holds the focus; the close's
    // switch unchecks the option without moving the focus, and the bars
    // then follow form 1's link, "12", which the bars write back as 120000.
    WindowFixture fixture("[Panel1]\r\nTITLE=120000\r\nLINK=12\r\n");
    MainWindow& form = fixture.start();
    clickCaption(layoutControls(form).RadioGroup1->item(1));
    clickCaption(layoutControls(form).CbxSameLinkClr);
    QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlLinkClr);
    compareSaveWithClose(fixture);
    QVERIFY(fixture.iniText().contains(QStringLiteral("[Panel1]\r\nBackGround=00FFFF\r\nTitleName=タイトル\r\n"
                                                      "TITLE=120000\r\nLINK=120000\r\n")));
}

void TestSessionSave::nothingIsWrittenBeforeTheFirstFocus()
{
    WindowFixture fixture;
    MainWindow& form = fixture.create();
    QVERIFY(form.saveUnattended());
    QVERIFY(!QFileInfo::exists(fixture.iniPath()));
    fixture.activate();
    QVERIFY(form.saveUnattended());
    QCOMPARE(fixture.iniText(), QString::fromUtf8(kDefaultsFile));
}

QTEST_MAIN(TestSessionSave)
#include "test_session_save.moc"
