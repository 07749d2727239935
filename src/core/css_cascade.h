// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/css_selectors.h"

#include <compare>
#include <cstddef>

namespace tintbox {

// Where a declaration comes from, from the weakest: a colour attribute of
// HTML (BGCOLOR...), a style sheet's rule, an element's style attribute.
enum class DeclarationOrigin { Attribute, StyleSheet, StyleAttribute };

// Which of two declarations for the same property wins, as in a browser:
// !important first, then the origin, then specificity, then the later one.
struct CascadeRank {
    bool important = false;
    DeclarationOrigin origin = DeclarationOrigin::StyleSheet;
    Specificity specificity;
    std::size_t order = 0;
    auto operator<=>(const CascadeRank&) const = default;
};

} // namespace tintbox
