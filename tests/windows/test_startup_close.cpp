// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Start-up from the settings file and the save at close, driven through
// the real windows.
#include "support/file_helpers.h"
#include "support/settings_text.h"
#include "support/window_fixture.h"
#include "support/role_names.h"

#include <QDir>
#include <QFrame>
#include <QLabel>

using namespace testsupport;
using tintbox::ColourSet;
using tintbox::Form;
using tintbox::Role;

namespace {

// Where an edit box draws its cursor, in the box's coordinates.
QRect caretOf(const QWidget* box)
{
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

QByteArray bytesOf(Cp932Edit* edit)
{
    return bytes(edit->bytes());
}

// A colour set as six texts in role order, for readable comparisons.
QByteArrayList entries(const ColourSet& set)
{
    QByteArrayList list;
    for (Role role : tintbox::kRoles)
        list << bytes(set[role]);
    return list;
}

QByteArrayList boxTexts(MainWindow& form)
{
    QByteArrayList list;
    for (Role role : tintbox::kRoles)
        list << bytesOf(form.controlsOf(role).box);
    return list;
}

// The body-tag text of six entries B, T, L, A, V, D.
QByteArray bodyTag(const QByteArrayList& c)
{
    return "<BODY BGCOLOR=\"#" + c[0] + "\" LINK=\"#" + c[2] + "\" ALINK=\"#" + c[3] + "\" VLINK=\"#" + c[4]
           + "\" TEXT=\"#" + c[5] + "\">\n<H1><FONT COLOR=\"#" + c[1] + "\">TITLE</FONT>\n";
}

QByteArray styleSheet(const QByteArrayList& c)
{
    return "a:link   {color : #" + c[2] + ";}\na:visited{color : #" + c[4] + "}\na:active {color : #" + c[3]
           + "}\nBODY{background-color : #" + c[0] + ";\n     color            : #" + c[5]
           + ";}\nH1{  color            : #" + c[1] + ";}\n";
}

QColor colourOf(const QByteArray& rrggbb)
{
    const uint value = rrggbb.toUInt(nullptr, 16);
    return QColor(int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF));
}

const QByteArrayList kForm1Defaults = defaultColours(Form::One);
const QByteArrayList kForm2Defaults = defaultColours(Form::Two);

// Twelve colours that differ in every component, so a colour that lands
// on the wrong role, form or component shows.
const QByteArrayList kForm1Distinct = {"A1A2A3", "B1B2B3", "C1C2C3", "D1D2D3", "E1E2E3", "919293"};
const QByteArrayList kForm2Distinct = {"F1F2F3", "212223", "313233", "414243", "515253", "616263"};
const QByteArray kDistinctIni = "[Panel2]\r\nBackGround=F1F2F3\r\nTITLE=212223\r\nLINK=313233\r\nALINK=414243\r\n"
                                "Vlink=515253\r\nDocument=616263\r\n"
                                "[Panel1]\r\nBackGround=A1A2A3\r\nTITLE=B1B2B3\r\nLINK=C1C2C3\r\nALINK=D1D2D3\r\n"
                                "Vlink=E1E2E3\r\nDocument=919293\r\n";

const char* iniArg(const QByteArray& ini)
{
    return ini.isNull() ? nullptr : ini.constData();
}

bool mainWindowShown()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<MainWindow*>(w) && w->isVisible())
            return true;
    }
    return false;
}

} // namespace

class TestStartupClose : public QObject {
    Q_OBJECT
private slots:
    void startsWithDefaultsWithoutAFile();
    void previewShowsStoredColours_data();
    void previewShowsStoredColours();
    void storedTitleShownWhole_data();
    void storedTitleShownWhole();
    void eachStoredOptionSetsItsOwnCheckBox_data();
    void eachStoredOptionSetsItsOwnCheckBox();
    void storedStyleSheetOptionGivesStyleSheetTexts();
    void storedSameColoursOptionLocksFormTwo();
    void storedDecimalOptionShowsDecimalValues_data();
    void storedDecimalOptionShowsDecimalValues();
    void rejectedFormOneBackgroundIsReportedTwice();
    void rejectedStoredColour_data();
    void rejectedStoredColour();
    void storedTextKeptAsStored_data();
    void storedTextKeptAsStored();
    void restoresLinkSharing_data();
    void restoresLinkSharing();

    void closeCreatesTheFileInOrder();
    void closeKeepsOtherContent();
    void uncommittedTextIsSavedAsTyped();
    void typedTitleIsSavedAndReadBack_data();
    void typedTitleIsSavedAndReadBack();
    void failedWriteAsksBeforeClosing_data();
    void failedWriteAsksBeforeClosing();
};

void TestStartupClose::startsWithDefaultsWithoutAFile()
{
    WindowFixture fixture;
    MainWindow& form = fixture.create();
    // Before the first activation: the defaults are loaded, nothing is
    // committed yet.
    QCOMPARE(boxTexts(form), kForm1Defaults);
    QCOMPARE(entries(fixture.store().formOneSet), kForm1Defaults);
    QCOMPARE(entries(fixture.store().formTwoSet), kForm2Defaults);
    QCOMPARE(entries(fixture.store().editedSet), kForm1Defaults);
    QVERIFY(!layoutControls(form).RbtBckClr->isChecked());

    fixture.activate();
    QCOMPARE(layoutControls(form).PnlBckClr->text(), QStringLiteral("00FFFF"));
    QCOMPARE(boxTexts(form), kForm1Defaults);
    QCOMPARE(layoutControls(form).Edt1TitleDisp->text(), QStringLiteral("タイトル"));
    QCOMPARE(bytesOf(layoutControls(form).Form1TagEdit),
             QByteArray("<BODY BGCOLOR=\"#00FFFF\" LINK=\"#0000FF\" ALINK=\"#FF0000\" VLINK=\"#FF00FF\" "
                        "TEXT=\"#000000\">\n<H1><FONT COLOR=\"#000000\">TITLE</FONT>\n"));
    QCOMPARE(bytesOf(layoutControls(form).Form2TagEdit),
             QByteArray("<BODY BGCOLOR=\"#FFFFFF\" LINK=\"#0000FF\" ALINK=\"#FF0000\" VLINK=\"#FF00FF\" "
                        "TEXT=\"#000000\">\n<H1><FONT COLOR=\"#000000\">TITLE</FONT>\n"));
    QVERIFY(!layoutControls(form).CbxSameFormClr->isChecked());
    QVERIFY(!layoutControls(form).CbxHexDec->isChecked());
    QVERIFY(!layoutControls(form).CbxStyleOut->isChecked());
    QVERIFY(!layoutControls(form).CbxSameLinkClr->isChecked());
    QCOMPARE(fixture.store().linkFlag, 0);
    QCOMPARE(layoutControls(form).RadioGroup1->itemIndex(), 0);
    QCOMPARE(layoutControls(form).RedBarEdit->text(), QStringLiteral("00"));
    QCOMPARE(layoutControls(form).GreenBarEdit->text(), QStringLiteral("FF"));
    QCOMPARE(layoutControls(form).BlueBarEdit->text(), QStringLiteral("FF"));

    // The first activation entered the background box and committed it.
    QVERIFY(layoutControls(form).RbtBckClr->isChecked());
    QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlBckClr);
    QCOMPARE(QApplication::focusWidget(), layoutControls(form).PnlBckClr);
    QCOMPARE(entries(fixture.store().editedSet), kForm1Defaults);
    QCOMPARE(entries(fixture.store().formOneSet), kForm1Defaults);
    QCOMPARE(entries(fixture.store().formTwoSet), kForm2Defaults);
    QVERIFY(fixture.watcher().reports.empty());
    QVERIFY(fixture.watcher().messages().empty());
    QVERIFY(!QFile::exists(fixture.iniPath()));
}

void TestStartupClose::previewShowsStoredColours_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("role");
    QTest::addColumn<QByteArray>("colour");

    for (const bool stored : {false, true}) {
        for (const Form form : {Form::One, Form::Two}) {
            const QByteArrayList& colours = stored ? (form == Form::One ? kForm1Distinct : kForm2Distinct)
                                                   : (form == Form::One ? kForm1Defaults : kForm2Defaults);
            for (Role role : tintbox::kRoles) {
                QTest::addRow("%s, form %d, %s", stored ? "stored" : "no file", int(form) + 1,
                              roleName(role).data())
                    << (stored ? kDistinctIni : QByteArray()) << int(form) << int(role)
                    << colours[int(tintbox::index(role))];
            }
        }
    }
}

void TestStartupClose::previewShowsStoredColours()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, form);
    QFETCH(int, role);
    QFETCH(QByteArray, colour);

    WindowFixture fixture(iniArg(ini));
    MainWindow& window = fixture.start();
    QCOMPARE(window.elementColour(Form(form), Role(role)), colourOf(colour));
    QVERIFY(fixture.watcher().reports.empty());
}

void TestStartupClose::storedTitleShownWhole_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("title");

    QTest::newRow("missing key gives the default")
        << QByteArray("[Panel1]\r\nTITLE=000000\r\n") << QStringLiteral("タイトル");
    QTest::newRow("empty value stays empty") << QByteArray("[Panel1]\r\nTitleName=\r\n") << QString();
    QTest::newRow("longer than typing allows")
        << QByteArray("[Panel1]\r\nTitleName=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123\r\n")
        << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    QTest::newRow("fifteen double-byte characters")
        << QByteArray("[Panel1]\r\nTitleName=春夏秋冬の色見本帳第一版改訂版\r\n")
        << QStringLiteral("春夏秋冬の色見本帳第一版改訂版");
    QTest::newRow("wider than the box, with style-sheet texts")
        << "[Panel1]\r\nTitleName=" + QStringLiteral("春夏秋冬の色見本帳第一版改訂版").repeated(2).toUtf8()
               + "\r\n" + setupIni(kStyleSheetKey, "1")
        << QStringLiteral("春夏秋冬の色見本帳第一版改訂版").repeated(2);
}

void TestStartupClose::storedTitleShownWhole()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, title);

    WindowFixture fixture(ini.constData());
    MainWindow& form = fixture.start();
    QCOMPARE(layoutControls(form).Edt1TitleDisp->text(), title);
    // Every text set at start shows from its first character, however wide.
    for (Cp932Edit* box : {layoutControls(form).Edt1TitleDisp, layoutControls(form).Form1TagEdit,
                           layoutControls(form).Form2TagEdit}) {
        QCOMPARE(box->cursorPosition(), 0);
        QVERIFY2(caretOf(box).center().x() < 12, qPrintable(box->objectName() + QStringLiteral(" shows from x ")
                                                            + QString::number(caretOf(box).center().x())));
    }
}

void TestStartupClose::eachStoredOptionSetsItsOwnCheckBox_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("sameForm");
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<bool>("styleSheet");

    QTest::newRow("none stored") << QByteArray("[SETUP]\r\n") << false << false << false;
    QTest::newRow("same colours") << setupIni(kSameFormKey, "1") << true << false << false;
    QTest::newRow("decimal") << setupIni(kDecimalKey, "1") << false << true << false;
    QTest::newRow("style sheet") << setupIni(kStyleSheetKey, "1") << false << false << true;
    // The link-sharing option alone is not read back; the flags are.
    QTest::newRow("link sharing option alone") << setupIni(kSameLinkKey, "1") << false << false << false;
    QTest::newRow("all three on") << "[SETUP]\r\n" + kSameFormKey + "=1\r\n" + kDecimalKey + "=1\r\n"
                                         + kStyleSheetKey + "=1\r\n"
                                  << true << true << true;
    QTest::newRow("all three off") << "[SETUP]\r\n" + kSameFormKey + "=0\r\n" + kDecimalKey + "=0\r\n"
                                          + kStyleSheetKey + "=0\r\n"
                                   << false << false << false;
}

void TestStartupClose::eachStoredOptionSetsItsOwnCheckBox()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, sameForm);
    QFETCH(bool, decimal);
    QFETCH(bool, styleSheet);

    WindowFixture fixture(ini.constData());
    MainWindow& form = fixture.start();
    QCOMPARE(layoutControls(form).CbxSameFormClr->isChecked(), sameForm);
    QCOMPARE(layoutControls(form).CbxHexDec->isChecked(), decimal);
    QCOMPARE(layoutControls(form).CbxStyleOut->isChecked(), styleSheet);
    QVERIFY(!layoutControls(form).CbxSameLinkClr->isChecked());
    QVERIFY(!QFile::exists(fixture.iniPath())
            || fixture.iniBytes() == QByteArray::fromStdString(cp(ini.constData())));
}

void TestStartupClose::storedStyleSheetOptionGivesStyleSheetTexts()
{
    WindowFixture fixture(kDistinctIni + setupIni(kStyleSheetKey, "1"));
    MainWindow& form = fixture.start();
    QVERIFY(layoutControls(form).CbxStyleOut->isChecked());
    QCOMPARE(bytesOf(layoutControls(form).Form1TagEdit), styleSheet(kForm1Distinct));
    QCOMPARE(bytesOf(layoutControls(form).Form2TagEdit), styleSheet(kForm2Distinct));
    QCOMPARE(entries(fixture.store().formOneSet), kForm1Distinct);
    QCOMPARE(entries(fixture.store().editedSet), kForm1Distinct);
    QCOMPARE(entries(fixture.store().formTwoSet), kForm2Distinct);
}

void TestStartupClose::storedSameColoursOptionLocksFormTwo()
{
    WindowFixture fixture(kDistinctIni + setupIni(kSameFormKey, "1"));
    MainWindow& form = fixture.start();
    QVERIFY(layoutControls(form).CbxSameFormClr->isChecked());
    QCOMPARE(layoutControls(form).RadioGroup1->itemIndex(), 0);
    QVERIFY(layoutControls(form).RadioGroup1->item(0)->isEnabled());
    QVERIFY(!layoutControls(form).RadioGroup1->item(1)->isEnabled());
    QVERIFY(!layoutControls(form).Form2TagEdit->isEnabled());
    // It keeps the text built for form 2 at start-up.
    QCOMPARE(bytesOf(layoutControls(form).Form2TagEdit), bodyTag(kForm2Distinct));
    for (QWidget* label : {static_cast<QWidget*>(layoutControls(form).Pnl2TitleDisp),
                           static_cast<QWidget*>(layoutControls(form).Pnl2LinkDisp),
                           static_cast<QWidget*>(layoutControls(form).Pnl2AlinkDisp),
                           static_cast<QWidget*>(layoutControls(form).Pnl2VlinkDisp),
                           static_cast<QWidget*>(layoutControls(form).Pnl2DocDisp),
                           static_cast<QWidget*>(layoutControls(form).Label2)})
        QVERIFY2(label->isHidden(), qPrintable(label->objectName()));
    QCOMPARE(form.elementColour(Form::One, Role::Background), colourOf("A1A2A3"));
    QCOMPARE(form.elementColour(Form::Two, Role::Background), colourOf("A1A2A3"));
    QCOMPARE(entries(fixture.store().formTwoSet), kForm2Distinct);
    QCOMPARE(entries(fixture.store().formOneSet), kForm1Distinct);
}

void TestStartupClose::storedDecimalOptionShowsDecimalValues_data()
{
    QTest::addColumn<QByteArray>("colours");
    QTest::addColumn<QStringList>("values"); // red, green, blue

    QTest::newRow("default background") << QByteArray() << QStringList{"0", "255", "255"};
    QTest::newRow("stored background") << kDistinctIni << QStringList{"161", "162", "163"};
}

void TestStartupClose::storedDecimalOptionShowsDecimalValues()
{
    QFETCH(QByteArray, colours);
    QFETCH(QStringList, values);

    WindowFixture fixture(colours + setupIni(kDecimalKey, "1"));
    MainWindow& form = fixture.start();
    QVERIFY(layoutControls(form).CbxHexDec->isChecked());
    QCOMPARE((QStringList{layoutControls(form).RedBarEdit->text(), layoutControls(form).GreenBarEdit->text(),
                          layoutControls(form).BlueBarEdit->text()}),
             values);
}

void TestStartupClose::rejectedFormOneBackgroundIsReportedTwice()
{
    WindowFixture fixture("[Panel1]\r\nBackGround=ZZZ\r\n");
    std::vector<bool> shownAtReport;
    fixture.watcher().onReport = [&](OutOfRangeDialog& dialog) {
        shownAtReport.push_back(mainWindowShown());
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    };
    const QByteArrayList zzz = {"ZZZ", "000000", "0000FF", "FF0000", "FF00FF", "000000"};
    const QByteArrayList white = {"FFFFFF", "000000", "0000FF", "FF0000", "FF00FF", "000000"};

    MainWindow& form = fixture.create();
    QCOMPARE(fixture.watcher().reports, std::vector<QString>{QStringLiteral("ZZZ")});
    QCOMPARE(shownAtReport, std::vector<bool>{false});
    QCOMPARE(bytesOf(layoutControls(form).PnlBckClr), QByteArray("ZZZ"));
    QCOMPARE(entries(fixture.store().formOneSet), zzz);
    QCOMPARE(entries(fixture.store().editedSet), zzz);
    QCOMPARE(form.elementColour(Form::One, Role::Background), QColor(Qt::white));
    QCOMPARE(bytesOf(layoutControls(form).Form1TagEdit), bodyTag(zzz));

    fixture.activate();
    QCOMPARE(fixture.watcher().reports, (std::vector<QString>{QStringLiteral("ZZZ"), QStringLiteral("ZZZ")}));
    QCOMPARE(shownAtReport, (std::vector<bool>{false, true}));
    QCOMPARE(bytesOf(layoutControls(form).PnlBckClr), QByteArray("FFFFFF"));
    QCOMPARE(entries(fixture.store().editedSet), white);
    QCOMPARE(entries(fixture.store().formOneSet), white);
    QCOMPARE(bytesOf(layoutControls(form).Form1TagEdit), bodyTag(white));
    QCOMPARE(form.elementColour(Form::One, Role::Background), QColor(Qt::white));
    QVERIFY(layoutControls(form).RbtBckClr->isChecked());
    QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlBckClr);
}

void TestStartupClose::rejectedStoredColour_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("role");

    // Form 1's background is committed at the first activation and has a
    // test of its own.
    for (const Form form : {Form::One, Form::Two}) {
        for (Role role : tintbox::kRoles) {
            if (form == Form::One && role == Role::Background)
                continue;
            QTest::addRow("form %d, %s", int(form) + 1, roleName(role).data()) << int(form) << int(role);
        }
    }
}

void TestStartupClose::rejectedStoredColour()
{
    QFETCH(int, form);
    QFETCH(int, role);
    static const char* const readKeys[] = {"BackGround", "TITLE", "LINK", "ALINK", "Vlink", "Document"};

    const QByteArray ini = QByteArray(form == 0 ? "[Panel1]\r\n" : "[Panel2]\r\n") + readKeys[role] + "=ZZZ\r\n";
    WindowFixture fixture(ini.constData());
    MainWindow& window = fixture.start();

    QByteArrayList expected = form == 0 ? kForm1Defaults : kForm2Defaults;
    expected[role] = "ZZZ";
    QCOMPARE(fixture.watcher().reports, std::vector<QString>{QStringLiteral("ZZZ")});
    QCOMPARE(window.elementColour(Form(form), Role(role)), QColor(Qt::white));
    if (form == 0) {
        QCOMPARE(boxTexts(window), expected);
        QCOMPARE(entries(fixture.store().formOneSet), expected);
        QCOMPARE(entries(fixture.store().editedSet), expected);
        QCOMPARE(bytesOf(layoutControls(window).Form1TagEdit), bodyTag(expected));
    } else {
        QCOMPARE(boxTexts(window), kForm1Defaults);
        QCOMPARE(entries(fixture.store().formTwoSet), expected);
        QCOMPARE(bytesOf(layoutControls(window).Form2TagEdit), bodyTag(expected));
    }
}

void TestStartupClose::storedTextKeptAsStored_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("role");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("painted");

    QTest::newRow("form 1 text colour 12") << 0 << int(Role::Text) << QByteArray("12") << QByteArray("120000");
    QTest::newRow("form 1 link empty") << 0 << int(Role::Link) << QByteArray("") << QByteArray("000000");
    QTest::newRow("form 1 active link longer than six")
        << 0 << int(Role::ActiveLink) << QByteArray("123456789") << QByteArray("123456");
    QTest::newRow("form 2 title 12") << 1 << int(Role::Title) << QByteArray("12") << QByteArray("120000");
    QTest::newRow("form 2 background empty")
        << 1 << int(Role::Background) << QByteArray("") << QByteArray("000000");
    QTest::newRow("form 2 visited one digit")
        << 1 << int(Role::VisitedLink) << QByteArray("F") << QByteArray("F00000");
}

void TestStartupClose::storedTextKeptAsStored()
{
    QFETCH(int, form);
    QFETCH(int, role);
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, painted);
    static const char* const readKeys[] = {"BackGround", "TITLE", "LINK", "ALINK", "Vlink", "Document"};
    static const char* const writeKeys[] = {"BackGround", "TITLE", "LINK", "ALINK", "VLINK", "Document"};
    const QByteArray section = form == 0 ? "[Panel1]\r\n" : "[Panel2]\r\n";

    WindowFixture fixture(section + readKeys[role] + "=" + stored + "\r\n");
    MainWindow& window = fixture.start();

    QByteArrayList expected = form == 0 ? kForm1Defaults : kForm2Defaults;
    expected[role] = stored;
    QVERIFY(fixture.watcher().reports.empty());
    QCOMPARE(window.elementColour(Form(form), Role(role)), colourOf(painted));
    if (form == 0) {
        QCOMPARE(boxTexts(window), expected);
        QCOMPARE(entries(fixture.store().formOneSet), expected);
        QCOMPARE(bytesOf(layoutControls(window).Form1TagEdit), bodyTag(expected));
    } else {
        QCOMPARE(entries(fixture.store().formTwoSet), expected);
        QCOMPARE(bytesOf(layoutControls(window).Form2TagEdit), bodyTag(expected));
    }

    // Never committed, so it goes back as it came. Key names match
    // without regard to case, and a present key may keep its spelling.
    QVERIFY(fixture.close());
    const QByteArray file = fixture.iniBytes();
    const QByteArray sectionAfter = file.mid(file.indexOf(section));
    const QByteArray line = "\r\n" + QByteArray(writeKeys[role]) + "=" + stored + "\r\n";
    QVERIFY2(sectionAfter.toLower().contains(line.toLower()), file.constData());
}

void TestStartupClose::restoresLinkSharing_data()
{
    QTest::addColumn<QByteArray>("stored"); // null: no entry
    QTest::addColumn<bool>("shared");
    QTest::addColumn<int>("linkFlag");

    QTest::newRow("1: form 1 shares") << QByteArray("1") << true << 1;
    QTest::newRow("3: both share") << QByteArray("3") << true << 3;
    QTest::newRow("2: only form 2") << QByteArray("2") << false << 2;
    QTest::newRow("0") << QByteArray("0") << false << 0;
    QTest::newRow("7 is out of range") << QByteArray("7") << false << 0;
    QTest::newRow("-1 is out of range") << QByteArray("-1") << false << 0;
    QTest::newRow("x is no number") << QByteArray("x") << false << 0;
    QTest::newRow("no entry") << QByteArray() << false << 0;
}

void TestStartupClose::restoresLinkSharing()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, shared);
    QFETCH(int, linkFlag);

    QByteArray ini = kDistinctIni;
    if (!stored.isNull())
        ini += setupIni(kLinkFlagKey, stored);
    WindowFixture fixture(ini.constData());
    MainWindow& form = fixture.start();

    QCOMPARE(layoutControls(form).CbxSameLinkClr->isChecked(), shared);
    QCOMPARE(fixture.store().linkFlag, linkFlag);
    for (QWidget* control : {static_cast<QWidget*>(layoutControls(form).PnlAlinkClr),
                             static_cast<QWidget*>(layoutControls(form).RbtAlinkClr),
                             static_cast<QWidget*>(layoutControls(form).PnlVlinkClr),
                             static_cast<QWidget*>(layoutControls(form).RbtVlinkClr)})
        QVERIFY2(control->isEnabled() == !shared, qPrintable(control->objectName()));
    // The boxes keep form 1's own colours; the preview and the output give
    // the active and visited links the link colour while it is shared.
    QCOMPARE(boxTexts(form), kForm1Distinct);
    QByteArrayList shown = kForm1Distinct;
    if (shared)
        shown[3] = shown[4] = shown[2];
    QCOMPARE(bytesOf(layoutControls(form).Form1TagEdit), bodyTag(shown));
    QCOMPARE(form.elementColour(Form::One, Role::ActiveLink), colourOf(shown[3]));
    QCOMPARE(form.elementColour(Form::One, Role::VisitedLink), colourOf(shown[4]));
    QVERIFY(fixture.watcher().reports.empty());

    QVERIFY(fixture.close());
    const QString text = fixture.iniText();
    QVERIFY2(text.contains(QStringLiteral("\r\nリンク色を同じに0>しない、1>する=%1\r\n").arg(shared ? 1 : 0)),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\r\nリンク色フラグ=%1\r\n").arg(linkFlag)), qPrintable(text));
}

void TestStartupClose::closeCreatesTheFileInOrder()
{
    WindowFixture fixture;
    fixture.start();
    QVERIFY(!QFile::exists(fixture.iniPath()));
    QVERIFY(fixture.close());
    QVERIFY(!fixture.form().isVisible());
    QCOMPARE(fixture.iniText(), QString::fromUtf8(kDefaultsFile));
    QCOMPARE(fixture.iniBytes(), cpBytes(kDefaultsFile));
    QCOMPARE(listing(QFileInfo(fixture.iniPath()).path()), QStringList{QStringLiteral("tintbox.ini")});
    QVERIFY(fixture.watcher().messages().empty());
}

void TestStartupClose::closeKeepsOtherContent()
{
    const char* const before = "; 配色メモ\r\n"
                               "[Other]\n"
                               "Name=値\n"
                               "\r\n"
                               "[Panel1]\r\n"
                               "Note=手書き\r\n"
                               "BackGround=123456\r\n"
                               "TITLE=000000\r\n"
                               "\r\n"
                               "[SETUP]\r\n"
                               "リンク色フラグ=0\r\n";
    const char* const after = "; 配色メモ\r\n"
                              "[Other]\n"
                              "Name=値\n"
                              "\r\n"
                              "[Panel1]\r\n"
                              "Note=手書き\r\n"
                              "BackGround=123456\r\n"
                              "TITLE=000000\r\n"
                              "TitleName=タイトル\r\n"
                              "LINK=0000FF\r\n"
                              "ALINK=FF0000\r\n"
                              "VLINK=FF00FF\r\n"
                              "Document=000000\r\n"
                              "\r\n"
                              "[SETUP]\r\n"
                              "リンク色フラグ=0\r\n"
                              "フォーム１と２で色を同じに0>しない、1>する=0\r\n"
                              "１０進表示0>しない、1>する=0\r\n"
                              "スタイルシート形式に0>しない、1>する=0\r\n"
                              "リンク色を同じに0>しない、1>する=0\r\n"
                              "[Panel2]\r\n"
                              "BackGround=FFFFFF\r\n"
                              "TITLE=000000\r\n"
                              "LINK=0000FF\r\n"
                              "ALINK=FF0000\r\n"
                              "VLINK=FF00FF\r\n"
                              "Document=000000\r\n";
    WindowFixture fixture(before);
    fixture.start();
    QVERIFY(fixture.close());
    QCOMPARE(fixture.iniText(), QString::fromUtf8(after));
    QCOMPARE(fixture.iniBytes(), cpBytes(after));
}

void TestStartupClose::uncommittedTextIsSavedAsTyped()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    // Entering the box commits what it holds; what is typed afterwards
    // without Return stays uncommitted.
    QTest::mouseClick(layoutControls(form).PnlDocClr, Qt::LeftButton);
    QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlDocClr);
    QTest::keyClick(layoutControls(form).PnlDocClr, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(layoutControls(form).PnlDocClr, QStringLiteral("12ab"));
    QCOMPARE(layoutControls(form).PnlDocClr->text(), QStringLiteral("12AB"));
    QCOMPARE(bytes(fixture.store().editedSet[Role::Text]), QByteArray("000000"));

    QVERIFY(fixture.close());
    const QByteArray file = fixture.iniBytes();
    QVERIFY2(file.endsWith("\r\nDocument=12AB\r\n"), file.constData());
    QVERIFY2(file.contains("[Panel2]\r\nBackGround=FFFFFF\r\nTITLE=000000\r\nLINK=0000FF\r\nALINK=FF0000\r\n"
                           "VLINK=FF00FF\r\nDocument=000000\r\n"),
             file.constData());

    MainWindow& again = fixture.restart();
    QCOMPARE(layoutControls(again).PnlDocClr->text(), QStringLiteral("12AB"));
    QCOMPARE(bytes(fixture.store().formOneSet[Role::Text]), QByteArray("12AB"));
    QCOMPARE(again.elementColour(Form::One, Role::Text), colourOf("12AB00"));
    QVERIFY(fixture.watcher().reports.empty());
}

void TestStartupClose::typedTitleIsSavedAndReadBack_data()
{
    QTest::addColumn<bool>("inputMethod"); // entered as a commit of an input method, else key by key
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("japanese") << false << QStringLiteral("色見本") << QStringLiteral("色見本");
    QTest::newRow("japanese by input method") << true << QStringLiteral("色見本") << QStringLiteral("色見本");
    QTest::newRow("ten double-byte characters")
        << false << QStringLiteral("あいうえおかきくけこ") << QStringLiteral("あいうえおかきくけこ");
    QTest::newRow("mixed") << false << QStringLiteral("Web配色 2") << QStringLiteral("Web配色 2");
    // Written with the blank; the read drops blanks around a value.
    QTest::newRow("trailing blank") << false << QStringLiteral("タイトル ") << QStringLiteral("タイトル");
}

void TestStartupClose::typedTitleIsSavedAndReadBack()
{
    QFETCH(bool, inputMethod);
    QFETCH(QString, typed);
    QFETCH(QString, readBack);

    WindowFixture fixture;
    MainWindow& form = fixture.start();
    QTest::mouseClick(layoutControls(form).Edt1TitleDisp, Qt::LeftButton);
    QTest::keyClick(layoutControls(form).Edt1TitleDisp, Qt::Key_A, Qt::ControlModifier);
    if (inputMethod)
        commitText(layoutControls(form).Edt1TitleDisp, typed);
    else
        typeText(layoutControls(form).Edt1TitleDisp, typed);
    QCOMPARE(layoutControls(form).Edt1TitleDisp->text(), typed);

    QVERIFY(fixture.close());
    const QByteArray line = "\r\nTitleName=" + bytes(cp932::encode(typed).value_or("?")) + "\r\n";
    QVERIFY2(fixture.iniBytes().contains(line), fixture.iniBytes().toHex(' ').constData());

    MainWindow& again = fixture.restart();
    QCOMPARE(layoutControls(again).Edt1TitleDisp->text(), readBack);
}

void TestStartupClose::failedWriteAsksBeforeClosing_data()
{
    QTest::addColumn<bool>("closeAnyway");

    QTest::newRow("No keeps the window open") << false;
    QTest::newRow("Yes closes without saving") << true;
}

void TestStartupClose::failedWriteAsksBeforeClosing()
{
    QFETCH(bool, closeAnyway);

    WindowFixture fixture;
    // Tests run as root, so only a directory in the file's place stops the write.
    QVERIFY(QDir().mkdir(fixture.iniPath()));
    MainWindow& form = fixture.start();
    DialogWatcher& watcher = fixture.watcher();
    watcher.answer = closeAnyway ? QMessageBox::Yes : QMessageBox::No;
    std::vector<QMessageBox::Icon> icons;
    std::vector<QMessageBox::StandardButtons> buttons;
    std::vector<QAbstractButton*> defaults;
    std::vector<QAbstractButton*> noButtons;
    watcher.onMessage = [&](QMessageBox& box) {
        icons.push_back(box.icon());
        buttons.push_back(box.standardButtons());
        defaults.push_back(box.defaultButton());
        noButtons.push_back(box.button(QMessageBox::No));
    };

    const bool closed = fixture.close();

    const QString path = QFileInfo(fixture.iniPath()).absoluteFilePath();
    QCOMPARE(watcher.messages(),
             (std::vector<QString>{path + QStringLiteral(" に書き込めません."),
                                   QStringLiteral("設定を保存できませんでした。保存せずに終了しますか？")}));
    QCOMPARE(watcher.messageTitles(),
             (std::vector<QString>{QStringLiteral("Tintbox"), QStringLiteral("Tintbox")}));
    QCOMPARE(icons, (std::vector<QMessageBox::Icon>{QMessageBox::Critical, QMessageBox::Question}));
    QCOMPARE(buttons.at(0), QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(buttons.at(1), QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
    QCOMPARE(defaults.at(1), noButtons.at(1));
    QCOMPARE(closed, closeAnyway);
    QCOMPARE(form.isVisible(), !closeAnyway);
    QVERIFY(QFileInfo(fixture.iniPath()).isDir());
    QVERIFY(
        QDir(fixture.iniPath()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    QCOMPARE(listing(QFileInfo(fixture.iniPath()).path()), QStringList{QStringLiteral("tintbox.ini")});

    if (!closeAnyway) {
        // Once the file can be written, the next close writes everything
        // from the first key on.
        QVERIFY(QDir().rmdir(fixture.iniPath()));
        QVERIFY(fixture.close());
        QCOMPARE(fixture.iniText(), QString::fromUtf8(kDefaultsFile));
        QCOMPARE(watcher.messages().size(), std::size_t(2));
    }
}

QTEST_MAIN(TestStartupClose)
#include "test_startup_close.moc"
