// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QStringList>

#include <optional>

// --help and --version, answered before Qt looks for a window system, so
// they need no display. Qt's own options (-platform, -style,
// -qwindowgeometry...) and anything else are passed over here. Returns the
// exit status when one of the two was given.
std::optional<int> answerInformationOptions(int& argc, char** argv);

// The program takes no arguments. What is left once Qt has taken its own
// options is named in one line on standard error and ignored, so that a
// launcher that passes a file does not stop the program.
void warnAboutIgnoredArguments(const QStringList& arguments);
