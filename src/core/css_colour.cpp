// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/css_colour.h"

#include "core/colour_spaces.h"
#include "core/named_colours.h"
#include "core/utf8_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace tintbox {
namespace {

using Tokens = std::span<const CssToken>;
using Outcome = CssColour::Outcome;

bool is(const CssToken& t, CssTokenType type)
{
    return t.type == type;
}

CssColour result(Outcome outcome, std::string detail = {})
{
    return {outcome, {}, std::move(detail)};
}

// An opaque colour, or a translucent one when alpha is below 1.
CssColour colourWithAlpha(Rgb rgb, double alpha)
{
    return {alpha < 1 ? Outcome::Translucent : Outcome::Colour, rgb, {}};
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

CssColour hashColour(const std::string& digits)
{
    const std::size_t n = digits.size();
    if ((n != 3 && n != 4 && n != 6 && n != 8)
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return hexDigit(c) >= 0; }))
        return result(Outcome::Invalid, "#" + digits);
    std::array<int, 4> v = {0, 0, 0, 255};
    const std::size_t per = n <= 4 ? 1 : 2;
    for (std::size_t i = 0; i < n / per; ++i)
        v[i] = per == 1 ? hexDigit(digits[i]) * 17 : hexDigit(digits[2 * i]) * 16 + hexDigit(digits[2 * i + 1]);
    const Rgb rgb{static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]),
                  static_cast<std::uint8_t>(v[2])};
    return colourWithAlpha(rgb, v[3] / 255.0);
}

CssColour identColour(const std::string& name)
{
    if (utf8::equalsIgnoringAsciiCase(name, "transparent"))
        return result(Outcome::Transparent, name);
    if (const std::optional<Rgb> named = namedColour(name))
        return {Outcome::Colour, *named, {}};
    if (systemColour(name))
        return result(Outcome::SystemColour, name);
    for (const char* keyword : {"currentcolor", "inherit", "initial", "unset", "revert", "revert-layer"}) {
        if (utf8::equalsIgnoringAsciiCase(name, keyword))
            return result(Outcome::Keyword, name);
    }
    return result(Outcome::UnknownName, name);
}

// One argument of a colour function: a number, a percentage, an angle,
// "none", or the separators "," and "/".
struct Argument {
    enum class Kind { Number, Percentage, Angle, None, Comma, Slash };
    Kind kind;
    double value = 0; // an angle in degrees
};

std::optional<double> degreesOf(const CssToken& t)
{
    const std::string unit = utf8::asciiLower(t.text);
    if (unit == "deg")
        return t.number;
    if (unit == "grad")
        return t.number * 0.9;
    if (unit == "rad")
        return t.number * 180 / std::numbers::pi;
    if (unit == "turn")
        return t.number * 360;
    return std::nullopt;
}

// The arguments, or nothing when a token is none of the kinds above.
std::optional<std::vector<Argument>> argumentsOf(Tokens inside)
{
    std::vector<Argument> args;
    for (const CssToken& t : inside) {
        switch (t.type) {
        case CssTokenType::Whitespace: break;
        case CssTokenType::Number: args.push_back({Argument::Kind::Number, t.number}); break;
        case CssTokenType::Percentage: args.push_back({Argument::Kind::Percentage, t.number}); break;
        case CssTokenType::Comma: args.push_back({Argument::Kind::Comma}); break;
        case CssTokenType::Dimension: {
            const std::optional<double> degrees = degreesOf(t);
            if (!degrees)
                return std::nullopt;
            args.push_back({Argument::Kind::Angle, *degrees});
            break;
        }
        case CssTokenType::Ident:
            if (!utf8::equalsIgnoringAsciiCase(t.text, "none"))
                return std::nullopt;
            args.push_back({Argument::Kind::None});
            break;
        case CssTokenType::Delim:
            if (t.text != "/")
                return std::nullopt;
            args.push_back({Argument::Kind::Slash});
            break;
        default: return std::nullopt;
        }
    }
    return args;
}

// Three channels and an alpha, in either of the two syntaxes: the legacy
// one with commas (no "none"), or the modern one with spaces and "/".
struct Channels {
    std::array<Argument, 3> c;
    std::optional<Argument> alpha;
    bool legacy = false;
};

bool isValue(const Argument& a)
{
    return a.kind != Argument::Kind::Comma && a.kind != Argument::Kind::Slash;
}

std::optional<Channels> channelsOf(const std::vector<Argument>& args, bool legacyAllowed)
{
    Channels ch;
    const bool commas = std::any_of(args.begin(), args.end(),
                                    [](const Argument& a) { return a.kind == Argument::Kind::Comma; });
    if (commas) {
        if (!legacyAllowed || (args.size() != 5 && args.size() != 7))
            return std::nullopt;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const bool separator = i % 2 == 1;
            if (separator != (args[i].kind == Argument::Kind::Comma))
                return std::nullopt;
            if (!separator && (!isValue(args[i]) || args[i].kind == Argument::Kind::None))
                return std::nullopt;
        }
        ch = {{args[0], args[2], args[4]}, std::nullopt, true};
        if (args.size() == 7)
            ch.alpha = args[6];
        return ch;
    }
    if (args.size() != 3 && args.size() != 5)
        return std::nullopt;
    if (!isValue(args[0]) || !isValue(args[1]) || !isValue(args[2]))
        return std::nullopt;
    ch.c = {args[0], args[1], args[2]};
    if (args.size() == 5) {
        if (args[3].kind != Argument::Kind::Slash || !isValue(args[4]))
            return std::nullopt;
        ch.alpha = args[4];
    }
    return ch;
}

// The alpha as 0..1: a number, a percentage, or "none" (0).
std::optional<double> alphaOf(const Channels& ch)
{
    if (!ch.alpha)
        return 1.0;
    switch (ch.alpha->kind) {
    case Argument::Kind::Number: return std::clamp(ch.alpha->value, 0.0, 1.0);
    case Argument::Kind::Percentage: return std::clamp(ch.alpha->value / 100, 0.0, 1.0);
    case Argument::Kind::None: return 0.0;
    default: return std::nullopt;
    }
}

// A number or percentage channel scaled so that 100% is `full`; "none" is 0.
std::optional<double> scaled(const Argument& a, double full)
{
    switch (a.kind) {
    case Argument::Kind::Number: return a.value;
    case Argument::Kind::Percentage: return a.value / 100 * full;
    case Argument::Kind::None: return 0.0;
    default: return std::nullopt;
    }
}

std::optional<double> hueOf(const Argument& a)
{
    if (a.kind != Argument::Kind::Number && a.kind != Argument::Kind::Angle && a.kind != Argument::Kind::None)
        return std::nullopt;
    double h = std::fmod(a.value, 360.0);
    if (!std::isfinite(h))
        h = 0;
    return h < 0 ? h + 360 : h;
}

Triple srgbOfHsl(double hue, double saturation, double lightness)
{
    const auto f = [&](double n) {
        const double k = std::fmod(n + hue / 30, 12.0);
        const double a = saturation * std::min(lightness, 1 - lightness);
        return lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {f(0), f(8), f(4)};
}

Rgb bytesOf(const Triple& unit)
{
    return {channelByte(unit[0]), channelByte(unit[1]), channelByte(unit[2])};
}

CssColour invalid(const std::string& function)
{
    return result(Outcome::Invalid, function + "()");
}

CssColour rgbFunction(const Channels& ch, double alpha)
{
    // The legacy syntax takes three numbers or three percentages, not a mix.
    if (ch.legacy && !(ch.c[0].kind == ch.c[1].kind && ch.c[1].kind == ch.c[2].kind))
        return invalid("rgb");
    Triple unit{};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<double> v = scaled(ch.c[i], 255);
        if (!v)
            return invalid("rgb");
        unit[i] = std::clamp(*v, 0.0, 255.0) / 255;
    }
    return colourWithAlpha(bytesOf(unit), alpha);
}

CssColour hslFunction(const Channels& ch, double alpha)
{
    const std::optional<double> hue = hueOf(ch.c[0]);
    // The legacy syntax takes percentages for saturation and lightness.
    const bool percentages = ch.c[1].kind == Argument::Kind::Percentage
                             && ch.c[2].kind == Argument::Kind::Percentage;
    const std::optional<double> s = scaled(ch.c[1], 100);
    const std::optional<double> l = scaled(ch.c[2], 100);
    if (!hue || !s || !l || (ch.legacy && !percentages))
        return invalid("hsl");
    const Triple rgb = srgbOfHsl(*hue, std::clamp(*s, 0.0, 100.0) / 100, std::clamp(*l, 0.0, 100.0) / 100);
    return colourWithAlpha(bytesOf(rgb), alpha);
}

CssColour hwbFunction(const Channels& ch, double alpha)
{
    const std::optional<double> hue = hueOf(ch.c[0]);
    const std::optional<double> w = scaled(ch.c[1], 100);
    const std::optional<double> b = scaled(ch.c[2], 100);
    if (!hue || !w || !b)
        return invalid("hwb");
    const double white = std::clamp(*w, 0.0, 100.0) / 100;
    const double black = std::clamp(*b, 0.0, 100.0) / 100;
    if (white + black >= 1) {
        const double grey = white / (white + black);
        return colourWithAlpha(bytesOf({grey, grey, grey}), alpha);
    }
    Triple rgb = srgbOfHsl(*hue, 1, 0.5);
    for (double& c : rgb)
        c = c * (1 - white - black) + white;
    return colourWithAlpha(bytesOf(rgb), alpha);
}

// lab(), lch(), oklab() and oklch(): lightness, then a and b or chroma
// and hue; `oklab` picks the scale of the Oklab forms.
CssColour labLikeFunction(const std::string& name, const Channels& ch, double alpha, bool polar, bool oklab)
{
    const double lightnessFull = oklab ? 1 : 100;
    const double axisFull = oklab ? 0.4 : (polar ? 150 : 125);
    const std::optional<double> l = scaled(ch.c[0], lightnessFull);
    const std::optional<double> second = scaled(ch.c[1], axisFull);
    const std::optional<double> third = polar ? hueOf(ch.c[2]) : scaled(ch.c[2], axisFull);
    if (!l || !second || !third)
        return invalid(name);
    Triple lab = {std::clamp(*l, 0.0, lightnessFull), *second, *third};
    if (polar)
        lab = labFromLch({lab[0], std::max(0.0, lab[1]), lab[2]});
    return colourWithAlpha(srgbGamutMapped(oklab ? xyzFromOklab(lab) : xyzFromLab(lab)), alpha);
}

CssColour colorFunction(Tokens inside)
{
    std::size_t i = 0;
    while (i < inside.size() && is(inside[i], CssTokenType::Whitespace))
        ++i;
    if (i >= inside.size() || !is(inside[i], CssTokenType::Ident))
        return invalid("color");
    const std::string space = utf8::asciiLower(inside[i].text);
    const std::optional<std::vector<Argument>> args = argumentsOf(inside.subspan(i + 1));
    if (!args)
        return invalid("color");
    const std::optional<Channels> ch = channelsOf(*args, false);
    const std::optional<double> alpha = ch ? alphaOf(*ch) : std::nullopt;
    if (!ch || !alpha)
        return invalid("color");
    Triple v{};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::optional<double> c = ch->c[k].kind == Argument::Kind::Angle ? std::nullopt
                                                                               : scaled(ch->c[k], 1);
        if (!c)
            return invalid("color");
        v[k] = *c;
    }
    if (space == "srgb")
        return colourWithAlpha(srgbGamutMappedFromEncoded(v), *alpha);
    if (space == "srgb-linear")
        return colourWithAlpha(srgbGamutMapped(xyzFromLinearSrgb(v)), *alpha);
    if (space == "display-p3")
        return colourWithAlpha(srgbGamutMapped(xyzFromDisplayP3(v)), *alpha);
    if (space == "xyz" || space == "xyz-d65")
        return colourWithAlpha(srgbGamutMapped(v), *alpha);
    if (space == "xyz-d50")
        return colourWithAlpha(srgbGamutMapped(xyzFromXyzD50(v)), *alpha);
    return result(Outcome::Unsupported, "color(" + inside[i].text + ")");
}

CssColour functionColour(const std::string& written, Tokens inside)
{
    const std::string name = utf8::asciiLower(written);
    if (name == "color")
        return colorFunction(inside);
    const bool rgb = name == "rgb" || name == "rgba";
    const bool hsl = name == "hsl" || name == "hsla";
    const bool known = rgb || hsl || name == "hwb" || name == "lab" || name == "lch" || name == "oklab"
                       || name == "oklch";
    if (!known)
        return result(Outcome::Unsupported, written + "()");
    const std::optional<std::vector<Argument>> args = argumentsOf(inside);
    if (!args)
        return std::any_of(inside.begin(), inside.end(),
                           [](const CssToken& t) { return is(t, CssTokenType::Function); })
                   ? result(Outcome::Unsupported, written + "()")
                   : invalid(name);
    const std::optional<Channels> ch = channelsOf(*args, rgb || hsl);
    const std::optional<double> alpha = ch ? alphaOf(*ch) : std::nullopt;
    if (!ch || !alpha)
        return invalid(name);
    if (rgb)
        return rgbFunction(*ch, *alpha);
    if (hsl)
        return hslFunction(*ch, *alpha);
    if (name == "hwb")
        return hwbFunction(*ch, *alpha);
    const bool polar = name == "lch" || name == "oklch";
    return labLikeFunction(name, *ch, *alpha, polar, name.starts_with("ok"));
}

} // namespace

CssColour parseCssColour(Tokens value)
{
    while (!value.empty() && is(value.front(), CssTokenType::Whitespace))
        value = value.subspan(1);
    while (!value.empty() && is(value.back(), CssTokenType::Whitespace))
        value = value.first(value.size() - 1);
    if (value.empty())
        return result(Outcome::Invalid);
    const CssToken& first = value.front();
    if (value.size() == 1 && is(first, CssTokenType::Hash))
        return hashColour(first.text);
    if (value.size() == 1 && is(first, CssTokenType::Ident))
        return identColour(first.text);
    if (is(first, CssTokenType::Function)) {
        // The function must be the whole value; an unclosed one closes at the end.
        Tokens inside = value.subspan(1);
        if (!inside.empty() && is(inside.back(), CssTokenType::CloseParen))
            inside = inside.first(inside.size() - 1);
        int depth = 0;
        for (const CssToken& t : inside) {
            if (is(t, CssTokenType::Function) || is(t, CssTokenType::OpenParen))
                ++depth;
            else if (is(t, CssTokenType::CloseParen) && --depth < 0)
                return result(Outcome::Invalid);
        }
        return functionColour(first.text, inside);
    }
    return result(Outcome::Invalid);
}

} // namespace tintbox
