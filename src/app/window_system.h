// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QApplication>

#include <memory>

// Creates the application object, which connects to the window system.
// When there is none to connect to (no display, say), the program ends
// here with status 1 and one line saying why, instead of Qt's abort with
// its lines of advice. Qt's other messages of the start are shown as usual.
std::unique_ptr<QApplication> openWindowSystem(int& argc, char** argv);
