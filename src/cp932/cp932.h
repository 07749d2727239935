// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// The one place where code page 932 text meets Qt's Unicode strings.
namespace cp932 {

struct Decoded {
    QString text;
    // False when some bytes were not valid code page 932 and were shown
    // as U+FFFD; such text cannot be encoded back to the same bytes.
    bool lossless = true;
};

Decoded decode(std::string_view bytes);

// Shorthand for decode(bytes).text.
QString toUnicode(std::string_view bytes);

// The bytes of text, or nothing when a character has no code page 932 form.
std::optional<std::string> encode(const QString& text);

// The bytes of text with "?" for each character that has no code page 932
// form; for text that must be kept as far as it can be.
std::string encodeLossy(const QString& text);

// Encodes a text known to be representable (the program's own literals).
std::string fromUtf8Literal(std::string_view utf8);

// The text of a file dropped on a window: UTF-8, without a byte order
// mark, or code page 932 where the bytes are not valid UTF-8.
QString decodeDroppedText(std::string_view bytes);

// The UTF-8 bytes of a text, for the readers that take UTF-8.
std::string utf8Of(const QString& text);

// A file name of the system's encoding as code page 932 text for
// messages; characters without a code page 932 form become "?".
std::string fromFileName(const std::string& nativePath);

} // namespace cp932
