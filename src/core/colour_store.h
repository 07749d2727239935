// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/roles.h"

#include <cstdint>
#include <string>

namespace tintbox {

// The whole model: three colour sets, the working texts of the codec,
// the settings path and the link-sharing flags. One instance lives as
// long as the program; strings are code page 932 bytes.
struct ColourStore {
    std::string workText;
    std::string inputText;
    std::string bgrText;
    std::string redHex;
    std::string blueHex;
    std::string greenHex;
    ColourSet editedSet;
    ColourSet formOneSet;
    ColourSet formTwoSet;
    std::string settingsPath;
    std::int32_t linkFlag = 0;

    ColourSet& formSet(Form f) { return f == Form::One ? formOneSet : formTwoSet; }
    const ColourSet& formSet(Form f) const { return f == Form::One ? formOneSet : formTwoSet; }

    // Copies editedSet into the set of the form being edited.
    void saveEditedSet(Form editing) { formSet(editing) = editedSet; }

    // Sets or clears the bit of the form being edited; the other bit stays.
    void setLinkSharing(bool checked, Form editing);

    bool isLinkShared(Form f) const { return (linkFlag & formBit(f)) != 0; }

    static constexpr std::int32_t formBit(Form f) { return f == Form::One ? 1 : 2; }
};

} // namespace tintbox
