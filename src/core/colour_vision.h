// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/srgb.h"

namespace tintbox {

// How the preview may be shown: as it is, or as a person with one of
// these colour-vision deficiencies, at full severity, would see it.
enum class Deficiency { None, Protan, Deutan, Tritan, Achromat };

// The colour as seen with the deficiency. Dichromacy follows Machado,
// Oliveira and Fernandes (2009), applied to linear RGB; achromatopsia
// keeps the relative luminance only.
Rgb simulate(Rgb colour, Deficiency deficiency);

} // namespace tintbox
