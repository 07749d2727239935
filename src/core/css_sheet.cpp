// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/css_sheet.h"

#include "core/utf8_text.h"

#include <optional>

namespace tintbox {
namespace {

using Tokens = std::span<const CssToken>;

bool is(const CssToken& t, CssTokenType type)
{
    return t.type == type;
}

// The index just past the component value that starts at i: one token,
// or a block or function with everything up to its own closing token.
// Only the matching closing token ends a block, as in a browser, and the
// nesting is followed without recursion, however deep it goes.
std::size_t skipComponent(Tokens tokens, std::size_t i)
{
    std::vector<CssTokenType> closers;
    do {
        const CssTokenType type = tokens[i].type;
        if (type == CssTokenType::Function || type == CssTokenType::OpenParen)
            closers.push_back(CssTokenType::CloseParen);
        else if (type == CssTokenType::OpenSquare)
            closers.push_back(CssTokenType::CloseSquare);
        else if (type == CssTokenType::OpenCurly)
            closers.push_back(CssTokenType::CloseCurly);
        else if (!closers.empty() && type == closers.back())
            closers.pop_back();
        ++i;
    } while (!closers.empty() && i < tokens.size());
    return i;
}

Tokens trimWhitespace(Tokens tokens)
{
    while (!tokens.empty() && is(tokens.front(), CssTokenType::Whitespace))
        tokens = tokens.subspan(1);
    while (!tokens.empty() && is(tokens.back(), CssTokenType::Whitespace))
        tokens = tokens.first(tokens.size() - 1);
    return tokens;
}

// The tokens inside a block that starts at open and ends just before end.
Tokens blockContents(Tokens tokens, std::size_t open, std::size_t end)
{
    const bool closed = end - open >= 2 && is(tokens[end - 1], CssTokenType::CloseCurly);
    return tokens.subspan(open + 1, end - open - 1 - (closed ? 1 : 0));
}

// An at-rule from its keyword at i: up to its ";" or through its block.
std::size_t skipAtRule(Tokens tokens, std::size_t i, std::vector<CssSkipped>& skipped)
{
    skipped.push_back({"@" + tokens[i].text, tokens[i].line});
    ++i;
    while (i < tokens.size() && !is(tokens[i], CssTokenType::Semicolon) && !is(tokens[i], CssTokenType::OpenCurly))
        i = skipComponent(tokens, i);
    if (i < tokens.size())
        i = skipComponent(tokens, i);
    return i;
}

std::optional<CssDeclaration> declarationOf(Tokens tokens)
{
    CssDeclaration d;
    d.line = tokens[0].line;
    const std::string& name = tokens[0].text;
    d.name = name.starts_with("--") ? name : utf8::asciiLower(name);
    std::size_t i = 1;
    while (i < tokens.size() && is(tokens[i], CssTokenType::Whitespace))
        ++i;
    if (i >= tokens.size() || !is(tokens[i], CssTokenType::Colon))
        return std::nullopt;
    Tokens value = trimWhitespace(tokens.subspan(i + 1));
    if (!value.empty() && is(value.back(), CssTokenType::Ident)
        && utf8::equalsIgnoringAsciiCase(value.back().text, "important")) {
        const Tokens before = trimWhitespace(value.first(value.size() - 1));
        if (!before.empty() && is(before.back(), CssTokenType::Delim) && before.back().text == "!") {
            d.important = true;
            value = trimWhitespace(before.first(before.size() - 1));
        }
    }
    d.value = value;
    return d;
}

} // namespace

std::vector<CssDeclaration> parseDeclarations(Tokens tokens, std::vector<CssSkipped>& skipped)
{
    std::vector<CssDeclaration> declarations;
    std::size_t i = 0;
    while (i < tokens.size()) {
        const CssToken& t = tokens[i];
        if (is(t, CssTokenType::Whitespace) || is(t, CssTokenType::Semicolon)) {
            ++i;
            continue;
        }
        if (is(t, CssTokenType::AtKeyword)) {
            i = skipAtRule(tokens, i, skipped);
            continue;
        }
        // Up to the next ";"; a block on the way makes it a nested rule,
        // which ends with its block.
        const std::size_t start = i;
        bool nested = false;
        while (i < tokens.size() && !is(tokens[i], CssTokenType::Semicolon)) {
            nested = is(tokens[i], CssTokenType::OpenCurly);
            i = skipComponent(tokens, i);
            if (nested)
                break;
        }
        const Tokens piece = tokens.subspan(start, i - start);
        if (nested) {
            std::size_t open = 0;
            while (!is(piece[open], CssTokenType::OpenCurly))
                ++open;
            skipped.push_back({cssText(trimWhitespace(piece.first(open))), t.line});
        } else if (is(t, CssTokenType::Ident)) {
            if (std::optional<CssDeclaration> d = declarationOf(piece))
                declarations.push_back(std::move(*d));
        }
    }
    return declarations;
}

CssSheet parseStyleSheet(Tokens tokens)
{
    CssSheet sheet;
    std::size_t i = 0;
    while (i < tokens.size()) {
        const CssToken& t = tokens[i];
        if (is(t, CssTokenType::Whitespace) || is(t, CssTokenType::Cdo) || is(t, CssTokenType::Cdc)) {
            ++i;
            continue;
        }
        if (is(t, CssTokenType::AtKeyword)) {
            i = skipAtRule(tokens, i, sheet.skipped);
            continue;
        }
        const std::size_t start = i;
        while (i < tokens.size() && !is(tokens[i], CssTokenType::OpenCurly))
            i = skipComponent(tokens, i);
        if (i >= tokens.size())
            break; // a selector with no block gives nothing
        const std::size_t open = i;
        i = skipComponent(tokens, i);
        CssRule rule;
        rule.prelude = trimWhitespace(tokens.subspan(start, open - start));
        rule.line = t.line;
        rule.declarations = parseDeclarations(blockContents(tokens, open, i), sheet.skipped);
        sheet.rules.push_back(std::move(rule));
    }
    return sheet;
}

std::string cssText(Tokens tokens)
{
    std::string text;
    for (const CssToken& t : tokens)
        text += is(t, CssTokenType::Whitespace) ? std::string_view(" ") : t.raw;
    return text;
}

} // namespace tintbox
