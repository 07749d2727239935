// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/main_window_layout.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace tintbox::layout {

namespace {

constexpr bool kLabel = true;

constexpr std::array kPlaces = {
    Place{"Label15", kWindowName, {40, 536, 83, 16}, kLabel},
    Place{"Label16", kWindowName, {8, 568, 68, 16}, kLabel},
    Place{"Label17", kWindowName, {8, 592, 68, 16}, kLabel},
    Place{"Panel1", kWindowName, {8, 32, 640, 480}},
    Place{"Form1TagEdit", kWindowName, {88, 568, 657, 20}},
    Place{"Panel4", kWindowName, {656, 400, 289, 153}},
    Place{"Form2TagEdit", kWindowName, {88, 592, 657, 23}},
    Place{"BtnForm1Copy", kWindowName, {760, 568, 75, 17}},
    Place{"BtnForm2Copy", kWindowName, {760, 592, 75, 17}},
    Place{"CbxStyleOut", kWindowName, {136, 536, 121, 17}},
    Place{"Panel5", kWindowName, {656, 32, 289, 353}},

    Place{"Pnl1LinkDisp", "Panel1", {32, 160, 103, 16}, kLabel},
    Place{"Pnl1AlinkDisp", "Panel1", {32, 208, 103, 16}, kLabel},
    Place{"Pnl1VlinkDisp", "Panel1", {32, 248, 103, 16}, kLabel},
    Place{"Pnl1DocDisp", "Panel1", {40, 320, 48, 16}, kLabel},
    Place{"Label1", "Panel1", {24, 448, 68, 16}, kLabel},
    // Reaches 8 pixels below its page, which clips it there.
    Place{"Panel2", "Panel1", {160, 112, 480, 376}},
    Place{"Edt1TitleDisp", "Panel1", {24, 32, 577, 54}},

    Place{"Pnl2TitleDisp", "Panel2", {16, 24, 109, 33}, kLabel},
    Place{"Pnl2LinkDisp", "Panel2", {24, 88, 103, 16}, kLabel},
    Place{"Pnl2AlinkDisp", "Panel2", {24, 136, 103, 16}, kLabel},
    Place{"Pnl2VlinkDisp", "Panel2", {24, 176, 103, 16}, kLabel},
    Place{"Pnl2DocDisp", "Panel2", {32, 248, 48, 16}, kLabel},
    Place{"Label2", "Panel2", {8, 344, 68, 16}, kLabel},

    // On screen red, green, blue from the top.
    Place{"RedBarTitle", "Panel4", {8, 32, 35, 19}, kLabel},
    Place{"BlueBarTitle", "Panel4", {8, 112, 41, 19}, kLabel},
    Place{"GreenBarTitle", "Panel4", {8, 72, 56, 19}, kLabel},
    Place{"TrackBarRed", "Panel4", {64, 32, 150, 33}},
    Place{"RedBarEdit", "Panel4", {216, 32, 49, 27}},
    Place{"BlueBarEdit", "Panel4", {216, 112, 49, 27}},
    Place{"TrackBarBlue", "Panel4", {64, 112, 150, 33}},
    Place{"GreenBarEdit", "Panel4", {216, 72, 49, 27}},
    Place{"TrackBarGreen", "Panel4", {64, 72, 150, 33}},
    Place{"CbxHexDec", "Panel4", {80, 8, 97, 25}},

    Place{"Panel3", "Panel5", {16, 280, 249, 65}},
    Place{"RbtBckClr", "Panel5", {32, 80, 145, 17}},
    Place{"RbtTitleClr", "Panel5", {32, 112, 145, 17}},
    Place{"RbtLinkClr", "Panel5", {32, 144, 145, 17}},
    Place{"RbtAlinkClr", "Panel5", {32, 176, 145, 17}},
    Place{"RbtVlinkClr", "Panel5", {32, 208, 145, 17}},
    Place{"RbtDocClr", "Panel5", {32, 240, 145, 17}},
    Place{"PnlDocClr", "Panel5", {176, 240, 65, 24}},
    Place{"PnlVlinkClr", "Panel5", {176, 208, 65, 24}},
    Place{"PnlAlinkClr", "Panel5", {176, 176, 65, 24}},
    Place{"PnlLinkClr", "Panel5", {176, 144, 65, 24}},
    Place{"PnlTitleClr", "Panel5", {176, 112, 65, 24}},
    Place{"PnlBckClr", "Panel5", {176, 80, 65, 24}},
    Place{"RadioGroup1", "Panel5", {16, 8, 241, 57}},

    Place{"CbxSameLinkClr", "Panel3", {4, 12, 201, 17}},
    Place{"CbxSameFormClr", "Panel3", {4, 36, 201, 17}},
};

// The role panel, the tag boxes and buttons, the preview, the style-sheet
// option, the bar panel; within the bar panel the boxes pair up with the
// bars out of their screen order.
constexpr std::array<std::string_view, 29> kTabOrder = {
    "PnlBckClr",      "PnlTitleClr",    "PnlLinkClr",     "PnlAlinkClr",    "PnlVlinkClr",  "PnlDocClr",
    "RadioGroup1[0]", "RadioGroup1[1]", "CbxSameLinkClr", "CbxSameFormClr", "RbtBckClr",    "RbtTitleClr",
    "RbtLinkClr",     "RbtAlinkClr",    "RbtVlinkClr",    "RbtDocClr",      "Form1TagEdit", "BtnForm1Copy",
    "Form2TagEdit",   "BtnForm2Copy",   "Edt1TitleDisp",  "CbxStyleOut",    "TrackBarRed",  "RedBarEdit",
    "BlueBarEdit",    "TrackBarBlue",   "GreenBarEdit",   "TrackBarGreen",  "CbxHexDec"};

} // namespace

std::span<const Place> places()
{
    return kPlaces;
}

const Place& placeOf(std::string_view name)
{
    const auto found = std::find_if(kPlaces.begin(), kPlaces.end(),
                                    [name](const Place& p) { return p.name == name; });
    if (found == kPlaces.end())
        throw std::out_of_range("no control in the layout is named " + std::string(name));
    return *found;
}

Rect rectInWindow(std::string_view name)
{
    const Place& place = placeOf(name);
    Rect rect = place.rect;
    for (std::string_view parent = place.parent; parent != kWindowName; parent = placeOf(parent).parent) {
        rect.left += placeOf(parent).rect.left;
        rect.top += placeOf(parent).rect.top;
    }
    return rect;
}

std::span<const std::string_view> tabOrder()
{
    return kTabOrder;
}

} // namespace tintbox::layout
