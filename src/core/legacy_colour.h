// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/srgb.h"

#include <string_view>

namespace tintbox {

// What an HTML colour attribute (BGCOLOR, TEXT, FONT COLOR...) gives:
// a colour, or nothing for an empty value or "transparent".
struct LegacyColour {
    enum class Outcome { Colour, Empty, Transparent };
    Outcome outcome = Outcome::Empty;
    Rgb colour;
};

// The colour a browser shows for an attribute value (UTF-8, character
// references already decoded), read the lenient way HTML reads colour
// attributes: "chucknorris" is a dark red, "rgb(255,0,0)" a green.
LegacyColour parseLegacyColour(std::string_view value);

} // namespace tintbox
