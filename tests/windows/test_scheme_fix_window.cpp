// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The scheme check's suggestions driven through its window: "適用" on a
// row of either form, "すべて直す" after its confirmation, "元に戻す",
// the target, the keys and the accessible names. What a suggestion changes
// is compared with what typing its digits and Return changes in a second
// run of the program.
#include "support/form_controls.h"
#include "support/window_helpers.h"

#include "windows/scheme_check_window.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>

#include <functional>

using namespace testsupport;
using tintbox::Form;
using tintbox::Role;

namespace {

bool becomesActive(QWidget* window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, kActivationTimeoutMs);
}

bool activate(QWidget* window)
{
    window->activateWindow();
    return becomesActive(window);
}

SchemeCheckWindow* openCheck(MainWindow& form)
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_K,
                    Qt::ControlModifier);
    SchemeCheckWindow* window = form.schemeCheckWindow();
    if (!window || !becomesActive(window))
        return nullptr;
    QApplication::processEvents();
    return window;
}

QPushButton* applyButtonOf(SchemeCheckWindow* window, int row)
{
    return qobject_cast<QPushButton*>(window->table->cellWidget(row, 7));
}

QStringList rowCells(SchemeCheckWindow* window, int row)
{
    QStringList out;
    for (int column = 0; column < window->table->columnCount(); ++column) {
        const QTableWidgetItem* item = window->table->item(row, column);
        out << (item ? item->text() : QString());
    }
    return out;
}

// What the main window shows and prints, and what the check says.
struct Seen {
    QStringList boxes;
    QString outputs;
    QList<int> bars;
    QList<QColor> preview;
    QList<int> roles;
    int form = 0;
    QStringList rows;

    bool operator==(const Seen&) const = default;
};

Seen seen(MainWindow& form, SchemeCheckWindow* window)
{
    // The check follows once the event loop turns.
    QApplication::processEvents();
    Seen out{boxTexts(form),
             str(layoutControls(form).Form1TagEdit->bytes()) + QLatin1Char('\n')
                 + str(layoutControls(form).Form2TagEdit->bytes()),
             bars(form),
             elements(form, Form::One) + elements(form, Form::Two),
             checkedRoles(form),
             layoutControls(form).RadioGroup1->itemIndex(),
             {}};
    for (int row = 0; row < window->table->rowCount(); ++row)
        out.rows << rowCells(window, row).mid(0, 6).join(QLatin1Char('|'));
    return out;
}

QString describe(const Seen& s)
{
    return s.boxes.join(QLatin1Char(' ')) + QLatin1Char('\n') + s.outputs
           + QStringLiteral("\nform %1 roles ").arg(s.form) + QString::number(s.roles.value(0, -1))
           + QLatin1Char('\n') + s.rows.join(QLatin1Char('\n'));
}

struct Typed {
    Form form;
    Role role;
    QString digits;
};

// A second run of the program where the user types the digits into each
// role's box and presses Return, switching forms with the mouse first.
Seen typedBy(const std::vector<Typed>& typing)
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    SchemeCheckWindow* window = openCheck(form);
    if (!window || !activate(&form))
        return {};
    for (const Typed& t : typing) {
        if (form.editedForm() != t.form)
            clickMark(layoutControls(form).RadioGroup1->item(static_cast<int>(t.form)));
        commitTyped(boxOf(form, t.role), t.digits);
    }
    return seen(form, window);
}

} // namespace

class TestSchemeFixWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void applyIsTypingAndUndoTakesItBack_data();
    void applyIsTypingAndUndoTakesItBack();
    void fixAllAsksThenFixesEveryRow();
    void fixAllAnsweredNoChangesNothing();
    void undoIsWithdrawnByAnotherChange();
    void keysAndAccessibleNames();
    void targetAaaSaysOnceWhatCannotPass();
    void reportGainsTheSuggestion();

private:
    QTemporaryDir config_;
};

void TestSchemeFixWindow::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
}

void TestSchemeFixWindow::init()
{
    QSettings(QStringLiteral("tintbox"), QStringLiteral("tintbox")).clear();
}

void TestSchemeFixWindow::applyIsTypingAndUndoTakesItBack_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("digits");

    QTest::newRow("form 1, active link") << 2 << 0 << static_cast<int>(Role::ActiveLink) << "D10000";
    QTest::newRow("form 1, link against the text") << 5 << 0 << static_cast<int>(Role::Link) << "4926FF";
    QTest::newRow("form 2, visited link: the form switches")
        << 9 << 1 << static_cast<int>(Role::VisitedLink) << "D100D1";
}

void TestSchemeFixWindow::applyIsTypingAndUndoTakesItBack()
{
    QFETCH(int, row);
    QFETCH(int, form);
    QFETCH(int, role);
    QFETCH(QString, digits);
    const Typed typing{static_cast<Form>(form), static_cast<Role>(role), digits};

    Seen applied;
    {
        WindowFixture fixture;
        MainWindow& main = fixture.start();
        SchemeCheckWindow* window = openCheck(main);
        QVERIFY(window);
        const Seen before = seen(main, window);
        QVERIFY(!window->undoButton->isEnabled());
        QPushButton* apply = applyButtonOf(window, row);
        QVERIFY(apply && apply->isEnabled());
        click(apply);
        applied = seen(main, window);
        // The focus went to the role's box as the colour dialog moves it;
        // the check window stays active.
        QCOMPARE(main.focusRules().focused(), static_cast<QWidget*>(boxOf(main, typing.role)));
        QCOMPARE(QApplication::activeWindow(), window);
        QCOMPARE(applied.form, form);
        QVERIFY(window->undoButton->isEnabled());
        // The row passes now and offers nothing more.
        QVERIFY(!applyButtonOf(window, row)->isEnabled());

        click(window->undoButton);
        const Seen undone = seen(main, window);
        QCOMPARE(undone.outputs, before.outputs);
        QCOMPARE(undone.rows, before.rows);
        // It stays on the form of the row.
        QCOMPARE(undone.form, form);
        if (form == 0)
            QCOMPARE(undone.boxes, before.boxes);
        QVERIFY(!window->undoButton->isEnabled());
    }
    const Seen typed = typedBy({typing});
    QVERIFY2(applied == typed, qPrintable(describe(applied) + QStringLiteral("\n---\n") + describe(typed)));
}

void TestSchemeFixWindow::fixAllAsksThenFixesEveryRow()
{
    Seen fixed;
    {
        WindowFixture fixture;
        MainWindow& main = fixture.start();
        SchemeCheckWindow* window = openCheck(main);
        QVERIFY(window);
        const Seen before = seen(main, window);
        fixture.watcher().answer = QMessageBox::Yes;
        click(window->fixAllButton);
        QCOMPARE(fixture.watcher().messages().size(), std::size_t(1));
        // Each change, before and after, with its ratio: the form not being
        // edited first.
        const QString asked = fixture.watcher().messages().front();
        QCOMPARE(fixture.watcher().messageTitles().front(), QStringLiteral("すべて直す"));
        const QStringList changes = {
            "フォーム２ リンク色（未訪問）  #0000FF → #4926FF  6.98:1",
            "フォーム２ リンク色（選択中）  #FF0000 → #EE0000  4.53:1",
            "フォーム２ リンク色（訪問済）  #FF00FF → #D100D1  4.53:1",
            "フォーム１ リンク色（未訪問）  #0000FF → #4926FF  5.57:1",
            "フォーム１ リンク色（選択中）  #FF0000 → #D10000  4.51:1",
            "フォーム１ リンク色（訪問済）  #FF00FF → #B700B7  4.52:1",
        };
        QVERIFY2(asked.contains(changes.join(QLatin1Char('\n'))), qPrintable(asked));

        fixed = seen(main, window);
        QCOMPARE(fixed.form, 0);
        QVERIFY2(!window->reportText().contains(QStringLiteral("不適合")), qPrintable(window->reportText()));
        QCOMPARE(QApplication::activeWindow(), window);
        QVERIFY(!window->fixAllButton->isEnabled());

        click(window->undoButton);
        const Seen undone = seen(main, window);
        QCOMPARE(undone.outputs, before.outputs);
        QCOMPARE(undone.rows, before.rows);
        QCOMPARE(undone.form, 0);
    }
    const Seen typed = typedBy({{Form::Two, Role::Link, "4926FF"},
                                {Form::Two, Role::ActiveLink, "EE0000"},
                                {Form::Two, Role::VisitedLink, "D100D1"},
                                {Form::One, Role::Link, "4926FF"},
                                {Form::One, Role::ActiveLink, "D10000"},
                                {Form::One, Role::VisitedLink, "B700B7"}});
    QCOMPARE(fixed.outputs, typed.outputs);
    QCOMPARE(fixed.rows, typed.rows);
    QCOMPARE(fixed.boxes, typed.boxes);
    QCOMPARE(fixed.preview, typed.preview);
}

void TestSchemeFixWindow::fixAllAnsweredNoChangesNothing()
{
    WindowFixture fixture;
    MainWindow& main = fixture.start();
    SchemeCheckWindow* window = openCheck(main);
    QVERIFY(window);
    const Seen before = seen(main, window);
    click(window->fixAllButton);
    QCOMPARE(fixture.watcher().messages().size(), std::size_t(1));
    QCOMPARE(seen(main, window), before);
    QVERIFY(!window->undoButton->isEnabled());
}

void TestSchemeFixWindow::undoIsWithdrawnByAnotherChange()
{
    WindowFixture fixture;
    MainWindow& main = fixture.start();
    SchemeCheckWindow* window = openCheck(main);
    QVERIFY(window);
    click(applyButtonOf(window, 2));
    QVERIFY(window->undoButton->isEnabled());
    QVERIFY(activate(&main));
    commitTyped(boxOf(main, Role::Title), QStringLiteral("111111"));
    QVERIFY(activate(window));
    QApplication::processEvents();
    QVERIFY(!window->undoButton->isEnabled());
    // Nor does Ctrl+Z take the step back.
    QTest::keyClick(window->table, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(boxOf(main, Role::ActiveLink)->text(), QStringLiteral("D10000"));
}

void TestSchemeFixWindow::keysAndAccessibleNames()
{
    WindowFixture fixture;
    MainWindow& main = fixture.start();
    SchemeCheckWindow* window = openCheck(main);
    QVERIFY(window);

    // Tab from the first control reaches every new one that can act.
    QCOMPARE(QApplication::focusWidget(), window->simulationBox);
    QStringList route;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        route << focused->objectName();
        QVERIFY2(!focused->accessibleName().isEmpty(), qPrintable(focused->objectName()));
    }
    QCOMPARE(route.mid(0, 11), (QStringList{"TargetBox", "CheckTable", "Apply2", "Apply3", "Apply5", "Apply8",
                                            "Apply9", "Apply11", "FixAll", "CopyReport", "SimulationBox"}));
    QCOMPARE(applyButtonOf(window, 3)->accessibleName(),
             QStringLiteral("適用 フォーム１ リンク色（訪問済） #B700B7"));

    // Return on a focused row applies its suggestion; Ctrl+Z takes it back.
    window->table->setFocus(Qt::TabFocusReason);
    window->table->setCurrentCell(0, 0);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window->table, Qt::Key_Down);
    QTest::keyClick(window->table, Qt::Key_Return);
    QCOMPARE(boxOf(main, Role::VisitedLink)->text(), QStringLiteral("B700B7"));
    QCOMPARE(QApplication::activeWindow(), window);
    QTest::keyClick(window->table, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(boxOf(main, Role::VisitedLink)->text(), QStringLiteral("FF00FF"));
    // Return on a passing row does nothing.
    window->table->setCurrentCell(0, 0);
    const QString output = str(layoutControls(main).Form1TagEdit->bytes());
    QTest::keyClick(window->table, Qt::Key_Return);
    QCOMPARE(str(layoutControls(main).Form1TagEdit->bytes()), output);
}

void TestSchemeFixWindow::targetAaaSaysOnceWhatCannotPass()
{
    {
        WindowFixture fixture;
        MainWindow& main = fixture.start();
        SchemeCheckWindow* window = openCheck(main);
        QVERIFY(window);
        QVERIFY(window->aaaNotice->isHidden());
        window->targetBox->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window->targetBox, Qt::Key_Down);
        QCOMPARE(window->target(), tintbox::Target::AAA);
        QApplication::processEvents();
        QVERIFY(window->aaaNotice->isVisible());
        // The rows that the notice speaks for give no reason of their own,
        // and offer the colour that passes against the background.
        const QStringList linkRow = rowCells(window, 5);
        QCOMPARE(linkRow[6], QStringLiteral("#0000FA 2.38:1 部分"));
        QCOMPARE(linkRow[8], QString());
        QVERIFY(applyButtonOf(window, 5)->isEnabled());
        // Form 2's link passes against white already: nothing to offer.
        QVERIFY(!applyButtonOf(window, 11)->isEnabled());
        QCOMPARE(
            QSettings(QStringLiteral("tintbox"), QStringLiteral("tintbox")).value("SchemeCheck/target").toInt(),
            1);
    }
    // Kept for the next run, outside the settings file.
    WindowFixture fixture;
    MainWindow& main = fixture.start();
    SchemeCheckWindow* window = openCheck(main);
    QVERIFY(window);
    QCOMPARE(window->target(), tintbox::Target::AAA);
    QVERIFY(!fixture.iniText().contains(QStringLiteral("AAA")));
}

void TestSchemeFixWindow::reportGainsTheSuggestion()
{
    WindowFixture fixture;
    MainWindow& main = fixture.start();
    SchemeCheckWindow* window = openCheck(main);
    QVERIFY(window);
    const QStringList lines = window->reportText().split(QLatin1Char('\n'));
    QCOMPARE(lines[0], QStringLiteral("フォーム１\tタイトル色\t#000000\t#00FFFF\t16.74:1\tAAA"));
    QCOMPARE(lines[2],
             QStringLiteral("フォーム１\tリンク色（選択中）\t#FF0000\t#00FFFF\t3.18:1\t不適合\t#D10000 4.51:1"));
    QCOMPARE(lines[5],
             QStringLiteral(
                 "フォーム１\tリンク色（未訪問）／文字色\t#0000FF\t#000000\t2.44:1\t不適合\t#4926FF 3.00:1"));
    // The reason where no full suggestion stands: a text of luminance 0.1
    // leaves the link no room against white.
    QVERIFY(activate(&main));
    clickMark(layoutControls(main).RadioGroup1->item(1));
    commitTyped(boxOf(main, Role::Text), QStringLiteral("595959"));
    QVERIFY(activate(window));
    QApplication::processEvents();
    QCOMPARE(rowCells(window, 11)[8],
             QStringLiteral("文字色が明るすぎるため、背景との差4.5:1と文字色との差3:1を両立できません"));
}

QTEST_MAIN(TestSchemeFixWindow)
#include "test_scheme_fix_window.moc"
