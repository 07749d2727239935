// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tintbox {

enum class CssTokenType : std::uint8_t {
    Ident,
    Function, // the name, with the "(" that follows it
    AtKeyword,
    Hash,
    String,
    BadString,
    Url,
    BadUrl,
    Delim,
    Number,
    Percentage,
    Dimension,
    Whitespace,
    Cdo,
    Cdc,
    Colon,
    Semicolon,
    Comma,
    OpenSquare,
    CloseSquare,
    OpenParen,
    CloseParen,
    OpenCurly,
    CloseCurly,
};

struct CssToken {
    // The name of an ident, function, at-keyword or hash with its escapes
    // resolved, a string's content, a delim's character, a dimension's unit.
    std::string text;
    // The token as written, inside the source it was read from.
    std::string_view raw;
    double number = 0;
    int line = 1; // where it starts, from 1
    CssTokenType type = CssTokenType::Whitespace;
};

// The tokens of a style sheet or a style attribute (UTF-8), comments
// dropped; the source starts on firstLine and must outlive the tokens.
std::vector<CssToken> tokenizeCss(std::string_view source, int firstLine = 1);

} // namespace tintbox
