// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Switching between the two forms and the two sharing options, driven
// with real clicks: what the boxes, the preview, both tag boxes, the
// colour sets and the settings file hold afterwards.
#include "support/settings_text.h"
#include "support/window_helpers.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

using namespace testsupport;
using tintbox::Form;
using tintbox::Role;

namespace {

void switchTo(MainWindow& form, int item)
{
    clickMark(layoutControls(form).RadioGroup1->item(item));
}

QList<QColor> colours(const QStringList& texts)
{
    QList<QColor> out;
    for (const QString& text : texts)
        out << rgb(text);
    return out;
}

// The body tag text of one form, colours in role order.
QString bodyTag(const QStringList& c)
{
    return QStringLiteral("<BODY BGCOLOR=\"#%1\" LINK=\"#%2\" ALINK=\"#%3\" VLINK=\"#%4\" TEXT=\"#%5\">\n"
                          "<H1><FONT COLOR=\"#%6\">TITLE</FONT>\n")
        .arg(c[0], c[2], c[3], c[4], c[5], c[1]);
}

QString linkPieces(const QString& alink, const QString& vlink)
{
    return QStringLiteral("ALINK=\"#%1\" VLINK=\"#%2\"").arg(alink, vlink);
}

// A value of the settings file as the close wrote it; null when missing.
QString iniValue(const QString& text, const QString& section, const QString& key)
{
    QString current;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || current.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

QStringList savedColours(const QString& text, const char* section)
{
    QStringList out;
    for (const char* key : {"BackGround", "TITLE", "LINK", "ALINK", "VLINK", "Document"})
        out << iniValue(text, QLatin1String(section), QLatin1String(key));
    return out;
}

QStringList form1Defaults()
{
    QStringList texts;
    for (const QByteArray& text : defaultColours(Form::One))
        texts << QString::fromLatin1(text);
    return texts;
}

const QStringList kForm1Defaults = form1Defaults();

QList<QWidget*> form2Labels(MainWindow& form)
{
    return {layoutControls(form).Pnl2TitleDisp, layoutControls(form).Pnl2LinkDisp,
            layoutControls(form).Pnl2AlinkDisp, layoutControls(form).Pnl2VlinkDisp,
            layoutControls(form).Pnl2DocDisp,   layoutControls(form).Label2};
}

QList<QWidget*> alinkVlinkControls(MainWindow& form)
{
    return {layoutControls(form).PnlAlinkClr, layoutControls(form).RbtAlinkClr, layoutControls(form).PnlVlinkClr,
            layoutControls(form).RbtVlinkClr};
}

} // namespace

class TestFormSwitching : public QObject {
    Q_OBJECT
private slots:
    void switchLoadsTheFormEnteredAndWalksItsBoxes();
    void editingForm2PaintsOnlyForm2_data();
    void editingForm2PaintsOnlyForm2();
    void uncommittedTextTravelsWithTheSwitch_data();
    void uncommittedTextTravelsWithTheSwitch();
    void selectingTheEditedFormChangesNothing_data();
    void selectingTheEditedFormChangesNothing();
    void clickAnywhereOnASwitchItemSelectsIt_data();
    void clickAnywhereOnASwitchItemSelectsIt();
    void storedLinkSharingFollowsTheFormEdited_data();
    void storedLinkSharingFollowsTheFormEdited();
    void typingAfterStartGoesToTheBackground_data();
    void typingAfterStartGoesToTheBackground();
    void sameColoursCheckedLocksOutForm2_data();
    void sameColoursCheckedLocksOutForm2();
    void sameColoursUncheckedWalksBothForms_data();
    void sameColoursUncheckedWalksBothForms();
    void linkSharingToggledOnEachForm_data();
    void linkSharingToggledOnEachForm();
    void uncheckingLinkSharingReparsesRejectedText_data();
    void uncheckingLinkSharingReparsesRejectedText();
    void closeWhileEditingForm2SwitchesBackFirst();
    void closeWhileForm2SharesLinksSavesItsOwnLinkColours_data();
    void closeWhileForm2SharesLinksSavesItsOwnLinkColours();
    void copyButtonsCopyTheWholeTagText_data();
    void copyButtonsCopyTheWholeTagText();
    void focusedCopyButtonTakesReturnEnterAndSpace_data();
    void focusedCopyButtonTakesReturnEnterAndSpace();
    void formSwitchIsOneTabStopAtItsSelectedItem_data();
    void formSwitchIsOneTabStopAtItsSelectedItem();
    void arrowOnTheFormSwitchSwitchesAsAClick_data();
    void arrowOnTheFormSwitchSwitchesAsAClick();
};

void TestFormSwitching::switchLoadsTheFormEnteredAndWalksItsBoxes()
{
    // Form 2's text colour is stored short: the walk's commit completes it.
    WindowFixture fixture("[Panel2]\nBackGround=112233\nTITLE=445566\nLINK=778899\nALINK=AABBCC\n"
                          "Vlink=DDEEFF\nDocument=10203\n");
    MainWindow& form = fixture.start();
    commitTyped(layoutControls(form).PnlLinkClr, QStringLiteral("ABCDEF"));
    const QStringList form1 = {"00FFFF", "000000", "ABCDEF", "FF0000", "FF00FF", "000000"};
    const QStringList form2 = {"112233", "445566", "778899", "AABBCC", "DDEEFF", "102030"};
    QVERIFY(layoutControls(form).Form2TagEdit->text().contains(QStringLiteral("TEXT=\"#10203\"")));
    const QString form1Tag = layoutControls(form).Form1TagEdit->text();
    const QList<QColor> form1Elements = elements(form, Form::One);

    switchTo(form, 1);

    QCOMPARE(form.editedForm(), Form::Two);
    QCOMPARE(boxTexts(form), form2);
    QCOMPARE(entries(fixture.store().formOneSet), form1);
    QCOMPARE(entries(fixture.store().editedSet), form2);
    QCOMPARE(entries(fixture.store().formTwoSet), form2);
    QCOMPARE(checkedRoles(form), QList<int>{0});
    QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlBckClr);
    QCOMPARE(baseOf(layoutControls(form).PnlBckClr), kAqua);
    for (Role role : {Role::Title, Role::Link, Role::ActiveLink, Role::VisitedLink, Role::Text})
        QCOMPARE(baseOf(boxOf(form, role)), kWhite);
    QCOMPARE(bars(form), (QList<int>{0x11, 0x22, 0x33}));
    QCOMPARE(layoutControls(form).Form2TagEdit->text(), bodyTag(form2));
    QCOMPARE(layoutControls(form).Form1TagEdit->text(), form1Tag);
    QCOMPARE(elements(form, Form::Two), colours(form2));
    QCOMPARE(elements(form, Form::One), form1Elements);
    QVERIFY(!layoutControls(form).CbxSameLinkClr->isChecked());

    switchTo(form, 0);

    QCOMPARE(form.editedForm(), Form::One);
    QCOMPARE(boxTexts(form), form1);
    QCOMPARE(entries(fixture.store().editedSet), form1);
    QCOMPARE(entries(fixture.store().formOneSet), form1);
    QCOMPARE(entries(fixture.store().formTwoSet), form2);
    QCOMPARE(checkedRoles(form), QList<int>{0});
    QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlBckClr);
    QCOMPARE(bars(form), (QList<int>{0, 255, 255}));
    QCOMPARE(layoutControls(form).Form1TagEdit->text(), bodyTag(form1));
    QCOMPARE(layoutControls(form).Form2TagEdit->text(), bodyTag(form2));
    QCOMPARE(reportsOf(fixture), QStringList{});
}

void TestFormSwitching::editingForm2PaintsOnlyForm2_data()
{
    addRoleRows({0, 1, 2, 3, 4, 5});
}

void TestFormSwitching::editingForm2PaintsOnlyForm2()
{
    QFETCH(int, role);
    const Role r = roleAt(role);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    switchTo(form, 1);
    const QList<QColor> form1Elements = elements(form, Form::One);
    QList<QColor> form2Elements = elements(form, Form::Two);
    form2Elements[role] = rgb("123456");
    const QStringList form1Set = entries(fixture.store().formOneSet);
    const QString form1Tag = layoutControls(form).Form1TagEdit->text();

    commitTyped(boxOf(form, r), QStringLiteral("123456"));

    QCOMPARE(elements(form, Form::Two), form2Elements);
    QCOMPARE(elements(form, Form::One), form1Elements);
    QCOMPARE(str(fixture.store().formTwoSet[r]), QStringLiteral("123456"));
    QCOMPARE(entries(fixture.store().formOneSet), form1Set);
    QCOMPARE(layoutControls(form).Form1TagEdit->text(), form1Tag);
    QCOMPARE(layoutControls(form).Form2TagEdit->text(), bodyTag(entries(fixture.store().formTwoSet)));
}

void TestFormSwitching::uncommittedTextTravelsWithTheSwitch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QStringList>("reports");
    QTest::newRow("short text") << "ABC"
                                << "ABC000" << QStringList{};
    QTest::newRow("rejected text") << "XYZ"
                                   << "FFFFFF" << QStringList{"XYZ"};
}

void TestFormSwitching::uncommittedTextTravelsWithTheSwitch()
{
    QFETCH(QString, typed);
    QFETCH(QString, committed);
    QFETCH(QStringList, reports);
    // Form 2's background keeps the bars off white.
    WindowFixture fixture("[Panel2]\nBackGround=112233\n");
    MainWindow& form = fixture.start();
    typeInto(layoutControls(form).PnlTitleClr, typed);

    switchTo(form, 1);
    QCOMPARE(str(fixture.store().formOneSet[Role::Title]), typed);
    QCOMPARE(layoutControls(form).PnlTitleClr->text(), QStringLiteral("000000"));
    QCOMPARE(reportsOf(fixture), QStringList{});

    switchTo(form, 0);
    QCOMPARE(reportsOf(fixture), reports);
    QCOMPARE(layoutControls(form).PnlTitleClr->text(), committed);
    QCOMPARE(str(fixture.store().editedSet[Role::Title]), committed);
    QCOMPARE(str(fixture.store().formOneSet[Role::Title]), committed);
    QCOMPARE(form.elementColour(Form::One, Role::Title), rgb(committed));
    QVERIFY(
        layoutControls(form).Form1TagEdit->text().contains(QStringLiteral("<FONT COLOR=\"#%1\">").arg(committed)));
}

void TestFormSwitching::selectingTheEditedFormChangesNothing_data()
{
    QTest::addColumn<int>("item");
    QTest::newRow("form 1") << 0;
    QTest::newRow("form 2") << 1;
}

void TestFormSwitching::selectingTheEditedFormChangesNothing()
{
    QFETCH(int, item);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    if (item == 1)
        switchTo(form, 1);
    retype(layoutControls(form).PnlBckClr, QStringLiteral("123"));
    const QStringList curSet = entries(fixture.store().editedSet);
    const QStringList form1Set = entries(fixture.store().formOneSet);
    const QStringList form2Set = entries(fixture.store().formTwoSet);
    const QList<QColor> form1Elements = elements(form, Form::One);
    const QList<QColor> form2Elements = elements(form, Form::Two);

    switchTo(form, item);

    QCOMPARE(static_cast<int>(form.editedForm()), item);
    QCOMPARE(layoutControls(form).PnlBckClr->text(), QStringLiteral("123"));
    QCOMPARE(baseOf(layoutControls(form).PnlBckClr), kWhite);
    QCOMPARE(form.focusRules().focused(), layoutControls(form).RadioGroup1->item(item));
    QCOMPARE(checkedRoles(form), QList<int>{0});
    QCOMPARE(entries(fixture.store().editedSet), curSet);
    QCOMPARE(entries(fixture.store().formOneSet), form1Set);
    QCOMPARE(entries(fixture.store().formTwoSet), form2Set);
    QCOMPARE(elements(form, Form::One), form1Elements);
    QCOMPARE(elements(form, Form::Two), form2Elements);
}

void TestFormSwitching::clickAnywhereOnASwitchItemSelectsIt_data()
{
    QTest::addColumn<int>("item");
    QTest::newRow("form 2 from form 1") << 1;
    QTest::newRow("form 1 from form 2") << 0;
}

// An item of the form switch takes a click anywhere along its row, also
// to the right of its caption.
void TestFormSwitching::clickAnywhereOnASwitchItemSelectsIt()
{
    QFETCH(int, item);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    if (item == 0)
        switchTo(form, 1);

    click(layoutControls(form).RadioGroup1->item(item));

    QCOMPARE(static_cast<int>(form.editedForm()), item);
    QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlBckClr);
}

void TestFormSwitching::storedLinkSharingFollowsTheFormEdited_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("form1Shares");
    QTest::addColumn<bool>("form2Shares");
    QTest::newRow("none stored") << QString() << 0 << false << false;
    QTest::newRow("0") << "0" << 0 << false << false;
    QTest::newRow("1") << "1" << 1 << true << false;
    QTest::newRow("2") << "2" << 2 << false << true;
    QTest::newRow("3") << "3" << 3 << true << true;
}

void TestFormSwitching::storedLinkSharingFollowsTheFormEdited()
{
    QFETCH(QString, stored);
    QFETCH(int, flag);
    QFETCH(bool, form1Shares);
    QFETCH(bool, form2Shares);
    // Form 2's own active and visited colours are stored short, so that a
    // commit of their boxes shows.
    QString ini = QStringLiteral("[Panel2]\nALINK=F00\nVlink=0F0\n");
    if (!stored.isNull())
        ini += QStringLiteral("[SETUP]\n%1=%2\n").arg(QString::fromUtf8(kLinkFlagKey), stored);
    const QByteArray iniUtf8 = ini.toUtf8();
    WindowFixture fixture(iniUtf8.constData());
    MainWindow& form = fixture.start();
    tintbox::ColourStore& store = fixture.store();

    QCOMPARE(store.linkFlag, flag);
    QCOMPARE(layoutControls(form).CbxSameLinkClr->isChecked(), form1Shares);
    for (QWidget* control : alinkVlinkControls(form))
        QCOMPARE(control->isEnabled(), !form1Shares);
    // The stored choice is shown after the background's commit, which
    // keeps the selection, the bars and the focus.
    QCOMPARE(checkedRoles(form), QList<int>{0});
    QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlBckClr);
    QCOMPARE(QApplication::focusWidget(), layoutControls(form).PnlBckClr);
    QCOMPARE(bars(form), (QList<int>{0, 255, 255}));
    QCOMPARE(form.elementColour(Form::One, Role::ActiveLink), form1Shares ? rgb("0000FF") : rgb("FF0000"));
    QCOMPARE(form.elementColour(Form::One, Role::VisitedLink), form1Shares ? rgb("0000FF") : rgb("FF00FF"));
    QVERIFY2(layoutControls(form).Form1TagEdit->text().contains(form1Shares ? linkPieces("0000FF", "0000FF")
                                                                            : linkPieces("FF0000", "FF00FF")),
             qPrintable(layoutControls(form).Form1TagEdit->text()));
    // Form 2 shows its stored choice from the start, before it is edited.
    QCOMPARE(form.elementColour(Form::Two, Role::ActiveLink), form2Shares ? rgb("0000FF") : rgb("F00000"));
    QCOMPARE(form.elementColour(Form::Two, Role::VisitedLink), form2Shares ? rgb("0000FF") : rgb("0F0000"));
    QVERIFY2(layoutControls(form).Form2TagEdit->text().contains(form2Shares ? linkPieces("0000FF", "0000FF")
                                                                            : linkPieces("F00", "0F0")),
             qPrintable(layoutControls(form).Form2TagEdit->text()));

    switchTo(form, 1);

    QCOMPARE(store.linkFlag, flag);
    QCOMPARE(layoutControls(form).CbxSameLinkClr->isChecked(), form2Shares);
    for (QWidget* control : alinkVlinkControls(form))
        QCOMPARE(control->isEnabled(), !form2Shares);
    // Shared: the walk skips the two boxes, whose colours stay form 2's own.
    const QString alink = form2Shares ? QStringLiteral("F00") : QStringLiteral("F00000");
    const QString vlink = form2Shares ? QStringLiteral("0F0") : QStringLiteral("0F0000");
    QCOMPARE(str(store.editedSet[Role::ActiveLink]), alink);
    QCOMPARE(str(store.editedSet[Role::VisitedLink]), vlink);
    QCOMPARE(str(store.formTwoSet[Role::ActiveLink]), alink);
    QCOMPARE(str(store.formTwoSet[Role::VisitedLink]), vlink);
    QCOMPARE(layoutControls(form).PnlAlinkClr->text(), alink);
    QVERIFY2(layoutControls(form).Form2TagEdit->text().contains(form2Shares ? linkPieces("0000FF", "0000FF")
                                                                            : linkPieces(alink, vlink)),
             qPrintable(layoutControls(form).Form2TagEdit->text()));
    if (form2Shares) {
        QCOMPARE(form.elementColour(Form::Two, Role::ActiveLink), rgb("0000FF"));
        QCOMPARE(form.elementColour(Form::Two, Role::VisitedLink), rgb("0000FF"));
    }
    QCOMPARE(checkedRoles(form), QList<int>{0});
    QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlBckClr);

    switchTo(form, 0);

    QCOMPARE(store.linkFlag, flag);
    QCOMPARE(layoutControls(form).CbxSameLinkClr->isChecked(), form1Shares);
    QCOMPARE(str(store.editedSet[Role::ActiveLink]), QStringLiteral("FF0000"));
    QCOMPARE(str(store.editedSet[Role::VisitedLink]), QStringLiteral("FF00FF"));
    QCOMPARE(str(store.formOneSet[Role::ActiveLink]), QStringLiteral("FF0000"));
    QCOMPARE(str(store.formOneSet[Role::VisitedLink]), QStringLiteral("FF00FF"));
    QCOMPARE(str(store.formTwoSet[Role::ActiveLink]), alink);
    QCOMPARE(checkedRoles(form), QList<int>{0});
    QCOMPARE(reportsOf(fixture), QStringList{});
}

void TestFormSwitching::sameColoursCheckedLocksOutForm2_data()
{
    QTest::addColumn<bool>("editingForm2");
    QTest::newRow("editing form 1") << false;
    QTest::newRow("editing form 2") << true;
}

void TestFormSwitching::sameColoursCheckedLocksOutForm2()
{
    QFETCH(bool, editingForm2);
    WindowFixture fixture("[Panel2]\nBackGround=112233\n");
    MainWindow& form = fixture.start();
    if (editingForm2) {
        switchTo(form, 1);
        commitTyped(layoutControls(form).PnlTitleClr, QStringLiteral("123456"));
    }
    const QString form2Tag = layoutControls(form).Form2TagEdit->text();
    const QStringList form2Set = entries(fixture.store().formTwoSet);

    clickMark(layoutControls(form).CbxSameFormClr);

    QVERIFY(layoutControls(form).CbxSameFormClr->isChecked());
    QCOMPARE(form.editedForm(), Form::One);
    QCOMPARE(boxTexts(form), kForm1Defaults);
    QVERIFY(!layoutControls(form).RadioGroup1->item(1)->isEnabled());
    QVERIFY(!layoutControls(form).Form2TagEdit->isEnabled());
    // Its Copy goes with it: it would copy a form not in use.
    QVERIFY(!layoutControls(form).BtnForm2Copy->isEnabled());
    QCOMPARE(layoutControls(form).Form2TagEdit->text(), form2Tag);
    QCOMPARE(entries(fixture.store().formTwoSet), form2Set);
    for (QWidget* label : form2Labels(form))
        QVERIFY2(label->isHidden(), qPrintable(label->objectName()));
    QCOMPARE(form.elementColour(Form::Two, Role::Background), rgb("00FFFF"));
    QCOMPARE(form.elementColour(Form::One, Role::Background), rgb("00FFFF"));
    if (editingForm2) {
        QCOMPARE(str(fixture.store().formTwoSet[Role::Title]), QStringLiteral("123456"));
        QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlBckClr);
        QCOMPARE(checkedRoles(form), QList<int>{0});
    } else {
        QCOMPARE(form.focusRules().focused(), layoutControls(form).CbxSameFormClr);
        QCOMPARE(baseOf(layoutControls(form).PnlBckClr), kWhite);
    }

    // One background now paints both pages; form 2's output stays.
    commitTyped(layoutControls(form).PnlBckClr, QStringLiteral("445566"));
    QCOMPARE(form.elementColour(Form::One, Role::Background), rgb("445566"));
    QCOMPARE(form.elementColour(Form::Two, Role::Background), rgb("445566"));
    QCOMPARE(layoutControls(form).Form2TagEdit->text(), form2Tag);
    QCOMPARE(entries(fixture.store().formTwoSet), form2Set);

    // Form 2 cannot be chosen.
    switchTo(form, 1);
    QCOMPARE(form.editedForm(), Form::One);
    QCOMPARE(reportsOf(fixture), QStringList{});

    // Unchecked, form 2's output and its Copy come back.
    clickMark(layoutControls(form).CbxSameFormClr);
    QVERIFY(layoutControls(form).Form2TagEdit->isEnabled());
    QVERIFY(layoutControls(form).BtnForm2Copy->isEnabled());
}

void TestFormSwitching::typingAfterStartGoesToTheBackground_data()
{
    QTest::addColumn<QString>("stored"); // form 1's link sharing
    QTest::newRow("links not shared") << "0";
    QTest::newRow("form 1's links shared") << "1";
}

void TestFormSwitching::typingAfterStartGoesToTheBackground()
{
    QFETCH(QString, stored);
    const QByteArray ini
        = QStringLiteral("[SETUP]\n%1=%2\n").arg(QString::fromUtf8(kLinkFlagKey), stored).toUtf8();
    WindowFixture fixture(ini.constData());
    MainWindow& form = fixture.start();

    // Typed at once, as a user does who starts the program to set the page's colour.
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTest::keyClicks(focused, QStringLiteral("123456"));
    QTest::keyClick(focused, Qt::Key_Return);

    QCOMPARE(layoutControls(form).PnlBckClr->text(), QStringLiteral("123456"));
    QCOMPARE(str(fixture.store().editedSet[Role::Background]), QStringLiteral("123456"));
    QCOMPARE(layoutControls(form).PnlLinkClr->text(), QStringLiteral("0000FF"));
    QCOMPARE(str(fixture.store().editedSet[Role::Link]), QStringLiteral("0000FF"));
    QCOMPARE(form.elementColour(Form::One, Role::Background), rgb("123456"));
    QCOMPARE(form.elementColour(Form::One, Role::Link), rgb("0000FF"));
}

void TestFormSwitching::sameColoursUncheckedWalksBothForms_data()
{
    QTest::addColumn<QString>("form2Text");
    QTest::addColumn<QString>("panel2");
    QTest::newRow("text colour differs from the background") << "000000"
                                                             << "336699";
    // The last commit into form 2 moves no bar, so nothing repaints Panel2.
    QTest::newRow("text colour equals the background") << "336699"
                                                       << "00FFFF";
}

void TestFormSwitching::sameColoursUncheckedWalksBothForms()
{
    QFETCH(QString, form2Text);
    QFETCH(QString, panel2);
    const QByteArray ini = QStringLiteral("[SETUP]\nフォーム１と２で色を同じに0>しない、1>する=1\n"
                                          "[Panel2]\nBackGround=336699\nALINK=F00\nDocument=%1\n")
                               .arg(form2Text)
                               .toUtf8();
    WindowFixture fixture(ini.constData());
    MainWindow& form = fixture.start();
    QVERIFY(!layoutControls(form).RadioGroup1->item(1)->isEnabled());
    QVERIFY(!layoutControls(form).Form2TagEdit->isEnabled());
    QVERIFY(layoutControls(form).Form2TagEdit->text().contains(QStringLiteral("ALINK=\"#F00\"")));
    QCOMPARE(form.elementColour(Form::Two, Role::Background), rgb("00FFFF"));

    clickMark(layoutControls(form).CbxSameFormClr);

    const QStringList form2 = {"336699", "000000", "0000FF", "F00000", "FF00FF", form2Text};
    QVERIFY(!layoutControls(form).CbxSameFormClr->isChecked());
    QCOMPARE(form.editedForm(), Form::One);
    QCOMPARE(checkedRoles(form), QList<int>{0});
    QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlBckClr);
    QCOMPARE(boxTexts(form), kForm1Defaults);
    QCOMPARE(bars(form), (QList<int>{0, 255, 255}));
    QVERIFY(layoutControls(form).RadioGroup1->item(1)->isEnabled());
    QVERIFY(layoutControls(form).Form2TagEdit->isEnabled());
    for (QWidget* label : form2Labels(form))
        QVERIFY2(!label->isHidden(), qPrintable(label->objectName()));
    // Rebuilt by the walk through form 2's boxes.
    QCOMPARE(layoutControls(form).Form2TagEdit->text(), bodyTag(form2));
    QCOMPARE(entries(fixture.store().formTwoSet), form2);
    QCOMPARE(form.elementColour(Form::Two, Role::Background), rgb(panel2));
    QCOMPARE(form.elementColour(Form::One, Role::Background), rgb("00FFFF"));
    QCOMPARE(reportsOf(fixture), QStringList{});
}

void TestFormSwitching::linkSharingToggledOnEachForm_data()
{
    QTest::addColumn<int>("item");
    QTest::newRow("form 1") << 0;
    QTest::newRow("form 2") << 1;
}

void TestFormSwitching::linkSharingToggledOnEachForm()
{
    QFETCH(int, item);
    const Form f = item == 0 ? Form::One : Form::Two;
    const Form other = item == 0 ? Form::Two : Form::One;
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    tintbox::ColourStore& store = fixture.store();
    if (item == 1)
        switchTo(form, 1);
    Cp932Edit* tag = item == 0 ? layoutControls(form).Form1TagEdit : layoutControls(form).Form2TagEdit;
    const QList<QColor> otherElements = elements(form, other);
    const QColor background = form.elementColour(f, Role::Background);
    // Left uncommitted: only form 2's handling enters the background box.
    retype(layoutControls(form).PnlBckClr, QStringLiteral("123"));

    clickMark(layoutControls(form).CbxSameLinkClr);

    QVERIFY(layoutControls(form).CbxSameLinkClr->isChecked());
    QCOMPARE(store.linkFlag, item == 0 ? 1 : 2);
    QCOMPARE(checkedRoles(form), QList<int>{2});
    QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlLinkClr);
    QCOMPARE(baseOf(layoutControls(form).PnlLinkClr), kAqua);
    QCOMPARE(baseOf(layoutControls(form).PnlBckClr), kWhite);
    for (QWidget* control : alinkVlinkControls(form))
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    QCOMPARE(form.elementColour(f, Role::ActiveLink), rgb("0000FF"));
    QCOMPARE(form.elementColour(f, Role::VisitedLink), rgb("0000FF"));
    QCOMPARE(elements(form, other), otherElements);
    QVERIFY2(tag->text().contains(linkPieces("0000FF", "0000FF")), qPrintable(tag->text()));
    QCOMPARE(str(store.editedSet[Role::ActiveLink]), QStringLiteral("FF0000"));
    QCOMPARE(str(store.editedSet[Role::VisitedLink]), QStringLiteral("FF00FF"));
    if (item == 1) {
        QCOMPARE(layoutControls(form).PnlBckClr->text(), QStringLiteral("123000"));
        QCOMPARE(str(store.editedSet[Role::Background]), QStringLiteral("123000"));
        QCOMPARE(form.elementColour(f, Role::Background), rgb("123000"));
    } else {
        QCOMPARE(layoutControls(form).PnlBckClr->text(), QStringLiteral("123"));
        QCOMPARE(str(store.editedSet[Role::Background]), QStringLiteral("00FFFF"));
        QCOMPARE(form.elementColour(f, Role::Background), background);
    }

    // A link colour now paints all three link labels, not the two boxes.
    retype(layoutControls(form).PnlLinkClr, QStringLiteral("336699"));
    QTest::keyClick(layoutControls(form).PnlLinkClr, Qt::Key_Return);
    for (Role role : {Role::Link, Role::ActiveLink, Role::VisitedLink})
        QCOMPARE(form.elementColour(f, role), rgb("336699"));
    QCOMPARE(layoutControls(form).PnlAlinkClr->text(), QStringLiteral("FF0000"));
    QCOMPARE(layoutControls(form).PnlVlinkClr->text(), QStringLiteral("FF00FF"));
    QCOMPARE(str(store.editedSet[Role::ActiveLink]), QStringLiteral("FF0000"));
    QVERIFY2(tag->text().contains(linkPieces("336699", "336699")), qPrintable(tag->text()));

    clickMark(layoutControls(form).CbxSameLinkClr);

    QVERIFY(!layoutControls(form).CbxSameLinkClr->isChecked());
    QCOMPARE(store.linkFlag, 0);
    QCOMPARE(checkedRoles(form), QList<int>{2});
    QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlLinkClr);
    for (QWidget* control : alinkVlinkControls(form))
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    QCOMPARE(form.elementColour(f, Role::Link), rgb("336699"));
    QCOMPARE(form.elementColour(f, Role::ActiveLink), rgb("FF0000"));
    QCOMPARE(form.elementColour(f, Role::VisitedLink), rgb("FF00FF"));
    QVERIFY2(tag->text().contains(linkPieces("FF0000", "FF00FF")), qPrintable(tag->text()));
    QCOMPARE(elements(form, other), otherElements);
    QCOMPARE(reportsOf(fixture), QStringList{});
}

void TestFormSwitching::uncheckingLinkSharingReparsesRejectedText_data()
{
    addRoleRows({3, 4});
}

void TestFormSwitching::uncheckingLinkSharingReparsesRejectedText()
{
    QFETCH(int, role);
    const Role r = roleAt(role);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    Cp932Edit* box = boxOf(form, r);
    typeInto(box, QStringLiteral("XYZ"));
    clickMark(layoutControls(form).CbxSameLinkClr);
    QVERIFY(layoutControls(form).CbxSameLinkClr->isChecked());
    QCOMPARE(reportsOf(fixture), QStringList{});

    clickMark(layoutControls(form).CbxSameLinkClr);

    QCOMPARE(reportsOf(fixture), QStringList{"XYZ"});
    QCOMPARE(str(fixture.store().editedSet[r]), QStringLiteral("FFFFFF"));
    QCOMPARE(str(fixture.store().formOneSet[r]), QStringLiteral("FFFFFF"));
    QCOMPARE(form.elementColour(Form::One, r), kWhite);
    QCOMPARE(box->text(), QStringLiteral("XYZ"));
    QVERIFY2(layoutControls(form).Form1TagEdit->text().contains(
                 r == Role::ActiveLink ? linkPieces("FFFFFF", "FF00FF") : linkPieces("FF0000", "FFFFFF")),
             qPrintable(layoutControls(form).Form1TagEdit->text()));
    QCOMPARE(fixture.store().linkFlag, 0);
}

void TestFormSwitching::closeWhileEditingForm2SwitchesBackFirst()
{
    WindowFixture fixture("[Panel2]\nBackGround=112233\n");
    MainWindow& form = fixture.start();
    typeInto(layoutControls(form).PnlTitleClr, QStringLiteral("XYZ"));
    switchTo(form, 1);
    commitTyped(layoutControls(form).PnlLinkClr, QStringLiteral("123456"));
    typeInto(layoutControls(form).PnlDocClr, QStringLiteral("654321"));
    QCOMPARE(reportsOf(fixture), QStringList{});

    QVERIFY(fixture.close());

    // The walk back into form 1 meets the rejected title.
    QCOMPARE(reportsOf(fixture), QStringList{"XYZ"});
    QCOMPARE(form.editedForm(), Form::One);
    QCOMPARE(boxTexts(form), (QStringList{"00FFFF", "FFFFFF", "0000FF", "FF0000", "FF00FF", "000000"}));
    const QString ini = fixture.iniText();
    // Form 2 as it stood before the switch: the typed text colour is lost.
    QCOMPARE(savedColours(ini, "Panel2"),
             (QStringList{"112233", "000000", "123456", "FF0000", "FF00FF", "000000"}));
    // Form 1 from its boxes after the switch.
    QCOMPARE(savedColours(ini, "Panel1"),
             (QStringList{"00FFFF", "FFFFFF", "0000FF", "FF0000", "FF00FF", "000000"}));
    QCOMPARE(str(fixture.store().formTwoSet[Role::Text]), QStringLiteral("654321"));
    QCOMPARE(iniValue(ini, QStringLiteral("SETUP"), QString::fromUtf8(kLinkFlagKey)), QStringLiteral("0"));
}

void TestFormSwitching::closeWhileForm2SharesLinksSavesItsOwnLinkColours_data()
{
    QTest::addColumn<QString>("flag");
    QTest::newRow("form 2 shares") << "2";
    QTest::newRow("both forms share") << "3";
}

void TestFormSwitching::closeWhileForm2SharesLinksSavesItsOwnLinkColours()
{
    QFETCH(QString, flag);
    const QByteArray ini = QStringLiteral("[SETUP]\n%1=%2\n[Panel2]\nALINK=123456\nVlink=654321\n")
                               .arg(QString::fromUtf8(kLinkFlagKey), flag)
                               .toUtf8();
    WindowFixture fixture(ini.constData());
    MainWindow& form = fixture.start();
    switchTo(form, 1);
    QVERIFY(layoutControls(form).CbxSameLinkClr->isChecked());

    QVERIFY(fixture.close());

    const QString saved = fixture.iniText();
    QCOMPARE(savedColours(saved, "Panel2"),
             (QStringList{"FFFFFF", "000000", "0000FF", "123456", "654321", "000000"}));
    QCOMPARE(savedColours(saved, "Panel1"), kForm1Defaults);
    QCOMPARE(iniValue(saved, QStringLiteral("SETUP"), QString::fromUtf8(kLinkFlagKey)), flag);
    QCOMPARE(iniValue(saved, QStringLiteral("SETUP"), QString::fromUtf8(kSameLinkKey)), QStringLiteral("1"));
}

void TestFormSwitching::copyButtonsCopyTheWholeTagText_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("styleSheet");
    QTest::addColumn<QString>("text");

    const QString sheet = QStringLiteral("a:link   {color : #0000FF;}\n"
                                         "a:visited{color : #FF00FF}\n"
                                         "a:active {color : #FF0000}\n"
                                         "BODY{background-color : #%1;\n"
                                         "     color            : #000000;}\n"
                                         "H1{  color            : #000000;}\n");
    QTest::newRow("form 1, tag") << 0 << false << bodyTag(kForm1Defaults);
    QTest::newRow("form 2, tag") << 1 << false
                                 << bodyTag({"FFFFFF", "000000", "0000FF", "FF0000", "FF00FF", "000000"});
    QTest::newRow("form 1, style sheet") << 0 << true << sheet.arg(QStringLiteral("00FFFF"));
    QTest::newRow("form 2, style sheet") << 1 << true << sheet.arg(QStringLiteral("FFFFFF"));
}

void TestFormSwitching::copyButtonsCopyTheWholeTagText()
{
    QFETCH(int, item);
    QFETCH(bool, styleSheet);
    QFETCH(QString, text);
    WindowFixture fixture(styleSheet ? "[SETUP]\nスタイルシート形式に0>しない、1>する=1\n" : nullptr);
    MainWindow& form = fixture.start();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    click(item == 0 ? layoutControls(form).BtnForm1Copy : layoutControls(form).BtnForm2Copy);

    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QCOMPARE((item == 0 ? layoutControls(form).Form1TagEdit : layoutControls(form).Form2TagEdit)->text(), text);
}

void TestFormSwitching::focusedCopyButtonTakesReturnEnterAndSpace_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("key");

    for (int item : {0, 1}) {
        QTest::addRow("form %d, Return", item + 1) << item << int(Qt::Key_Return);
        QTest::addRow("form %d, keypad Enter", item + 1) << item << int(Qt::Key_Enter);
        QTest::addRow("form %d, Space", item + 1) << item << int(Qt::Key_Space);
    }
}

void TestFormSwitching::focusedCopyButtonTakesReturnEnterAndSpace()
{
    QFETCH(int, item);
    QFETCH(int, key);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    Cp932Edit* tagEdit = item == 0 ? layoutControls(form).Form1TagEdit : layoutControls(form).Form2TagEdit;
    QPushButton* button = item == 0 ? layoutControls(form).BtnForm1Copy : layoutControls(form).BtnForm2Copy;
    // The button comes after its tag box in the tab order.
    click(tagEdit);
    QTest::keyClick(tagEdit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(button, static_cast<Qt::Key>(key), modifiers);

    QCOMPARE(QGuiApplication::clipboard()->text(), tagEdit->text());
    QVERIFY(tagEdit->text().startsWith(QStringLiteral("<BODY")));
    QCOMPARE(QApplication::focusWidget(), button);
}

void TestFormSwitching::formSwitchIsOneTabStopAtItsSelectedItem_data()
{
    QTest::addColumn<int>("item");
    QTest::newRow("form 1 selected") << 0;
    QTest::newRow("form 2 selected") << 1;
}

void TestFormSwitching::formSwitchIsOneTabStopAtItsSelectedItem()
{
    QFETCH(int, item);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    if (item == 1)
        switchTo(form, 1);
    click(layoutControls(form).PnlDocClr);

    QTest::keyClick(layoutControls(form).PnlDocClr, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), layoutControls(form).RadioGroup1->item(item));
    QTest::keyClick(layoutControls(form).RadioGroup1->item(item), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), layoutControls(form).CbxSameLinkClr);
    QTest::keyClick(layoutControls(form).CbxSameLinkClr, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), layoutControls(form).RadioGroup1->item(item));
    QCOMPARE(layoutControls(form).RadioGroup1->itemIndex(), item);
}

void TestFormSwitching::arrowOnTheFormSwitchSwitchesAsAClick_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");

    QTest::newRow("Down to form 2") << 0 << int(Qt::Key_Down);
    QTest::newRow("Right to form 2") << 0 << int(Qt::Key_Right);
    QTest::newRow("Up to form 1") << 1 << int(Qt::Key_Up);
    QTest::newRow("Left to form 1") << 1 << int(Qt::Key_Left);
}

// The same session run twice, once switching by the arrow and once by a
// click on the other item, must end in the same state.
void TestFormSwitching::arrowOnTheFormSwitchSwitchesAsAClick()
{
    QFETCH(int, from);
    QFETCH(int, key);
    const char* ini = "[Panel2]\nBackGround=112233\nTITLE=445566\nLINK=778899\nALINK=XYZ\n";

    struct Outcome {
        QStringList boxes, curSet, form1Set, form2Set, reports;
        QList<int> roles, barPositions;
        QList<QColor> form1, form2;
        QString tag1, tag2;
        bool backgroundFocused = false;
        bool reachedItem = true;
        int index = -1;
    };
    const auto run = [&](bool byArrow, WindowFixture& fixture) {
        MainWindow& form = fixture.start();
        Outcome out;
        if (from == 1) {
            switchTo(form, 1);
            // The report of form 2's active link has taken the activation;
            // a window manager gives it back, the offscreen platform not.
            QApplication::setActiveWindow(&form);
            out.reachedItem = QTest::qWaitForWindowActive(&form);
        }
        // Typed and left uncommitted: the switch saves it as it stands.
        typeInto(layoutControls(form).PnlLinkClr, QStringLiteral("abc"));
        click(layoutControls(form).PnlDocClr);
        if (byArrow) {
            QTest::keyClick(layoutControls(form).PnlDocClr, Qt::Key_Tab);
            out.reachedItem = out.reachedItem
                              && QApplication::focusWidget() == layoutControls(form).RadioGroup1->item(from);
            QTest::keyClick(layoutControls(form).RadioGroup1->item(from), static_cast<Qt::Key>(key));
        } else {
            switchTo(form, 1 - from);
        }
        out.boxes = boxTexts(form);
        out.curSet = entries(fixture.store().editedSet);
        out.form1Set = entries(fixture.store().formOneSet);
        out.form2Set = entries(fixture.store().formTwoSet);
        out.reports = reportsOf(fixture);
        out.roles = checkedRoles(form);
        out.barPositions = bars(form);
        out.form1 = elements(form, Form::One);
        out.form2 = elements(form, Form::Two);
        out.tag1 = layoutControls(form).Form1TagEdit->text();
        out.tag2 = layoutControls(form).Form2TagEdit->text();
        out.backgroundFocused = form.focusRules().focused() == layoutControls(form).PnlBckClr;
        out.index = layoutControls(form).RadioGroup1->itemIndex();
        return out;
    };

    // One window at a time: each fixture answers every dialog that opens.
    const auto runAlone = [&](bool byArrow) {
        WindowFixture fixture(ini);
        return run(byArrow, fixture);
    };
    const Outcome byClick = runAlone(false);
    const Outcome byArrow = runAlone(true);
    if (QTest::currentTestFailed())
        return;

    QVERIFY2(byArrow.reachedItem, "Tab did not reach the selected item of the form switch");
    QCOMPARE(byArrow.index, 1 - from);
    QCOMPARE(byClick.index, 1 - from);
    QVERIFY(byArrow.backgroundFocused);
    QVERIFY(byClick.backgroundFocused);
    QCOMPARE(byArrow.boxes, byClick.boxes);
    QCOMPARE(byArrow.curSet, byClick.curSet);
    QCOMPARE(byArrow.form1Set, byClick.form1Set);
    QCOMPARE(byArrow.form2Set, byClick.form2Set);
    QCOMPARE(byArrow.reports, byClick.reports);
    QCOMPARE(byArrow.roles, byClick.roles);
    QCOMPARE(byArrow.barPositions, byClick.barPositions);
    QCOMPARE(byArrow.form1, byClick.form1);
    QCOMPARE(byArrow.form2, byClick.form2);
    QCOMPARE(byArrow.tag1, byClick.tag1);
    QCOMPARE(byArrow.tag2, byClick.tag2);
    // The typed text went with the form left.
    QCOMPARE((from == 0 ? byArrow.form1Set : byArrow.form2Set).value(2), QStringLiteral("ABC"));
}

QTEST_MAIN(TestFormSwitching)
#include "test_form_switching.moc"
