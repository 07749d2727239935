// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// The scheme-check table's columns that its code fills by place.
namespace scheme_check_columns {

inline constexpr int kForegroundColumn = 2;
inline constexpr int kBackgroundColumn = 3;
inline constexpr int kRatioColumn = 4;
inline constexpr int kLevelColumn = 5;
inline constexpr int kSuggestionColumn = 6;
inline constexpr int kApplyColumn = 7;
inline constexpr int kReasonColumn = 8;

} // namespace scheme_check_columns
