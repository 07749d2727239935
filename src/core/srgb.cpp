// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/srgb.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tintbox {
namespace {

std::array<double, 256> linearTable()
{
    std::array<double, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double c = static_cast<double>(i) / 255.0;
        table[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return table;
}

} // namespace

double linearFromSrgb(std::uint8_t component)
{
    // Decoded once: the preview converts a dozen colours on every commit.
    static const std::array<double, 256> table = linearTable();
    return table[component];
}

double srgbLevelFromLinear(double linear)
{
    const double v = std::clamp(linear, 0.0, 1.0);
    const double c = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
    return std::clamp(c, 0.0, 1.0) * 255.0;
}

std::uint8_t srgbFromLinear(double linear)
{
    return static_cast<std::uint8_t>(std::lround(srgbLevelFromLinear(linear)));
}

std::string hashText(Rgb colour)
{
    constexpr char digits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (const std::uint8_t c : {colour.r, colour.g, colour.b}) {
        out += digits[c >> 4];
        out += digits[c & 0xF];
    }
    return out;
}

} // namespace tintbox
