// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a tool window of the given size first opens on screen: beside its
// owner, right or else left of it, where the screen has room; otherwise
// the place on screen that hides the least of keepClear, nearest to the
// spot right of the owner. All rectangles in the same (global) coordinates.
QPoint placeBeside(const QRect& screen, const QRect& owner, const QRect& keepClear, const QSize& size);
