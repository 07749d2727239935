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
    std::string WorkClr;
    std::string InputClr;
    std::string BgrClr;
    std::string RedHex;
    std::string BlueHex;
    std::string GreenHex;
    ColourSet CurSet;
    ColourSet Form1Set;
    ColourSet Form2Set;
    std::string IniPath;
    std::int32_t LinkFlag = 0;

    ColourSet& formSet(Form f) { return f == Form::One ? Form1Set : Form2Set; }
    const ColourSet& formSet(Form f) const { return f == Form::One ? Form1Set : Form2Set; }

    // Copies CurSet into the set of the form being edited.
    void SaveCurSet(Form editing) { formSet(editing) = CurSet; }

    // Sets or clears the bit of the form being edited; the other bit stays.
    void UpdateLinkFlag(bool checked, Form editing);

    bool IsLinkShared(Form f) const { return (LinkFlag & formBit(f)) != 0; }

    static constexpr std::int32_t formBit(Form f) { return f == Form::One ? 1 : 2; }
};

} // namespace tintbox
