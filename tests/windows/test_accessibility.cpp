// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The main window as a screen reader and a keyboard-only user meet it:
// the names its controls announce, and the Tab key reaching every control
// that can be used.
#include "support/form_controls.h"
#include "support/settings_text.h"
#include "support/window_helpers.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <map>
#include <utility>

using namespace testsupport;

namespace {

QAccessibleInterface* accessibleOf(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* iface = accessibleOf(widget);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no accessible interface>");
}

QAccessible::Role accessibleRole(QWidget* widget)
{
    QAccessibleInterface* iface = accessibleOf(widget);
    return iface ? iface->role() : QAccessible::NoRole;
}

// The controls a user works with, in the order of the layout's tab order.
QList<QWidget*> interactiveControls(MainWindow& f)
{
    QList<QWidget*> out;
    for (const QString& name : tabOrder())
        out << controlAt(f, name);
    return out;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void namesAndRoles_data();
    void namesAndRoles();
    void roleBoxesAreNamedAfterTheirButtons();
    void interactiveControlsAreNamedApart();

    void tabReachesEveryControl_data();
    void tabReachesEveryControl();

private:
    // One started window for the checks that only look.
    std::unique_ptr<WindowFixture> shared_;
    MainWindow* form_ = nullptr;
};

void TestAccessibility::initTestCase()
{
    // As when a screen reader is running: interfaces are made on request.
    QAccessible::setActive(true);
    shared_ = std::make_unique<WindowFixture>();
    form_ = &shared_->start();
}

void TestAccessibility::cleanupTestCase()
{
    shared_.reset();
}

void TestAccessibility::namesAndRoles_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role"); // NoRole: any role

    const auto row = [](const char* control, const char* name, QAccessible::Role role = QAccessible::NoRole) {
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(name) << int(role);
    };
    const QAccessible::Role edit = QAccessible::EditableText;

    // Role boxes: the caption of their role button.
    row("PnlBckClr", "背景色", edit);
    row("PnlTitleClr", "タイトル色", edit);
    row("PnlLinkClr", "リンク色（未訪問）", edit);
    row("PnlAlinkClr", "リンク色（選択中）", edit);
    row("PnlVlinkClr", "リンク色（訪問済）", edit);
    row("PnlDocClr", "文字色", edit);

    // The role buttons and the form switch's items are one-of-many
    // choices, whatever makes them exclusive.
    row("RbtBckClr", "背景色", QAccessible::RadioButton);
    row("RbtTitleClr", "タイトル色", QAccessible::RadioButton);
    row("RbtLinkClr", "リンク色（未訪問）", QAccessible::RadioButton);
    row("RbtAlinkClr", "リンク色（選択中）", QAccessible::RadioButton);
    row("RbtVlinkClr", "リンク色（訪問済）", QAccessible::RadioButton);
    row("RbtDocClr", "文字色", QAccessible::RadioButton);
    row("RadioGroup1[0]", "フォーム１変更", QAccessible::RadioButton);
    row("RadioGroup1[1]", "フォーム２変更", QAccessible::RadioButton);
    row("CbxSameLinkClr", "リンクを全て同じ色にする。", QAccessible::CheckBox);
    row("CbxSameFormClr", "フォーム１と２で同じ色を使用する", QAccessible::CheckBox);
    row("CbxStyleOut", "スタイルシート出力", QAccessible::CheckBox);
    row("CbxHexDec", "１０進表示", QAccessible::CheckBox);

    // The bars after their component, the value boxes set apart from them.
    row("TrackBarRed", "Red", QAccessible::Slider);
    row("TrackBarGreen", "Green", QAccessible::Slider);
    row("TrackBarBlue", "Blue", QAccessible::Slider);
    row("RedBarEdit", "Red（値）", edit);
    row("GreenBarEdit", "Green（値）", edit);
    row("BlueBarEdit", "Blue（値）", edit);

    // Each element of the preview: its form and the role it shows.
    row("Panel1", "フォーム１：背景色");
    row("Edt1TitleDisp", "フォーム１：タイトル色", edit);
    row("Pnl1LinkDisp", "フォーム１：リンク色（未訪問）", QAccessible::StaticText);
    row("Pnl1AlinkDisp", "フォーム１：リンク色（選択中）", QAccessible::StaticText);
    row("Pnl1VlinkDisp", "フォーム１：リンク色（訪問済）", QAccessible::StaticText);
    row("Pnl1DocDisp", "フォーム１：文字色", QAccessible::StaticText);
    row("Panel2", "フォーム２：背景色");
    row("Pnl2TitleDisp", "フォーム２：タイトル色", QAccessible::StaticText);
    row("Pnl2LinkDisp", "フォーム２：リンク色（未訪問）", QAccessible::StaticText);
    row("Pnl2AlinkDisp", "フォーム２：リンク色（選択中）", QAccessible::StaticText);
    row("Pnl2VlinkDisp", "フォーム２：リンク色（訪問済）", QAccessible::StaticText);
    row("Pnl2DocDisp", "フォーム２：文字色", QAccessible::StaticText);
}

void TestAccessibility::namesAndRoles()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);

    QWidget* widget = controlAt(*form_, control);
    QVERIFY(accessibleOf(widget));
    QCOMPARE(accessibleName(widget), name);
    if (role != QAccessible::NoRole)
        QCOMPARE(accessibleRole(widget), QAccessible::Role(role));
}

void TestAccessibility::roleBoxesAreNamedAfterTheirButtons()
{
    // Whatever the captions are, the box announces the caption of its button.
    for (tintbox::Role role : tintbox::kRoles) {
        const MainWindow::RoleControls& c = form_->controlsOf(role);
        QVERIFY2(!c.button->text().isEmpty(), qPrintable(nameOf(*form_, c.button)));
        QCOMPARE(accessibleName(c.box), accessibleName(c.button));
    }
}

void TestAccessibility::interactiveControlsAreNamedApart()
{
    // A screen reader announces a control by its name and its kind, so a
    // role box may share its role button's caption; two controls of one
    // kind may not share a name.
    std::map<std::pair<QString, int>, QString> seen;
    QStringList faults;
    for (QWidget* widget : interactiveControls(*form_)) {
        const QString name = accessibleName(widget);
        const QString control = nameOf(*form_, widget);
        if (name.trimmed().isEmpty()) {
            faults << control + QStringLiteral(": no name");
            continue;
        }
        const auto key = std::make_pair(name, int(accessibleRole(widget)));
        if (const auto it = seen.find(key); it != seen.end())
            faults << control + QStringLiteral(" and ") + it->second + QStringLiteral(" are both \"") + name + '"';
        else
            seen.emplace(key, control);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestAccessibility::tabReachesEveryControl_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("shareLinks");
    QTest::addColumn<bool>("editFormTwo");
    QTest::addColumn<bool>("backwards");

    const QByteArray none;
    QTest::newRow("defaults, Tab") << none << false << false << false;
    QTest::newRow("defaults, Shift+Tab") << none << false << false << true;
    QTest::newRow("form 2 edited") << none << false << true << false;
    QTest::newRow("links shared") << none << true << false << false;
    QTest::newRow("forms share colours") << setupIni(kSameFormKey, "1") << false << false << false;
    QTest::newRow("decimal display") << setupIni(kDecimalKey, "1") << false << false << false;
}

void TestAccessibility::tabReachesEveryControl()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, shareLinks);
    QFETCH(bool, editFormTwo);
    QFETCH(bool, backwards);

    WindowFixture fixture(ini.isNull() ? nullptr : ini.constData());
    MainWindow& form = fixture.start();
    if (editFormTwo)
        clickCaption(layoutControls(form).RadioGroup1->item(1));
    if (shareLinks)
        clickCaption(layoutControls(form).CbxSameLinkClr);
    QCOMPARE(layoutControls(form).RadioGroup1->itemIndex(), editFormTwo ? 1 : 0);
    QCOMPARE(layoutControls(form).CbxSameLinkClr->isChecked(), shareLinks);
    QVERIFY(fixture.watcher().reports.empty());

    // Start where the window's first activation puts the focus.
    QTest::mouseClick(layoutControls(form).PnlBckClr, Qt::LeftButton);
    QCOMPARE(nameOf(form, QApplication::focusWidget()), QStringLiteral("PnlBckClr"));

    QStringList visited;
    const int limit = 3 * int(interactiveControls(form).size());
    bool cameBack = false;
    for (int step = 0; step < limit; ++step) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused, qPrintable(QStringLiteral("no focus after ") + visited.join(", ")));
        QTest::keyClick(focused, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        focused = QApplication::focusWidget();
        if (focused == layoutControls(form).PnlBckClr) {
            cameBack = true;
            break;
        }
        visited << nameOf(form, focused);
    }
    QVERIFY2(cameBack,
             qPrintable(QStringLiteral("the focus never came back; it went through ") + visited.join(", ")));
    QVERIFY2(visited.removeDuplicates() == 0, qPrintable(visited.join(", ")));

    QStringList missing;
    for (QWidget* control : interactiveControls(form)) {
        if (control == layoutControls(form).PnlBckClr || !control->isEnabled() || !control->isVisible())
            continue;
        // Of the form switch's items the selected one is enough.
        const bool unselectedItem = (control == layoutControls(form).RadioGroup1->item(0)
                                     || control == layoutControls(form).RadioGroup1->item(1))
                                    && !static_cast<QRadioButton*>(control)->isChecked();
        if (!visited.contains(nameOf(form, control)) && !unselectedItem)
            missing << nameOf(form, control);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not reached: ") + missing.join(", ")
                                           + QStringLiteral("; visited: ") + visited.join(", ")));
    // Walking the focus commits the role boxes; every colour here is valid.
    QVERIFY(fixture.watcher().reports.empty());
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
