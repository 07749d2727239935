// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The control rules the editor window is built on, checked on a small
// window of their own with real input: when the focus handling runs and
// in which order, what an edit box lets the user type, which changes of a
// check box, radio button, item group or track bar run their handling,
// and how an error escaping a handler travels and is shown.

#include "cp932/cp932.h"
#include "support/modal_answerer.h"
#include "support/typing.h"
#include "widgets/controls.h"
#include "widgets/focus_rules.h"
#include "widgets/handler_guard.h"
#include "widgets/window_shortcut.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QToolTip>
#include <QWheelEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using testsupport::ModalAnswerer;
using testsupport::typeText;

// Compares event logs as one line each, so that a failure shows both.
#define QCOMPARE_LOG(actual, expected)                                                                            \
    QCOMPARE(QStringList(actual).join(QStringLiteral(" | ")), QStringList(expected).join(QStringLiteral(" | ")))

namespace {

// The user's or the program's way of moving the focus or giving input.
enum class Input { Code, Tab, Backtab, Click, Return };

// How a box is out of reach of the focus.
enum class Unavailable { Disabled, Hidden, PanelDisabled, PanelHidden };

// The bar as the window uses it; only lets the test find its handle.
class ProbeTrackBar : public RuledTrackBar {
public:
    using QSlider::initStyleOption;
    using RuledTrackBar::RuledTrackBar;
};

// Where an edit box draws its cursor, in the box's coordinates.
QRect caretOf(const QWidget* box)
{
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

QString nameOf(const QWidget* widget)
{
    return widget ? widget->objectName() : QStringLiteral("none");
}

// A window with one control of each kind, whose handlers write what they
// see into `log`. Box A is first in tab order, then B, C, the check
// boxes, the radio set, the item group, the bar and box D in a panel.
class ControlWindow : public QWidget {
public:
    explicit ControlWindow(int firstBox = 0)
    {
        setObjectName(QStringLiteral("window"));
        auto* layout = new QVBoxLayout(this);
        auto addBox = [&](const QString& name, const char* text, QWidget* parent, QLayout* into) {
            auto* edit = new Cp932Edit(parent);
            edit->setObjectName(name);
            edit->setTypingLimit(6);
            edit->setUpperCaseEntry(true);
            edit->setBytes(text);
            into->addWidget(edit);
            return edit;
        };
        box[0] = addBox(QStringLiteral("A"), "111111", this, layout);
        box[1] = addBox(QStringLiteral("B"), "222222", this, layout);
        box[2] = addBox(QStringLiteral("C"), "333333", this, layout);

        check1 = new RuledCheckBox(QStringLiteral("Check 1"), this);
        check1->setObjectName(QStringLiteral("check1"));
        check2 = new RuledCheckBox(QStringLiteral("Check 2"), this);
        check2->setObjectName(QStringLiteral("check2"));
        layout->addWidget(check1);
        layout->addWidget(check2);
        for (RuledCheckBox* check : {check1, check2}) {
            check->onClick = [this, check] {
                log << QStringLiteral("click %1 checked=%2").arg(nameOf(check)).arg(int(check->isChecked()));
            };
        }

        for (int i = 0; i < 3; ++i) {
            radio[i] = new RuledRadioButton(QStringLiteral("Radio %1").arg(i), this);
            radio[i]->setObjectName(QStringLiteral("radio%1").arg(i));
            radios.add(radio[i]);
            layout->addWidget(radio[i]);
            radio[i]->onClick = [this, i] {
                log << QStringLiteral("click radio%1: %2").arg(i).arg(radioStates());
            };
        }

        group = new ItemRadioGroup(QStringLiteral("Form"), {QStringLiteral("First"), QStringLiteral("Second")},
                                   this);
        group->setObjectName(QStringLiteral("group"));
        group->item(0)->setObjectName(QStringLiteral("item0"));
        group->item(1)->setObjectName(QStringLiteral("item1"));
        group->onClick = [this] { log << QStringLiteral("group index %1").arg(group->itemIndex()); };
        layout->addWidget(group);

        bar = new ProbeTrackBar(this);
        bar->setObjectName(QStringLiteral("bar"));
        bar->onChange = [this] { log << QStringLiteral("change %1").arg(bar->value()); };
        layout->addWidget(bar);

        panel = new QWidget(this);
        panel->setObjectName(QStringLiteral("panel"));
        auto* panelLayout = new QVBoxLayout(panel);
        box[3] = addBox(QStringLiteral("D"), "444444", panel, panelLayout);
        layout->addWidget(panel);

        focus = new FocusRules(this);
        for (int i = 0; i < 4; ++i) {
            Cp932Edit* edit = box[i];
            focus->setHandlers(
                edit,
                [this, edit, i] {
                    log << QStringLiteral("enter %1, focused %2").arg(nameOf(edit), nameOf(focus->focused()));
                    selectionAtEnter = edit->selectedText();
                    if (alsoOnEnter)
                        alsoOnEnter(i);
                },
                [this, edit, i] {
                    log << QStringLiteral("exit %1, focused %2").arg(nameOf(edit), nameOf(focus->focused()));
                    if (alsoOnExit)
                        alsoOnExit(i);
                });
        }
        focus->setFirstFocus(box[firstBox]);
        focus->afterFirstActivation = [this] {
            log << QStringLiteral("after first activation, focused %1").arg(nameOf(focus->focused()));
        };
    }

    // The focus rules go first, so that no focus change while the window
    // is torn down reaches handlers whose state is already gone.
    ~ControlWindow() override { delete focus; }

    bool start()
    {
        show();
        QApplication::setActiveWindow(this);
        return QTest::qWaitForWindowActive(this);
    }

    QString radioStates() const
    {
        QString states;
        for (const RuledRadioButton* button : radio)
            states += button->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }

    std::array<Cp932Edit*, 4> box{};
    RuledCheckBox* check1 = nullptr;
    RuledCheckBox* check2 = nullptr;
    std::array<RuledRadioButton*, 3> radio{};
    RadioSet radios;
    ItemRadioGroup* group = nullptr;
    ProbeTrackBar* bar = nullptr;
    QWidget* panel = nullptr;
    FocusRules* focus = nullptr;

    QStringList log;
    QString selectionAtEnter;
    // Run at the end of a box's Enter or Exit handling, with its index.
    std::function<void(int)> alsoOnEnter;
    std::function<void(int)> alsoOnExit;

protected:
    // A Return that a box does not take travels on to its window.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            log << QStringLiteral("window got key %1").arg(event->key(), 0, 16);
        QWidget::keyPressEvent(event);
    }
};

// Where a click checks a button: its indicator, which lies inside the
// button's hit area however wide the layout makes the button.
QPoint indicatorOf(QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const auto element = qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonIndicator
                                                             : QStyle::SE_CheckBoxIndicator;
    return button->style()->subElementRect(element, &option, button).center();
}

QPoint handleOf(ProbeTrackBar* bar)
{
    QStyleOptionSlider option;
    bar->initStyleOption(&option);
    return bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar).center();
}

std::string cp(const char* utf8)
{
    return cp932::fromUtf8Literal(utf8);
}

// A modal dialog opened from inside a handler, as the out-of-range report is.
void runModalDialog(ControlWindow& window)
{
    QDialog dialog(&window);
    dialog.setWindowTitle(QStringLiteral("Report"));
    window.log << QStringLiteral("dialog opens");
    dialog.exec();
    window.log << QStringLiteral("dialog closed");
}

// Gives the activation back to the window once a modal window has
// closed, as the window manager does; the offscreen platform does not.
bool reactivate(QWidget& window)
{
    QApplication::setActiveWindow(&window);
    const bool active = QTest::qWaitForWindowActive(&window);
    QApplication::processEvents();
    return active;
}

QString shownErrorText(const QString& text)
{
    return !text.isEmpty() && text.back() > QLatin1Char('.') ? text + QLatin1Char('.') : text;
}

// The texts of the error boxes shown, in order.
QStringList shownErrors(const ModalAnswerer& answerer)
{
    QStringList texts;
    for (const QString& text : answerer.messages())
        texts << text;
    return texts;
}

enum class Trigger { CheckBox, RadioSet, ItemGroup, TrackBar, Focus, TwoLevels };

// Qt's own ways of changing a ruled control, which bypass its ruled method.
enum class PlainChange { CheckBoxSetter, TrackBarSetter, FocusedBoxDisabled, FocusedBoxHidden };

// Where Qt hands an event to the window's code.
enum class Entry { CheckBoxClick, RadioClick, ItemGroupArrow, TrackBarKey, TrackBarWheel, Shortcut, FocusClick };

// An event that waits in the queue until a handler lets Qt run it.
enum class QueuedInput { TrackBarWheel, ReturnInABox };

// How a user pastes: the key, the other key, or the box's context menu.
enum class PasteBy { CtrlV, ShiftInsert, Menu };

void pasteInto(Cp932Edit* edit, PasteBy by)
{
    switch (by) {
    case PasteBy::CtrlV: QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); break;
    case PasteBy::ShiftInsert: QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier); break;
    case PasteBy::Menu: {
        // The menu a right click opens, and its Paste entry chosen.
        QContextMenuEvent open(QContextMenuEvent::Mouse, edit->rect().center(),
                               edit->mapToGlobal(edit->rect().center()));
        QApplication::sendEvent(edit, &open);
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction* a) {
            return a->objectName() == QLatin1String("edit-paste");
        });
        QVERIFY(paste != actions.end());
        QVERIFY((*paste)->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*paste).center());
        break;
    }
    }
}

// Box B of a started window with the given rules and text, focused.
Cp932Edit* preparedBox(ControlWindow& w, int limit, bool upperCase, const QString& text)
{
    Cp932Edit* edit = w.box[1];
    edit->setTypingLimit(limit);
    edit->setUpperCaseEntry(upperCase);
    edit->setBytes(*cp932::encode(text));
    w.focus->requestFocus(edit);
    return edit;
}

// A wheel turn of whole notches over widget: positive away from the user.
void turnWheel(QWidget* widget, int notches)
{
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

} // namespace

Q_DECLARE_METATYPE(Trigger)
Q_DECLARE_METATYPE(PlainChange)
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(QueuedInput)
Q_DECLARE_METATYPE(PasteBy)
Q_DECLARE_METATYPE(Input)
Q_DECLARE_METATYPE(Unavailable)

class TestControlRules : public QObject {
    Q_OBJECT

private slots:
    // Focus
    void focusMoveRunsExitThenEnter_data();
    void focusMoveRunsExitThenEnter();
    void focusRequestForRecordedControlRunsNothing_data();
    void focusRequestForRecordedControlRunsNothing();
    void focusRequestForUnavailableControlIsAnError_data();
    void focusRequestForUnavailableControlIsAnError();
    void firstActivationEntersTheFirstFocus_data();
    void firstActivationEntersTheFirstFocus();
    void modalDialogInsideHandlerRunsNoFocusHandling_data();
    void modalDialogInsideHandlerRunsNoFocusHandling();
    void deactivationRunsNoFocusHandling();
    void disablingFocusedControlOnlyLeavesIt();

    // Edit boxes
    void typingIsLimitedInCodePageBytes_data();
    void typingIsLimitedInCodePageBytes();
    void textFromCodeIsNeitherCutNorChanged_data();
    void textFromCodeIsNeitherCutNorChanged();
    void bytesSurviveUntilEdited_data();
    void bytesSurviveUntilEdited();
    void settingSameBytesKeepsSelection_data();
    void settingSameBytesKeepsSelection();
    void returnKeyGoesThroughKeyPressHandler_data();
    void returnKeyGoesThroughKeyPressHandler();
    void pasteKeepsWhatFits_data();
    void pasteKeepsWhatFits();
    void pasteOfUnencodableTextIsRefusedVisibly_data();
    void pasteOfUnencodableTextIsRefusedVisibly();
    void upperCaseEntryKeepsTheUndoHistory_data();
    void upperCaseEntryKeepsTheUndoHistory();
    void textFromCodeShowsItsStart_data();
    void textFromCodeShowsItsStart();

    // Check boxes, radio buttons, item group, track bar
    void checkBoxFromCode_data();
    void checkBoxFromCode();
    void checkBoxByUser();
    void radioSetFromCode_data();
    void radioSetFromCode();
    void radioButtonByMouse_data();
    void radioButtonByMouse();
    void itemGroupFromCode_data();
    void itemGroupFromCode();
    void itemGroupByMouse_data();
    void itemGroupByMouse();
    void itemGroupIsOneTabStopAtItsCheckedItem_data();
    void itemGroupIsOneTabStopAtItsCheckedItem();
    void itemGroupArrowSelectsAsAClick_data();
    void itemGroupArrowSelectsAsAClick();
    void trackBarFromCode_data();
    void trackBarFromCode();
    void trackBarByKeyboard_data();
    void trackBarByKeyboard();
    void trackBarByDrag();
    void trackBarChannelClickMovesAPage();
    void trackBarStepAtTheEndOfItsRangeReports_data();
    void trackBarStepAtTheEndOfItsRangeReports();
    void trackBarChannelHeldAtTheEndKeepsReporting();

    // Errors escaping handlers
    void errorBoxShowsTheErrorText_data();
    void errorBoxShowsTheErrorText();
    void nestedErrorReachesTheOuterHandler_data();
    void nestedErrorReachesTheOuterHandler();
    void errorFromUserInputIsShownAndProgramGoesOn_data();
    void errorFromUserInputIsShownAndProgramGoesOn();
    void errorInALoopRunByAHandlerIsShownAtOnce_data();
    void errorInALoopRunByAHandlerIsShownAtOnce();
    void errorOfEachEventIsShownAtOnce_data();
    void errorOfEachEventIsShownAtOnce();
    void plainQtChangeInsideAHandlerIsAnEventOfItsOwn_data();
    void plainQtChangeInsideAHandlerIsAnEventOfItsOwn();
    void exitErrorEndsTheFocusMove_data();
    void exitErrorEndsTheFocusMove();
    void queuedEventRunByProcessEventsShowsItsOwnError_data();
    void queuedEventRunByProcessEventsShowsItsOwnError();
    void outermostStartSeesTheStateBeforeTheUsersChange_data();
    void outermostStartSeesTheStateBeforeTheUsersChange();
};

// ---------------------------------------------------------------- focus

void TestControlRules::focusMoveRunsExitThenEnter_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<Input>("how");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("selectedAtEnter");

    QTest::newRow("code A to C") << 0 << Input::Code << 2 << true;
    QTest::newRow("code C to A") << 2 << Input::Code << 0 << true;
    QTest::newRow("Tab A to B") << 0 << Input::Tab << 1 << true;
    QTest::newRow("Tab B to C") << 1 << Input::Tab << 2 << true;
    QTest::newRow("Backtab B to A") << 1 << Input::Backtab << 0 << true;
    QTest::newRow("Backtab C to B") << 2 << Input::Backtab << 1 << true;
    QTest::newRow("click A to C") << 0 << Input::Click << 2 << false;
    QTest::newRow("click C to B") << 2 << Input::Click << 1 << false;
}

void TestControlRules::focusMoveRunsExitThenEnter()
{
    QFETCH(int, from);
    QFETCH(Input, how);
    QFETCH(int, to);
    QFETCH(bool, selectedAtEnter);

    ControlWindow w;
    QVERIFY(w.start());
    w.focus->requestFocus(w.box[from]);
    w.log.clear();
    Cp932Edit* source = w.box[from];
    Cp932Edit* target = w.box[to];
    QStringList expected{QStringLiteral("exit %1, focused %2").arg(nameOf(source), nameOf(target)),
                         QStringLiteral("enter %1, focused %1").arg(nameOf(target))};
    QPoint click;
    int caretAtClick = -1;
    switch (how) {
    case Input::Code:
        w.focus->requestFocus(target);
        // Both handlers ran inside the request.
        w.log << QStringLiteral("request returned");
        expected << QStringLiteral("request returned");
        break;
    case Input::Tab: QTest::keyClick(source, Qt::Key_Tab); break;
    case Input::Backtab: QTest::keyClick(source, Qt::Key_Backtab, Qt::ShiftModifier); break;
    case Input::Click:
        // A point between the third and fourth character.
        for (int x = 0; x < target->width() && caretAtClick != 3; ++x) {
            click = QPoint(x, target->height() / 2);
            caretAtClick = target->cursorPositionAt(click);
        }
        QCOMPARE(caretAtClick, 3);
        QTest::mouseClick(target, Qt::LeftButton, {}, click);
        break;
    case Input::Return: QFAIL("Return does not move the focus");
    }

    QCOMPARE_LOG(w.log, expected);
    QCOMPARE(w.focus->focused(), target);
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(w.selectionAtEnter, selectedAtEnter ? target->text() : QString());
    if (how == Input::Click) {
        QVERIFY(!target->hasSelectedText());
        QCOMPARE(target->cursorPosition(), caretAtClick);
    } else {
        QCOMPARE(target->selectedText(), target->text());
    }
}

void TestControlRules::focusRequestForRecordedControlRunsNothing_data()
{
    QTest::addColumn<Input>("how"); // how the focus goes from A to the target
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("innerFrom");   // box whose Enter asks for the focus, or -1
    QTest::addColumn<int>("innerTarget"); // the box it asks for
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("the focused box") << Input::Code << 0 << -1 << -1 << QStringList{};
    // A commit asks for the focus on its own box from inside its Enter.
    const QStringList own{"exit A, focused B", "enter B, focused B", "inner request returned"};
    QTest::newRow("own box, entered by request") << Input::Code << 1 << 1 << 1 << own;
    QTest::newRow("own box, entered by Tab") << Input::Tab << 1 << 1 << 1 << own;
    QTest::newRow("own box, entered by click") << Input::Click << 1 << 1 << 1 << own;
    // Another box: that move nests inside the first and completes.
    const QStringList other{"exit A, focused B", "enter B, focused B", "exit B, focused C", "enter C, focused C",
                            "inner request returned"};
    QTest::newRow("another box, entered by request") << Input::Code << 1 << 1 << 2 << other;
    QTest::newRow("another box, entered by Tab") << Input::Tab << 1 << 1 << 2 << other;
    QTest::newRow("another box, entered by click") << Input::Click << 1 << 1 << 2 << other;
}

void TestControlRules::focusRequestForRecordedControlRunsNothing()
{
    QFETCH(Input, how);
    QFETCH(int, target);
    QFETCH(int, innerFrom);
    QFETCH(int, innerTarget);
    QFETCH(QStringList, expected);

    ControlWindow w;
    QVERIFY(w.start());
    w.log.clear();
    bool asked = false;
    w.alsoOnEnter = [&](int box) {
        if (box != innerFrom || asked)
            return;
        asked = true;
        w.focus->requestFocus(w.box[innerTarget]);
        w.log << QStringLiteral("inner request returned");
    };

    switch (how) {
    case Input::Code: w.focus->requestFocus(w.box[target]); break;
    case Input::Tab: QTest::keyClick(w.box[0], Qt::Key_Tab); break;
    case Input::Click: QTest::mouseClick(w.box[target], Qt::LeftButton); break;
    case Input::Backtab:
    case Input::Return: QFAIL("not a way of this case");
    }

    QCOMPARE_LOG(w.log, expected);
    Cp932Edit* focusedAfter = w.box[innerFrom >= 0 ? innerTarget : target];
    QCOMPARE(w.focus->focused(), focusedAfter);
    QCOMPARE(QApplication::focusWidget(), focusedAfter);
    // Nothing is left half done: the next move starts from that box.
    w.log.clear();
    w.focus->requestFocus(w.box[3]);
    QCOMPARE_LOG(w.log, (QStringList{QStringLiteral("exit %1, focused D").arg(nameOf(focusedAfter)),
                                     QStringLiteral("enter D, focused D")}));
}

void TestControlRules::focusRequestForUnavailableControlIsAnError_data()
{
    QTest::addColumn<Unavailable>("state");
    QTest::newRow("disabled box") << Unavailable::Disabled;
    QTest::newRow("hidden box") << Unavailable::Hidden;
    QTest::newRow("box in a disabled panel") << Unavailable::PanelDisabled;
    QTest::newRow("box in a hidden panel") << Unavailable::PanelHidden;
}

void TestControlRules::focusRequestForUnavailableControlIsAnError()
{
    QFETCH(Unavailable, state);

    ControlWindow w;
    QVERIFY(w.start());
    // Box D lies in the panel.
    Cp932Edit* target = w.box[2];
    switch (state) {
    case Unavailable::Disabled: target->setEnabled(false); break;
    case Unavailable::Hidden: target->hide(); break;
    case Unavailable::PanelDisabled:
        target = w.box[3];
        w.panel->setEnabled(false);
        break;
    case Unavailable::PanelHidden:
        target = w.box[3];
        w.panel->hide();
        break;
    }
    w.log.clear();

    // From our own code the request raises an error and moves nothing.
    QString errorText;
    try {
        w.focus->requestFocus(target);
        QFAIL("the request did not raise an error");
    } catch (const std::exception& e) {
        errorText = cp932::toUnicode(e.what());
    }
    QVERIFY(!errorText.isEmpty());
    QCOMPARE_LOG(w.log, QStringList{});
    QCOMPARE(w.focus->focused(), w.box[0]);
    QCOMPARE(QApplication::focusWidget(), w.box[0]);

    // Inside a handler the error ends the handler and is shown once.
    ModalAnswerer answerer;
    handler_guard::handleEvent([&] {
        w.focus->requestFocus(target);
        w.log << QStringLiteral("handler went on");
    });
    QCOMPARE_LOG(w.log, QStringList{});
    QCOMPARE(answerer.seen.size(), std::size_t(1));
    QCOMPARE(answerer.seen[0].title, QStringLiteral("Tintbox"));
    QCOMPARE(answerer.seen[0].text, shownErrorText(errorText));
    QCOMPARE(w.focus->focused(), w.box[0]);
}

void TestControlRules::firstActivationEntersTheFirstFocus_data()
{
    QTest::addColumn<bool>("enterOpensDialog");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("plain") << false << QStringList{"enter B, focused B", "after first activation, focused B"};
    // The out-of-range report may open inside the first commit.
    QTest::newRow("Enter opens a dialog")
        << true
        << QStringList{"enter B, focused B", "dialog opens", "dialog closed", "after first activation, focused B"};
}

void TestControlRules::firstActivationEntersTheFirstFocus()
{
    QFETCH(bool, enterOpensDialog);
    QFETCH(QStringList, expected);

    ModalAnswerer answerer;
    // B, not the first box in tab order, is the one asked for.
    ControlWindow w(1);
    if (enterOpensDialog)
        w.alsoOnEnter = [&](int) { runModalDialog(w); };
    w.show();
    QApplication::setActiveWindow(&w);
    QTRY_VERIFY(w.log.size() == expected.size());
    QVERIFY(reactivate(w));

    QCOMPARE_LOG(w.log, expected);
    QCOMPARE(w.selectionAtEnter, w.box[1]->text());
    QCOMPARE(w.focus->focused(), w.box[1]);
    QCOMPARE(QApplication::focusWidget(), w.box[1]);
    QCOMPARE(answerer.seen.size(), std::size_t(enterOpensDialog ? 1 : 0));
}

void TestControlRules::modalDialogInsideHandlerRunsNoFocusHandling_data()
{
    QTest::addColumn<Input>("how");
    QTest::addColumn<int>("from");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("focusedAfter");

    // C's Enter opens the dialog, as a commit of a rejected text does.
    const QStringList dialog{"enter C, focused C", "dialog opens", "dialog closed"};
    QTest::newRow("Enter after a request") << Input::Code << 0 << QStringList{"exit A, focused C"} + dialog << 2;
    QTest::newRow("Enter after Tab") << Input::Tab << 1 << QStringList{"exit B, focused C"} + dialog << 2;
    QTest::newRow("Enter after a click") << Input::Click << 0 << QStringList{"exit A, focused C"} + dialog << 2;
    QTest::newRow("Return handler") << Input::Return << 0 << QStringList{"key 13", "dialog opens", "dialog closed"}
                                    << 0;
}

void TestControlRules::modalDialogInsideHandlerRunsNoFocusHandling()
{
    QFETCH(Input, how);
    QFETCH(int, from);
    QFETCH(QStringList, expected);
    QFETCH(int, focusedAfter);

    ModalAnswerer answerer;
    ControlWindow w;
    QVERIFY(w.start());
    w.focus->requestFocus(w.box[from]);
    w.log.clear();
    w.alsoOnEnter = [&](int box) {
        if (box == 2)
            runModalDialog(w);
    };
    w.box[0]->onKeyPress = [&](char& key) {
        w.log << QStringLiteral("key %1").arg(int(key));
        runModalDialog(w);
        key = 0;
    };

    switch (how) {
    case Input::Code: w.focus->requestFocus(w.box[2]); break;
    case Input::Tab: QTest::keyClick(w.box[from], Qt::Key_Tab); break;
    case Input::Click: QTest::mouseClick(w.box[2], Qt::LeftButton); break;
    case Input::Return: QTest::keyClick(w.box[from], Qt::Key_Return); break;
    case Input::Backtab: QFAIL("not a way of this case");
    }
    QVERIFY(reactivate(w));

    QCOMPARE(answerer.seen.size(), std::size_t(1));
    QCOMPARE_LOG(w.log, expected);
    QCOMPARE(w.focus->focused(), w.box[focusedAfter]);
    QCOMPARE(QApplication::focusWidget(), w.box[focusedAfter]);

    // The record is still right: the next move leaves the right box.
    w.log.clear();
    w.focus->requestFocus(w.box[3]);
    QCOMPARE_LOG(w.log, (QStringList{QStringLiteral("exit %1, focused D").arg(nameOf(w.box[focusedAfter])),
                                     QStringLiteral("enter D, focused D")}));
}

void TestControlRules::deactivationRunsNoFocusHandling()
{
    ControlWindow w;
    QVERIFY(w.start());
    QTest::mouseClick(w.box[2], Qt::LeftButton);
    w.log.clear();

    QWidget other;
    other.setObjectName(QStringLiteral("other"));
    auto* otherEdit = new QLineEdit(&other);
    otherEdit->setFocus();
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE_LOG(w.log, QStringList{});

    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
    QCOMPARE_LOG(w.log, QStringList{});
    QCOMPARE(w.focus->focused(), w.box[2]);
    QCOMPARE(QApplication::focusWidget(), w.box[2]);
}

void TestControlRules::disablingFocusedControlOnlyLeavesIt()
{
    ControlWindow w;
    QVERIFY(w.start());
    w.focus->requestFocus(w.box[1]);
    w.log.clear();

    // The focus goes to the window itself: B is left, nothing is entered.
    w.box[1]->setEnabled(false);
    QApplication::processEvents();
    QCOMPARE(w.log.size(), 1);
    QVERIFY2(w.log[0].startsWith(QLatin1String("exit B")), qPrintable(w.log[0]));
    QVERIFY(w.focus->focused() != w.box[1]);
    QVERIFY(!QApplication::focusWidget() || QApplication::focusWidget() == &w);

    // B is no longer recorded, so it is not left a second time.
    w.log.clear();
    w.focus->requestFocus(w.box[2]);
    QCOMPARE_LOG(w.log, QStringList{"enter C, focused C"});
}

// ------------------------------------------------------------ edit boxes

void TestControlRules::typingIsLimitedInCodePageBytes_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("upper case, 7th refused") << 6 << true << "abcdefg"
                                             << "ABCDEF";
    QTest::newRow("digits and letters") << 6 << true << "12ab34cd"
                                        << "12AB34";
    QTest::newRow("case kept without upper-case entry") << 6 << false << "aBc"
                                                        << "aBc";
    QTest::newRow("ten double-byte in 20, 11th refused")
        << 20 << false << u"あ"_s.repeated(11) << u"あ"_s.repeated(10);
    QTest::newRow("single byte fills the rest")
        << 20 << false << u"漢"_s.repeated(9) + u"abc"_s << u"漢"_s.repeated(9) + u"ab"_s;
    // A double-byte character that would pass the limit is refused, a
    // single-byte one after it still fits.
    QTest::newRow("double-byte across the limit") << 5 << false << u"abあいc"_s << u"abあc"_s;
    QTest::newRow("half-width katakana are one byte") << 6 << false << u"ｱｲｳｴｵｶｷ"_s << u"ｱｲｳｴｵｶ"_s;
    QTest::newRow("hangul refused") << 20 << true << u"a\uAC00b"_s << u"AB"_s;
    QTest::newRow("emoji refused") << 20 << false << u"a\U0001F600b"_s << u"ab"_s;
}

void TestControlRules::typingIsLimitedInCodePageBytes()
{
    QFETCH(int, limit);
    QFETCH(bool, upperCase);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    ControlWindow w;
    QVERIFY(w.start());
    Cp932Edit* edit = preparedBox(w, limit, upperCase, QString());

    typeText(edit, typed);

    QCOMPARE(edit->text(), expected);
    QCOMPARE(QString::fromStdString(edit->bytes()), QString::fromStdString(*cp932::encode(expected)));
}

void TestControlRules::textFromCodeIsNeitherCutNorChanged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("nine lower-case characters") << QByteArray("abcdefghi") << "abcdefghi";
    QTest::newRow("seven double-byte characters")
        << QByteArray::fromStdString(cp("あいうえおかき")) << u"あいうえおかき"_s;
}

void TestControlRules::textFromCodeIsNeitherCutNorChanged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    ControlWindow w;
    QVERIFY(w.start());
    Cp932Edit* edit = w.box[0]; // limit 6, upper-case entry
    edit->setBytes(bytes.toStdString());
    QCOMPARE(edit->text(), text);
    QCOMPARE(QByteArray::fromStdString(edit->bytes()), bytes);

    // Typing onto the long text is refused; deleting from it is not.
    edit->deselect();
    edit->end(false);
    typeText(edit, QStringLiteral("x"));
    QCOMPARE(edit->text().size(), text.size());
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text().size(), text.size() - 1);
    QCOMPARE(edit->text().toUpper(), text.chopped(1).toUpper());
}

void TestControlRules::bytesSurviveUntilEdited_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("keys"); // edit made after: "" none, else see below
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QByteArray>("bytesAfter");

    const QString bad = QString(QChar::ReplacementCharacter);
    // keys: letters are typed; '<' is Backspace, '^' Home, '>' Delete
    QTest::newRow("lone lead byte, untouched") << QByteArray("\x81") << bad << "" << bad << QByteArray("\x81");
    QTest::newRow("invalid bytes, untouched")
        << QByteArray("\xFF\xFE") << bad + bad << "" << bad + bad << QByteArray("\xFF\xFE");
    QTest::newRow("valid double-byte, typed onto") << QByteArray::fromStdString(cp("あい")) << u"あい"_s << u"う"_s
                                                   << u"あいう"_s << QByteArray::fromStdString(cp("あいう"));
    QTest::newRow("undecodable byte, backspace at end") << QByteArray("AB\xFF"
                                                                      "CD")
                                                        << "AB" + bad + "CD"
                                                        << "<"
                                                        << "AB" + bad + "C" << QByteArray();
    QTest::newRow("undecodable byte, delete at start") << QByteArray("AB\xFF"
                                                                     "CD")
                                                       << "AB" + bad + "CD"
                                                       << "^>"
                                                       << "B" + bad + "CD" << QByteArray();
    QTest::newRow("undecodable byte deleted") << QByteArray("AB\xFF"
                                                            "CD")
                                              << "AB" + bad + "CD"
                                              << "<<<"
                                              << "AB" << QByteArray("AB");
}

void TestControlRules::bytesSurviveUntilEdited()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(QString, keys);
    QFETCH(QString, textAfter);
    QFETCH(QByteArray, bytesAfter);

    ControlWindow w;
    QVERIFY(w.start());
    Cp932Edit* edit = w.box[1];
    edit->setTypingLimit(20);
    edit->setUpperCaseEntry(false);
    edit->setBytes(bytes.toStdString());
    QCOMPARE(edit->text(), shown);
    QCOMPARE(QByteArray::fromStdString(edit->bytes()), bytes);

    w.focus->requestFocus(edit);
    edit->deselect();
    edit->end(false);
    for (const QChar key : keys) {
        if (key == QLatin1Char('<'))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else if (key == QLatin1Char('^'))
            QTest::keyClick(edit, Qt::Key_Home);
        else if (key == QLatin1Char('>'))
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            typeText(edit, QString(key));
    }
    QCOMPARE(edit->text(), textAfter);
    // The bytes of a text that still holds an undecodable character are
    // not settled; every other text gives its own bytes.
    if (!textAfter.contains(QChar::ReplacementCharacter) || keys.isEmpty())
        QCOMPARE(QByteArray::fromStdString(edit->bytes()), bytesAfter);
}

void TestControlRules::settingSameBytesKeepsSelection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("colour text") << QByteArray("222222");
    QTest::newRow("lower-case text") << QByteArray("abcdef");
    QTest::newRow("invalid bytes") << QByteArray("\xFF\xFE");
}

void TestControlRules::settingSameBytesKeepsSelection()
{
    QFETCH(QByteArray, bytes);

    ControlWindow w;
    QVERIFY(w.start());
    w.box[1]->setBytes(bytes.toStdString());
    // The Enter handling writes the box again with what it holds, as a
    // commit does when nothing changes.
    w.alsoOnEnter = [&](int box) {
        if (box == 1)
            w.box[1]->setBytes(bytes.toStdString());
    };

    QTest::keyClick(w.box[0], Qt::Key_Tab);
    QCOMPARE(w.focus->focused(), w.box[1]);
    QCOMPARE(w.box[1]->selectedText(), w.box[1]->text());

    typeText(w.box[1], QStringLiteral("9"));
    QCOMPARE(w.box[1]->text(), QStringLiteral("9"));
    QCOMPARE(w.box[1]->bytes(), std::string("9"));
}

void TestControlRules::returnKeyGoesThroughKeyPressHandler_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("swallow");

    QTest::newRow("Return swallowed") << int(Qt::Key_Return) << true;
    QTest::newRow("Return passed on") << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter swallowed") << int(Qt::Key_Enter) << true;
}

void TestControlRules::returnKeyGoesThroughKeyPressHandler()
{
    QFETCH(int, key);
    QFETCH(bool, swallow);

    ControlWindow w;
    QVERIFY(w.start());
    w.log.clear();
    Cp932Edit* edit = w.box[0];
    edit->onKeyPress = [&](char& ch) {
        w.log << QStringLiteral("key %1").arg(int(ch));
        if (swallow)
            ch = 0;
    };
    QSignalSpy returnPressed(edit, &QLineEdit::returnPressed);

    QTest::keyClick(edit, static_cast<Qt::Key>(key));

    QStringList expected{QStringLiteral("key 13")};
    if (!swallow)
        expected << QStringLiteral("window got key %1").arg(key, 0, 16);
    QCOMPARE_LOG(w.log, expected);
    QCOMPARE(returnPressed.size(), swallow ? 0 : 1);
    QCOMPARE(edit->text(), QStringLiteral("111111"));
}

void TestControlRules::pasteKeepsWhatFits_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selectAll"); // else the cursor is at the end
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<PasteBy>("by");
    QTest::addColumn<QString>("expected");

    QTest::newRow("eight digits into an empty role box")
        << 6 << true << "" << false << "12345678" << PasteBy::CtrlV << "123456";
    QTest::newRow("by Shift+Insert") << 6 << true << "" << false << "12345678" << PasteBy::ShiftInsert << "123456";
    QTest::newRow("by the context menu") << 6 << true << "" << false << "12345678" << PasteBy::Menu << "123456";
    QTest::newRow("letters turned upper case")
        << 6 << true << "" << false << "abcdef12" << PasteBy::CtrlV << "ABCDEF";
    QTest::newRow("case kept without upper-case entry")
        << 20 << false << "" << false << "aBc" << PasteBy::CtrlV << "aBc";
    QTest::newRow("replaces the selection") << 6 << true << "111111" << true << "9a" << PasteBy::CtrlV << "9A";
    QTest::newRow("fills what is left") << 6 << true << "ABC" << false << "12345" << PasteBy::CtrlV << "ABC123";
    QTest::newRow("nothing left") << 6 << true << "ABCDEF" << false << "1" << PasteBy::CtrlV << "ABCDEF";
    QTest::newRow("line feed ends the text") << 6 << true << "" << false << "12\n34" << PasteBy::CtrlV << "12";
    QTest::newRow("CR LF ends the text") << 6 << true << "" << false << "ab\r\ncd" << PasteBy::Menu << "AB";
    QTest::newRow("line break first pastes nothing")
        << 6 << true << "AB" << false << "\n12" << PasteBy::CtrlV << "AB";
    QTest::newRow("eleven double-byte into 20 bytes")
        << 20 << false << "" << false << u"あ"_s.repeated(11) << PasteBy::CtrlV << u"あ"_s.repeated(10);
    QTest::newRow("a double-byte character is never split")
        << 20 << false << "a" << false << u"漢"_s.repeated(10) << PasteBy::CtrlV << u"a"_s + u"漢"_s.repeated(9);
    QTest::newRow("half-width katakana are one byte")
        << 6 << false << "" << false << u"ｱｲｳｴｵｶｷ"_s << PasteBy::CtrlV << u"ｱｲｳｴｵｶ"_s;
}

void TestControlRules::pasteKeepsWhatFits()
{
    QFETCH(int, limit);
    QFETCH(bool, upperCase);
    QFETCH(QString, before);
    QFETCH(bool, selectAll);
    QFETCH(QString, clipboard);
    QFETCH(PasteBy, by);
    QFETCH(QString, expected);

    ControlWindow w;
    QVERIFY(w.start());
    Cp932Edit* edit = preparedBox(w, limit, upperCase, before);
    if (selectAll)
        edit->selectAll();
    else
        edit->end(false);
    QGuiApplication::clipboard()->setText(clipboard);

    pasteInto(edit, by);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(edit->text(), expected);
    QCOMPARE(QString::fromStdString(edit->bytes()), QString::fromStdString(*cp932::encode(expected)));
    // A paste is one step to undo.
    if (expected != before) {
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->text(), before);
    }
}

void TestControlRules::pasteOfUnencodableTextIsRefusedVisibly_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("named"); // the character the tooltip names

    QTest::newRow("emoji") << u"12\U0001F600"_s << u"\U0001F600"_s;
    QTest::newRow("character outside the code page") << u"\U00020BB7野家"_s << u"\U00020BB7"_s;
    QTest::newRow("hangul after what would fit") << u"1234567\uAC00"_s << u"\uAC00"_s;
}

void TestControlRules::pasteOfUnencodableTextIsRefusedVisibly()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, named);

    ControlWindow w;
    QVERIFY(w.start());
    Cp932Edit* edit = preparedBox(w, 20, true, QStringLiteral("AB"));
    edit->end(false);
    QToolTip::hideText();
    QGuiApplication::clipboard()->setText(clipboard);

    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(edit->text(), QStringLiteral("AB"));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
    QVERIFY2(QToolTip::text().contains(named), qPrintable(QToolTip::text()));
    // Only the character that cannot be stored is named.
    QVERIFY2(!QToolTip::text().contains(QStringLiteral("12")), qPrintable(QToolTip::text()));

    // A paste that can be stored shows no such tooltip.
    QToolTip::hideText();
    QGuiApplication::clipboard()->setText(QStringLiteral("CD"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("ABCD"));
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 2000);
}

void TestControlRules::upperCaseEntryKeepsTheUndoHistory_data()
{
    QTest::addColumn<bool>("inputMethod"); // else typed key by key
    QTest::addColumn<int>("redoKey");      // with Ctrl and Shift

    QTest::newRow("typed, redo with Ctrl+Shift+Z") << false << int(Qt::Key_Z);
    QTest::newRow("typed, redo with Ctrl+Y") << false << int(Qt::Key_Y);
    QTest::newRow("input method") << true << int(Qt::Key_Z);
}

void TestControlRules::upperCaseEntryKeepsTheUndoHistory()
{
    QFETCH(bool, inputMethod);
    QFETCH(int, redoKey);

    ControlWindow w;
    QVERIFY(w.start());
    Cp932Edit* edit = w.box[1]; // "222222", upper-case entry
    QTest::keyClick(w.box[0], Qt::Key_Tab);
    QCOMPARE(edit->selectedText(), QStringLiteral("222222"));

    if (inputMethod) {
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("ab"));
        QApplication::sendEvent(edit, &commit);
    } else {
        typeText(edit, QStringLiteral("ab"));
    }
    QCOMPARE(edit->text(), QStringLiteral("AB"));

    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("222222"));
    const Qt::KeyboardModifiers redo = redoKey == Qt::Key_Z ? Qt::ControlModifier | Qt::ShiftModifier
                                                            : Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::keyClick(edit, static_cast<Qt::Key>(redoKey), redo);
    QCOMPARE(edit->text(), QStringLiteral("AB"));
    QCOMPARE(edit->bytes(), std::string("AB"));
}

void TestControlRules::textFromCodeShowsItsStart_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("digits") << QStringLiteral("0123456789").repeated(4);
    QTest::newRow("double-byte") << u"あいうえおかきくけこ"_s.repeated(3);
}

void TestControlRules::textFromCodeShowsItsStart()
{
    QFETCH(QString, text);

    ControlWindow w;
    QVERIFY(w.start());
    Cp932Edit* edit = w.box[3];
    edit->setTypingLimit(0);
    // Typed to the end first, so the box stands scrolled to its right.
    w.focus->requestFocus(edit);
    edit->end(false);
    typeText(edit, text);
    QVERIFY(edit->fontMetrics().horizontalAdvance(text) > edit->width());
    QVERIFY(caretOf(edit).center().x() > edit->width() / 2);

    for (const QString& set : {text.mid(1), text}) {
        edit->setBytes(*cp932::encode(set));
        QCOMPARE(edit->cursorPosition(), 0);
        // The first character stands at the left edge.
        QVERIFY2(caretOf(edit).center().x() < edit->fontMetrics().horizontalAdvance(text.left(1)) + 8,
                 qPrintable(QString::number(caretOf(edit).center().x())));
    }
}

// ---------------------------------------------- check boxes and radio buttons

void TestControlRules::checkBoxFromCode_data()
{
    QTest::addColumn<bool>("initial");
    QTest::addColumn<bool>("state");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("check") << false << true << QStringList{"click check1 checked=1", "setState returned"};
    QTest::newRow("uncheck") << true << false << QStringList{"click check1 checked=0", "setState returned"};
    QTest::newRow("checked again") << true << true << QStringList{"setState returned"};
    QTest::newRow("unchecked again") << false << false << QStringList{"setState returned"};
}

void TestControlRules::checkBoxFromCode()
{
    QFETCH(bool, initial);
    QFETCH(bool, state);
    QFETCH(QStringList, expected);

    ControlWindow w;
    QVERIFY(w.start());
    w.check1->setState(initial);
    w.log.clear();

    w.check1->setState(state);
    w.log << QStringLiteral("setState returned");

    QCOMPARE_LOG(w.log, expected);
    QCOMPARE(w.check1->isChecked(), state);
}

void TestControlRules::checkBoxByUser()
{
    ControlWindow w;
    QVERIFY(w.start());
    w.log.clear();

    // The press takes the focus from the box, the release clicks.
    QTest::mousePress(w.check1, Qt::LeftButton, {}, indicatorOf(w.check1));
    QCOMPARE_LOG(w.log, QStringList{"exit A, focused check1"});
    QTest::mouseRelease(w.check1, Qt::LeftButton, {}, indicatorOf(w.check1));
    QCOMPARE_LOG(w.log, (QStringList{"exit A, focused check1", "click check1 checked=1"}));
    QVERIFY(w.check1->isChecked());

    w.log.clear();
    QTest::keyClick(w.check1, Qt::Key_Space);
    QCOMPARE_LOG(w.log, QStringList{"click check1 checked=0"});
    QVERIFY(!w.check1->isChecked());
}

void TestControlRules::radioSetFromCode_data()
{
    QTest::addColumn<int>("initial"); // -1: none checked
    QTest::addColumn<bool>("check");  // else uncheck
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("checkedAfter");

    const QString returned = QStringLiteral("returned");
    QTest::newRow("check with another checked")
        << 0 << true << 1 << QStringList{"click radio1: 010", returned} << 1;
    QTest::newRow("check with none checked") << -1 << true << 2 << QStringList{"click radio2: 001", returned} << 2;
    QTest::newRow("check the checked") << 1 << true << 1 << QStringList{returned} << 1;
    QTest::newRow("uncheck the checked leaves none") << 1 << false << 1 << QStringList{returned} << -1;
    QTest::newRow("uncheck an unchecked") << 1 << false << 0 << QStringList{returned} << 1;
}

void TestControlRules::radioSetFromCode()
{
    QFETCH(int, initial);
    QFETCH(bool, check);
    QFETCH(int, target);
    QFETCH(QStringList, expected);
    QFETCH(int, checkedAfter);

    ControlWindow w;
    QVERIFY(w.start());
    QCOMPARE(w.radios.checkedIndex(), -1);
    if (initial >= 0)
        w.radios.check(w.radio[initial]);
    w.log.clear();

    if (check)
        w.radios.check(w.radio[target]);
    else
        w.radios.uncheck(w.radio[target]);
    w.log << QStringLiteral("returned");

    QCOMPARE_LOG(w.log, expected);
    QCOMPARE(w.radios.checkedIndex(), checkedAfter);
}

void TestControlRules::radioButtonByMouse_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("clickMovesFocusToC");
    QTest::addColumn<QStringList>("afterRelease");
    QTest::addColumn<int>("checkedAfter");

    QTest::newRow("unchecked button") << 0 << 1 << false << QStringList{"click radio1: 010"} << 1;
    QTest::newRow("checked button") << 1 << 1 << false << QStringList{} << 1;
    // A role button's click asks for the focus on its box.
    QTest::newRow("unchecked button moving the focus")
        << 0 << 2 << true << QStringList{"click radio2: 001", "enter C, focused C"} << 2;
}

void TestControlRules::radioButtonByMouse()
{
    QFETCH(int, initial);
    QFETCH(int, target);
    QFETCH(bool, clickMovesFocusToC);
    QFETCH(QStringList, afterRelease);
    QFETCH(int, checkedAfter);

    ControlWindow w;
    QVERIFY(w.start());
    w.radios.check(w.radio[initial]);
    RuledRadioButton* button = w.radio[target];
    if (clickMovesFocusToC) {
        button->onClick = [&] {
            w.log << QStringLiteral("click %1: %2").arg(nameOf(button), w.radioStates());
            w.focus->requestFocus(w.box[2]);
        };
    }
    w.log.clear();

    const QStringList afterPress{QStringLiteral("exit A, focused %1").arg(nameOf(button))};
    QTest::mousePress(button, Qt::LeftButton, {}, indicatorOf(button));
    QCOMPARE_LOG(w.log, afterPress);
    QCOMPARE(w.radios.checkedIndex(), initial);

    QTest::mouseRelease(button, Qt::LeftButton, {}, indicatorOf(button));
    QCOMPARE_LOG(w.log, afterPress + afterRelease);
    QCOMPARE(w.radios.checkedIndex(), checkedAfter);
}

void TestControlRules::itemGroupFromCode_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("new index") << 0 << 1 << QStringList{"group index 1", "returned"};
    QTest::newRow("back to the first") << 1 << 0 << QStringList{"group index 0", "returned"};
    QTest::newRow("same index") << 0 << 0 << QStringList{"returned"};
    QTest::newRow("same second index") << 1 << 1 << QStringList{"returned"};
}

void TestControlRules::itemGroupFromCode()
{
    QFETCH(int, initial);
    QFETCH(int, index);
    QFETCH(QStringList, expected);

    ControlWindow w;
    QVERIFY(w.start());
    QCOMPARE(w.group->itemIndex(), 0);
    w.group->setItemIndex(initial);
    w.log.clear();

    w.group->setItemIndex(index);
    w.log << QStringLiteral("returned");

    QCOMPARE_LOG(w.log, expected);
    QCOMPARE(w.group->itemIndex(), index);
    QVERIFY(w.group->item(index)->isChecked());
    QVERIFY(!w.group->item(1 - index)->isChecked());
}

void TestControlRules::itemGroupByMouse_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("indexAfter");

    QTest::newRow("other item") << 1 << false << QStringList{"exit A, focused item1", "group index 1"} << 1;
    QTest::newRow("selected item") << 0 << false << QStringList{"exit A, focused item0"} << 0;
    QTest::newRow("disabled item") << 1 << true << QStringList{} << 0;
}

void TestControlRules::itemGroupByMouse()
{
    QFETCH(int, item);
    QFETCH(bool, disabled);
    QFETCH(QStringList, expected);
    QFETCH(int, indexAfter);

    ControlWindow w;
    QVERIFY(w.start());
    if (disabled)
        w.group->setItemEnabled(item, false);
    w.log.clear();

    QTest::mouseClick(w.group->item(item), Qt::LeftButton, {}, indicatorOf(w.group->item(item)));

    QCOMPARE_LOG(w.log, expected);
    QCOMPARE(w.group->itemIndex(), indexAfter);
}

void TestControlRules::itemGroupIsOneTabStopAtItsCheckedItem_data()
{
    QTest::addColumn<int>("checked");
    QTest::addColumn<bool>("backwards");

    QTest::newRow("first checked, Tab") << 0 << false;
    QTest::newRow("second checked, Tab") << 1 << false;
    QTest::newRow("first checked, Shift+Tab") << 0 << true;
    QTest::newRow("second checked, Shift+Tab") << 1 << true;
}

void TestControlRules::itemGroupIsOneTabStopAtItsCheckedItem()
{
    QFETCH(int, checked);
    QFETCH(bool, backwards);

    ControlWindow w;
    QVERIFY(w.start());
    w.group->setItemIndex(checked);
    // The stops on either side of the group: the last radio button, the bar.
    QWidget* before = backwards ? static_cast<QWidget*>(w.bar) : w.radio[2];
    QWidget* after = backwards ? static_cast<QWidget*>(w.radio[2]) : w.bar;
    before->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), before);

    QTest::keyClick(before, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(nameOf(QApplication::focusWidget()), nameOf(w.group->item(checked)));
    QTest::keyClick(w.group->item(checked), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(nameOf(QApplication::focusWidget()), nameOf(after));
    QCOMPARE(w.group->itemIndex(), checked);
}

void TestControlRules::itemGroupArrowSelectsAsAClick_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("otherDisabled");
    QTest::addColumn<int>("indexAfter");
    QTest::addColumn<QStringList>("expected");

    const QStringList toSecond{"focus item1", "group index 1"};
    const QStringList toFirst{"focus item0", "group index 0"};
    QTest::newRow("Down") << 0 << int(Qt::Key_Down) << false << 1 << toSecond;
    QTest::newRow("Right") << 0 << int(Qt::Key_Right) << false << 1 << toSecond;
    QTest::newRow("Up") << 1 << int(Qt::Key_Up) << false << 0 << toFirst;
    QTest::newRow("Left") << 1 << int(Qt::Key_Left) << false << 0 << toFirst;
    QTest::newRow("Down goes round") << 1 << int(Qt::Key_Down) << false << 0 << toFirst;
    QTest::newRow("Up goes round") << 0 << int(Qt::Key_Up) << false << 1 << toSecond;
    QTest::newRow("other item disabled") << 0 << int(Qt::Key_Down) << true << 0 << QStringList{};
}

void TestControlRules::itemGroupArrowSelectsAsAClick()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(bool, otherDisabled);
    QFETCH(int, indexAfter);
    QFETCH(QStringList, expected);

    ControlWindow w;
    QVERIFY(w.start());
    w.group->setItemIndex(from);
    if (otherDisabled)
        w.group->setItemEnabled(1 - from, false);
    // The handling sees the focus already on the item it selects.
    w.group->onClick = [&] { w.log << QStringLiteral("group index %1").arg(w.group->itemIndex()); };
    w.group->item(from)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const auto focusWatch = connect(qApp, &QApplication::focusChanged, &w, [&](QWidget*, QWidget* now) {
        w.log << QStringLiteral("focus %1").arg(nameOf(now));
    });
    w.log.clear();

    QTest::keyClick(w.group->item(from), static_cast<Qt::Key>(key));
    disconnect(focusWatch);

    QCOMPARE_LOG(w.log, expected);
    QCOMPARE(w.group->itemIndex(), indexAfter);
    QCOMPARE(nameOf(QApplication::focusWidget()), nameOf(w.group->item(indexAfter)));
    QVERIFY(w.group->item(indexAfter)->isChecked());
    QVERIFY(!w.group->item(1 - indexAfter)->isChecked());
}

// ------------------------------------------------------------- track bar

void TestControlRules::trackBarFromCode_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("expected");

    const QString returned = QStringLiteral("returned");
    QTest::newRow("in range") << 0 << 100 << 100 << QStringList{"change 100", returned};
    QTest::newRow("above range") << 0 << 300 << 255 << QStringList{"change 255", returned};
    QTest::newRow("below range") << 100 << -5 << 0 << QStringList{"change 0", returned};
    QTest::newRow("same position") << 100 << 100 << 100 << QStringList{returned};
    QTest::newRow("clamped to the present position") << 255 << 300 << 255 << QStringList{returned};
    QTest::newRow("clamped to the present low end") << 0 << -5 << 0 << QStringList{returned};
}

void TestControlRules::trackBarFromCode()
{
    QFETCH(int, initial);
    QFETCH(int, requested);
    QFETCH(int, position);
    QFETCH(QStringList, expected);

    ControlWindow w;
    QVERIFY(w.start());
    w.bar->setPosition(initial);
    w.log.clear();

    w.bar->setPosition(requested);
    w.log << QStringLiteral("returned");

    QCOMPARE_LOG(w.log, expected);
    QCOMPARE(w.bar->value(), position);
}

void TestControlRules::trackBarByKeyboard_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("step"); // the size of the move; its sign where it is settled

    QTest::newRow("Right") << 100 << int(Qt::Key_Right) << 1;
    QTest::newRow("Left") << 100 << int(Qt::Key_Left) << -1;
    QTest::newRow("Page Up") << 100 << int(Qt::Key_PageUp) << 16;
    QTest::newRow("Page Down") << 100 << int(Qt::Key_PageDown) << 16;
}

void TestControlRules::trackBarByKeyboard()
{
    QFETCH(int, initial);
    QFETCH(int, key);
    QFETCH(int, step);

    ControlWindow w;
    QVERIFY(w.start());
    w.bar->setPosition(initial);
    w.focus->requestFocus(w.box[0]);
    QTest::mouseClick(w.bar, Qt::LeftButton, {}, handleOf(w.bar));
    QCOMPARE(QApplication::focusWidget(), w.bar);
    QCOMPARE(w.bar->value(), initial);
    w.log.clear();

    QTest::keyPress(w.bar, static_cast<Qt::Key>(key));
    const int moved = w.bar->value();
    QCOMPARE(std::abs(moved - initial), std::abs(step));
    if (std::abs(step) == 1)
        QCOMPARE(moved, initial + step);
    // The handling runs on the step itself, with the new position.
    QCOMPARE_LOG(w.log, QStringList{QStringLiteral("change %1").arg(moved)});

    // The end of the move may report again, but only the same position.
    QTest::keyRelease(w.bar, static_cast<Qt::Key>(key));
    for (const QString& entry : std::as_const(w.log))
        QCOMPARE(entry, QStringLiteral("change %1").arg(moved));

    // Page Down goes the other way from Page Up.
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        w.log.clear();
        const Qt::Key back = key == Qt::Key_PageUp ? Qt::Key_PageDown : Qt::Key_PageUp;
        QTest::keyClick(w.bar, back);
        QCOMPARE(w.bar->value(), initial);
        QCOMPARE(w.log.value(0), QStringLiteral("change %1").arg(initial));
    }
}

void TestControlRules::trackBarByDrag()
{
    ControlWindow w;
    QVERIFY(w.start());
    w.log.clear();
    QCOMPARE(w.bar->value(), 0);

    const QPoint start = handleOf(w.bar);
    QTest::mousePress(w.bar, Qt::LeftButton, {}, start);
    QCOMPARE(w.bar->value(), 0);
    QStringList expected{"exit A, focused bar"};
    QCOMPARE_LOG(w.log, expected);

    int last = 0;
    for (int dx : {20, 40, 60}) {
        QTest::mouseMove(w.bar, start + QPoint(dx, 0));
        const int value = w.bar->value();
        QVERIFY2(value > last, "the drag did not move the bar");
        last = value;
        expected << QStringLiteral("change %1").arg(value);
        // Each step runs the handling during the move.
        QCOMPARE_LOG(w.log, expected);
    }

    QTest::mouseRelease(w.bar, Qt::LeftButton, {}, start + QPoint(60, 0));
    expected << QStringLiteral("change %1").arg(last);
    QCOMPARE_LOG(w.log, expected);
    QCOMPARE(w.bar->value(), last);
}

void TestControlRules::trackBarChannelClickMovesAPage()
{
    ControlWindow w;
    QVERIFY(w.start());
    w.bar->setPosition(100);
    w.log.clear();

    const QPoint handle = handleOf(w.bar);
    QTest::mouseClick(w.bar, Qt::LeftButton, {}, QPoint(w.bar->width() - 3, handle.y()));
    QCOMPARE(w.bar->value(), 116);
    QCOMPARE(w.log.value(0), QStringLiteral("exit A, focused bar"));
    QCOMPARE(w.log.value(1), QStringLiteral("change 116"));
    for (const QString& entry : w.log.mid(2))
        QCOMPARE(entry, QStringLiteral("change 116"));

    w.log.clear();
    QTest::mouseClick(w.bar, Qt::LeftButton, {}, QPoint(3, handle.y()));
    QCOMPARE(w.bar->value(), 100);
    QCOMPARE(w.log.value(0), QStringLiteral("change 100"));
}

void TestControlRules::trackBarStepAtTheEndOfItsRangeReports_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("input"); // a key name, or "wheel up" or "wheel down"

    for (const char* key : {"Home", "Left", "Down", "PgDown"})
        QTest::addRow("%s at 0", key) << 0 << QString::fromLatin1(key);
    for (const char* key : {"End", "Right", "Up", "PgUp"})
        QTest::addRow("%s at 255", key) << 255 << QString::fromLatin1(key);
    QTest::newRow("wheel down at 0") << 0 << QStringLiteral("wheel down");
    QTest::newRow("wheel up at 255") << 255 << QStringLiteral("wheel up");
}

void TestControlRules::trackBarStepAtTheEndOfItsRangeReports()
{
    QFETCH(int, position);
    QFETCH(QString, input);

    ControlWindow w;
    QVERIFY(w.start());
    w.bar->setPosition(position);
    w.bar->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), w.bar);
    w.log.clear();

    if (input == QLatin1String("wheel down") || input == QLatin1String("wheel up")) {
        turnWheel(w.bar, input.endsWith(QLatin1String("up")) ? 1 : -1);
    } else {
        QTest::keyClick(w.bar, static_cast<Qt::Key>(QKeySequence::fromString(input)[0].key()));
    }

    QCOMPARE(w.bar->value(), position);
    const QStringList changes = w.log.filter(QStringLiteral("change"));
    QVERIFY2(!changes.isEmpty(), qPrintable(w.log.join(QStringLiteral(" | "))));
    for (const QString& entry : changes)
        QCOMPARE(entry, QStringLiteral("change %1").arg(position));
}

void TestControlRules::trackBarChannelHeldAtTheEndKeepsReporting()
{
    ControlWindow w;
    QVERIFY(w.start());
    w.bar->setPosition(250);
    w.log.clear();

    // Held in the channel beyond the thumb, the bar pages to its end and
    // goes on reporting there while the button is down.
    const QPoint far(w.bar->width() - 2, handleOf(w.bar).y());
    QTest::mousePress(w.bar, Qt::LeftButton, {}, far);
    QTRY_VERIFY_WITH_TIMEOUT(w.log.filter(QStringLiteral("change 255")).size() >= 3, 5000);
    QTest::mouseRelease(w.bar, Qt::LeftButton, {}, far);
    QCOMPARE(w.bar->value(), 255);
    QCOMPARE(w.log.value(0), QStringLiteral("exit A, focused bar"));
    QCOMPARE(w.log.mid(1), QStringList(w.log.size() - 1, QStringLiteral("change 255")));
}

// ------------------------------------------------------------------ errors

void TestControlRules::errorBoxShowsTheErrorText_data()
{
    QTest::addColumn<QByteArray>("what");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter gets a full stop") << QByteArray("Cannot write") << "Cannot write.";
    QTest::newRow("digit gets a full stop") << QByteArray("Error 5") << "Error 5.";
    QTest::newRow("question mark gets a full stop") << QByteArray("Really?") << "Really?.";
    QTest::newRow("exclamation mark kept") << QByteArray("Stop!") << "Stop!";
    QTest::newRow("full stop kept") << QByteArray("Done.") << "Done.";
    QTest::newRow("closing parenthesis kept") << QByteArray("Failed (disk)") << "Failed (disk)";
    QTest::newRow("hyphen kept") << QByteArray("Failed -") << "Failed -";
    QTest::newRow("code page 932 text")
        << QByteArray::fromStdString(cp("tintbox.ini に書き込めません")) << u"tintbox.ini に書き込めません."_s;
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestControlRules::errorBoxShowsTheErrorText()
{
    QFETCH(QByteArray, what);
    QFETCH(QString, shown);

    ControlWindow w;
    QVERIFY(w.start());
    ModalAnswerer answerer;

    bool wentOn = false;
    handler_guard::handleEvent([&] {
        throw std::runtime_error(what.toStdString());
        wentOn = true;
    });

    QVERIFY(!wentOn);
    QCOMPARE(answerer.seen.size(), std::size_t(1));
    const ModalAnswerer::Seen& box = answerer.seen[0];
    QVERIFY(box.messageBox);
    QCOMPARE(box.title, QStringLiteral("Tintbox"));
    QCOMPARE(box.text, shown);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestControlRules::nestedErrorReachesTheOuterHandler_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<QStringList>("expected");

    const QString before = QStringLiteral("outer before");
    const QString caught = QStringLiteral("outer caught: nested failure");
    QTest::newRow("check box state") << Trigger::CheckBox << QStringList{before, "nested check1", caught};
    QTest::newRow("radio set check") << Trigger::RadioSet << QStringList{before, "nested radio1", caught};
    QTest::newRow("item group index") << Trigger::ItemGroup << QStringList{before, "nested group", caught};
    QTest::newRow("track bar position") << Trigger::TrackBar << QStringList{before, "nested bar", caught};
    QTest::newRow("focus request") << Trigger::Focus
                                   << QStringList{before, "exit A, focused C", "enter C, focused C",
                                                  "nested enter C", caught};
    // The middle handler is left at the same point as the outer one.
    QTest::newRow("two levels") << Trigger::TwoLevels
                                << QStringList{before, "middle before", "nested bar", caught};
}

void TestControlRules::nestedErrorReachesTheOuterHandler()
{
    QFETCH(Trigger, trigger);
    QFETCH(QStringList, expected);

    ControlWindow w;
    QVERIFY(w.start());
    w.log.clear();
    ModalAnswerer answerer;

    auto fail = [&w](const char* who) {
        w.log << QStringLiteral("nested %1").arg(QLatin1String(who));
        throw std::runtime_error("nested failure");
    };
    std::function<void()> run;
    switch (trigger) {
    case Trigger::CheckBox:
        w.check1->onClick = [&] { fail("check1"); };
        run = [&] { w.check1->setState(true); };
        break;
    case Trigger::RadioSet:
        w.radio[1]->onClick = [&] { fail("radio1"); };
        run = [&] { w.radios.check(w.radio[1]); };
        break;
    case Trigger::ItemGroup:
        w.group->onClick = [&] { fail("group"); };
        run = [&] { w.group->setItemIndex(1); };
        break;
    case Trigger::TrackBar:
        w.bar->onChange = [&] { fail("bar"); };
        run = [&] { w.bar->setPosition(50); };
        break;
    case Trigger::Focus:
        w.alsoOnEnter = [&](int box) {
            if (box == 2)
                fail("enter C");
        };
        run = [&] { w.focus->requestFocus(w.box[2]); };
        break;
    case Trigger::TwoLevels:
        w.bar->onChange = [&] { fail("bar"); };
        w.check1->onClick = [&] {
            w.log << QStringLiteral("middle before");
            w.bar->setPosition(50);
            w.log << QStringLiteral("middle after");
        };
        run = [&] { w.check1->setState(true); };
        break;
    }

    handler_guard::handleEvent([&] {
        w.log << QStringLiteral("outer before");
        try {
            run();
        } catch (const std::exception& e) {
            w.log << QStringLiteral("outer caught: %1").arg(QLatin1String(e.what()));
            throw;
        }
        w.log << QStringLiteral("outer after");
    });

    QCOMPARE_LOG(w.log, expected);
    QCOMPARE(answerer.seen.size(), std::size_t(1));
    QCOMPARE(answerer.seen[0].text, QStringLiteral("nested failure."));

    // Nothing of the error is left over: the next nested change from
    // code runs and returns normally.
    w.log.clear();
    w.check2->setState(true);
    QCOMPARE_LOG(w.log, QStringList{"click check2 checked=1"});
    QCOMPARE(answerer.seen.size(), std::size_t(1));
}

void TestControlRules::errorFromUserInputIsShownAndProgramGoesOn_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("click on a check box")
        << Input::Click << QStringList{"exit A, focused check1", "click check1 checked=1", "failing"};
    QTest::newRow("Tab into a box") << Input::Tab
                                    << QStringList{"exit A, focused B", "enter B, focused B", "failing"};
    QTest::newRow("Return in a box") << Input::Return << QStringList{"key 13", "failing"};
}

void TestControlRules::errorFromUserInputIsShownAndProgramGoesOn()
{
    QFETCH(Input, input);
    QFETCH(QStringList, expected);

    ControlWindow w;
    QVERIFY(w.start());
    ModalAnswerer answerer;
    auto fail = [&w] {
        w.log << QStringLiteral("failing");
        throw std::runtime_error("Input failed");
    };
    w.log.clear();

    switch (input) {
    case Input::Click:
        w.check1->onClick = [&] {
            w.log << QStringLiteral("click check1 checked=%1").arg(int(w.check1->isChecked()));
            fail();
        };
        QTest::mouseClick(w.check1, Qt::LeftButton, {}, indicatorOf(w.check1));
        QVERIFY(w.check1->isChecked());
        break;
    case Input::Tab:
        w.alsoOnEnter = [&](int) { fail(); };
        QTest::keyClick(w.box[0], Qt::Key_Tab);
        QCOMPARE(w.focus->focused(), w.box[1]);
        w.alsoOnEnter = nullptr;
        break;
    case Input::Return:
        w.box[0]->onKeyPress = [&](char& key) {
            w.log << QStringLiteral("key %1").arg(int(key));
            key = 0;
            fail();
        };
        QTest::keyClick(w.box[0], Qt::Key_Return);
        break;
    case Input::Code:
    case Input::Backtab: QFAIL("not a way of this case");
    }

    QCOMPARE_LOG(w.log, expected);
    QCOMPARE(answerer.seen.size(), std::size_t(1));
    QCOMPARE(answerer.seen[0].text, QStringLiteral("Input failed."));

    // The window still takes input as before.
    QVERIFY(reactivate(w));
    w.log.clear();
    QTest::mouseClick(w.box[3], Qt::LeftButton);
    QCOMPARE(w.log.value(w.log.size() - 1), QStringLiteral("enter D, focused D"));
    QCOMPARE(answerer.seen.size(), std::size_t(1));
}

void TestControlRules::errorInALoopRunByAHandlerIsShownAtOnce_data()
{
    QTest::addColumn<bool>("modalDialog");

    // The program's whole event loop may run inside a guarded call.
    QTest::newRow("event loop inside a handler") << false;
    QTest::newRow("modal dialog inside a handler") << true;
}

void TestControlRules::errorInALoopRunByAHandlerIsShownAtOnce()
{
    QFETCH(bool, modalDialog);

    ControlWindow w;
    QVERIFY(w.start());
    w.log.clear();
    ModalAnswerer answerer;
    auto messageBoxes = [&answerer] {
        return std::count_if(answerer.seen.begin(), answerer.seen.end(),
                             [](const ModalAnswerer::Seen& s) { return s.messageBox; });
    };
    w.check1->onClick = [&] {
        w.log << QStringLiteral("inner failing");
        throw std::runtime_error("inner failure");
    };

    QDialog dialog(&w);
    std::ptrdiff_t shownInsideTheLoop = -1;
    handler_guard::handleEvent([&] {
        w.log << QStringLiteral("outer before");
        // The loop's own event, not the outer handler's code, sets off the
        // inner handler: its error belongs to that event alone.
        QMetaObject::invokeMethod(
            &w,
            [&] {
                // A queued event enters our code through the guard, as
                // every event the program handles does.
                handler_guard::handleEvent([&] { w.check1->setState(true); });
                w.log << QStringLiteral("event went on");
                shownInsideTheLoop = messageBoxes();
                if (modalDialog)
                    dialog.accept();
                else
                    QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
        if (modalDialog)
            dialog.exec();
        else
            QCoreApplication::exec();
        w.log << QStringLiteral("outer after");
    });

    QCOMPARE_LOG(w.log, (QStringList{"outer before", "inner failing", "event went on", "outer after"}));
    QCOMPARE(shownInsideTheLoop, std::ptrdiff_t(1));
    QCOMPARE(messageBoxes(), std::ptrdiff_t(1));
    QCOMPARE(answerer.seen.back().text, QStringLiteral("inner failure."));

    // Nothing is left over for the next change from code.
    w.log.clear();
    w.check2->setState(true);
    QCOMPARE_LOG(w.log, QStringList{"click check2 checked=1"});
    QCOMPARE(messageBoxes(), std::ptrdiff_t(1));
}

void TestControlRules::errorOfEachEventIsShownAtOnce_data()
{
    QTest::addColumn<Entry>("entry");

    QTest::newRow("click on a check box") << Entry::CheckBoxClick;
    QTest::newRow("click on a radio button") << Entry::RadioClick;
    QTest::newRow("arrow in an item group") << Entry::ItemGroupArrow;
    QTest::newRow("key on a bar") << Entry::TrackBarKey;
    QTest::newRow("wheel over a bar") << Entry::TrackBarWheel;
    QTest::newRow("window shortcut") << Entry::Shortcut;
    QTest::newRow("click into a box") << Entry::FocusClick;
}

void TestControlRules::errorOfEachEventIsShownAtOnce()
{
    QFETCH(Entry, entry);

    ControlWindow w;
    QVERIFY(w.start());
    ModalAnswerer answerer;
    int failures = 0;
    auto fail = [&failures] {
        ++failures;
        throw std::runtime_error("Input failed");
    };

    switch (entry) {
    case Entry::CheckBoxClick:
        w.check1->onClick = fail;
        QTest::mouseClick(w.check1, Qt::LeftButton, {}, indicatorOf(w.check1));
        break;
    case Entry::RadioClick:
        w.radio[1]->onClick = fail;
        QTest::mouseClick(w.radio[1], Qt::LeftButton, {}, indicatorOf(w.radio[1]));
        break;
    case Entry::ItemGroupArrow:
        w.group->item(0)->setFocus(Qt::TabFocusReason);
        w.group->onClick = fail;
        QTest::keyClick(w.group->item(0), Qt::Key_Down);
        break;
    case Entry::TrackBarKey:
        w.bar->onChange = fail;
        QTest::keyClick(w.bar, Qt::Key_Right);
        break;
    case Entry::TrackBarWheel:
        w.bar->onChange = fail;
        turnWheel(w.bar, 1);
        break;
    case Entry::Shortcut:
        addWindowShortcut(&w, QKeySequence(Qt::CTRL | Qt::Key_K), fail);
        QTest::keyClick(w.box[0], Qt::Key_K, Qt::ControlModifier);
        break;
    case Entry::FocusClick:
        w.alsoOnEnter = [&](int) { fail(); };
        QTest::mouseClick(w.box[2], Qt::LeftButton);
        break;
    }

    QCOMPARE(failures, 1);
    QCOMPARE_LOG(shownErrors(answerer), QStringList{"Input failed."});

    // Nothing is left over: the next change from code runs and returns.
    w.log.clear();
    w.check2->setState(true);
    QCOMPARE_LOG(w.log, QStringList{"click check2 checked=1"});
    QCOMPARE(answerer.seen.size(), std::size_t(1));
}

void TestControlRules::plainQtChangeInsideAHandlerIsAnEventOfItsOwn_data()
{
    QTest::addColumn<PlainChange>("change");
    QTest::addColumn<QStringList>("expected");

    const QStringList plain{"caller before", "nested failing", "caller failing"};
    QTest::newRow("check box's Qt setter") << PlainChange::CheckBoxSetter << plain;
    QTest::newRow("bar's Qt setter") << PlainChange::TrackBarSetter << plain;
    // Qt moves the focus on, to the window: box A is left.
    const QStringList left{"caller before", "exit A, focused window", "nested failing", "caller failing"};
    QTest::newRow("focused box disabled") << PlainChange::FocusedBoxDisabled << left;
    QTest::newRow("focused box hidden") << PlainChange::FocusedBoxHidden << left;
}

void TestControlRules::plainQtChangeInsideAHandlerIsAnEventOfItsOwn()
{
    QFETCH(PlainChange, change);
    QFETCH(QStringList, expected);

    ControlWindow w;
    QVERIFY(w.start());
    w.log.clear();
    ModalAnswerer answerer;
    auto fail = [&w] {
        w.log << QStringLiteral("nested failing");
        throw std::runtime_error("nested failure");
    };
    std::function<void()> plainChange;
    switch (change) {
    case PlainChange::CheckBoxSetter:
        w.check1->onClick = fail;
        plainChange = [&] { w.check1->setChecked(true); };
        break;
    case PlainChange::TrackBarSetter:
        w.bar->onChange = fail;
        plainChange = [&] { w.bar->setValue(50); };
        break;
    case PlainChange::FocusedBoxDisabled:
        w.alsoOnExit = [&](int) { fail(); };
        plainChange = [&] { w.box[0]->setEnabled(false); };
        break;
    case PlainChange::FocusedBoxHidden:
        w.alsoOnExit = [&](int) { fail(); };
        plainChange = [&] { w.box[0]->hide(); };
        break;
    }

    handler_guard::handleEvent([&] {
        w.log << QStringLiteral("caller before");
        plainChange();
        w.log << QStringLiteral("caller failing");
        throw std::runtime_error("caller failure");
    });

    // Each error is shown once, the nested one when Qt ran its handler.
    QCOMPARE_LOG(w.log, expected);
    QCOMPARE_LOG(shownErrors(answerer), (QStringList{"nested failure.", "caller failure."}));

    // Nothing is left over: a click on a radio button without a handler
    // only checks it.
    w.alsoOnExit = nullptr;
    w.radio[0]->onClick = nullptr;
    QVERIFY(reactivate(w));
    QTest::mouseClick(w.radio[0], Qt::LeftButton, {}, indicatorOf(w.radio[0]));
    QCOMPARE(w.radios.checkedIndex(), 0);
    QCOMPARE(answerer.seen.size(), std::size_t(2));
}

void TestControlRules::exitErrorEndsTheFocusMove_data()
{
    QTest::addColumn<Input>("how");

    QTest::newRow("request from a handler") << Input::Code;
    QTest::newRow("Tab") << Input::Tab;
    QTest::newRow("click") << Input::Click;
}

void TestControlRules::exitErrorEndsTheFocusMove()
{
    QFETCH(Input, how);

    ControlWindow w;
    QVERIFY(w.start());
    w.log.clear();
    ModalAnswerer answerer;
    w.alsoOnExit = [](int box) {
        if (box == 0)
            throw std::runtime_error("exit failure");
    };
    w.alsoOnEnter = [](int box) {
        if (box == 1)
            throw std::runtime_error("enter failure");
    };

    switch (how) {
    case Input::Code:
        handler_guard::handleEvent([&] {
            w.focus->requestFocus(w.box[1]);
            w.log << QStringLiteral("handler went on");
        });
        break;
    case Input::Tab: QTest::keyClick(w.box[0], Qt::Key_Tab); break;
    case Input::Click: QTest::mouseClick(w.box[1], Qt::LeftButton); break;
    case Input::Backtab:
    case Input::Return: QFAIL("not a way of this case");
    }

    // As if the Exit's error had propagated: B is recorded, not entered.
    QCOMPARE_LOG(w.log, QStringList{"exit A, focused B"});
    QCOMPARE_LOG(shownErrors(answerer), QStringList{"exit failure."});
    QCOMPARE(w.focus->focused(), w.box[1]);
}

void TestControlRules::queuedEventRunByProcessEventsShowsItsOwnError_data()
{
    QTest::addColumn<QueuedInput>("input");
    QTest::addColumn<QString>("nested");

    QTest::newRow("wheel over a bar") << QueuedInput::TrackBarWheel << "bar failing";
    QTest::newRow("Return in a box") << QueuedInput::ReturnInABox << "key failing";
}

void TestControlRules::queuedEventRunByProcessEventsShowsItsOwnError()
{
    QFETCH(QueuedInput, input);
    QFETCH(QString, nested);

    ControlWindow w;
    QVERIFY(w.start());
    w.log.clear();
    ModalAnswerer answerer;
    w.bar->onChange = [&w] {
        w.log << QStringLiteral("bar failing");
        throw std::runtime_error("queued failure");
    };
    w.box[0]->onKeyPress = [&w](char& key) {
        w.log << QStringLiteral("key failing");
        key = 0;
        throw std::runtime_error("queued failure");
    };

    std::size_t shownWhenBack = 0;
    handler_guard::handleEvent([&] {
        w.log << QStringLiteral("caller before");
        // Input the user gave while the caller was busy.
        if (input == QueuedInput::TrackBarWheel) {
            const QPointF at = QRectF(w.bar->rect()).center();
            QCoreApplication::postEvent(w.bar,
                                        new QWheelEvent(at, w.bar->mapToGlobal(at), QPoint(), QPoint(0, 120),
                                                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
        } else {
            QCoreApplication::postEvent(
                w.box[0], new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
        }
        QCoreApplication::processEvents();
        shownWhenBack = answerer.seen.size();
        w.log << QStringLiteral("caller went on");
        w.check2->setState(true);
        w.log << QStringLiteral("caller after");
    });

    QCOMPARE_LOG(
        w.log, (QStringList{"caller before", nested, "caller went on", "click check2 checked=1", "caller after"}));
    QCOMPARE(shownWhenBack, std::size_t(1));
    QCOMPARE_LOG(shownErrors(answerer), QStringList{"queued failure."});
}

void TestControlRules::outermostStartSeesTheStateBeforeTheUsersChange_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QStringList>("expected");

    const QString start = QStringLiteral("start check1=0 radios=000 bar=0 focused A");
    // The handler's own change of check box 2 is no new start.
    QTest::newRow("check box") << Entry::CheckBoxClick
                               << QStringList{start, "click check1 checked=1", "click check2 checked=1"};
    QTest::newRow("radio button") << Entry::RadioClick << QStringList{start, "click radio1: 010"};
    QTest::newRow("bar") << Entry::TrackBarKey << QStringList{start, "change 1"};
    QTest::newRow("focus") << Entry::FocusClick << QStringList{start, "exit A, focused C", "enter C, focused C"};
}

void TestControlRules::outermostStartSeesTheStateBeforeTheUsersChange()
{
    QFETCH(Entry, entry);
    QFETCH(QStringList, expected);

    ControlWindow w;
    QVERIFY(w.start());
    w.log.clear();
    w.check1->onClick = [&w] {
        w.log << QStringLiteral("click check1 checked=%1").arg(int(w.check1->isChecked()));
        w.check2->setState(true);
    };
    bool runningInHandler = false;
    w.bar->onChange = [&] {
        w.log << QStringLiteral("change %1").arg(w.bar->value());
        runningInHandler = handler_guard::handlerRunning();
    };
    const handler_guard::OutermostStartWatch watch([&w] {
        w.log << QStringLiteral("start check1=%1 radios=%2 bar=%3 focused %4")
                     .arg(int(w.check1->isChecked()))
                     .arg(w.radioStates())
                     .arg(w.bar->value())
                     .arg(nameOf(w.focus->focused()));
    });

    // Keys go to the control itself, so that no focus move comes first.
    switch (entry) {
    case Entry::CheckBoxClick: QTest::keyClick(w.check1, Qt::Key_Space); break;
    case Entry::RadioClick: QTest::keyClick(w.radio[1], Qt::Key_Space); break;
    case Entry::TrackBarKey: QTest::keyClick(w.bar, Qt::Key_Right); break;
    case Entry::FocusClick: QTest::mouseClick(w.box[2], Qt::LeftButton); break;
    default: QFAIL("not a way of this case");
    }

    QCOMPARE_LOG(w.log, expected);
    QCOMPARE(runningInHandler, entry == Entry::TrackBarKey);
    QVERIFY(!handler_guard::handlerRunning());
}

QTEST_MAIN(TestControlRules)
#include "test_control_rules.moc"
