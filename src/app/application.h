// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QString>

#include <memory>

class SessionEnd;
class MainWindow;
class OutOfRangeDialog;

// Gives the application its name and desktop identity, and Qt's own
// texts in Japanese.
void setUpApplication();

// The running program, as main() starts it: the end-of-session save armed
// first, so a signal during start-up already ends the program cleanly; then
// the main window with the stored settings. The out-of-range dialog is
// built when it is first needed, which may be while the main window is
// created, to report a stored colour: most runs never show it, and its
// controls and its font were a share of every start.
class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    MainWindow& mainWindow() { return *form1_; }
    // The one way to the out-of-range dialog, for the main window and the
    // tests alike; builds it on the first call.
    OutOfRangeDialog& outOfRangeDialog();
    SessionEnd& sessionEnd() { return *sessionEnd_; }

    // Shows the main window and runs the event loop until the window has
    // closed or the session has ended. Returns at once when the session
    // ended during start-up.
    void run();

private:
    bool saveAtSessionEnd(QString& failure);
    bool askToEndWithoutSaving(const QString& failure);

    std::unique_ptr<SessionEnd> sessionEnd_;
    std::unique_ptr<OutOfRangeDialog> outOfRangeDialog_;
    std::unique_ptr<MainWindow> form1_;
};
