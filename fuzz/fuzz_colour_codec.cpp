// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// parseWorkingColour on any bytes: the texts it leaves are always well formed,
// the report runs exactly for a rejected text, and an accepted text comes
// out reordered as BBGGRR.
#include "core/colour_codec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void fail(const char* what, const std::string& input, const tintbox::ColourStore& s)
{
    std::fprintf(stderr,
                 "fuzz_colour_codec: %s\n  input %zu bytes, workText \"%s\" bgrText \"%s\" "
                 "redHex \"%s\" greenHex \"%s\" blueHex \"%s\"\n",
                 what, input.size(), s.workText.c_str(), s.bgrText.c_str(), s.redHex.c_str(), s.greenHex.c_str(),
                 s.blueHex.c_str());
    std::abort();
}

bool isColourDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool allColourDigits(const std::string& s, std::size_t length)
{
    if (s.size() != length)
        return false;
    for (const char c : s)
        if (!isColourDigit(c))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    tintbox::ColourStore s;
    s.workText = input;
    // Leftovers of an earlier parse must not survive this one.
    s.bgrText = s.redHex = s.greenHex = s.blueHex = "stale";
    int reports = 0;
    tintbox::parseWorkingColour(s, [&] {
        ++reports;
        // The report shows the rejected text, so it must already be there.
        if (s.inputText != input)
            fail("inputText differs from the input while reporting", input, s);
    });

    bool rejected = false;
    for (std::size_t i = 0; i < 6 && i < input.size(); ++i)
        rejected = rejected || !isColourDigit(input[i]);

    if (reports != (rejected ? 1 : 0))
        fail(rejected ? "rejected text not reported exactly once" : "accepted text reported", input, s);
    if (s.inputText != input)
        fail("inputText differs from the input", input, s);
    if (s.workText.size() != 10 || s.workText.compare(0, 4, "0x00") != 0
        || !allColourDigits(s.workText.substr(4), 6))
        fail("workText is not 0x00 and six digits", input, s);
    if (!allColourDigits(s.bgrText, 6) || !allColourDigits(s.redHex, 2) || !allColourDigits(s.greenHex, 2)
        || !allColourDigits(s.blueHex, 2))
        fail("a component or bgrText is malformed", input, s);

    std::string rgb = rejected ? std::string("FFFFFF") : input.substr(0, 6);
    rgb.resize(6, '0');
    if (s.redHex != rgb.substr(0, 2) || s.greenHex != rgb.substr(2, 2) || s.blueHex != rgb.substr(4, 2))
        fail("components differ from the text", input, s);
    const std::string bgr = rgb.substr(4, 2) + rgb.substr(2, 2) + rgb.substr(0, 2);
    if (s.bgrText != bgr || s.workText != "0x00" + bgr)
        fail("workText is not 0x00 + BBGGRR of the text", input, s);

    // The compositions and conversions the windows use agree with the parse.
    if (tintbox::platformColourTextOfComponents(s) != s.workText || tintbox::colourTextOfComponents(s) != rgb)
        fail("composed texts disagree with the parse", input, s);
    const std::uint32_t value = tintbox::platformColourValue(s.workText);
    if (static_cast<int>(value & 0xFF) != tintbox::componentValue(s.redHex)
        || static_cast<int>(value >> 8 & 0xFF) != tintbox::componentValue(s.greenHex)
        || static_cast<int>(value >> 16) != tintbox::componentValue(s.blueHex))
        fail("platform colour value disagrees with the components", input, s);

    // Without a report hook the result is the same.
    tintbox::ColourStore quiet;
    quiet.workText = input;
    tintbox::parseWorkingColour(quiet, {});
    if (quiet.workText != s.workText || quiet.bgrText != s.bgrText)
        fail("parse without a report hook differs", input, quiet);
    return 0;
}
