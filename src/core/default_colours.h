// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/roles.h"

#include <string_view>

namespace tintbox {

// The colour text a form starts with when the settings file holds none.
// The window starts with the same ones: form 1's in the role boxes, both
// forms' in the preview, and form 1's background on the bars.
std::string_view defaultColour(Form form, Role role);

} // namespace tintbox
