// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "widgets/handler_guard.h"

#include "cp932/cp932.h"
#include "widgets/modal.h"

#include <QApplication>
#include <QMessageBox>

#include <optional>
#include <vector>

namespace handler_guard {
namespace {

// How many event handlings are running. One runs inside another when a
// handling lets Qt hand on another event: a modal loop, processEvents(),
// a Qt call that sets off a signal or a focus change of its own.
int running = 0;
std::vector<const std::function<void()>*> startWatches;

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
    return running > 0;
}

OutermostStartWatch::OutermostStartWatch(std::function<void()> watch) : watch_(std::move(watch))
{
    startWatches.push_back(&watch_);
}

OutermostStartWatch::~OutermostStartWatch()
{
    std::erase(startWatches, &watch_);
}

bool handleEvent(const std::function<void()>& handler)
{
    if (running == 0) {
        for (const std::function<void()>* watch : startWatches)
            (*watch)();
    }
    std::optional<QString> failure;
    ++running;
    try {
        handler();
    } catch (...) {
        failure = currentErrorText();
    }
    --running;
    // The handling is over: the error box waits outside it.
    if (failure)
        showError(*failure);
    return !failure;
}

} // namespace handler_guard
