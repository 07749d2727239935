// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QFont>
#include <QString>

namespace fonts {

// The window font family and the narrow face of the tag boxes.
QString gothic();
QString narrow();

// Maps the two families to faces this system has, where it lacks them.
// Runs once; pixelFont calls it.
void installSubstitutes();

// A font of family at a character height in pixels.
QFont pixelFont(const QString& family, int pixels, bool bold = false, bool underline = false);

} // namespace fonts
