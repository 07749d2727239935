// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tintbox {

// The six colour roles, always taken in this order.
enum class Role : std::size_t { Background, Title, Link, ActiveLink, VisitedLink, Text };

inline constexpr std::size_t kRoleCount = 6;

inline constexpr std::array<Role, kRoleCount> kRoles = {Role::Background, Role::Title,       Role::Link,
                                                        Role::ActiveLink, Role::VisitedLink, Role::Text};

constexpr std::size_t index(Role r)
{
    return static_cast<std::size_t>(r);
}

// Six colour texts of code page 932, one per role in role order.
class ColourSet {
public:
    std::string& operator[](Role r) { return entries_[index(r)]; }
    const std::string& operator[](Role r) const { return entries_[index(r)]; }
    bool operator==(const ColourSet&) const = default;

private:
    std::array<std::string, kRoleCount> entries_;
};

// The form being edited: the item index of the form switch.
enum class Form : int { One = 0, Two = 1 };

} // namespace tintbox
