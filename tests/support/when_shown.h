// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// Answering a window that opens without blocking the test, or inside a
// modal loop that the test's own call runs.

#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testsupport {

// Runs answer once with the widget that find returns, as soon as there is
// one; polls the event loop every 5 ms for at most 10 s.
class WhenShown : public QObject {
public:
    WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> answer)
        : find_(std::move(find)), answer_(std::move(answer))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* shown = find_();
            if (++polls_ > 2000 || (shown && shown->isVisible()))
                timer_.stop();
            if (shown && shown->isVisible() && !done) {
                done = true;
                answer_(shown);
            }
        });
        timer_.start(5);
    }
    bool done = false;

private:
    std::function<QWidget*()> find_;
    std::function<void(QWidget*)> answer_;
    QTimer timer_;
    int polls_ = 0;
};

} // namespace testsupport
