// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <cstdint>

namespace tintbox {

// The "SETUP" section's five values, as the close writes them.
struct SetupOptions {
    bool sameForm = false;
    bool decimal = false;
    bool styleSheet = false;
    bool sameLink = false;
    std::int32_t linkFlag = 0;

    bool operator==(const SetupOptions&) const = default;
};

} // namespace tintbox
