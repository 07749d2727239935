#pragma once

#include <QString>

#include <functional>

class QWidget;

// Every event handler of the program is entered through runHandler. Qt
// cannot carry an exception through its own frames, so an error escaping
// a nested handler is parked here and raised again by the code of ours
// that triggered the nesting (rethrowPending), exactly as if it had
// propagated; at the outermost level it is shown in the error box.
namespace handler_guard {

void runHandler(const std::function<void()>& handler);

// Raises an error that a handler nested inside the last Qt call left.
void rethrowPending();

// The error box: caption "Tintbox", error icon, OK, plain text; a "." is
// added when the text's last character sorts after ".".
void showError(const QString& text);

// The text shown for the current exception (to be called in a catch).
QString currentErrorText();

} // namespace handler_guard
