// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QString>

#include <functional>

// Every event handler of the program is entered through runHandler. Qt
// cannot carry an exception through its own frames, so an error escaping
// a handler that our own code set off through a Qt call (a check box set
// from code, a focus move) is parked here and raised again by that code
// once the call returns (rethrowPending), exactly as if it had propagated.
// A handler with no such caller in the same event loop, whether run by the
// main loop, a modal loop or a test, is the outermost one of its event: its
// error is shown in the error box at once.
namespace handler_guard {

void runHandler(const std::function<void()>& handler);

// Raises an error that a handler nested inside the last Qt call left.
void rethrowPending();

// The error box: caption "Tintbox", error icon, OK, plain text; a "." is
// added when the text's last character sorts after ".".
void showError(const QString& text);

// The text shown for the current exception (to be called in a catch).
QString currentErrorText();

// True while a handler runs, also while it waits in a modal loop.
bool handlerRunning();

// While it lives, runs `watch` right before each outermost handler (one
// with no handler of ours running below it) starts: the last moment at
// which the program's state is not half changed by a handler.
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
