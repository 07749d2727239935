// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Tintbox started as the program starts it, up to the end of the first
// activation's commit; then it tells the driver and waits. With
// "--first-paint" it leaves at the window's first paint instead.
#include "app/application.h"
#include "widgets/focus_rules.h"
#include "windows/main_window.h"

#include "first_paint.h"
#include "probe_ready.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    const auto started = std::chrono::steady_clock::now();
    // The program's own start, but the loop stops at the moment measured
    // instead of running until the window closes.
    QApplication app(argc, argv);
    setUpApplication();
    Program program;
    if (probe::leavesAtFirstPaint(argc, argv))
        probe::showAndLeaveAtFirstPaint(program.mainWindow(), started);
    program.mainWindow().show();
    QTimer::singleShot(120000, [] { probe::giveUp("the main window was never activated"); });
    while (program.mainWindow().focusRules().focused() == nullptr)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    probe::readyThenWait();
}
