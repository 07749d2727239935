// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// Role names for test rows and failure messages.

#include "core/roles.h"

#include <array>
#include <string_view>

namespace testsupport {

constexpr std::string_view roleName(tintbox::Role role)
{
    constexpr std::array<std::string_view, tintbox::kRoleCount> names = {"Background", "Title",       "Link",
                                                                         "ActiveLink", "VisitedLink", "Text"};
    return names[tintbox::index(role)];
}

} // namespace testsupport
