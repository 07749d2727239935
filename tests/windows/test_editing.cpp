// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Editing one colour in the main window with real input: the role boxes
// and buttons, Return and Tab, the three bars and their value boxes, and
// what the preview, the store and form 1's output show afterwards.
#include "support/settings_text.h"
#include "support/window_helpers.h"

#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>

#include <array>

using namespace testsupport;
using tintbox::Form;
using tintbox::Role;
using namespace Qt::Literals::StringLiterals;

namespace {

void pressReturn(QWidget* box)
{
    QTest::keyClick(box, Qt::Key_Return);
}

void pressTab(QWidget* widget, bool back = false)
{
    QTest::keyClick(widget, back ? Qt::Key_Backtab : Qt::Key_Tab);
}

// Gives a bar the keyboard focus the way a user reaches it: a click into
// the value box beside it, then Tab (Shift+Tab for the red bar, which
// comes before its box in the tab order).
void focusBar(MainWindow& form, int component)
{
    switch (component) {
    case 0:
        click(layoutControls(form).RedBarEdit);
        pressTab(layoutControls(form).RedBarEdit, true);
        break;
    case 1:
        click(layoutControls(form).GreenBarEdit);
        pressTab(layoutControls(form).GreenBarEdit);
        break;
    default:
        click(layoutControls(form).BlueBarEdit);
        pressTab(layoutControls(form).BlueBarEdit);
        break;
    }
}

// The shortcut that takes the focus straight to a bar.
void altKeyToBar(QWidget* focused, int component)
{
    const std::array<Qt::Key, 3> keys = {Qt::Key_R, Qt::Key_G, Qt::Key_B};
    QTest::keyClick(focused, keys[static_cast<std::size_t>(component)], Qt::AltModifier);
}

RuledTrackBar* barAt(MainWindow& form, int component)
{
    const std::array<RuledTrackBar*, 3> bars = {
        layoutControls(form).TrackBarRed, layoutControls(form).TrackBarGreen, layoutControls(form).TrackBarBlue};
    return bars[static_cast<std::size_t>(component)];
}

QStringList valueBoxes(const MainWindow& form)
{
    return {layoutControls(form).RedBarEdit->text(), layoutControls(form).GreenBarEdit->text(),
            layoutControls(form).BlueBarEdit->text()};
}

// Every element of the preview, form 1's six then form 2's six.
QList<QColor> preview(const MainWindow& form)
{
    return elements(form, Form::One) + elements(form, Form::Two);
}

int previewIndex(Form f, Role role)
{
    return static_cast<int>(f) * 6 + static_cast<int>(tintbox::index(role));
}

// How the body tag prints one role's colour.
QString tagPiece(Role role, const QString& colour)
{
    switch (role) {
    case Role::Background: return QStringLiteral("BGCOLOR=\"#%1\"").arg(colour);
    case Role::Title: return QStringLiteral("<FONT COLOR=\"#%1\">").arg(colour);
    case Role::Link: return QStringLiteral(" LINK=\"#%1\"").arg(colour);
    case Role::ActiveLink: return QStringLiteral("ALINK=\"#%1\"").arg(colour);
    case Role::VisitedLink: return QStringLiteral("VLINK=\"#%1\"").arg(colour);
    case Role::Text: return QStringLiteral("TEXT=\"#%1\"").arg(colour);
    }
    return {};
}

QStringList noReports()
{
    return {};
}

// How text reaches a box.
enum class EnterBy { Paste, InputMethod, Keys };

void enter(QWidget* box, EnterBy by, const QString& text)
{
    switch (by) {
    case EnterBy::Paste:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case EnterBy::InputMethod: commitText(box, text); break;
    case EnterBy::Keys: typeText(box, text); break;
    }
}

} // namespace

Q_DECLARE_METATYPE(EnterBy)

class TestEditing : public QObject {
    Q_OBJECT
private slots:
    void returnCommitsTheTypedText_data();
    void returnCommitsTheTypedText();
    void returnWithTheColourTheBarsShowKeepsTheTypedText_data();
    void returnWithTheColourTheBarsShowKeepsTheTypedText();
    void enteringABoxWhoseColourTheBarsShowRebuildsOnlyTheOutput_data();
    void enteringABoxWhoseColourTheBarsShowRebuildsOnlyTheOutput();
    void tabLeavesTypedTextUncommittedAndCommitsTheNextBox();
    void clickOnAnUncheckedRoleButtonCommitsItsBox_data();
    void clickOnAnUncheckedRoleButtonCommitsItsBox();
    void clickAnywhereOnARoleButtonSelectsIt_data();
    void clickAnywhereOnARoleButtonSelectsIt();
    void clickOnTheCheckedRoleButtonCommitsNothing_data();
    void clickOnTheCheckedRoleButtonCommitsNothing();
    void rejectedTextEnteredWithTabTurnsWhite_data();
    void rejectedTextEnteredWithTabTurnsWhite();
    void valueBoxesFollowEveryCommitInTheDisplayMode_data();
    void valueBoxesFollowEveryCommitInTheDisplayMode();
    void decimalOptionRewritesTheValueBoxes();
    void barMoveReplacesOneComponentOfTheBoxText_data();
    void barMoveReplacesOneComponentOfTheBoxText();
    void barMoveWithoutASelectedRoleChangesOnlyItsValueBox_data();
    void barMoveWithoutASelectedRoleChangesOnlyItsValueBox();
    void barKeyAtTheEndOfTheRangeAppliesTheBoxText_data();
    void barKeyAtTheEndOfTheRangeAppliesTheBoxText();
    void altKeysReachTheBarsKeepingTheRole_data();
    void altKeysReachTheBarsKeepingTheRole();
    void pasteKeepsWhatFitsTheBox_data();
    void pasteKeepsWhatFitsTheBox();
    void pastedColourIsTakenAsMeant_data();
    void pastedColourIsTakenAsMeant();
    void unstorableCharacterIsNamed_data();
    void unstorableCharacterIsNamed();
};

void TestEditing::returnCommitsTheTypedText_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QList<int>>("barsAfter");

    const int bck = 0, title = 1, link = 2, alink = 3, vlink = 4, doc = 5;
    QTest::newRow("link 12 is 120000") << link << "12"
                                       << "120000"
                                       << "120000" << QList<int>{18, 0, 0};
    QTest::newRow("typed lower case turns upper") << title << "abcdef"
                                                  << "ABCDEF"
                                                  << "ABCDEF" << QList<int>{171, 205, 239};
    QTest::newRow("typing stops at six") << bck << "12345678"
                                         << "123456"
                                         << "123456" << QList<int>{0x12, 0x34, 0x56};
    QTest::newRow("active link") << alink << "00FF00"
                                 << "00FF00"
                                 << "00FF00" << QList<int>{0, 255, 0};
    QTest::newRow("visited link") << vlink << "336699"
                                  << "336699"
                                  << "336699" << QList<int>{0x33, 0x66, 0x99};
    // Blue moves from 255 to 0, so its change handling rewrites the box.
    QTest::newRow("empty link box is black") << link << ""
                                             << "000000"
                                             << "000000" << QList<int>{0, 0, 0};
    // The text colour is already black on the bars: nothing moves.
    QTest::newRow("empty text box stays empty") << doc << ""
                                                << ""
                                                << "000000" << QList<int>{0, 0, 0};
    QTest::newRow("text colour 0 stays 0") << doc << "0"
                                           << "0"
                                           << "000000" << QList<int>{0, 0, 0};
}

void TestEditing::returnCommitsTheTypedText()
{
    QFETCH(int, role);
    QFETCH(QString, typed);
    QFETCH(QString, boxAfter);
    QFETCH(QString, colour);
    QFETCH(QList<int>, barsAfter);
    const Role r = roleAt(role);

    WindowFixture fixture;
    MainWindow& form = fixture.start();
    Cp932Edit* box = boxOf(form, r);
    typeInto(box, typed);
    const QString title = layoutControls(form).Edt1TitleDisp->text();
    QList<QColor> expected = preview(form);
    expected[previewIndex(Form::One, r)] = rgb(colour);

    pressReturn(box);

    QCOMPARE(reportsOf(fixture), noReports());
    QCOMPARE(box->text(), boxAfter);
    QCOMPARE(str(fixture.store().editedSet[r]), colour);
    QCOMPARE(str(fixture.store().formOneSet[r]), colour);
    QCOMPARE(bars(form), barsAfter);
    QCOMPARE(checkedRoles(form), QList<int>{role});
    QCOMPARE(form.focusRules().focused(), box);
    QCOMPARE(baseOf(box), kAqua);
    // Only the role's own element of form 1 shows the colour.
    QCOMPARE(preview(form), expected);
    QCOMPARE(layoutControls(form).Edt1TitleDisp->text(), title);
    QVERIFY2(layoutControls(form).Form1TagEdit->text().contains(tagPiece(r, colour)),
             qPrintable(layoutControls(form).Form1TagEdit->text()));
}

void TestEditing::returnWithTheColourTheBarsShowKeepsTheTypedText_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QList<int>>("barsAfter");

    QTest::newRow("link 12 after 120000") << 2 << "120000"
                                          << "12" << QList<int>{18, 0, 0};
    QTest::newRow("title A after A00000") << 1 << "A00000"
                                          << "A" << QList<int>{160, 0, 0};
    QTest::newRow("background 8 after 800000") << 0 << "800000"
                                               << "8" << QList<int>{128, 0, 0};
}

void TestEditing::returnWithTheColourTheBarsShowKeepsTheTypedText()
{
    QFETCH(int, role);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QList<int>, barsAfter);
    const Role r = roleAt(role);

    WindowFixture fixture;
    MainWindow& form = fixture.start();
    Cp932Edit* box = boxOf(form, r);
    commitTyped(box, first);
    QCOMPARE(box->text(), first);
    const QList<QColor> shown = preview(form);
    const QString tag = layoutControls(form).Form1TagEdit->text();

    retype(box, second);
    pressReturn(box);

    // No bar moved, so nothing rewrote the box or repainted the preview.
    QCOMPARE(box->text(), second);
    QCOMPARE(str(fixture.store().editedSet[r]), first);
    QCOMPARE(str(fixture.store().formOneSet[r]), first);
    QCOMPARE(bars(form), barsAfter);
    QCOMPARE(preview(form), shown);
    QCOMPARE(layoutControls(form).Form1TagEdit->text(), tag);
    QCOMPARE(checkedRoles(form), QList<int>{role});
    QCOMPARE(reportsOf(fixture), noReports());
}

void TestEditing::enteringABoxWhoseColourTheBarsShowRebuildsOnlyTheOutput_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("before"); // role box clicked first, -1 for none
    QTest::addColumn<int>("role");   // role box entered
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("colour");

    // The activation leaves the bars on the background 00FFFF.
    QTest::newRow("title stored with a seventh digit") << "[Panel1]\nTITLE=00FFFF0\n"
                                                       << -1 << 1 << "00FFFF0"
                                                       << "00FFFF";
    // The title commit leaves the bars on black.
    QTest::newRow("text colour stored as 0") << "[Panel1]\nDocument=0\n"
                                             << 1 << 5 << "0"
                                             << "000000";
}

void TestEditing::enteringABoxWhoseColourTheBarsShowRebuildsOnlyTheOutput()
{
    QFETCH(QString, ini);
    QFETCH(int, before);
    QFETCH(int, role);
    QFETCH(QString, stored);
    QFETCH(QString, colour);
    const Role r = roleAt(role);

    const QByteArray iniUtf8 = ini.toUtf8();
    WindowFixture fixture(iniUtf8.constData());
    MainWindow& form = fixture.start();
    if (before >= 0)
        click(boxOf(form, roleAt(before)));
    QVERIFY(layoutControls(form).Form1TagEdit->text().contains(tagPiece(r, stored)));
    const QList<int> barsBefore = bars(form);
    const QList<QColor> shown = preview(form);

    click(boxOf(form, r));

    QCOMPARE(boxOf(form, r)->text(), stored);
    QCOMPARE(str(fixture.store().editedSet[r]), colour);
    QCOMPARE(str(fixture.store().formOneSet[r]), colour);
    QVERIFY2(layoutControls(form).Form1TagEdit->text().contains(tagPiece(r, colour)),
             qPrintable(layoutControls(form).Form1TagEdit->text()));
    QCOMPARE(bars(form), barsBefore);
    QCOMPARE(preview(form), shown);
    QCOMPARE(form.elementColour(Form::One, r), rgb(colour));
    QCOMPARE(checkedRoles(form), QList<int>{role});
    QCOMPARE(baseOf(boxOf(form, r)), kAqua);
}

void TestEditing::tabLeavesTypedTextUncommittedAndCommitsTheNextBox()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    typeInto(layoutControls(form).PnlTitleClr, QStringLiteral("ABC"));

    pressTab(layoutControls(form).PnlTitleClr);

    QCOMPARE(layoutControls(form).PnlTitleClr->text(), QStringLiteral("ABC"));
    QCOMPARE(baseOf(layoutControls(form).PnlTitleClr), kWhite);
    QCOMPARE(str(fixture.store().editedSet[Role::Title]), QStringLiteral("000000"));
    QCOMPARE(str(fixture.store().formOneSet[Role::Title]), QStringLiteral("000000"));
    QCOMPARE(form.elementColour(Form::One, Role::Title), rgb("000000"));

    QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlLinkClr);
    QCOMPARE(QApplication::focusWidget(), layoutControls(form).PnlLinkClr);
    QCOMPARE(baseOf(layoutControls(form).PnlLinkClr), kAqua);
    QCOMPARE(layoutControls(form).PnlLinkClr->selectedText(), QStringLiteral("0000FF"));
    QCOMPARE(checkedRoles(form), QList<int>{2});
    QCOMPARE(bars(form), (QList<int>{0, 0, 255}));
    QCOMPARE(str(fixture.store().editedSet[Role::Link]), QStringLiteral("0000FF"));
    QCOMPARE(reportsOf(fixture), noReports());
}

void TestEditing::clickOnAnUncheckedRoleButtonCommitsItsBox_data()
{
    addRoleRows({1, 2, 3, 4, 5});
}

void TestEditing::clickOnAnUncheckedRoleButtonCommitsItsBox()
{
    QFETCH(int, role);
    const Role r = roleAt(role);
    // Each box holds a short text, so that its commit shows in the box.
    WindowFixture fixture("[Panel1]\nTITLE=12\nLINK=12\nALINK=12\nVlink=12\nDocument=12\n");
    MainWindow& form = fixture.start();
    QCOMPARE(baseOf(layoutControls(form).PnlBckClr), kAqua);

    clickMark(form.controlsOf(r).button);

    QCOMPARE(baseOf(layoutControls(form).PnlBckClr), kWhite);
    QCOMPARE(checkedRoles(form), QList<int>{role});
    Cp932Edit* box = boxOf(form, r);
    QCOMPARE(form.focusRules().focused(), box);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(baseOf(box), kAqua);
    QCOMPARE(box->text(), QStringLiteral("120000"));
    QCOMPARE(str(fixture.store().editedSet[r]), QStringLiteral("120000"));
    QCOMPARE(bars(form), (QList<int>{18, 0, 0}));
    QCOMPARE(form.elementColour(Form::One, r), rgb("120000"));
    QCOMPARE(reportsOf(fixture), noReports());
}

void TestEditing::clickAnywhereOnARoleButtonSelectsIt_data()
{
    addRoleRows({0, 1, 2, 3, 4, 5});
}

// A role button takes a click anywhere within its bounds, also beside a
// short caption such as the background's or the text colour's.
void TestEditing::clickAnywhereOnARoleButtonSelectsIt()
{
    QFETCH(int, role);
    const Role r = roleAt(role);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    click(role == 0 ? layoutControls(form).PnlTitleClr : layoutControls(form).PnlBckClr);

    click(form.controlsOf(r).button);

    QCOMPARE(checkedRoles(form), QList<int>{role});
    QCOMPARE(form.focusRules().focused(), boxOf(form, r));
    QCOMPARE(baseOf(boxOf(form, r)), kAqua);
}

void TestEditing::clickOnTheCheckedRoleButtonCommitsNothing_data()
{
    addRoleRows({0, 5});
}

void TestEditing::clickOnTheCheckedRoleButtonCommitsNothing()
{
    QFETCH(int, role);
    const Role r = roleAt(role);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    Cp932Edit* box = boxOf(form, r);
    typeInto(box, QStringLiteral("123"));
    const QStringList curSet = entries(fixture.store().editedSet);
    const QList<int> barsBefore = bars(form);
    const QList<QColor> shown = preview(form);

    clickMark(form.controlsOf(r).button);

    QCOMPARE(baseOf(box), kWhite);
    QCOMPARE(box->text(), QStringLiteral("123"));
    QCOMPARE(checkedRoles(form), QList<int>{role});
    QCOMPARE(form.focusRules().focused(), form.controlsOf(r).button);
    QCOMPARE(entries(fixture.store().editedSet), curSet);
    QCOMPARE(bars(form), barsBefore);
    QCOMPARE(preview(form), shown);
}

void TestEditing::rejectedTextEnteredWithTabTurnsWhite_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("typed");
    QTest::newRow("title XYZ") << 1 << "XYZ";
    QTest::newRow("link with G") << 2 << "12G456";
    QTest::newRow("text colour -") << 5 << "-";
}

void TestEditing::rejectedTextEnteredWithTabTurnsWhite()
{
    QFETCH(int, role);
    QFETCH(QString, typed);
    const Role r = roleAt(role);

    WindowFixture fixture;
    MainWindow& form = fixture.start();
    Cp932Edit* box = boxOf(form, r);
    typeInto(box, typed);
    // Leave the box for the one before it in the tab order, then come back.
    Cp932Edit* previous = boxOf(form, roleAt(role - 1));
    click(previous);
    QCOMPARE(box->text(), typed);

    pressTab(previous);

    QCOMPARE(reportsOf(fixture), QStringList{typed});
    QCOMPARE(box->text(), QStringLiteral("FFFFFF"));
    QCOMPARE(baseOf(box), kAqua);
    QCOMPARE(baseOf(previous), kWhite);
    QCOMPARE(form.focusRules().focused(), box);
    // The window gets its activation back from the closed report.
    QTRY_COMPARE(QApplication::focusWidget(), box);
    QCOMPARE(checkedRoles(form), QList<int>{role});
    QCOMPARE(str(fixture.store().editedSet[r]), QStringLiteral("FFFFFF"));
    QCOMPARE(str(fixture.store().formOneSet[r]), QStringLiteral("FFFFFF"));
    QCOMPARE(bars(form), (QList<int>{255, 255, 255}));
    QCOMPARE(form.elementColour(Form::One, r), kWhite);
}

void TestEditing::valueBoxesFollowEveryCommitInTheDisplayMode_data()
{
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("hexadecimal") << false << "0A0B0C" << QStringList{"0A", "0B", "0C"};
    QTest::newRow("decimal") << true << "0A0B0C" << QStringList{"10", "11", "12"};
    // Red and blue stay where the link colour 0000FF put them.
    QTest::newRow("decimal, two bars unmoved") << true << "0080FF" << QStringList{"0", "128", "255"};
}

void TestEditing::valueBoxesFollowEveryCommitInTheDisplayMode()
{
    QFETCH(bool, decimal);
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);

    WindowFixture fixture(decimal ? setupIni(kDecimalKey, "1").constData() : nullptr);
    MainWindow& form = fixture.start();
    QCOMPARE(valueBoxes(form), decimal ? (QStringList{"0", "255", "255"}) : (QStringList{"00", "FF", "FF"}));
    click(layoutControls(form).PnlLinkClr);
    QCOMPARE(valueBoxes(form), decimal ? (QStringList{"0", "0", "255"}) : (QStringList{"00", "00", "FF"}));

    // A value box is only ever written, never read.
    const QStringList curSet = entries(fixture.store().editedSet);
    const QString tag = layoutControls(form).Form1TagEdit->text();
    typeInto(layoutControls(form).RedBarEdit, QStringLiteral("999"));
    QCOMPARE(entries(fixture.store().editedSet), curSet);
    QCOMPARE(layoutControls(form).Form1TagEdit->text(), tag);
    QCOMPARE(bars(form), (QList<int>{0, 0, 255}));

    // Entering the link box again moves no bar but rewrites every value box.
    click(layoutControls(form).PnlLinkClr);
    QCOMPARE(valueBoxes(form), decimal ? (QStringList{"0", "0", "255"}) : (QStringList{"00", "00", "FF"}));

    retype(layoutControls(form).PnlLinkClr, typed);
    pressReturn(layoutControls(form).PnlLinkClr);
    QCOMPARE(valueBoxes(form), shown);
    QCOMPARE(str(fixture.store().editedSet[Role::Link]), typed);
}

void TestEditing::decimalOptionRewritesTheValueBoxes()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    commitTyped(layoutControls(form).PnlLinkClr, QStringLiteral("0080FF"));
    QCOMPARE(valueBoxes(form), (QStringList{"00", "80", "FF"}));
    const QStringList curSet = entries(fixture.store().editedSet);

    clickMark(layoutControls(form).CbxHexDec);
    QVERIFY(layoutControls(form).CbxHexDec->isChecked());
    QCOMPARE(valueBoxes(form), (QStringList{"0", "128", "255"}));

    clickMark(layoutControls(form).CbxHexDec);
    QVERIFY(!layoutControls(form).CbxHexDec->isChecked());
    QCOMPARE(valueBoxes(form), (QStringList{"00", "80", "FF"}));
    QCOMPARE(bars(form), (QList<int>{0, 128, 255}));
    QCOMPARE(entries(fixture.store().editedSet), curSet);
    QCOMPARE(layoutControls(form).PnlLinkClr->text(), QStringLiteral("0080FF"));
}

void TestEditing::barMoveReplacesOneComponentOfTheBoxText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QList<int>>("barsAfter");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("reports");

    // The link commit leaves the bars at 0, 0, 255 and the boxes 00, 00, FF.
    QTest::newRow("red to 255") << "123456" << 0 << int(Qt::Key_End) << "FF3456" << QList<int>{255, 0, 255}
                                << QStringList{"FF", "00", "FF"} << QStringList{};
    QTest::newRow("green a page up") << "123456" << 1 << int(Qt::Key_PageUp) << "121056" << QList<int>{0, 16, 255}
                                     << QStringList{"00", "10", "FF"} << QStringList{};
    QTest::newRow("blue one step left") << "123456" << 2 << int(Qt::Key_Left) << "1234FE" << QList<int>{0, 0, 254}
                                        << QStringList{"00", "00", "FE"} << QStringList{};
    // A rejected text is reported once; the other components become FF.
    QTest::newRow("red to 255 over rejected text")
        << "XYZ" << 0 << int(Qt::Key_End) << "FFFFFF" << QList<int>{255, 0, 255} << QStringList{"FF", "00", "FF"}
        << QStringList{"XYZ"};
    QTest::newRow("green a page up over rejected text")
        << "XYZ" << 1 << int(Qt::Key_PageUp) << "FF10FF" << QList<int>{0, 16, 255} << QStringList{"00", "10", "FF"}
        << QStringList{"XYZ"};
}

void TestEditing::barMoveReplacesOneComponentOfTheBoxText()
{
    QFETCH(QString, typed);
    QFETCH(int, bar);
    QFETCH(int, key);
    QFETCH(QString, colour);
    QFETCH(QList<int>, barsAfter);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, reports);

    WindowFixture fixture;
    MainWindow& form = fixture.start();
    typeInto(layoutControls(form).PnlLinkClr, typed);
    focusBar(form, bar);
    QCOMPARE(form.focusRules().focused(), barAt(form, bar));
    QCOMPARE(layoutControls(form).PnlLinkClr->text(), typed);

    QTest::keyClick(barAt(form, bar), static_cast<Qt::Key>(key));

    QCOMPARE(reportsOf(fixture), reports);
    QCOMPARE(bars(form), barsAfter);
    QCOMPARE(valueBoxes(form), shown);
    QCOMPARE(layoutControls(form).PnlLinkClr->text(), colour);
    QCOMPARE(str(fixture.store().editedSet[Role::Link]), colour);
    QCOMPARE(str(fixture.store().formOneSet[Role::Link]), colour);
    QCOMPARE(form.elementColour(Form::One, Role::Link), rgb(colour));
    QVERIFY2(layoutControls(form).Form1TagEdit->text().contains(tagPiece(Role::Link, colour)),
             qPrintable(layoutControls(form).Form1TagEdit->text()));
    QCOMPARE(checkedRoles(form), QList<int>{2});
}

void TestEditing::barMoveWithoutASelectedRoleChangesOnlyItsValueBox_data()
{
    QTest::addColumn<bool>("shareLinks");
    QTest::addColumn<QString>("linkText");
    QTest::addColumn<QStringList>("reports");

    // Without a role and without link sharing nothing is read: black.
    QTest::newRow("no role") << false << "XYZ" << QStringList{};
    // With link sharing the link box is read, and a rejected text reported.
    QTest::newRow("no role, links shared") << true << "123456" << QStringList{};
    QTest::newRow("no role, links shared, rejected link text") << true << "XYZ" << QStringList{"XYZ"};
}

void TestEditing::barMoveWithoutASelectedRoleChangesOnlyItsValueBox()
{
    QFETCH(bool, shareLinks);
    QFETCH(QString, linkText);
    QFETCH(QStringList, reports);

    WindowFixture fixture;
    MainWindow& form = fixture.start();
    if (shareLinks)
        clickMark(layoutControls(form).CbxSameLinkClr);
    else
        click(layoutControls(form).PnlLinkClr);
    QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlLinkClr);
    retype(layoutControls(form).PnlLinkClr, linkText);
    focusBar(form, 1);
    QCOMPARE(bars(form), (QList<int>{0, 0, 255}));
    const QStringList curSet = entries(fixture.store().editedSet);
    const QStringList boxes = boxTexts(form);
    const QList<QColor> shown = preview(form);
    const QString tag = layoutControls(form).Form1TagEdit->text();
    form.clearRoleSelection();

    QTest::keyClick(layoutControls(form).TrackBarGreen, Qt::Key_Right);

    QCOMPARE(reportsOf(fixture), reports);
    QCOMPARE(layoutControls(form).TrackBarGreen->value(), 1);
    QCOMPARE(valueBoxes(form), (QStringList{"00", "01", "FF"}));
    QCOMPARE(checkedRoles(form), QList<int>{});
    QCOMPARE(entries(fixture.store().editedSet), curSet);
    QCOMPARE(boxTexts(form), boxes);
    QCOMPARE(preview(form), shown);
    QCOMPARE(layoutControls(form).Form1TagEdit->text(), tag);
}

void TestEditing::barKeyAtTheEndOfTheRangeAppliesTheBoxText_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QStringList>("reports");

    const int link = 2, doc = 5;
    // The text colour commits as 000000 (bars 0, 0, 0), the link as 0000FF.
    QTest::newRow("Home on the red bar at 0")
        << doc << "123456" << 0 << int(Qt::Key_Home) << "003456" << QStringList{};
    QTest::newRow("Left on the green bar at 0")
        << doc << "123456" << 1 << int(Qt::Key_Left) << "120056" << QStringList{};
    QTest::newRow("Page Down on the blue bar at 0")
        << doc << "123456" << 2 << int(Qt::Key_PageDown) << "123400" << QStringList{};
    QTest::newRow("End on the blue bar at 255")
        << link << "123456" << 2 << int(Qt::Key_End) << "1234FF" << QStringList{};
    QTest::newRow("Page Up on the blue bar at 255")
        << link << "abc" << 2 << int(Qt::Key_PageUp) << "ABC0FF" << QStringList{};
    QTest::newRow("rejected text reported at the end of the range")
        << doc << "ZZ" << 0 << int(Qt::Key_Home) << "00FFFF" << QStringList{"ZZ"};
}

// A key that cannot move the bar still runs its change handling: the
// uncommitted box text is taken with the bar's own component.
void TestEditing::barKeyAtTheEndOfTheRangeAppliesTheBoxText()
{
    QFETCH(int, role);
    QFETCH(QString, typed);
    QFETCH(int, bar);
    QFETCH(int, key);
    QFETCH(QString, colour);
    QFETCH(QStringList, reports);
    const Role r = roleAt(role);

    WindowFixture fixture;
    MainWindow& form = fixture.start();
    Cp932Edit* box = boxOf(form, r);
    typeInto(box, typed);
    const QList<int> barsBefore = bars(form);
    altKeyToBar(box, bar);
    QCOMPARE(form.focusRules().focused(), barAt(form, bar));
    QCOMPARE(str(fixture.store().editedSet[r]), QString(r == Role::Text ? "000000" : "0000FF"));

    QTest::keyClick(barAt(form, bar), static_cast<Qt::Key>(key));

    QCOMPARE(reportsOf(fixture), reports);
    QCOMPARE(bars(form), barsBefore);
    QCOMPARE(box->text(), colour);
    QCOMPARE(str(fixture.store().editedSet[r]), colour);
    QCOMPARE(form.elementColour(Form::One, r), rgb(colour));
    QVERIFY2(layoutControls(form).Form1TagEdit->text().contains(tagPiece(r, colour)),
             qPrintable(layoutControls(form).Form1TagEdit->text()));
    QCOMPARE(checkedRoles(form), QList<int>{role});
}

void TestEditing::altKeysReachTheBarsKeepingTheRole_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("colour"); // after one step right

    QTest::newRow("Alt+R from the title box") << 1 << 0 << "010000";
    QTest::newRow("Alt+G from the title box") << 1 << 1 << "000100";
    QTest::newRow("Alt+B from the title box") << 1 << 2 << "000001";
    QTest::newRow("Alt+R from the link box") << 2 << 0 << "0100FF";
    QTest::newRow("Alt+G from the active link box") << 3 << 1 << "FF0100";
}

void TestEditing::altKeysReachTheBarsKeepingTheRole()
{
    QFETCH(int, role);
    QFETCH(int, bar);
    QFETCH(QString, colour);
    const Role r = roleAt(role);
    const std::array<const char*, 3> keys = {"Alt+R", "Alt+G", "Alt+B"};

    WindowFixture fixture;
    MainWindow& form = fixture.start();
    Cp932Edit* box = boxOf(form, r);
    click(box);
    QCOMPARE(checkedRoles(form), QList<int>{role});

    altKeyToBar(box, bar);

    QCOMPARE(QApplication::focusWidget(), barAt(form, bar));
    QCOMPARE(form.focusRules().focused(), barAt(form, bar));
    QCOMPARE(baseOf(box), kWhite);
    QCOMPARE(checkedRoles(form), QList<int>{role});
    QVERIFY2(
        barAt(form, bar)->accessibleDescription().contains(QLatin1String(keys[static_cast<std::size_t>(bar)])),
        qPrintable(barAt(form, bar)->accessibleDescription()));

    // The bar now edits the role that was selected.
    QTest::keyClick(barAt(form, bar), Qt::Key_Right);
    QCOMPARE(box->text(), colour);
    QCOMPARE(form.elementColour(Form::One, r), rgb(colour));
    QCOMPARE(reportsOf(fixture), noReports());
}

void TestEditing::pasteKeepsWhatFitsTheBox_data()
{
    QTest::addColumn<int>("role"); // -1: the title box
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<QString>("committed"); // after Return; role boxes only

    QTest::newRow("eight digits keep six") << 0 << "12345678"
                                           << "123456"
                                           << "123456";
    QTest::newRow("letters turned upper case") << 2 << "abcdef12"
                                               << "ABCDEF"
                                               << "ABCDEF";
    QTest::newRow("line break ends the paste") << 5 << "33\n66"
                                               << "33"
                                               << "330000";
    QTest::newRow("title keeps ten double-byte characters")
        << -1 << QStringLiteral("色見本のタイトルを貼り付け") << QStringLiteral("色見本のタイトルを貼") << "";
}

void TestEditing::pasteKeepsWhatFitsTheBox()
{
    QFETCH(int, role);
    QFETCH(QString, clipboard);
    QFETCH(QString, boxAfter);
    QFETCH(QString, committed);

    WindowFixture fixture;
    MainWindow& form = fixture.start();
    Cp932Edit* box = role < 0 ? layoutControls(form).Edt1TitleDisp : boxOf(form, roleAt(role));
    typeInto(box, QString());
    QCOMPARE(box->text(), QString());
    QGuiApplication::clipboard()->setText(clipboard);

    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(box->text(), boxAfter);
    if (role < 0) {
        QVERIFY(form.close());
        QVERIFY2(fixture.iniText().contains(QStringLiteral("TitleName=") + boxAfter + QStringLiteral("\r\n")),
                 qPrintable(fixture.iniText()));
        return;
    }
    pressReturn(box);
    QCOMPARE(reportsOf(fixture), noReports());
    QCOMPARE(str(fixture.store().editedSet[roleAt(role)]), committed);
}

void TestEditing::pastedColourIsTakenAsMeant_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<EnterBy>("by");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<QString>("committed"); // after Return; empty: not pressed

    QTest::newRow("leading #") << "PnlLinkClr" << EnterBy::Paste << "#336699"
                               << "336699"
                               << "336699";
    QTest::newRow("blanks around") << "PnlBckClr" << EnterBy::Paste << " 336699 "
                                   << "336699"
                                   << "336699";
    QTest::newRow("full-width digits") << "PnlDocClr" << EnterBy::Paste << u"３３６６９９"_s << "336699"
                                       << "336699";
    QTest::newRow("full-width # and letters, ideographic space")
        << "PnlTitleClr" << EnterBy::Paste << u"　＃ａｂｃ１２３"_s << "ABC123"
        << "ABC123";
    QTest::newRow("three digits are not expanded") << "PnlAlinkClr" << EnterBy::Paste << "#369"
                                                   << "369"
                                                   << "369000";
    QTest::newRow("# and eight digits keep six") << "PnlVlinkClr" << EnterBy::Paste << "#12345678"
                                                 << "123456"
                                                 << "123456";
    QTest::newRow("input method's commit is a paste")
        << "PnlLinkClr" << EnterBy::InputMethod << u"＃３３６６９９"_s << "336699"
        << "336699";
    QTest::newRow("typed keys are kept") << "PnlLinkClr" << EnterBy::Keys << " #1"
                                         << " #1"
                                         << "";
    QTest::newRow("title box takes a paste as it is") << "Edt1TitleDisp" << EnterBy::Paste << " #336699"
                                                      << " #336699"
                                                      << "";
    QTest::newRow("value box takes a paste as it is") << "RedBarEdit" << EnterBy::Paste << " #1F "
                                                      << " #1F "
                                                      << "";
}

void TestEditing::pastedColourIsTakenAsMeant()
{
    QFETCH(QString, box);
    QFETCH(EnterBy, by);
    QFETCH(QString, text);
    QFETCH(QString, boxAfter);
    QFETCH(QString, committed);

    WindowFixture fixture;
    MainWindow& form = fixture.start();
    auto* edit = form.findChild<Cp932Edit*>(box);
    QVERIFY(edit);
    typeInto(edit, QString());

    enter(edit, by, text);

    QCOMPARE(edit->text(), boxAfter);
    if (committed.isEmpty())
        return;
    pressReturn(edit);
    QCOMPARE(reportsOf(fixture), noReports());
    const Role role = roleAt(checkedRoles(form).value(0, -1));
    QCOMPARE(boxOf(form, role), edit);
    QCOMPARE(str(fixture.store().editedSet[role]), committed);
}

void TestEditing::unstorableCharacterIsNamed_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<EnterBy>("by");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");

    const QString emoji = u"\U0001F600"_s;
    const QString hangul = u"\uAC00"_s;
    QTest::newRow("title box, typed") << "Edt1TitleDisp" << EnterBy::Keys << emoji << emoji;
    QTest::newRow("title box, input method") << "Edt1TitleDisp" << EnterBy::InputMethod << u"色\uAC00"_s << hangul;
    QTest::newRow("role box, typed") << "PnlLinkClr" << EnterBy::Keys << hangul << hangul;
    QTest::newRow("role box, input method") << "PnlLinkClr" << EnterBy::InputMethod << emoji << emoji;
}

void TestEditing::unstorableCharacterIsNamed()
{
    QFETCH(QString, box);
    QFETCH(EnterBy, by);
    QFETCH(QString, text);
    QFETCH(QString, named);

    WindowFixture fixture;
    MainWindow& form = fixture.start();
    auto* edit = form.findChild<Cp932Edit*>(box);
    QVERIFY(edit);
    typeInto(edit, QStringLiteral("12"));
    QToolTip::hideText();

    enter(edit, by, text);

    QCOMPARE(edit->text(), QStringLiteral("12"));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
    QVERIFY2(QToolTip::text().contains(named), qPrintable(QToolTip::text()));
    QToolTip::hideText();
}

QTEST_MAIN(TestEditing)
#include "test_editing.moc"
