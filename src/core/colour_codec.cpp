// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/colour_codec.h"

#include <charconv>

namespace tintbox {
namespace {

bool isColourDigit(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
}

std::uint32_t parseHex(std::string_view digits)
{
    std::uint32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return value;
}

} // namespace

void parseWorkingColour(ColourStore& s, const OutOfRangeReport& report)
{
    s.bgrText.clear();
    s.redHex.clear();
    s.greenHex.clear();
    s.blueHex.clear();
    s.inputText = s.workText;
    const std::size_t n = s.workText.size();
    bool rejected = false;
    for (std::size_t i = 1; i <= 6; ++i) {
        const char ch = i <= n ? s.workText[i - 1] : '0';
        if (!isColourDigit(ch))
            rejected = true;
        std::string& component = i <= 2 ? s.redHex : i <= 4 ? s.greenHex : s.blueHex;
        component += ch;
        // Odd positions go in front, even ones after the first character:
        // d1 d2 d3 d4 d5 d6 ends as d5 d6 d3 d4 d1 d2, that is BBGGRR.
        s.bgrText.insert(i % 2 == 1 ? 0 : 1, 1, ch);
    }
    // Intended: a short text is padded with "0" and an empty one is black,
    // both unreported; a rejected one is reported and then taken as white.
    if (rejected) {
        if (report)
            report();
        s.bgrText = "FFFFFF";
        s.redHex = s.greenHex = s.blueHex = "FF";
    }
    s.workText = "0x00" + s.bgrText;
}

std::uint32_t platformColourValue(std::string_view platformText)
{
    if (platformText.starts_with("0x") || platformText.starts_with("0X"))
        platformText.remove_prefix(2);
    return parseHex(platformText);
}

int componentValue(std::string_view text)
{
    return static_cast<int>(parseHex(text));
}

std::string componentText(int value)
{
    constexpr char digits[] = "0123456789ABCDEF";
    return {digits[(value >> 4) & 0xF], digits[value & 0xF]};
}

std::string valueBoxDisplay(int value, bool decimal)
{
    return decimal ? std::to_string(value) : componentText(value);
}

std::string colourTextOfComponents(const ColourStore& s)
{
    return s.redHex + s.greenHex + s.blueHex;
}

std::string platformColourTextOfComponents(const ColourStore& s)
{
    return "0x00" + s.blueHex + s.greenHex + s.redHex;
}

} // namespace tintbox
