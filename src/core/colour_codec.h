// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/colour_store.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tintbox {

// Shows the out-of-range report for store.inputText and returns when the
// user has acknowledged it.
using OutOfRangeReport = std::function<void()>;

// Validates the colour text in workText (RRGGBB, short texts padded with
// "0", bytes past the sixth ignored), splits it into redHex, greenHex and
// blueHex and leaves "0x00" + BBGGRR in workText. A rejected text is
// reported and then taken as white.
void parseWorkingColour(ColourStore& store, const OutOfRangeReport& report);

// 0x00BBGGRR from a platform colour text "0x00BBGGRR".
std::uint32_t platformColourValue(std::string_view platformText);

// 0..255 from two hexadecimal digits.
int componentValue(std::string_view componentText);

// Two upper-case hexadecimal digits, zero-padded.
std::string componentText(int value);

// What a value box shows: decimal without leading zeros, or two hex digits.
std::string valueBoxDisplay(int value, bool decimal);

// redHex + greenHex + blueHex.
std::string colourTextOfComponents(const ColourStore& store);

// "0x00" + blueHex + greenHex + redHex.
std::string platformColourTextOfComponents(const ColourStore& store);

} // namespace tintbox
