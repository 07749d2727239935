// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "platform/handler_guard.h"

#include "platform/cp932.h"
#include "platform/modal.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <exception>
#include <vector>

namespace handler_guard {
namespace {

// The event-loop depth at which each running handler was entered, the
// innermost last. A handler entered at the depth of the one below it was
// set off by that one's own code; one entered deeper runs in a modal loop.
std::vector<int> runningAt;
std::exception_ptr pending;
std::vector<const std::function<void()>*> startWatches;

int loopDepth()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

QString currentErrorText()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return cp932::toUnicode(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void showError(const QString& text)
{
    QString shown = text;
    if (!shown.isEmpty() && shown.back() > QLatin1Char('.'))
        shown += QLatin1Char('.');
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tintbox"), shown, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    execModal(box);
}

bool handlerRunning()
{
    return !runningAt.empty();
}

OutermostStartWatch::OutermostStartWatch(std::function<void()> watch) : watch_(std::move(watch))
{
    startWatches.push_back(&watch_);
}

OutermostStartWatch::~OutermostStartWatch()
{
    std::erase(startWatches, &watch_);
}

void runHandler(const std::function<void()>& handler)
{
    if (runningAt.empty()) {
        for (const std::function<void()>* watch : startWatches)
            (*watch)();
    }
    const int depth = loopDepth();
    const bool setOffByCaller = !runningAt.empty() && runningAt.back() == depth;
    runningAt.push_back(depth);
    std::exception_ptr error;
    try {
        handler();
        // A nested handler's error that no code of ours raised on the way
        // still ends this handler.
        rethrowPending();
    } catch (...) {
        error = std::current_exception();
    }
    runningAt.pop_back();
    if (!error)
        return;
    if (setOffByCaller) {
        // The first error ends the caller; a later one cannot reach it.
        if (!pending)
            pending = error;
        return;
    }
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (...) {
        text = currentErrorText();
    }
    showError(text);
}

void rethrowPending()
{
    if (pending)
        std::rethrow_exception(std::exchange(pending, nullptr));
}

} // namespace handler_guard
