// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/css_variables.h"

#include "core/utf8_text.h"

#include <algorithm>
#include <optional>

namespace tintbox {
namespace {

// A colour needs a few dozen tokens; a value that grows past this through
// its references is refused, so that references that double a value at
// each step cannot fill the memory.
constexpr std::size_t kMaxTokens = 1024;
// References nested deeper than this are taken as too long as well.
constexpr std::size_t kMaxDepth = 64;

bool is(const CssToken& t, CssTokenType type)
{
    return t.type == type;
}

bool isVar(const CssToken& t)
{
    return is(t, CssTokenType::Function) && utf8::equalsIgnoringAsciiCase(t.text, "var");
}

std::optional<PageElement> parentOf(PageElement e)
{
    switch (e) {
    case PageElement::Root: return std::nullopt;
    case PageElement::Body: return PageElement::Root;
    default: return PageElement::Body;
    }
}

// The index of the ")" that closes the function at i, or the end.
std::size_t closingParen(std::span<const CssToken> tokens, std::size_t i)
{
    std::size_t depth = 0;
    for (; i < tokens.size(); ++i) {
        const CssTokenType type = tokens[i].type;
        if (type == CssTokenType::Function || type == CssTokenType::OpenParen)
            ++depth;
        else if (type == CssTokenType::CloseParen && --depth == 0)
            return i;
    }
    return tokens.size();
}

Substitution failed(Substitution::Failure failure, std::string detail)
{
    return {{}, failure, std::move(detail)};
}

} // namespace

void CustomProperties::declare(PageElement element, const std::string& name, std::span<const CssToken> value,
                               CascadeRank rank)
{
    auto& map = declared_[static_cast<std::size_t>(element)];
    const auto found = map.find(name);
    if (found == map.end())
        map.emplace(name, Declared{value, rank});
    else if (found->second.rank < rank)
        found->second = {value, rank};
}

bool CustomProperties::refersToVariables(std::span<const CssToken> value)
{
    return std::any_of(value.begin(), value.end(), isVar);
}

Substitution CustomProperties::substitute(std::span<const CssToken> value, PageElement element)
{
    std::vector<Key> resolving;
    return substitute(value, element, resolving);
}

Substitution CustomProperties::computed(PageElement element, const std::string& name, std::vector<Key>& resolving)
{
    // Declared here, or inherited from the nearest ancestor that declares it.
    std::optional<PageElement> at = element;
    const Declared* declared = nullptr;
    for (; at; at = parentOf(*at)) {
        const auto& map = declared_[static_cast<std::size_t>(*at)];
        if (const auto found = map.find(name); found != map.end()) {
            declared = &found->second;
            break;
        }
    }
    if (!declared)
        return failed(Substitution::Failure::Undefined, name);

    const Key key{*at, name};
    if (const auto done = computed_.find(key); done != computed_.end())
        return done->second;
    if (const auto loop = std::find(resolving.begin(), resolving.end(), key); loop != resolving.end()) {
        std::string names;
        for (auto k = loop; k != resolving.end(); ++k)
            names += k->name + " -> ";
        return failed(Substitution::Failure::Cycle, names + name);
    }
    resolving.push_back(key);
    Substitution result = substitute(declared->value, *at, resolving);
    resolving.pop_back();
    // A property of a cycle is only known to fail from inside the cycle;
    // remembered, it would fail from outside it the same way.
    computed_.emplace(key, result);
    return result;
}

Substitution CustomProperties::substitute(std::span<const CssToken> value, PageElement element,
                                          std::vector<Key>& resolving)
{
    // Each reference and each fallback goes one level deeper.
    if (depth_ >= kMaxDepth)
        return failed(Substitution::Failure::TooLong, "");
    ++depth_;
    Substitution out = substituteAtDepth(value, element, resolving);
    --depth_;
    return out;
}

Substitution CustomProperties::substituteAtDepth(std::span<const CssToken> value, PageElement element,
                                                 std::vector<Key>& resolving)
{
    Substitution out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!isVar(value[i])) {
            out.tokens.push_back(value[i]);
        } else {
            const std::size_t close = closingParen(value, i);
            const std::span<const CssToken> inside = value.subspan(i + 1, std::min(close, value.size()) - i - 1);
            std::size_t k = 0;
            while (k < inside.size() && is(inside[k], CssTokenType::Whitespace))
                ++k;
            if (k >= inside.size() || !is(inside[k], CssTokenType::Ident) || !inside[k].text.starts_with("--"))
                return failed(Substitution::Failure::Undefined, "var()");
            const std::string& name = inside[k].text;
            ++k;
            while (k < inside.size() && is(inside[k], CssTokenType::Whitespace))
                ++k;
            const bool hasFallback = k < inside.size() && is(inside[k], CssTokenType::Comma);
            if (k < inside.size() && !hasFallback)
                return failed(Substitution::Failure::Undefined, "var(" + name + ")");

            Substitution part = computed(element, name, resolving);
            if (part.failure != Substitution::Failure::None && hasFallback
                && part.failure != Substitution::Failure::Cycle) {
                part = substitute(inside.subspan(k + 1), element, resolving);
            }
            if (part.failure != Substitution::Failure::None)
                return part;
            out.tokens.insert(out.tokens.end(), part.tokens.begin(), part.tokens.end());
            i = close;
        }
        if (out.tokens.size() > kMaxTokens)
            return failed(Substitution::Failure::TooLong, "");
    }
    return out;
}

} // namespace tintbox
