// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/css_tokens.h"
#include "core/srgb.h"

#include <span>
#include <string>

namespace tintbox {

// What a CSS colour value gives. Only an opaque colour can stand for a
// role; the other outcomes say why a value cannot.
struct CssColour {
    enum class Outcome {
        Colour,
        Translucent,  // alpha below 1
        Transparent,  // the keyword "transparent"
        SystemColour, // the user's platform picks it
        UnknownName,
        Keyword,     // currentcolor, inherit, initial...: no colour of its own
        Unsupported, // a function or colour space not read here
        Invalid,
    };
    Outcome outcome = Outcome::Invalid;
    Rgb colour;
    // The name, keyword or function the outcome is about, as written.
    std::string detail;
};

// A colour value of CSS Color 4 from its tokens (var() already replaced):
// hexadecimal, named, rgb(), hsl(), hwb(), lab(), lch(), oklab(), oklch()
// and color(). Colours outside sRGB are gamut mapped; 8-bit channels are
// rounded half up.
CssColour parseCssColour(std::span<const CssToken> value);

} // namespace tintbox
