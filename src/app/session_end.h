// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QSessionManager;
class QSocketNotifier;

// One save request of the session manager, as far as the program answers
// it; QSessionManager in the program, a stand-in in tests.
class SaveRequest {
public:
    virtual ~SaveRequest() = default;
    // Asks the manager for the right to show an error; waits for its answer.
    virtual bool allowsErrorInteraction() = 0;
    // Reports the save as not done; at a logout it also asks the manager to
    // cancel the logout.
    virtual void cancel() = 0;
};

// The end of the session. A termination signal (SIGTERM, SIGHUP, SIGINT)
// runs `save` once and then leaves every event loop, a dialog's too. The
// session manager's save request (a checkpoint or a logout) runs `save`
// and leaves the program running; its Die, which Qt turns into a quit,
// ends the program without closing the windows, since the close's writes
// and boxes must not run then. Signals are turned into events through a
// pipe, so the save runs in the event loop, never inside the signal
// handler.
class SessionEnd : public QObject {
    Q_OBJECT
public:
    struct Actions {
        // Writes the settings without a person; false with the error's text.
        std::function<bool(QString& failure)> save;
        // Shows a failed save to the person and asks whether to go on
        // without saving; true for Yes.
        std::function<bool(const QString& failure)> askGoOnWithoutSaving;
    };

    explicit SessionEnd(Actions actions, QObject* parent = nullptr);
    ~SessionEnd() override;

    // What the session manager's save request runs.
    void commitData(QSessionManager& manager);
    void answerSaveRequest(SaveRequest& request);

    bool hasEnded() const { return ended_; }

signals:
    // After a signal's save, before the event loops are left.
    void ended(bool saved);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void endOnSignal();

    Actions actions_;
    QSocketNotifier* notifier_ = nullptr;
    bool ended_ = false;
};
