// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/scheme_check.h"
#include "core/scheme_fix.h"

#include <QString>

class PrintedScheme;

// How the scheme check words its suggestions.
namespace scheme_fix_texts {

// "フォーム１" or "フォーム２".
QString formName(tintbox::Form form);

// "#RRGGBB N.NN:1", the ratio of the row's own pair, and " 部分" for a
// partial suggestion; empty without a suggestion.
QString suggestion(const tintbox::ContrastCheck& check, const tintbox::RowFix& fix);

// Which colour blocks a role, in a few words; empty where the notice above
// the table says it once for every row (the link and text at AAA).
QString blocker(const tintbox::Blocker& blocker, const PrintedScheme& scheme);

// The notice above the table at AAA.
QString linkAndTextAtAaa();

} // namespace scheme_fix_texts
