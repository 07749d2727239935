// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QKeySequence>

#include <functional>

class QWidget;

// A key that works wherever the focus is in the window, entered through
// handler_guard like every other handler. Qt's line edit takes no part
// of it: it does not claim Ctrl+K (its delete to the end of the line)
// ahead of a window's shortcut.
void addWindowShortcut(QWidget* window, const QKeySequence& key, std::function<void()> handler);
