// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/roles.h"

#include <string>

namespace tintbox {

enum class OutputFormat { BodyTag, StyleSheet };

// The six entries a form's output prints: with linkShared the active and
// visited links print the link colour.
ColourSet printedEntries(const ColourSet& set, bool linkShared);

// The text of one form: an HTML BODY tag with a sample H1 line, or the
// equivalent style-sheet rules. Every line ends in one LF. With
// linkShared the active and visited links print the link colour.
std::string buildTagText(const ColourSet& set, OutputFormat format, bool linkShared);

} // namespace tintbox
