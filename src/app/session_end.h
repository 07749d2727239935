// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QObject>

#include <functional>

class QSessionManager;
class QSocketNotifier;

// Ends the program cleanly when the session ends or a termination signal
// (SIGTERM, SIGHUP, SIGINT) arrives: runs `save` once (it tells whether the
// settings were written), then leaves every event loop, a dialog's too.
// Signals are turned into events through a pipe, so the save runs in the
// event loop, never inside the signal handler.
class SessionEnd : public QObject {
    Q_OBJECT
public:
    explicit SessionEnd(std::function<bool()> save, QObject* parent = nullptr);
    ~SessionEnd() override;

    // What the session manager's request to save and quit runs.
    void commitData(QSessionManager& manager);

    bool hasEnded() const { return ended_; }

signals:
    // After the save, before the event loops are left.
    void ended(bool saved);

private:
    void end();

    std::function<bool()> save_;
    QSocketNotifier* notifier_ = nullptr;
    bool ended_ = false;
};
