// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// What both start-up probes do once their window is ready.
namespace probe {

// Writes one byte to stdout, the moment the driver times, then waits
// until the driver closes stdin (it reads the peak memory meanwhile) and
// leaves at once: tearing the windows down is not part of the start-up.
[[noreturn]] void readyThenWait();

// Leaves with an error when the window never became ready.
[[noreturn]] void giveUp(const char* what);

} // namespace probe
