// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/srgb.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tintbox {

// The 148 named colours of CSS, which legacy HTML attribute values name
// too; the name in any ASCII case.
std::optional<Rgb> namedColour(std::string_view name);

inline constexpr std::size_t kNamedColourCount = 148;

// A system colour of CSS: a colour the user's platform picks, which a
// page cannot fix. sameAs names the current system colour a deprecated
// one stands for, and is empty for a current one.
struct SystemColour {
    std::string_view name;
    std::string_view sameAs;
};

// The system colour of that name, in any ASCII case, or none.
std::optional<SystemColour> systemColour(std::string_view name);

} // namespace tintbox
