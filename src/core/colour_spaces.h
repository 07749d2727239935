// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/srgb.h"

#include <array>

namespace tintbox {

using Triple = std::array<double, 3>;

// CIE XYZ relative to the D65 white, from the colour spaces of CSS.
Triple xyzFromLab(const Triple& lab); // CIE Lab, white point D50
Triple xyzFromOklab(const Triple& oklab);
Triple xyzFromXyzD50(const Triple& xyz);
Triple xyzFromLinearSrgb(const Triple& rgb);
Triple xyzFromDisplayP3(const Triple& encoded);

// Polar forms (lightness, chroma, hue in degrees) to their Lab forms.
Triple labFromLch(const Triple& lch);

// An 8-bit sRGB channel from 0..1, rounded half up.
std::uint8_t channelByte(double unit);

// Linear light from an sRGB channel value and back, any sign.
double linearFromEncoded(double encoded);
double encodedFromLinear(double linear);

// The sRGB colour a browser shows for a colour given in XYZ: a colour
// outside the sRGB gamut is brought in by the gamut mapping of CSS Color 4,
// a binary search on Oklch chroma with a local "just noticeable
// difference" test, which keeps lightness and hue.
Rgb srgbGamutMapped(const Triple& xyz);

// The same for a colour given as sRGB channels, which may lie outside 0..1.
Rgb srgbGamutMappedFromEncoded(const Triple& encoded);

} // namespace tintbox
