// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <string_view>

class QWidget;

// The control of window whose objectName() is the layout name; a radio
// group's item by the group's name and its index, "RadioGroup1[0]". Null
// for a name that no control of window has.
QWidget* layoutControl(const QWidget* window, std::string_view name);
