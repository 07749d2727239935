// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/roles.h"
#include "core/setup_options.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tintbox {

// Everything of the main window that the close reads or that decides what
// its switch back to form 1 leaves in the role boxes.
struct EditorState {
    ColourSet formOneSet;
    ColourSet formTwoSet;
    ColourSet boxes; // the texts of the six role boxes
    std::string title;
    // The option check boxes and linkFlag.
    SetupOptions options;
    Form edited = Form::One;
    std::array<int, 3> bars{}; // red, green, blue
    // The role box that holds the window's focus record; none when another
    // control or the window itself holds it.
    std::optional<Role> focused;

    bool operator==(const EditorState&) const = default;
};

// The values the close writes, in its order: the options, form 2's set,
// then form 1's colours and the title.
struct CloseWrites {
    SetupOptions setup;
    ColourSet form2;
    ColourSet form1;
    std::string title;

    bool operator==(const CloseWrites&) const = default;
};

// What closing the window in this state writes, worked out without the
// window: the close's switch to form 1 is played through on the copy, a
// rejected text taken as white unreported.
CloseWrites closeWrites(EditorState state);

} // namespace tintbox
