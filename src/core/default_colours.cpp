// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/default_colours.h"

#include <array>

namespace tintbox {

std::string_view defaultColour(Form form, Role role)
{
    constexpr std::array<std::string_view, kRoleCount> form1 = {"00FFFF", "000000", "0000FF",
                                                                "FF0000", "FF00FF", "000000"};
    // Form 2, the frame set into the page, starts white.
    if (form == Form::Two && role == Role::Background)
        return "FFFFFF";
    return form1[index(role)];
}

} // namespace tintbox
