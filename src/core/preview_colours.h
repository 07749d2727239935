// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/roles.h"
#include "core/srgb.h"

#include <array>

namespace tintbox {

// The real colours the preview shows, one per role of each form. The
// preview's palettes may show them through a colour-vision simulation;
// these stay what was painted.
class PreviewColours {
public:
    Rgb& at(Form form, Role role) { return colours_[static_cast<std::size_t>(form)][index(role)]; }
    Rgb at(Form form, Role role) const { return colours_[static_cast<std::size_t>(form)][index(role)]; }

private:
    std::array<std::array<Rgb, kRoleCount>, 2> colours_{};
};

} // namespace tintbox
