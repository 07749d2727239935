// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "model/contrast.h"
#include "model/roles.h"
#include "model/srgb.h"

#include <array>
#include <vector>

namespace tintbox {

// The real colours the preview shows, one per role of each form. The
// preview, the contrast report and the colour-vision simulation all read
// them here; the preview's palettes may show them simulated.
class SchemeColours {
public:
    Rgb& at(Form form, Role role) { return colours_[static_cast<std::size_t>(form)][index(role)]; }
    Rgb at(Form form, Role role) const { return colours_[static_cast<std::size_t>(form)][index(role)]; }

private:
    std::array<std::array<Rgb, kRoleCount>, 2> colours_{};
};

// One line of the contrast report: a role of a form against that form's
// background, or (againstText) the unvisited link against the body text.
struct ContrastCheck {
    Form form = Form::One;
    Role role = Role::Title;
    bool againstText = false;
    Rgb foreground;
    Rgb background; // the text colour when againstText
    double ratio = 1.0;
    Level level = Level::Fail;
};

// The checks of form 1 and then of form 2 (left out when formTwoShown is
// false): the five roles in role order against the background, the title
// as large text, then the unvisited link against the text.
std::vector<ContrastCheck> checkScheme(const SchemeColours& colours, bool formTwoShown);

} // namespace tintbox
