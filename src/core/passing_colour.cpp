// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/passing_colour.h"

#include "core/cie_lch.h"
#include "core/contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace tintbox {
namespace {

// How far into the allowed lightness a search moves when no rounding of
// the colour there meets the constraints.
constexpr double kLightnessStep = 0.01;

// Far below what an 8-bit level can show.
constexpr double kLevelNoise = 1e-3;

std::vector<LuminanceRange> allowedBy(const Constraint& constraint)
{
    const double reference = relativeLuminance(constraint.reference);
    std::vector<LuminanceRange> out;
    const double darkest = (reference + 0.05) / constraint.threshold - 0.05;
    const double lightest = (reference + 0.05) * constraint.threshold - 0.05;
    if (darkest >= 0.0)
        out.push_back({0.0, darkest});
    if (lightest <= 1.0)
        out.push_back({lightest, 1.0});
    return out;
}

// One way through one allowed range of lightness, from the end nearest
// the colour (or the colour itself, inside it) to the other end.
struct Walk {
    double at;
    double step;
    double end;
    bool done = false;

    void advance()
    {
        if (at == end) {
            done = true;
            return;
        }
        at += step;
        if ((step > 0.0) == (at > end))
            at = end;
    }
};

// How far apart two colours' hues lie, in the units of a*b*.
double hueDifference(const Lch& a, const Lch& b)
{
    const double dh = (a.h - b.h) * std::numbers::pi / 180.0;
    return 2.0 * std::sqrt(a.c * b.c) * std::abs(std::sin(dh / 2.0));
}

// Of the eight colours around the target that round each component down
// or up, the one nearest it in lightness and hue that meets every
// constraint. A grey has no hue to keep but its greyness: it is rounded
// to the greys alone.
std::optional<Rgb> bestRounding(const Lch& target, std::span<const Constraint> constraints, bool grey)
{
    const LinearRgb linear = inGamut(target);
    const std::array<double, 3> levels = {srgbLevelFromLinear(linear.r), srgbLevelFromLinear(linear.g),
                                          srgbLevelFromLinear(linear.b)};
    // The target as it lies in the gamut, which its chroma may not.
    const Lch fitted = lchOf(linear);
    std::optional<Rgb> best;
    double bestMiss = std::numeric_limits<double>::infinity();
    for (int corner = 0; corner < 8; ++corner) {
        if (grey && corner != 0 && corner != 7)
            continue;
        std::array<std::uint8_t, 3> c{};
        for (int i = 0; i < 3; ++i) {
            // A level a hair off a whole number is the gamut search's
            // noise, not a reason to try the next level up or down.
            const double nearest = std::round(levels[i]);
            const double level = std::abs(levels[i] - nearest) < kLevelNoise ? nearest : levels[i];
            c[i] = static_cast<std::uint8_t>((corner >> i & 1) ? std::ceil(level) : std::floor(level));
        }
        const Rgb candidate{c[0], c[1], c[2]};
        if (!meetsAll(candidate, constraints))
            continue;
        // Lightness and hue count, chroma does not: it is what gives way
        // wherever the gamut is too narrow.
        const Lch lch = lchOf(candidate);
        const double lightness = lch.l - fitted.l;
        const double hue = hueDifference(lch, fitted);
        const double miss = lightness * lightness + hue * hue;
        if (miss < bestMiss) {
            best = candidate;
            bestMiss = miss;
        }
    }
    return best;
}

} // namespace

std::vector<LuminanceRange> allowedLuminance(std::span<const Constraint> constraints)
{
    std::vector<LuminanceRange> allowed = {{0.0, 1.0}};
    for (const Constraint& constraint : constraints) {
        std::vector<LuminanceRange> next;
        for (const LuminanceRange& a : allowed) {
            for (const LuminanceRange& b : allowedBy(constraint)) {
                const LuminanceRange both{std::max(a.low, b.low), std::min(a.high, b.high)};
                if (both.low <= both.high)
                    next.push_back(both);
            }
        }
        allowed = std::move(next);
    }
    std::sort(allowed.begin(), allowed.end(), [](const auto& a, const auto& b) { return a.low < b.low; });
    return allowed;
}

bool meetsAll(Rgb colour, std::span<const Constraint> constraints)
{
    return std::all_of(constraints.begin(), constraints.end(), [colour](const Constraint& c) {
        return reaches(contrastRatio(colour, c.reference), c.threshold);
    });
}

std::optional<Rgb> nearestPassing(Rgb current, std::span<const Constraint> constraints, Rgb background)
{
    if (meetsAll(current, constraints))
        return current;
    const Lch from = lchOf(current);
    const bool grey = current.r == current.g && current.g == current.b;
    const double backgroundLightness = lightnessOf(background);
    const bool lighterThanBackground = from.l > backgroundLightness;
    std::vector<Walk> walks;
    for (const LuminanceRange& range : allowedLuminance(constraints)) {
        const double low = lightnessOf(range.low);
        const double high = lightnessOf(range.high);
        if (from.l <= high)
            walks.push_back({std::max(from.l, low), kLightnessStep, high});
        if (from.l >= low)
            walks.push_back({std::min(from.l, high), -kLightnessStep, low});
    }
    // The walks take turns by distance, so the first fit is the nearest.
    const auto nearer = [&](const Walk& a, const Walk& b) {
        const double da = std::abs(a.at - from.l);
        const double db = std::abs(b.at - from.l);
        if (da != db)
            return da < db;
        return (a.at > backgroundLightness) == lighterThanBackground
               && (b.at > backgroundLightness) != lighterThanBackground;
    };
    for (;;) {
        Walk* next = nullptr;
        for (Walk& walk : walks) {
            if (!walk.done && (!next || nearer(walk, *next)))
                next = &walk;
        }
        if (!next)
            return std::nullopt;
        if (std::optional<Rgb> found = bestRounding({next->at, from.c, from.h}, constraints, grey))
            return found;
        next->advance();
    }
}

} // namespace tintbox
