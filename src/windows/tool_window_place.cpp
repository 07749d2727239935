// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "windows/tool_window_place.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace {

// Between two windows, so that their frames do not touch.
constexpr int kGap = 8;

// The window's first coordinate along one axis, kept on screen.
int clampTo(int at, int screenStart, int screenEnd, int length)
{
    return std::clamp(at, screenStart, std::max(screenStart, screenEnd - length + 1));
}

} // namespace

QPoint placeBeside(const QRect& screen, const QRect& owner, const QRect& keepClear, const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    const int top = clampTo(owner.top(), screen.top(), screen.bottom(), h);
    const int right = owner.right() + 1 + kGap;
    if (right + w - 1 <= screen.right())
        return {right, top};
    const int left = owner.left() - kGap - w;
    if (left >= screen.left())
        return {left, top};

    // The hidden area is least at a screen edge or flush beside keepClear
    // on each axis, so those places are enough to compare.
    const QPoint wanted(clampTo(right, screen.left(), screen.right(), w), top);
    const std::array<int, 5> xs = {wanted.x(), screen.left(), screen.right() - w + 1, keepClear.left() - kGap - w,
                                   keepClear.right() + 1 + kGap};
    const std::array<int, 5> ys = {wanted.y(), screen.top(), screen.bottom() - h + 1, keepClear.top() - kGap - h,
                                   keepClear.bottom() + 1 + kGap};
    QPoint best = wanted;
    long long bestHidden = std::numeric_limits<long long>::max();
    int bestDistance = 0;
    for (int x : xs) {
        for (int y : ys) {
            const QPoint at(clampTo(x, screen.left(), screen.right(), w),
                            clampTo(y, screen.top(), screen.bottom(), h));
            const QRect hidden = QRect(at, size).intersected(keepClear);
            const long long area = hidden.isEmpty() ? 0 : static_cast<long long>(hidden.width()) * hidden.height();
            const int distance = std::abs(at.x() - wanted.x()) + std::abs(at.y() - wanted.y());
            if (area < bestHidden || (area == bestHidden && distance < bestDistance)) {
                best = at;
                bestHidden = area;
                bestDistance = distance;
            }
        }
    }
    return best;
}
