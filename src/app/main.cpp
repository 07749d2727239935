// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "app/application.h"
#include "app/command_line.h"
#include "app/window_system.h"
#include "widgets/handler_guard.h"

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = answerInformationOptions(argc, argv))
        return *status;
    const std::unique_ptr<QApplication> app = openWindowSystem(argc, argv);
    // After Qt has taken its own options, and before the set-up, whose
    // translations are for the window alone.
    warnAboutIgnoredArguments(QCoreApplication::arguments());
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
