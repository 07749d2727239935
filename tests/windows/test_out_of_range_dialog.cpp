// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The out-of-range dialog driven as the user meets it: shown modally by
// report(), looked at and closed while its modal loop runs.
#include "support/byte_helpers.h"
#include "support/window_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace testsupport;

namespace {

// How the user answers the report.
enum class CloseAction {
    ClickOk,
    SpaceOnOk,
    EnterInBox,
    KeypadEnterInBox,
    EnterOnOk,
    CloseBox,
    EscapeInBox,
    EscapeOnOk
};

// The message, with its two characters of doubtful Unicode mapping given
// as code page 932 bytes: the ideographic space and the wave dash.
QByteArray expectedMessage()
{
    const QByteArray space("\x81\x40");
    return space + cpBytes("規格外の値が入力されたため、") + '\n' + cpBytes("データをFFFFFFにセットしました。")
           + '\n' + space + cpBytes("色指定は（000000") + QByteArray("\x81\x60")
           + cpBytes("FFFFFF）の範囲で行って下さい。");
}

// What happened during one report.
struct ReportOutcome {
    int shows = 0;               // times the watcher saw the dialog open
    bool closedByAction = false; // the action alone closed it
};

// Runs report(text) on dialog; while it is open, runs inspect and then
// action once. If the action leaves the dialog open it is closed with OK
// so that report() returns.
ReportOutcome runReport(OutOfRangeDialog& dialog, const std::string& text,
                        const std::function<void(OutOfRangeDialog&)>& action,
                        const std::function<void(OutOfRangeDialog&)>& inspect = {})
{
    ReportOutcome outcome;
    DialogWatcher watcher;
    watcher.onReport = [&](OutOfRangeDialog& open) {
        if (++outcome.shows > 1) {
            QTest::mouseClick(open.okButton, Qt::LeftButton);
            return;
        }
        if (inspect)
            inspect(open);
        action(open);
        outcome.closedByAction = !open.isVisible();
        if (open.isVisible())
            QTest::mouseClick(open.okButton, Qt::LeftButton);
    };
    dialog.report(text);
    return outcome;
}

void pressOk(OutOfRangeDialog& open)
{
    QTest::mouseClick(open.okButton, Qt::LeftButton);
}

// The out-of-range dialogs that exist, shown or not.
QList<OutOfRangeDialog*> existingDialogs()
{
    QList<OutOfRangeDialog*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<OutOfRangeDialog*>(window))
            found << dialog;
    }
    return found;
}

} // namespace

Q_DECLARE_METATYPE(CloseAction)

class TestOutOfRangeDialog : public QObject {
    Q_OBJECT
private slots:
    void hiddenUntilReported();
    void textsAreExact();
    void controlPlaces_data();
    void controlPlaces();
    void showsRejectedTextWhole_data();
    void showsRejectedTextWhole();
    void waysToClose_data();
    void waysToClose();
    void rejectedTextCannotBeEdited();
    void secondReportShowsNewText();
    void handsActivationBackWithoutCommitting();
    void builtWhenFirstNeeded();
};

void TestOutOfRangeDialog::hiddenUntilReported()
{
    OutOfRangeDialog dialog;
    QVERIFY(!dialog.isVisible());
    bool modalWhileOpen = false;
    runReport(dialog, "ZZZ", pressOk,
              [&](OutOfRangeDialog& open) { modalWhileOpen = QApplication::activeModalWidget() == &open; });
    QVERIFY(modalWhileOpen);
    QVERIFY(!dialog.isVisible());
}

void TestOutOfRangeDialog::textsAreExact()
{
    OutOfRangeDialog dialog;
    QByteArray message, caption, label2, button, edit;
    bool wraps = true, isDefault = false, focusInEdit = false;
    runReport(dialog, "ZZZ", pressOk, [&](OutOfRangeDialog& open) {
        message = cp932Of(open.messageLabel->text());
        wraps = open.messageLabel->wordWrap();
        caption = cp932Of(open.windowTitle());
        label2 = cp932Of(open.inputCaption->text());
        button = cp932Of(open.okButton->text());
        isDefault = open.okButton->isDefault();
        edit = cp932Of(open.inputEdit->text());
        focusInEdit = open.focusWidget() == open.inputEdit;
    });

    QCOMPARE(message, expectedMessage());
    QCOMPARE(message.size(), 114);
    QVERIFY(!message.endsWith('\n'));
    QVERIFY(!wraps);
    QCOMPARE(caption, cpBytes("色指定エラー"));
    // 入力値, ideographic space, full-width colon, ideographic space.
    QCOMPARE(label2, cpBytes("入力値") + QByteArray("\x81\x40\x81\x46\x81\x40"));
    QCOMPARE(button, QByteArray("OK"));
    QVERIFY(isDefault);
    QCOMPARE(edit, QByteArray("ZZZ"));
    QVERIFY(focusInEdit);
}

void TestOutOfRangeDialog::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // an empty size: a label, checked at its place only

    QTest::newRow("Label1") << QStringLiteral("Label1") << QRect(8, 16, 0, 0);
    QTest::newRow("Label2") << QStringLiteral("Label2") << QRect(40, 104, 0, 0);
    QTest::newRow("Edit1") << QStringLiteral("Edit1") << QRect(162, 104, 121, 27);
    QTest::newRow("BitBtn1") << QStringLiteral("BitBtn1") << QRect(184, 152, 75, 25);
}

void TestOutOfRangeDialog::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    OutOfRangeDialog dialog;
    auto* control = dialog.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), &dialog);
    if (geometry.isEmpty())
        QCOMPARE(control->pos(), geometry.topLeft());
    else
        QCOMPARE(control->geometry(), geometry);
}

void TestOutOfRangeDialog::showsRejectedTextWhole_data()
{
    QTest::addColumn<QByteArray>("rejected"); // code page 932 bytes
    QTest::addColumn<QString>("shown");

    QTest::newRow("three letters") << QByteArray("ZZZ") << QStringLiteral("ZZZ");
    QTest::newRow("lower case") << QByteArray("ff0000") << QStringLiteral("ff0000");
    QTest::newRow("longer than six") << QByteArray("12G4567890ABCDEF") << QStringLiteral("12G4567890ABCDEF");
    QTest::newRow("blanks kept") << QByteArray(" 12 34 ") << QStringLiteral(" 12 34 ");
    QTest::newRow("double-byte") << cpBytes("赤色") << QStringLiteral("赤色");
}

void TestOutOfRangeDialog::showsRejectedTextWhole()
{
    QFETCH(QByteArray, rejected);
    QFETCH(QString, shown);

    OutOfRangeDialog dialog;
    QString seen;
    runReport(dialog, rejected.toStdString(), pressOk,
              [&](OutOfRangeDialog& open) { seen = open.inputEdit->text(); });
    QCOMPARE(seen, shown);
}

void TestOutOfRangeDialog::waysToClose_data()
{
    QTest::addColumn<CloseAction>("action");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("result");

    QTest::newRow("click OK") << CloseAction::ClickOk << true << int(QDialog::Accepted);
    QTest::newRow("Space on OK") << CloseAction::SpaceOnOk << true << int(QDialog::Accepted);
    QTest::newRow("Enter in the box") << CloseAction::EnterInBox << true << int(QDialog::Accepted);
    QTest::newRow("keypad Enter in the box") << CloseAction::KeypadEnterInBox << true << int(QDialog::Accepted);
    QTest::newRow("Enter on OK") << CloseAction::EnterOnOk << true << int(QDialog::Accepted);
    QTest::newRow("close box") << CloseAction::CloseBox << true << int(QDialog::Rejected);
    QTest::newRow("Escape in the box") << CloseAction::EscapeInBox << false << -1;
    QTest::newRow("Escape on OK") << CloseAction::EscapeOnOk << false << -1;
}

void TestOutOfRangeDialog::waysToClose()
{
    QFETCH(CloseAction, action);
    QFETCH(bool, closes);
    QFETCH(int, result);

    OutOfRangeDialog dialog;
    const ReportOutcome outcome = runReport(dialog, "ZZZ", [&](OutOfRangeDialog& open) {
        switch (action) {
        case CloseAction::ClickOk: QTest::mouseClick(open.okButton, Qt::LeftButton); break;
        case CloseAction::SpaceOnOk: QTest::keyClick(open.okButton, Qt::Key_Space); break;
        case CloseAction::EnterInBox: QTest::keyClick(open.inputEdit, Qt::Key_Return); break;
        case CloseAction::KeypadEnterInBox:
            QTest::keyClick(open.inputEdit, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case CloseAction::EnterOnOk: QTest::keyClick(open.okButton, Qt::Key_Return); break;
        case CloseAction::CloseBox: open.close(); break;
        case CloseAction::EscapeInBox: QTest::keyClick(open.inputEdit, Qt::Key_Escape); break;
        case CloseAction::EscapeOnOk: QTest::keyClick(open.okButton, Qt::Key_Escape); break;
        }
    });

    QCOMPARE(outcome.shows, 1);
    QCOMPARE(outcome.closedByAction, closes);
    QVERIFY(!dialog.isVisible());
    if (closes)
        QCOMPARE(dialog.result(), result);
}

void TestOutOfRangeDialog::rejectedTextCannotBeEdited()
{
    OutOfRangeDialog dialog;
    bool readOnly = false;
    QString after;
    runReport(dialog, "ZZZ", pressOk, [&](OutOfRangeDialog& open) {
        readOnly = open.inputEdit->isReadOnly();
        QTest::keyClick(open.inputEdit, Qt::Key_End);
        QTest::keyClicks(open.inputEdit, QStringLiteral("AB"));
        QTest::keyClick(open.inputEdit, Qt::Key_Backspace);
        QTest::keyClick(open.inputEdit, Qt::Key_Home);
        QTest::keyClick(open.inputEdit, Qt::Key_Delete);
        QTest::keyClick(open.inputEdit, Qt::Key_X, Qt::ControlModifier);
        after = open.inputEdit->text();
    });
    QVERIFY(readOnly);
    QCOMPARE(after, QStringLiteral("ZZZ"));
}

void TestOutOfRangeDialog::secondReportShowsNewText()
{
    OutOfRangeDialog dialog;
    QString firstText, secondText;
    QByteArray firstMessage, secondMessage;
    runReport(dialog, "12345678", pressOk, [&](OutOfRangeDialog& open) {
        firstText = open.inputEdit->text();
        firstMessage = cp932Of(open.messageLabel->text());
    });
    // Closed the other way the first time, so nothing of it lingers.
    runReport(dialog, "G", [](OutOfRangeDialog& open) { open.close(); });
    runReport(dialog, "QQ", pressOk, [&](OutOfRangeDialog& open) {
        secondText = open.inputEdit->text();
        secondMessage = cp932Of(open.messageLabel->text());
    });
    QCOMPARE(firstText, QStringLiteral("12345678"));
    QCOMPARE(secondText, QStringLiteral("QQ"));
    QCOMPARE(secondMessage, firstMessage);
    QCOMPARE(secondMessage, expectedMessage());
}

// A report made while the main window is in use gives the activation and
// the focus back; coming back must not count as entering the focused box,
// or its uncommitted text would be committed behind the user's back.
void TestOutOfRangeDialog::handsActivationBackWithoutCommitting()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlBckClr);
    QTest::keyClicks(layoutControls(form).PnlBckClr, QStringLiteral("12"));
    QCOMPARE(layoutControls(form).PnlBckClr->text(), QStringLiteral("12"));

    bool modalWhileOpen = false;
    fixture.watcher().onReport = [&](OutOfRangeDialog& open) {
        modalWhileOpen = QApplication::activeModalWidget() == &open && open.isModal();
        QTest::mouseClick(open.okButton, Qt::LeftButton);
    };
    fixture.dialog().report("ZZZ");

    QCOMPARE(fixture.watcher().reports, std::vector<QString>{QStringLiteral("ZZZ")});
    QVERIFY(modalWhileOpen);
    QTRY_VERIFY(form.isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), layoutControls(form).PnlBckClr);
    QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlBckClr);
    QCOMPARE(layoutControls(form).PnlBckClr->text(), QStringLiteral("12"));
    QCOMPARE(QByteArray::fromStdString(fixture.store().editedSet[tintbox::Role::Background]),
             QByteArray("00FFFF"));
}

// A start without a rejected colour leaves the dialog unbuilt; the first
// report builds it, and every later one shows the same dialog.
void TestOutOfRangeDialog::builtWhenFirstNeeded()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(existingDialogs().isEmpty());

    commitTyped(boxOf(form, tintbox::Role::Link), QStringLiteral("ZZZ"));
    QCOMPARE(fixture.watcher().reports, std::vector<QString>{QStringLiteral("ZZZ")});
    const QList<OutOfRangeDialog*> built = existingDialogs();
    QCOMPARE(built.size(), 1);
    QCOMPARE(&fixture.dialog(), built.front());

    commitTyped(boxOf(form, tintbox::Role::Link), QStringLiteral("QQ"));
    QCOMPARE(fixture.watcher().reports, (std::vector<QString>{QStringLiteral("ZZZ"), QStringLiteral("QQ")}));
    QCOMPARE(existingDialogs(), built);
}

QTEST_MAIN(TestOutOfRangeDialog)
#include "test_out_of_range_dialog.moc"
