// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/srgb.h"

#include <optional>
#include <span>
#include <vector>

namespace tintbox {

// A colour must keep at least threshold : 1 against the reference.
struct Constraint {
    Rgb reference;
    double threshold = 1.0;
    bool operator==(const Constraint&) const = default;
};

// A closed range of relative luminance.
struct LuminanceRange {
    double low = 0.0;
    double high = 1.0;
};

// The luminances that meet every constraint, darkest first: each allows
// [0, (Y_ref + 0.05) / T - 0.05] and [(Y_ref + 0.05) T - 0.05, 1], and
// the constraints are intersected. Empty when none does.
std::vector<LuminanceRange> allowedLuminance(std::span<const Constraint> constraints);

// Judged on the exact ratio, as the check's levels are.
bool meetsAll(Rgb colour, std::span<const Constraint> constraints);

// The 8-bit colour that meets every constraint with the lightness nearest
// the current colour's, at its hue and chroma as far as the sRGB gamut
// allows; a grey stays grey. Where two are as near, the one on the side of
// the background the current colour is on. None when no 8-bit colour near
// that hue line fits; the current colour itself when it meets them all.
std::optional<Rgb> nearestPassing(Rgb current, std::span<const Constraint> constraints, Rgb background);

} // namespace tintbox
