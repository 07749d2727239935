// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/roles.h"

#include <string>
#include <string_view>

// Sections, keys and defaults of the settings file, as code page 932 bytes.
namespace tintbox::settings_keys {

inline constexpr std::string_view kSetup = "SETUP";
inline constexpr std::string_view kPanel1 = "Panel1";
inline constexpr std::string_view kPanel2 = "Panel2";
inline constexpr std::string_view kTitleName = "TitleName";

std::string_view sectionOf(Form form);

const std::string& sameFormOption();
const std::string& decimalOption();
const std::string& styleSheetOption();
const std::string& sameLinkOption();
const std::string& linkFlag();
const std::string& titleDefault();

// Visited links are read as "Vlink" and written as "VLINK"; the file
// matches keys without regard to case, so both name one entry.
std::string_view colourReadKey(Role role);
std::string_view colourWriteKey(Role role);

} // namespace tintbox::settings_keys
