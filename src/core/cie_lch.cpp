// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/cie_lch.h"

#include "core/contrast.h"

#include <array>
#include <cmath>
#include <numbers>

namespace tintbox {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Linear sRGB to CIE XYZ; its middle row is the luminance's weights.
constexpr Matrix kToXyz = {{
    {0.4124, 0.3576, 0.1805},
    {0.2126, 0.7152, 0.0722},
    {0.0193, 0.1192, 0.9505},
}};

constexpr Matrix inverse(const Matrix& m)
{
    const auto cofactor = [&m](int r, int c) {
        const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
        return m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1];
    };
    const double det = m[0][0] * cofactor(0, 0) + m[0][1] * cofactor(0, 1) + m[0][2] * cofactor(0, 2);
    Matrix out{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            out[r][c] = cofactor(c, r) / det;
    }
    return out;
}

constexpr Matrix kFromXyz = inverse(kToXyz);

// The white point: the XYZ of linear (1, 1, 1).
constexpr double kWhiteX = kToXyz[0][0] + kToXyz[0][1] + kToXyz[0][2];
constexpr double kWhiteZ = kToXyz[2][0] + kToXyz[2][1] + kToXyz[2][2];

constexpr double kDelta = 6.0 / 29.0;

double f(double t)
{
    return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3.0 * kDelta * kDelta) + 4.0 / 29.0;
}

double fInverse(double u)
{
    return u > kDelta ? u * u * u : 3.0 * kDelta * kDelta * (u - 4.0 / 29.0);
}

double degrees(double radians)
{
    const double d = radians * 180.0 / std::numbers::pi;
    return d < 0.0 ? d + 360.0 : d;
}

LinearRgb linearOf(const Lch& colour)
{
    const double radians = colour.h * std::numbers::pi / 180.0;
    const double fy = (colour.l + 16.0) / 116.0;
    const double fx = fy + colour.c * std::cos(radians) / 500.0;
    const double fz = fy - colour.c * std::sin(radians) / 200.0;
    const std::array<double, 3> xyz = {kWhiteX * fInverse(fx), fInverse(fy), kWhiteZ * fInverse(fz)};
    std::array<double, 3> rgb{};
    for (int r = 0; r < 3; ++r)
        rgb[r] = kFromXyz[r][0] * xyz[0] + kFromXyz[r][1] * xyz[1] + kFromXyz[r][2] * xyz[2];
    return {rgb[0], rgb[1], rgb[2]};
}

bool fits(const LinearRgb& c)
{
    // Rounding noise of the matrix: a grey comes out a hair outside.
    constexpr double slack = 1e-12;
    return c.r >= -slack && c.r <= 1.0 + slack && c.g >= -slack && c.g <= 1.0 + slack && c.b >= -slack
           && c.b <= 1.0 + slack;
}

} // namespace

Lch lchOf(Rgb colour)
{
    return lchOf(LinearRgb{linearFromSrgb(colour.r), linearFromSrgb(colour.g), linearFromSrgb(colour.b)});
}

Lch lchOf(const LinearRgb& colour)
{
    const std::array<double, 3> rgb = {colour.r, colour.g, colour.b};
    std::array<double, 3> xyz{};
    for (int r = 0; r < 3; ++r)
        xyz[r] = kToXyz[r][0] * rgb[0] + kToXyz[r][1] * rgb[1] + kToXyz[r][2] * rgb[2];
    const double fy = f(xyz[1]);
    const double a = 500.0 * (f(xyz[0] / kWhiteX) - fy);
    const double b = 200.0 * (fy - f(xyz[2] / kWhiteZ));
    return {116.0 * fy - 16.0, std::hypot(a, b), degrees(std::atan2(b, a))};
}

double lightnessOf(double luminance)
{
    return 116.0 * f(luminance) - 16.0;
}

double luminanceOf(double lightness)
{
    return fInverse((lightness + 16.0) / 116.0);
}

double lightnessOf(Rgb colour)
{
    return lightnessOf(relativeLuminance(colour));
}

LinearRgb inGamut(Lch colour)
{
    LinearRgb out = linearOf(colour);
    if (!fits(out)) {
        // The greys are all in the gamut: the largest chroma that fits lies
        // between none and the colour's own.
        double low = 0.0;
        double high = colour.c;
        for (int i = 0; i < 30; ++i) {
            colour.c = (low + high) / 2.0;
            if (fits(linearOf(colour)))
                low = colour.c;
            else
                high = colour.c;
        }
        colour.c = low;
        out = linearOf(colour);
    }
    return out;
}

} // namespace tintbox
