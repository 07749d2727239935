// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QString>

#include <functional>

// Where Qt hands an event to our code (a click, a key, a focus change, a
// bar moved by the user, a shortcut, a menu action, a signal of a control),
// the handling runs through handleEvent. Qt cannot carry an exception
// through its own frames, so an error that ends the handling is shown in
// the error box there and then, and the program goes on.
//
// Everywhere else an error is an ordinary C++ exception: a change made by
// code (a check box set, a bar moved, a focus request) runs the control's
// handler directly, and its error travels to the code that made the change.
namespace handler_guard {

// Runs the handling of one event; shows its error. False when it failed.
bool handleEvent(const std::function<void()>& handler);

// The error box: caption "Tintbox", error icon, OK, plain text; a "." is
// added when the text's last character sorts after ".".
void showError(const QString& text);

// The text shown for the current exception (to be called in a catch).
QString currentErrorText();

// True while the handling of an event runs, also while it waits in a
// modal loop.
bool handlerRunning();

// While it lives, runs `watch` right before each outermost handling (one
// that no other handling of ours is running below) starts: the last moment
// at which the program's state is not half changed by a handler.
class OutermostStartWatch {
public:
    explicit OutermostStartWatch(std::function<void()> watch);
    ~OutermostStartWatch();
    OutermostStartWatch(const OutermostStartWatch&) = delete;
    OutermostStartWatch& operator=(const OutermostStartWatch&) = delete;

private:
    std::function<void()> watch_;
};

} // namespace handler_guard
