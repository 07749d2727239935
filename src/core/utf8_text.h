// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tintbox::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The code point that starts at pos, moving pos past it. A byte that does
// not start a well-formed sequence reads as U+FFFD and moves one byte, so
// any bytes can be read to their end.
char32_t next(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of c; surrogates and values past U+10FFFF as U+FFFD.
void append(std::string& out, char32_t c);

// The text with each ASCII capital letter made small; other bytes as they are.
std::string asciiLower(std::string_view text);

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

bool isAsciiWhitespace(char c);

std::string_view trimAsciiWhitespace(std::string_view text);

} // namespace tintbox::utf8
