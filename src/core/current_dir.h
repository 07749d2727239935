// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <optional>
#include <string>

namespace tintbox {

// The process's current directory, or nothing when it cannot be obtained
// (for example when it was deleted).
std::optional<std::string> currentDirectory();

// Full path of the settings file in dir; "" when dir is unknown, which
// every read answers with its default and every write refuses.
std::string settingsPathIn(const std::optional<std::string>& dir);

} // namespace tintbox
