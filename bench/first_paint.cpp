// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "first_paint.h"

#include "probe_ready.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace probe {

namespace {

// Notes the paint event of the window itself; its controls are painted
// after it in the same repaint, which ends before the event loop returns.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool leavesAtFirstPaint(int argc, char* argv[])
{
    return argc > 1 && std::strcmp(argv[1], "--first-paint") == 0;
}

void showAndLeaveAtFirstPaint(QWidget& window, std::chrono::steady_clock::time_point started)
{
    PaintWatch watch;
    window.installEventFilter(&watch);
    QTimer::singleShot(120000, [] { giveUp("the window was never painted"); });
    window.show();
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("%.3f\n", ms);
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace probe
