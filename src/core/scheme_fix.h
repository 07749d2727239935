// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/contrast.h"
#include "core/passing_colour.h"
#include "core/roles.h"
#include "core/scheme_check.h"
#include "core/srgb.h"

#include <array>
#include <optional>
#include <vector>

namespace tintbox {

// What the check rates, and how the forms print their links.
struct CheckedScheme {
    PrintedSets printed;
    // A form's active and visited links print its unvisited link's colour.
    std::array<bool, 2> linkShared{};
    // False while form 2 shares form 1's colours and is not checked.
    bool formTwoChecked = true;
};

// Whether a row reaches the target; a row that cannot be rated does not
// take part.
bool passes(const ContrastCheck& check, Target target);

// Why a role has no colour that keeps all of its rows at the target.
enum class Obstacle {
    TooLight,          // `by` lies too near the background from below
    TooDark,           // or from above
    BackgroundMidTone, // no colour reaches the background's threshold
    NoEightBitColour,  // the allowed lightness holds no 8-bit colour near the hue
    LinkAndTextAtAaa,  // 7 x 3 = 21: the whole range of luminance
};

struct Blocker {
    Obstacle obstacle = Obstacle::NoEightBitColour;
    Role by = Role::Background;   // the colour that blocks
    double backgroundRatio = 0.0; // what the moved role needs against the background
    double otherRatio = 0.0;      // and against `by`, where that is not the background
    bool operator==(const Blocker&) const = default;
};

// The suggestion for one row of the check.
struct RowFix {
    // The role the row's suggestion moves: the row's own, the unvisited
    // link for the link against the text and for shared links.
    Role moved = Role::Text;
    // None for a row that passes or cannot be rated, or where nothing
    // better than the current colour is found.
    std::optional<Rgb> suggestion;
    // The suggestion passes against the background alone.
    bool partial = false;
    // Why there is no full suggestion.
    std::optional<Blocker> blocker;
    bool operator==(const RowFix&) const = default;
};

// Each role's last suggestion with what it was worked out from, so that a
// change of one colour solves again only the roles it touches.
struct SuggestionCache {
    struct Solved {
        Rgb current;
        Target target;
        std::vector<Constraint> constraints;
        RowFix fix;
    };
    std::array<std::array<std::optional<Solved>, kRoleCount>, 2> solved;
};

// One suggestion per row of checkScheme(scheme.printed, scheme.formTwoChecked).
// Each keeps every row of its role in its form at the target; a passing
// colour is never moved.
std::vector<RowFix> suggestFixes(const CheckedScheme& scheme, Target target);
std::vector<RowFix> suggestFixes(const CheckedScheme& scheme, Target target, SuggestionCache& cache);
// The same from the checks that the caller already made of the scheme.
std::vector<RowFix> suggestFixes(const CheckedScheme& scheme, const std::vector<ContrastCheck>& checks,
                                 Target target, SuggestionCache& cache);

// One step of a whole-scheme fix.
struct ColourChange {
    Form form = Form::One;
    Role role = Role::Text;
    Rgb before;
    Rgb after;
    // Of the new colour against the background (against the text where
    // the background cannot be rated).
    double ratio = 1.0;
};

struct BlockedRole {
    Form form = Form::One;
    Role role = Role::Text;
    Blocker blocker;
};

struct WholeFix {
    // In the order to apply: the form not being edited first, and in each
    // form the text, the title, then the links.
    std::vector<ColourChange> changes;
    // The roles still failing after the changes, and why.
    std::vector<BlockedRole> blocked;
};

// One consistent fix for every failing row of the forms checked. The
// backgrounds stay; where the text blocks the unvisited link, the text
// moves too, as little as it can. Where nothing passes, only what passes
// is changed.
WholeFix planWholeFix(const CheckedScheme& scheme, Target target, Form edited);

} // namespace tintbox
