// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/colour_spaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tintbox {
namespace {

using Matrix = std::array<Triple, 3>;

// The conversion matrices CSS Color 4 publishes with its algorithms.
constexpr Matrix kLinearSrgbToXyz = {{
    {506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
    {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
    {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270},
}};
constexpr Matrix kXyzToLinearSrgb = {{
    {12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {705.0 / 12673, -2585.0 / 12673, 705.0 / 667},
}};
constexpr Matrix kLinearP3ToXyz = {{
    {608311.0 / 1250200, 189793.0 / 714400, 198249.0 / 1000160},
    {35783.0 / 156275, 247089.0 / 357200, 198249.0 / 2500400},
    {0.0, 32229.0 / 714400, 5220557.0 / 5000800},
}};
// Bradford adaptation from the D50 white to D65.
constexpr Matrix kD50ToD65 = {{
    {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
    {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
    {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
}};
constexpr Matrix kXyzToLms = {{
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
}};
constexpr Matrix kLmsToOklab = {{
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
}};
constexpr Matrix kOklabToLms = {{
    {1.0, 0.3963377773761749, 0.2158037573099136},
    {1.0, -0.1055613458156586, -0.0638541728258133},
    {1.0, -0.0894841775298119, -1.2914855480194092},
}};
constexpr Matrix kLmsToXyz = {{
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
}};

Triple times(const Matrix& m, const Triple& v)
{
    Triple out{};
    for (std::size_t row = 0; row < 3; ++row)
        out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
    return out;
}

Triple oklabFromXyz(const Triple& xyz)
{
    Triple lms = times(kXyzToLms, xyz);
    for (double& c : lms)
        c = std::cbrt(c);
    return times(kLmsToOklab, lms);
}

Triple encodedFromXyz(const Triple& xyz)
{
    Triple rgb = times(kXyzToLinearSrgb, xyz);
    for (double& c : rgb)
        c = encodedFromLinear(c);
    return rgb;
}

Triple linearOfEach(const Triple& encoded)
{
    Triple out{};
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = linearFromEncoded(encoded[i]);
    return out;
}

bool inGamut(const Triple& encoded)
{
    // Rounding in the conversions leaves a white or a primary a hair outside.
    constexpr double tolerance = 1e-9;
    return std::all_of(encoded.begin(), encoded.end(),
                       [](double c) { return c >= -tolerance && c <= 1 + tolerance; });
}

Triple clipped(Triple encoded)
{
    for (double& c : encoded)
        c = std::clamp(c, 0.0, 1.0);
    return encoded;
}

double distance(const Triple& a, const Triple& b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

Rgb bytesOf(const Triple& encoded)
{
    return {channelByte(encoded[0]), channelByte(encoded[1]), channelByte(encoded[2])};
}

} // namespace

Triple xyzFromLab(const Triple& lab)
{
    constexpr double kappa = 24389.0 / 27;
    constexpr double epsilon = 216.0 / 24389;
    constexpr Triple white = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
    const double f1 = (lab[0] + 16) / 116;
    const double f0 = lab[1] / 500 + f1;
    const double f2 = f1 - lab[2] / 200;
    const double x = std::pow(f0, 3) > epsilon ? std::pow(f0, 3) : (116 * f0 - 16) / kappa;
    const double y = lab[0] > kappa * epsilon ? std::pow(f1, 3) : lab[0] / kappa;
    const double z = std::pow(f2, 3) > epsilon ? std::pow(f2, 3) : (116 * f2 - 16) / kappa;
    return xyzFromXyzD50({x * white[0], y * white[1], z * white[2]});
}

Triple xyzFromOklab(const Triple& oklab)
{
    Triple lms = times(kOklabToLms, oklab);
    for (double& c : lms)
        c = c * c * c;
    return times(kLmsToXyz, lms);
}

Triple xyzFromXyzD50(const Triple& xyz)
{
    return times(kD50ToD65, xyz);
}

Triple xyzFromLinearSrgb(const Triple& rgb)
{
    return times(kLinearSrgbToXyz, rgb);
}

Triple xyzFromDisplayP3(const Triple& encoded)
{
    return times(kLinearP3ToXyz, linearOfEach(encoded));
}

Triple labFromLch(const Triple& lch)
{
    const double hue = lch[2] * std::numbers::pi / 180;
    return {lch[0], lch[1] * std::cos(hue), lch[1] * std::sin(hue)};
}

std::uint8_t channelByte(double unit)
{
    if (!(unit > 0)) // also a value that is not a number
        return 0;
    if (unit >= 1)
        return 255;
    // A hair of tolerance, so that 50% of 255 lands on 128 as written.
    return static_cast<std::uint8_t>(std::min(255.0, std::floor(unit * 255 + 0.5 + 1e-9)));
}

double linearFromEncoded(double encoded)
{
    const double a = std::abs(encoded);
    const double v = a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4);
    return std::copysign(v, encoded);
}

double encodedFromLinear(double linear)
{
    const double a = std::abs(linear);
    const double v = a <= 0.0031308 ? a * 12.92 : 1.055 * std::pow(a, 1 / 2.4) - 0.055;
    return std::copysign(v, linear);
}

Rgb srgbGamutMapped(const Triple& xyz)
{
    const Triple origin = oklabFromXyz(xyz);
    if (!(origin[0] < 1)) // also a lightness that is not a number
        return {255, 255, 255};
    if (origin[0] <= 0)
        return {0, 0, 0};
    const Triple encoded = encodedFromXyz(xyz);
    if (inGamut(encoded))
        return bytesOf(encoded);

    constexpr double jnd = 0.02;
    constexpr double epsilon = 0.0001;
    const double hue = std::atan2(origin[2], origin[1]);
    const auto atChroma = [&](double chroma) -> Triple {
        return {origin[0], chroma * std::cos(hue), chroma * std::sin(hue)};
    };
    const auto clipOf = [](const Triple& oklab) { return clipped(encodedFromXyz(xyzFromOklab(oklab))); };
    const auto deltaTo = [](const Triple& clip, const Triple& oklab) {
        return distance(oklabFromXyz(xyzFromLinearSrgb(linearOfEach(clip))), oklab);
    };

    Triple clip = clipped(encoded);
    if (deltaTo(clip, origin) < jnd)
        return bytesOf(clip);
    double min = 0;
    double max = std::hypot(origin[1], origin[2]);
    bool minInGamut = true;
    while (max - min > epsilon) {
        const double chroma = (min + max) / 2;
        const Triple current = atChroma(chroma);
        if (minInGamut && inGamut(encodedFromXyz(xyzFromOklab(current)))) {
            min = chroma;
            continue;
        }
        clip = clipOf(current);
        const double e = deltaTo(clip, current);
        if (e < jnd) {
            if (jnd - e < epsilon)
                return bytesOf(clip);
            minInGamut = false;
            min = chroma;
        } else {
            max = chroma;
        }
    }
    return bytesOf(clip);
}

Rgb srgbGamutMappedFromEncoded(const Triple& encoded)
{
    if (inGamut(encoded))
        return bytesOf(encoded);
    return srgbGamutMapped(xyzFromLinearSrgb(linearOfEach(encoded)));
}

} // namespace tintbox
