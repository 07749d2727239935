// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/legacy_colour.h"

#include "core/named_colours.h"
#include "core/utf8_text.h"

#include <algorithm>
#include <array>
#include <string>

namespace tintbox {
namespace {

bool isHexDigit(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

std::uint8_t byteOf(int value)
{
    return static_cast<std::uint8_t>(value);
}

LegacyColour colour(Rgb rgb)
{
    return {LegacyColour::Outcome::Colour, rgb};
}

} // namespace

LegacyColour parseLegacyColour(std::string_view value)
{
    // An empty value gives nothing; only whitespace goes on, as black.
    if (value.empty())
        return {};
    const std::string_view input = utf8::trimAsciiWhitespace(value);
    if (utf8::equalsIgnoringAsciiCase(input, "transparent"))
        return {LegacyColour::Outcome::Transparent, {}};
    if (const std::optional<Rgb> named = namedColour(input))
        return colour(*named);

    std::u32string points;
    for (std::size_t pos = 0; pos < input.size() && points.size() <= 4;)
        points += utf8::next(input, pos);
    if (points.size() == 4 && points[0] == '#' && isHexDigit(points[1]) && isHexDigit(points[2])
        && isHexDigit(points[3])) {
        const auto digit = [&](std::size_t i) { return hexValue(static_cast<char>(points[i])) * 17; };
        return colour({byteOf(digit(1)), byteOf(digit(2)), byteOf(digit(3))});
    }

    // A code point beyond the Basic Multilingual Plane counts as "00", as
    // two UTF-16 units would; then only the first 128 characters count.
    std::string digits;
    for (std::size_t pos = 0; pos < input.size() && digits.size() < 128;) {
        const char32_t c = utf8::next(input, pos);
        if (c > 0xFFFF)
            digits += "00";
        else
            digits += isHexDigit(c) || c == '#' ? static_cast<char>(c) : '0';
    }
    if (digits.size() > 128)
        digits.resize(128);
    if (!digits.empty() && digits[0] == '#')
        digits.erase(0, 1);
    for (char& c : digits) {
        if (c == '#')
            c = '0';
    }
    while (digits.empty() || digits.size() % 3 != 0)
        digits += '0';

    std::size_t length = digits.size() / 3;
    std::array<std::string_view, 3> parts;
    for (std::size_t i = 0; i < 3; ++i)
        parts[i] = std::string_view(digits).substr(i * length, length);
    if (length > 8) {
        for (std::string_view& p : parts)
            p.remove_prefix(length - 8);
        length = 8;
    }
    while (length > 2 && parts[0][0] == '0' && parts[1][0] == '0' && parts[2][0] == '0') {
        for (std::string_view& p : parts)
            p.remove_prefix(1);
        --length;
    }
    std::array<int, 3> values{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t k = 0; k < std::min<std::size_t>(length, 2); ++k)
            values[i] = values[i] * 16 + hexValue(parts[i][k]);
    }
    return colour({byteOf(values[0]), byteOf(values[1]), byteOf(values[2])});
}

} // namespace tintbox
