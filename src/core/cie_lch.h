// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/srgb.h"

namespace tintbox {

// CIE L*C*h, with the white point of the sRGB matrix whose Y row gives the
// relative luminance: greys have no chroma, and CIE Y is the luminance
// the contrast ratio reads.
struct Lch {
    double l = 0.0; // 0 (black) to 100 (white)
    double c = 0.0;
    double h = 0.0; // degrees, 0 to 360
};

// Linear-light sRGB components, 0 to 1 inside the gamut.
struct LinearRgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

Lch lchOf(Rgb colour);
Lch lchOf(const LinearRgb& colour);

// L* of a relative luminance, and back.
double lightnessOf(double luminance);
double luminanceOf(double lightness);
double lightnessOf(Rgb colour);

// The colour at (l, c, h), its chroma lowered until it lies in the sRGB
// gamut. The luminance stays that of l: at a fixed L*, Y does not depend
// on the chroma.
LinearRgb inGamut(Lch colour);

} // namespace tintbox
