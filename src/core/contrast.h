// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/srgb.h"

#include <string>

namespace tintbox {

// Relative luminance (0 for black, 1 for white) of an sRGB colour.
double relativeLuminance(Rgb colour);

// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter: 1 to 21, in either order.
double contrastRatio(Rgb a, Rgb b);

// "N.NN:1", cut after two decimals and never rounded up, so that a ratio
// just short of a threshold never shows as reaching it.
std::string ratioText(double ratio);

// What a pair of colours is used for, which sets its thresholds.
enum class CheckKind {
    NormalText,      // AAA from 7, AA from 4.5
    LargeText,       // AAA from 4.5, AA from 3
    LinkAgainstText, // AA from 3: a link told apart from the text by colour
};

enum class Level { Fail, AA, AAA };

// The level a fix aims for.
enum class Target { AA, AAA };

// The ratio a pair must reach for the target. A link against the text
// has the one threshold: it reaches AA at most.
double thresholdOf(CheckKind kind, Target target);

// Whether a ratio meets a threshold, allowing only for floating-point
// noise: every judgement of a ratio goes through here.
bool reaches(double ratio, double threshold);

// Judged on the ratio itself, not on its shortened text.
Level levelOf(double ratio, CheckKind kind);

} // namespace tintbox
