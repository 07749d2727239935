// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tintbox {
namespace {

// Floating-point noise in a ratio: 21 may come out as 20.999999999999996.
// Real ratios of 8-bit colours are never this close to a threshold.
constexpr double kNoise = 1e-9;

} // namespace

bool reaches(double ratio, double threshold)
{
    return ratio + kNoise >= threshold;
}

double relativeLuminance(Rgb colour)
{
    return 0.2126 * linearFromSrgb(colour.r) + 0.7152 * linearFromSrgb(colour.g)
           + 0.0722 * linearFromSrgb(colour.b);
}

double contrastRatio(Rgb a, Rgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string ratioText(double ratio)
{
    const long hundredths = static_cast<long>(std::floor(ratio * 100.0 + kNoise));
    char text[32];
    std::snprintf(text, sizeof text, "%ld.%02ld:1", hundredths / 100, hundredths % 100);
    return text;
}

double thresholdOf(CheckKind kind, Target target)
{
    switch (kind) {
    case CheckKind::NormalText: return target == Target::AAA ? 7.0 : 4.5;
    case CheckKind::LargeText: return target == Target::AAA ? 4.5 : 3.0;
    case CheckKind::LinkAgainstText: break;
    }
    return 3.0;
}

Level levelOf(double ratio, CheckKind kind)
{
    if (!reaches(ratio, thresholdOf(kind, Target::AA)))
        return Level::Fail;
    if (kind != CheckKind::LinkAgainstText && reaches(ratio, thresholdOf(kind, Target::AAA)))
        return Level::AAA;
    return Level::AA;
}

} // namespace tintbox
