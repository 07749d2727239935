// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tintbox {

struct HtmlAttribute {
    std::string name;  // in small letters
    std::string value; // character references decoded
    int line = 1;
};

struct HtmlTag {
    std::string name; // in small letters
    bool end = false;
    std::vector<HtmlAttribute> attributes; // of a start tag, the first of equal names
    int line = 1;

    // The attribute of that name (small letters), or null.
    const HtmlAttribute* attribute(std::string_view attributeName) const;
};

// The text of a <style> element.
struct HtmlStyleText {
    std::string_view text;
    int line = 1;
};

struct HtmlTags {
    std::vector<HtmlTag> tags;
    std::vector<HtmlStyleText> styles;
};

// The start and end tags of the given names (small letters) and the
// <style> elements' texts of an HTML text (UTF-8), in the order they
// come, read as a browser's tokenizer reads them: any case, quoted or
// unquoted attribute values, comments and script contents skipped. The
// style texts point into html.
HtmlTags readHtmlTags(std::string_view html, const std::vector<std::string_view>& names);

// Whether the text looks like HTML rather than a style sheet: it starts
// with "<" (past blanks and comments), or holds an <html>, <body>, <head>,
// <style>, <h1>, <font> or <!DOCTYPE> tag.
bool looksLikeHtml(std::string_view text);

} // namespace tintbox
