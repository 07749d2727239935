// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/css_tokens.h"

#include <span>
#include <string>
#include <vector>

namespace tintbox {

// One "name: value" of a rule or a style attribute. The value is its
// tokens without the whitespace around them and without "!important";
// the spans point into the tokens the sheet was read from.
struct CssDeclaration {
    std::string name; // in small letters, except a custom property's "--name"
    std::span<const CssToken> value;
    bool important = false;
    int line = 1;
};

struct CssRule {
    std::span<const CssToken> prelude; // the selectors, whitespace trimmed
    std::vector<CssDeclaration> declarations;
    int line = 1;
};

// Something read that gives no declarations: an at-rule (@media,
// @import...) or a nested rule inside a rule's block.
struct CssSkipped {
    std::string text; // "@media", or the nested rule's selectors
    int line = 1;
};

struct CssSheet {
    std::vector<CssRule> rules;
    std::vector<CssSkipped> skipped;
};

// The rules of a style sheet, as a browser reads them: a rule cut off by
// the end of the text is closed there, a malformed declaration is dropped
// up to the next ";".
CssSheet parseStyleSheet(std::span<const CssToken> tokens);

// The declarations of a style attribute or of a rule's block.
std::vector<CssDeclaration> parseDeclarations(std::span<const CssToken> tokens, std::vector<CssSkipped>& skipped);

// The source text of tokens, each whitespace run as one space.
std::string cssText(std::span<const CssToken> tokens);

} // namespace tintbox
