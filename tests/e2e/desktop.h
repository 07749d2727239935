// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// A desktop of the test's own for running the real program as users run
// it: an X server (Xvfb) on a free display, a window manager, a D-Bus
// session with the accessibility bus, and the user the program runs as
// (nobody when the test runs as root, so that file modes are honoured).
// Every process it starts is ended by its id, with whatever that process
// started in turn, and nothing else.

#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

#include <functional>
#include <memory>

namespace e2e {

// The account the program and its session bus run as.
struct ProgramUser {
    uid_t uid;
    gid_t gid;
    bool dropped; // the test is root and the program runs as nobody
};

ProgramUser programUser();

// Gives path to the program's user (no-op unless the user was dropped).
bool giveToProgramUser(const QString& path);

// Waits up to timeoutMs for condition, polling; true when it held.
bool pollUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

class Desktop {
public:
    Desktop() = default;
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Starts the X server, the window manager and the session bus; empty
    // on success, else what failed.
    QString start();
    // Ends every process started here, in reverse order.
    void stop();

    QString display() const { return display_; }
    QString sessionBus() const { return sessionBus_; }

    // The environment of a program on this desktop, run by the program user.
    QProcessEnvironment environment() const;
    // path, or a copy of it that the program's user can reach when the
    // test runs as root from a folder closed to others.
    QString forProgramUser(const QString& path) const;
    // Starts a process on this desktop in folder (else the test's own), as
    // the program user when asUser, with the variables of extra added to
    // its environment; it is ended with the desktop if still running.
    QProcess* spawn(const QString& program, const QStringList& args, bool asUser, const QString& folder = {},
                    const QProcessEnvironment& extra = {});
    // Ends one process started by spawn, with what it started.
    void end(QProcess* process);

    // Runs a short X tool (xdotool, xclip...) to its end; its output, or
    // a null array when it failed or took too long.
    QByteArray tool(const QString& program, const QStringList& args, const QByteArray& input = {}) const;

private:
    QString startServer();
    QString startWindowManager();
    QString startSessionBus();

    QTemporaryDir dir_;
    QString display_;
    QString sessionBus_;
    QList<QProcess*> started_;
};

} // namespace e2e
