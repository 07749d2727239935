// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// The main window's layout as data: where each control lies and the
// order Tab visits them. The window is built from it, and the tests find
// the controls (by their objectName()) and click them from it.

#include <span>
#include <string_view>

namespace tintbox::layout {

// The window's object name, which is also the parent name of the controls
// that lie on the window itself.
inline constexpr std::string_view kWindowName = "Form1";

// A rectangle in the parent's client pixels at 96 dpi.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// A control by its layout name: its parent's name and its rectangle. A
// label sizes itself to its text, so its size here is only the designed
// one and its place alone holds.
struct Place {
    std::string_view name;
    std::string_view parent;
    Rect rect;
    bool sizesToText = false;
};

// The window on the screen: its designed place and outer size, and the
// frame and title bar the outer size includes.
struct WindowPlace {
    int left = 20;
    int top = 73;
    int outerWidth = 977;
    int outerHeight = 661;
    int frame = 4;
    int titleBar = 23;

    int clientWidth() const { return outerWidth - 2 * frame; }
    int clientHeight() const { return outerHeight - frame - titleBar; }
};
inline constexpr WindowPlace kWindow;

// Every control of the layout, in layout order.
std::span<const Place> places();

// The control of that name; throws std::out_of_range for a name the
// layout does not have.
const Place& placeOf(std::string_view name);

// The control's rectangle in the window's client pixels, through its parents.
Rect rectInWindow(std::string_view name);

// The controls that take the focus, in the order Tab visits them. A radio
// group's items are named by the group and their index: "RadioGroup1[0]".
std::span<const std::string_view> tabOrder();

} // namespace tintbox::layout
