// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "app/session_end.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace {

std::array<int, 2> signalPipe = {-1, -1};
constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};
// What each signal did before; a signal ignored at start (nohup, a
// background job) stays ignored.
std::array<struct sigaction, kSignals.size()> previous = {};

void onSignal(int signal)
{
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

// The manager's request as Qt hands it over.
class ManagerRequest : public SaveRequest {
public:
    explicit ManagerRequest(QSessionManager& manager) : manager_(manager) {}
    bool allowsErrorInteraction() override { return manager_.allowsErrorInteraction(); }
    void cancel() override { manager_.cancel(); }

private:
    QSessionManager& manager_;
};

} // namespace

SessionEnd::SessionEnd(Actions actions, QObject* parent) : QObject(parent), actions_(std::move(actions))
{
    if (::pipe2(signalPipe.data(), O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] {
            char byte;
            while (::read(signalPipe[0], &byte, 1) > 0) {
            }
            endOnSignal();
        });
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            ::sigaction(kSignals[i], nullptr, &previous[i]);
            if (previous[i].sa_handler != SIG_IGN)
                ::sigaction(kSignals[i], &action, nullptr);
        }
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QGuiApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, &SessionEnd::commitData, Qt::DirectConnection);
        app->installEventFilter(this);
    }
}

SessionEnd::~SessionEnd()
{
    if (notifier_) {
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            ::sigaction(kSignals[i], &previous[i], nullptr);
    }
    delete notifier_;
    for (int& fd : signalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void SessionEnd::commitData(QSessionManager& manager)
{
    ManagerRequest request(manager);
    answerSaveRequest(request);
}

void SessionEnd::answerSaveRequest(SaveRequest& request)
{
    QString failure;
    if (actions_.save(failure))
        return;
    // Going on, the logout ends the program with its settings lost: only
    // the person may choose that. Without one, the save is reported as not
    // done and the manager decides.
    if (request.allowsErrorInteraction() && actions_.askGoOnWithoutSaving(failure))
        return;
    request.cancel();
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit)
        return false;
    // The session manager's Die, or the quit after the main window has
    // closed: Qt would close every window, and the main window's close
    // writes and may ask. The settings were saved at the save request.
    ended_ = true;
    QCoreApplication::exit(0);
    return true;
}

void SessionEnd::endOnSignal()
{
    if (ended_)
        return;
    ended_ = true;
    QString failure;
    emit ended(actions_.save(failure));
    // Leaves every event loop, a dialog's included, without closing the
    // windows again: the settings are saved already.
    QCoreApplication::exit(0);
}
