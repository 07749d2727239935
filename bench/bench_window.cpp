// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// A commit (also with the scheme-check window open) and a form switch in
// the real main window, on the offscreen platform. Prints key=value lines
// for bench/run.
//
// Timed with std::chrono::steady_clock and medians rather than Google
// Benchmark: each step needs the event loop run between and after
// iterations (the repaint it asked for is part of its cost), and the
// window's state must alternate (two colours, two forms) so that every
// step really changes something. Google Benchmark picks its own iteration
// counts and reports means, which a single slow repaint or a neighbour's
// compile would pull.
#include "app/application.h"
#include "support/layout_controls.h"
#include "widgets/controls.h"
#include "widgets/focus_rules.h"
#include "windows/main_window.h"
#include "windows/scheme_check_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <time.h>

namespace {

using Clock = std::chrono::steady_clock;

double micros(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// This thread's processor time in microseconds: what the step itself
// cost, without the time the neighbours' compiles took the core away.
double cpuMicros()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

struct Series {
    std::vector<double> handler; // up to the return of the key or call
    std::vector<double> total;   // and the repaint it asked for
    std::vector<double> cpu;     // processor time of the total
    std::vector<double> part;    // the Return key alone, for a commit

    void add(Clock::time_point t0, Clock::time_point t1, Clock::time_point t2, double cpu0, double cpu2)
    {
        handler.push_back(micros(t0, t1));
        total.push_back(micros(t0, t2));
        cpu.push_back(cpu2 - cpu0);
    }

    void print(const std::string& key, double scale) const
    {
        printOne(key, total, scale);
        printOne(key + "_handler", handler, scale);
        printOne(key + "_cpu", cpu, scale);
        if (!part.empty())
            printOne(key + "_return", part, scale);
    }

    static void printOne(const std::string& key, std::vector<double> v, double scale)
    {
        std::sort(v.begin(), v.end());
        const auto at = [&](double q) {
            return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))] * scale;
        };
        const char* k = key.c_str();
        std::printf("%s=%.3f\n%s_min=%.3f\n%s_p90=%.3f\n%s_n=%zu\n", k, at(0.5), k, at(0.0), k, at(0.9), k,
                    v.size());
    }
};

// The events the step left behind: the repaint of what it changed.
void flush()
{
    QApplication::processEvents();
}

// Typed colours committed with Return; nothing when a commit left a bar
// where it was (then the figures would not be a commit's).
std::optional<Series> commitSeries(MainWindow& form, int commits)
{
    const char* colours[] = {"1A2B3C", "C4D5E6"};
    // Looked up once: the lookup is no part of a commit.
    const testsupport::LayoutControls c(form);
    Series commit;
    const int warmUp = 50;
    for (int i = 0; i < warmUp + commits; ++i) {
        const int before = c.TrackBarRed->value() + 256 * c.TrackBarGreen->value()
                           + 65536 * c.TrackBarBlue->value();
        c.PnlLinkClr->selectAll(); // typing replaces the box's text
        const double cpu0 = cpuMicros();
        const Clock::time_point t0 = Clock::now();
        QTest::keyClicks(c.PnlLinkClr, QLatin1String(colours[i % 2]));
        const Clock::time_point typed = Clock::now();
        QTest::keyClick(c.PnlLinkClr, Qt::Key_Return);
        const Clock::time_point t1 = Clock::now();
        flush();
        const Clock::time_point t2 = Clock::now();
        const double cpu2 = cpuMicros();
        const bool allMoved = c.TrackBarRed->value() != before % 256
                              && c.TrackBarGreen->value() != before / 256 % 256
                              && c.TrackBarBlue->value() != before / 65536;
        if (!allMoved) {
            std::fprintf(stderr, "bench_window: a commit left a bar where it was\n");
            return std::nullopt;
        }
        if (i >= warmUp) {
            commit.add(t0, t1, t2, cpu0, cpu2);
            commit.part.push_back(micros(typed, t1));
        }
    }
    return commit;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpApplication();
    const int commits = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;
    const int switches = argc > 2 ? std::max(10, std::atoi(argv[2])) : 400;

    // An empty folder as current directory: the defaults, no settings file.
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // The program's own start, as main() makes it.
    Program program;
    MainWindow& form = program.mainWindow();
    const testsupport::LayoutControls c(form);
    form.show();
    QApplication::setActiveWindow(&form);
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "bench_window: the main window was not activated\n");
        return 1;
    }
    flush();

    // Commit: type a colour into the link box and press Return. The two
    // colours differ in every component, so all three bars move, each
    // with its nested handling (parse, paint, value box, tag text).
    form.focusRules().requestFocus(c.PnlLinkClr);
    flush();
    const auto timeCommits = [&](const std::string& key) {
        const std::optional<Series> series = commitSeries(form, commits);
        if (series)
            series->print(key, 1.0);
        return series.has_value();
    };
    if (!timeCommits("commit_us"))
        return 1;

    // The same with the scheme-check window open, following every output,
    // and the preview shown through a simulation.
    form.openSchemeCheck();
    form.schemeCheckWindow()->simulationBox->setCurrentIndex(2);
    QApplication::setActiveWindow(&form);
    form.focusRules().requestFocus(c.PnlLinkClr);
    flush();
    if (!timeCommits("commit_check_us"))
        return 1;
    form.schemeCheckWindow()->close();

    // Form switch: to form 2 and back, each with its focus walk of six
    // commits; both directions are counted.
    Series change;
    for (int i = 0; i < 10 + switches; ++i) {
        const int index = i % 2 == 0 ? 1 : 0;
        const double cpu0 = cpuMicros();
        const Clock::time_point t0 = Clock::now();
        c.RadioGroup1->setItemIndex(index);
        const Clock::time_point t1 = Clock::now();
        flush();
        const Clock::time_point t2 = Clock::now();
        const double cpu2 = cpuMicros();
        if (c.RadioGroup1->itemIndex() != index || form.focusRules().focused() != c.PnlBckClr) {
            std::fprintf(stderr, "bench_window: a switch did not end on the background box\n");
            return 1;
        }
        if (i >= 10)
            change.add(t0, t1, t2, cpu0, cpu2);
    }
    change.print("switch_ms", 0.001);

    QDir::setCurrent(previous);
    return 0;
}
