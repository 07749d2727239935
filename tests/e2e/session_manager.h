// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// An X11 session manager of the test's own (XSMP over ICE, through libSM),
// for the one program it is handed to: it asks that program to save, for a
// checkpoint or a logout, and ends or keeps it as a desktop's session
// manager does. It listens on a local socket only, runs in the test's
// event loop (every bounded poll serves it) and records what the program
// says.

#include <QObject>
#include <QString>
#include <QStringList>

#include <list>
#include <memory>
#include <signal.h>
#include <optional>
#include <vector>

class QSocketNotifier;
struct _IceConn;
struct _IceListenObj;
struct _SmsConn;

namespace e2e {

// How far the program may talk to the user during a save.
enum class Interaction { None, Any };

class SessionManager : public QObject {
    Q_OBJECT
public:
    SessionManager();
    ~SessionManager() override;
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    // Listens for the program; empty on success, else what failed.
    QString listen();
    // The value of SESSION_MANAGER that leads a program here.
    QString address() const { return address_; }

    // Waits until the program has registered and answered the save that
    // every new client is asked for; false when it did not.
    bool awaitClient(int timeoutMs = 30000);
    // Asks the program to save its data and its state, not fast: a
    // checkpoint, or the first step of a logout when shutdown.
    bool requestSave(bool shutdown, Interaction interaction);
    // The success the program reported for the last request, once it has
    // answered; nothing when it did not within timeoutMs.
    std::optional<bool> awaitSaveDone(int timeoutMs = 30000);
    // After a logout's save: the session ends and the program with it.
    bool die();
    // After a logout's save: the manager calls the logout off.
    bool cancelShutdown();

    // Every message the program sent, in order, as XSMP names it, with
    // its arguments ("SaveYourselfDone success=false").
    const QStringList& received() const { return received_; }
    // What the program said to the last request, up to its
    // SaveYourselfDone, without the properties it sets on every save.
    QStringList answerToLastRequest() const;

private:
    struct Callbacks;
    friend struct Callbacks;
    struct Connection {
        _IceConn* ice;
        std::unique_ptr<QSocketNotifier> notifier;
    };

    void accept(_IceListenObj* listener);
    void process(_IceConn* ice);
    void forget(_IceConn* ice);
    void record(const QString& message);
    // Ends the XSMP side of the client's connection.
    void closeClient();

    int listenerCount_ = 0;
    _IceListenObj** listeners_ = nullptr;
    std::vector<std::unique_ptr<QSocketNotifier>> listenNotifiers_;
    std::list<Connection> connections_;
    _SmsConn* client_ = nullptr;
    QString address_;
    QStringList received_;
    qsizetype requestStart_ = 0;
    qsizetype answerEnd_ = 0;
    bool registered_ = false;
    bool saving_ = false;
    bool checkpoint_ = false;
    bool logout_ = false;
    std::optional<bool> lastSaveDone_;
    struct sigaction previousPipeAction_ = {};
    bool pipeIgnored_ = false;
};

} // namespace e2e
