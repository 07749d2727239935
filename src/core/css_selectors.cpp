// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/css_selectors.h"

#include "core/css_sheet.h"
#include "core/utf8_text.h"

#include <optional>
#include <set>

namespace tintbox {
namespace {

using Tokens = std::span<const CssToken>;

bool is(const CssToken& t, CssTokenType type)
{
    return t.type == type;
}

bool isDelim(const CssToken& t, std::string_view c)
{
    return is(t, CssTokenType::Delim) && t.text == c;
}

struct Compound {
    std::string type; // small letters; empty or "*" for any
    std::set<std::string> pseudoClasses;
    bool other = false; // an id, class, attribute or anything not read here
};

// The compounds of one selector, or nothing when it uses a combinator
// other than descendant and child, or something that is no selector.
std::optional<std::vector<Compound>> compoundsOf(Tokens tokens, Specificity& specificity)
{
    std::vector<Compound> compounds(1);
    bool fresh = true; // nothing read yet into the last compound
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const CssToken& t = tokens[i];
        Compound& c = compounds.back();
        if (is(t, CssTokenType::Whitespace) || isDelim(t, ">")) {
            if (!fresh) {
                compounds.emplace_back();
                fresh = true;
            }
            continue;
        }
        if (is(t, CssTokenType::Ident) && fresh) {
            c.type = utf8::asciiLower(t.text);
            ++specificity.types;
        } else if (isDelim(t, "*") && fresh) {
            c.type.assign(1, '*');
        } else if (is(t, CssTokenType::Hash)) {
            c.other = true;
            ++specificity.ids;
        } else if (isDelim(t, ".") && i + 1 < tokens.size() && is(tokens[i + 1], CssTokenType::Ident)) {
            c.other = true;
            ++specificity.classes;
            ++i;
        } else if (is(t, CssTokenType::Colon) && i + 1 < tokens.size() && is(tokens[i + 1], CssTokenType::Ident)) {
            c.pseudoClasses.insert(utf8::asciiLower(tokens[++i].text));
            ++specificity.classes;
        } else if (is(t, CssTokenType::OpenSquare)) {
            while (i < tokens.size() && !is(tokens[i], CssTokenType::CloseSquare))
                ++i;
            c.other = true;
            ++specificity.classes;
        } else {
            return std::nullopt; // pseudo-elements, :not(), "+", "~"...
        }
        fresh = false;
    }
    if (fresh)
        compounds.pop_back();
    if (compounds.empty())
        return std::nullopt;
    return compounds;
}

bool isAny(const Compound& c)
{
    return c.type.empty() || c.type == "*";
}

PageElements linkElements(const Compound& c)
{
    std::set<std::string> p = c.pseudoClasses;
    const bool anyLink = p.erase("any-link") > 0;
    const bool link = p.erase("link") > 0;
    const bool visited = p.erase("visited") > 0;
    const bool active = p.erase("active") > 0;
    if (!p.empty() || (link && visited)) // no link is both
        return 0;
    if (c.type != "a" && !(isAny(c) && (link || visited || anyLink)))
        return 0;
    if (active)
        return bitOf(PageElement::Active);
    if (link)
        return bitOf(PageElement::Link);
    if (visited)
        return bitOf(PageElement::Visited);
    return bitOf(PageElement::Link) | bitOf(PageElement::Visited) | bitOf(PageElement::Active);
}

PageElements subjectElements(const Compound& c)
{
    if (c.other)
        return 0;
    const bool root = c.pseudoClasses.size() == 1 && c.pseudoClasses.count("root") == 1;
    if ((c.type == "html" && (c.pseudoClasses.empty() || root)) || (isAny(c) && root))
        return bitOf(PageElement::Root);
    if (c.pseudoClasses.empty() && c.type == "body")
        return bitOf(PageElement::Body);
    if (c.pseudoClasses.empty() && c.type == "h1")
        return bitOf(PageElement::Heading);
    return linkElements(c);
}

bool isAncestor(const Compound& c)
{
    const PageElements e = subjectElements(c);
    return e == bitOf(PageElement::Root) || e == bitOf(PageElement::Body);
}

Selector selectorOf(Tokens tokens)
{
    Selector s;
    s.text = cssText(tokens);
    const std::optional<std::vector<Compound>> compounds = compoundsOf(tokens, s.specificity);
    if (!compounds)
        return s;
    for (std::size_t i = 0; i + 1 < compounds->size(); ++i) {
        if (!isAncestor((*compounds)[i]))
            return s;
    }
    s.elements = subjectElements(compounds->back());
    // An ancestor can only hold what lies below it.
    if (compounds->size() > 1 && (s.elements & bitOf(PageElement::Root)))
        s.elements = 0;
    return s;
}

Tokens trimmed(Tokens tokens)
{
    while (!tokens.empty() && is(tokens.front(), CssTokenType::Whitespace))
        tokens = tokens.subspan(1);
    while (!tokens.empty() && is(tokens.back(), CssTokenType::Whitespace))
        tokens = tokens.first(tokens.size() - 1);
    return tokens;
}

} // namespace

std::vector<Selector> readSelectors(Tokens prelude)
{
    std::vector<Selector> selectors;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= prelude.size(); ++i) {
        if (i < prelude.size() && !is(prelude[i], CssTokenType::Comma))
            continue;
        selectors.push_back(selectorOf(trimmed(prelude.subspan(start, i - start))));
        start = i + 1;
    }
    return selectors;
}

} // namespace tintbox
