// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "app/application.h"
#include "app/command_line.h"
#include "platform/handler_guard.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Before the set-up, whose translations are for the window alone.
    if (const std::optional<int> status = handleCommandLine(QCoreApplication::arguments()))
        return *status;
    setUpApplication();
    // Not a handler: what the windows' handlers raise is theirs to show.
    try {
        Program program;
        program.run();
    } catch (...) {
        handler_guard::showError(handler_guard::currentErrorText());
    }
    return 0;
}
