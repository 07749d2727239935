// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/contrast.h"
#include "core/roles.h"
#include "core/srgb.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintbox {

// The colour an output entry stands for, when it can be rated: exactly six
// hexadecimal digits, of either case. A stored "ZZZ", a never-committed
// "12" or an empty entry prints as it is and has none.
std::optional<Rgb> ratableColour(std::string_view entry);

struct Rating {
    double ratio = 1.0;
    Level level = Level::Fail;
};

// One line of the contrast report: a role of a form against that form's
// background, or (againstText) the unvisited link against the body text.
struct ContrastCheck {
    Form form = Form::One;
    Role role = Role::Title;
    bool againstText = false;
    // The entries exactly as the form's output prints them after its "#".
    std::string foreground;
    std::string background; // the text's entry when againstText
    // None when either entry cannot be rated.
    std::optional<Rating> rating;
};

// What the row's pair is used for: the title is large text.
CheckKind kindOf(const ContrastCheck& check);

// The entries each form's output prints, form 1 first.
using PrintedSets = std::array<ColourSet, 2>;

// The checks of form 1 and then of form 2 (left out when formTwoChecked
// is false): the five roles in role order against the background, the
// title as large text, then the unvisited link against the text.
std::vector<ContrastCheck> checkScheme(const PrintedSets& printed, bool formTwoChecked);

} // namespace tintbox
