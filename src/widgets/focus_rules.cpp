// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "widgets/focus_rules.h"

#include "widgets/handler_guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

#include <stdexcept>

FocusRules::FocusRules(QWidget* window) : QObject(window), window_(window)
{
    qApp->installEventFilter(this);
}

void FocusRules::setHandlers(QWidget* control, std::function<void()> enter, std::function<void()> exit)
{
    handlers_[control] = {std::move(enter), std::move(exit)};
}

void FocusRules::setFirstFocus(QWidget* control)
{
    firstFocus_ = control;
    // Qt gives the activation focus to the widget that holds it already.
    control->setFocus(Qt::OtherFocusReason);
}

void FocusRules::requestFocus(QWidget* control)
{
    if (control == focused_)
        return;
    if (!control->isEnabled() || !control->isVisible())
        throw std::runtime_error("Cannot focus a disabled or invisible window");
    requesting_ = true;
    control->setFocus(Qt::OtherFocusReason);
    requesting_ = false;
    move(control, true);
}

void FocusRules::move(QWidget* control, bool selectAll)
{
    QWidget* left = std::exchange(focused_, control);
    if (auto* edit = qobject_cast<QLineEdit*>(control); edit && selectAll)
        edit->selectAll();
    // An error of the Exit handling ends the move: the Enter does not run.
    run(left, &Handlers::exit);
    run(control, &Handlers::enter);
}

void FocusRules::markFirstFocusDone()
{
    if (std::exchange(firstFocusDone_, true))
        return;
    emit firstFocusHandled();
}

void FocusRules::run(QWidget* control, std::function<void()> Handlers::*which)
{
    if (const auto it = handlers_.find(control); it != handlers_.end() && it->second.*which)
        (it->second.*which)();
}

bool FocusRules::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn || requesting_)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_ || widget == window_)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        if (!activated_ && firstFocus_) {
            activated_ = true;
            handler_guard::handleEvent([this] {
                requestFocus(firstFocus_);
                markFirstFocusDone();
                if (afterFirstActivation)
                    afterFirstActivation();
            });
        }
        return false;
    }
    // A dialog's show() sends FocusIn to widgets that do not hold the focus.
    if (!widget->hasFocus() || widget == focused_)
        return false;
    // Qt passes the focus of a control being disabled or hidden on to the
    // next one; here it goes to the window, and only the Exit runs.
    if (focused_ && focused_ != window_ && !(focused_->isEnabled() && focused_->isVisible())) {
        QWidget* left = std::exchange(focused_, window_);
        requesting_ = true;
        window_->setFocus(Qt::OtherFocusReason);
        requesting_ = false;
        handler_guard::handleEvent([&] { run(left, &Handlers::exit); });
        return false;
    }
    activated_ = true;
    const bool keyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                          || reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
    handler_guard::handleEvent([&] { move(widget, keyboard); });
    markFirstFocusDone();
    return false;
}
