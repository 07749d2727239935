// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/css_cascade.h"
#include "core/css_selectors.h"
#include "core/css_tokens.h"

#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace tintbox {

// A value with its var() references replaced, or why that failed.
struct Substitution {
    enum class Failure { None, Undefined, Cycle, TooLong };
    std::vector<CssToken> tokens;
    Failure failure = Failure::None;
    // The custom property that is undefined, or the names of the cycle
    // ("--a -> --b -> --a").
    std::string detail;
};

// The custom properties (--name) declared for the page's elements, which
// inherit them as a browser's elements do: the body from the root, the
// heading and the links from the body.
class CustomProperties {
public:
    // Keeps the declaration that wins the cascade for its element and name.
    void declare(PageElement element, const std::string& name, std::span<const CssToken> value, CascadeRank rank);

    // The value with every var(--name) and var(--name, fallback) replaced
    // as the element sees it.
    Substitution substitute(std::span<const CssToken> value, PageElement element);

    // Whether a value holds a var() reference.
    static bool refersToVariables(std::span<const CssToken> value);

private:
    struct Declared {
        std::span<const CssToken> value;
        CascadeRank rank;
    };
    struct Key {
        PageElement element;
        std::string name;
        auto operator<=>(const Key&) const = default;
    };

    Substitution substitute(std::span<const CssToken> value, PageElement element, std::vector<Key>& resolving);
    Substitution substituteAtDepth(std::span<const CssToken> value, PageElement element,
                                   std::vector<Key>& resolving);
    Substitution computed(PageElement element, const std::string& name, std::vector<Key>& resolving);

    std::array<std::map<std::string, Declared>, kPageElementCount> declared_;
    std::map<Key, Substitution> computed_;
    std::size_t depth_ = 0;
};

} // namespace tintbox
