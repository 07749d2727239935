// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tintbox {

// A colour as the screen shows it: 8-bit sRGB components.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// The linear light (0..1) of an sRGB component.
double linearFromSrgb(std::uint8_t component);

// The sRGB level (0..255, not rounded) of a linear light, clamped to 0..1.
double srgbLevelFromLinear(double linear);

// The same, rounded to an 8-bit component.
std::uint8_t srgbFromLinear(double linear);

// "#RRGGBB" in upper case.
std::string hashText(Rgb colour);

} // namespace tintbox
