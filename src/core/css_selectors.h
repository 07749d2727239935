// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/css_tokens.h"

#include <compare>
#include <span>
#include <string>
#include <vector>

namespace tintbox {

// The parts of a page whose colours give the roles: the root element, the
// body, the title heading, and a link in each of its three states.
enum class PageElement { Root, Body, Heading, Link, Visited, Active };

inline constexpr std::size_t kPageElementCount = 6;

using PageElements = unsigned; // a set, one bit per PageElement

constexpr PageElements bitOf(PageElement e)
{
    return 1u << static_cast<unsigned>(e);
}

// How specific a selector is: ids, then classes and pseudo-classes, then types.
struct Specificity {
    int ids = 0;
    int classes = 0;
    int types = 0;
    auto operator<=>(const Specificity&) const = default;
};

struct Selector {
    std::string text;
    PageElements elements = 0; // none: the selector has no role
    Specificity specificity;
};

// Each selector of a rule's selector list, with the page elements it
// addresses: html or :root, body, h1, and a with :link, :visited or
// :active, also after html, body or :root ancestors.
std::vector<Selector> readSelectors(std::span<const CssToken> prelude);

} // namespace tintbox
