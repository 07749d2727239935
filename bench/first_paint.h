// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <chrono>

class QWidget;

namespace probe {

// Whether the probe was asked to leave at its window's first paint
// (argument "--first-paint") rather than wait for the driver.
bool leavesAtFirstPaint(int argc, char* argv[]);

// Shows window, runs the event loop until its first paint has been drawn
// and handed to the window system, prints the milliseconds since started
// on stdout and leaves at once. Nothing after the paint is counted, so
// under callgrind the whole run is the start-up to the first paint.
[[noreturn]] void showAndLeaveAtFirstPaint(QWidget& window, std::chrono::steady_clock::time_point started);

} // namespace probe
