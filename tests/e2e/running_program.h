// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// The built program run on a test desktop as a user runs it, driven
// through the X server: clicks at the centres of its controls, keys and
// typing through XTest, the close through the window manager.

#include "e2e/atspi_client.h"
#include "e2e/desktop.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace e2e {

// The program under test: TINTBOX_BIN (ctest sets it); empty when unset.
QString programBinary();

class RunningProgram {
public:
    explicit RunningProgram(Desktop& desktop) : desktop_(desktop) {}
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Starts the program in folder, with the variables of extra added to
    // its environment; empty on success, else what went wrong.
    QString launch(const QString& folder, const QProcessEnvironment& extra = {});
    // Waits until the main window is shown and has the focus.
    QString awaitMainWindow();
    qint64 pid() const;

    // A left click at the centre of a control of the main window, by its
    // name in the layout ("PnlLinkClr", "BtnForm1Copy", ...); the form
    // switch's items are "RadioGroup1[0]" and "RadioGroup1[1]".
    bool click(const char* control);
    // Keys as xdotool names them ("Return", "ctrl+a", "shift+Tab").
    bool keys(const QStringList& names);
    bool type(const QString& text);
    // Empties the focused edit box and types text into it.
    bool retype(const QString& text);

    bool mainWindowShown() const;
    // What xprop prints of a property of the main window ("_NET_WM_ICON").
    QByteArray mainWindowProperty(const char* name) const;
    // Visible windows whose title matches pattern (a regular expression
    // as xdotool takes it), as X window ids.
    QStringList windowsTitled(const QString& pattern) const;
    // The title a window manager shows for a window (its _NET_WM_NAME; the
    // pattern above also matches the older WM_NAME).
    QString titleOf(const QString& window) const;
    QString mainWindowTitle() const { return titleOf(mainWindow()); }
    // Closes the main window as its close box does, through the window manager.
    bool closeMainWindow();

    // The texts of every element of the top-level window titled title,
    // read over the accessibility bus.
    QStringList textsOfWindow(const QString& title) const;
    // Every element of the main window, as the accessibility bus shows it.
    QList<AccessibleElement> mainWindowElements() const;

    // Waits for the program to end; true with its exit code when it
    // ended on its own within timeoutMs.
    bool awaitEnd(int& exitCode, int timeoutMs = 20000);
    // All the program has written to standard error so far.
    QString errorOutput();

private:
    QString mainWindow() const;

    Desktop& desktop_;
    AtspiClient atspi_;
    QByteArray errors_;
    QProcess* process_ = nullptr;
};

} // namespace e2e
