// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/roles.h"
#include "core/srgb.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintbox {

// The longest text taken in: 1 MiB.
inline constexpr std::size_t kImportLimit = 1024 * 1024;

// What a text gives for one role: its colour and where it comes from.
struct ImportedRole {
    std::optional<Rgb> colour; // none when the text does not give the role
    // The attribute ("BODY BGCOLOR", "H1 FONT COLOR") or the rule and
    // property ("a:visited { color }", "BODY style { color }").
    std::string source;
    int line = 0;
};

// Something read that cannot be used, and why.
struct UnusedItem {
    enum class Reason {
        UnknownName,       // detail: the name
        UndefinedVariable, // detail: the custom property
        VariableCycle,     // detail: "--a -> --b -> --a"
        VariableTooLong,   // its references nest too deep or grow too long
        Translucent,       // a colour whose alpha is below 1
        Transparent,       // the keyword "transparent"
        SystemColour,      // detail: its name; sameAs: what a deprecated one stands for
        Keyword,           // detail: currentcolor, inherit...
        Unsupported,       // detail: the function or colour space
        Invalid,           // a value that is no colour
        EmptyValue,        // an HTML colour attribute with an empty value
        SelectorWithoutRole,
        AtRule, // detail: "@media"...
        NestedRule,
    };
    Reason reason = Reason::Invalid;
    std::string item; // the attribute, rule and property, selector or at-rule
    std::string detail;
    std::string sameAs;
    int line = 0;
};

struct SchemeImport {
    bool refused = false; // the text is longer than kImportLimit
    std::array<ImportedRole, kRoleCount> roles;
    std::vector<UnusedItem> unused; // in the order of their lines
    std::size_t unusedLeftOut = 0;  // items past the list's length limit
};

inline constexpr std::size_t kMaxUnusedItems = 500;

// The scheme a text gives: the BODY tag of an HTML text with the title's
// FONT COLOR and any CSS in style attributes and <style> elements, or a
// style sheet (UTF-8, a BOM allowed). Nothing the text refers to is
// fetched. Any bytes can be given; a text over 1 MiB is refused.
SchemeImport importScheme(std::string_view text);

} // namespace tintbox
