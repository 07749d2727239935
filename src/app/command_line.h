// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QStringList>

#include <optional>

// The program's own options, read after Qt has taken its own (-platform,
// -style, -qwindowgeometry...): --help and --version print and end the
// program; anything else on the command line is refused in one line.
// Returns the exit status when the program should end without a window.
std::optional<int> handleCommandLine(const QStringList& arguments);
