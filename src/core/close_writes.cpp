// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/close_writes.h"

#include "core/colour_codec.h"
#include "core/colour_store.h"

namespace tintbox {
namespace {

struct Parsed {
    std::array<int, 3> components;
    std::string digits; // redHex + greenHex + blueHex
    bool white;
};

Parsed parse(const std::string& text)
{
    ColourStore scratch;
    scratch.workText = text;
    parseWorkingColour(scratch, nullptr);
    return {{componentValue(scratch.redHex), componentValue(scratch.greenHex), componentValue(scratch.blueHex)},
            colourTextOfComponents(scratch),
            scratch.workText == "0x00FFFFFF"};
}

// The bars follow the role's colour; a bar that moves writes the colour
// back into the box, in its six digits.
void syncBars(EditorState& s, Role role)
{
    const Parsed colour = parse(s.boxes[role]);
    if (colour.components == s.bars)
        return;
    s.bars = colour.components;
    s.boxes[role] = colour.digits;
}

// A focus request for a role box: entering it commits it, and white
// shows as "FFFFFF" in the box.
void enter(EditorState& s, Role role)
{
    if (s.focused == role)
        return;
    s.focused = role;
    if (parse(s.boxes[role]).white)
        s.boxes[role] = "FFFFFF";
    syncBars(s, role);
}

// The link-sharing option's handling: its link role button asks for the
// focus on the link box, and the bars then follow the link colour again.
void linkSharingChanged(EditorState& s)
{
    enter(s, Role::Link);
    syncBars(s, Role::Link);
}

// The form switch into form 1 and its focus walk.
void switchToFormOne(EditorState& s)
{
    s.edited = Form::One;
    s.boxes = s.formOneSet;
    const bool shared = (s.options.linkFlag & ColourStore::formBit(Form::One)) != 0;
    if (shared != s.options.sameLink) {
        s.options.sameLink = shared;
        linkSharingChanged(s);
    }
    enter(s, Role::Title);
    enter(s, Role::Link);
    if (!s.options.sameLink) {
        enter(s, Role::ActiveLink);
        enter(s, Role::VisitedLink);
    }
    enter(s, Role::Text);
    enter(s, Role::Background);
}

} // namespace

CloseWrites closeWrites(EditorState state)
{
    CloseWrites writes{state.options, state.formTwoSet, {}, state.title};
    if (state.edited == Form::Two)
        switchToFormOne(state);
    writes.form1 = state.boxes;
    return writes;
}

} // namespace tintbox
