// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace fonts {

// A family the windows are designed in and the families that stand in for
// it where it is not installed, best first.
struct Face {
    QString designed;
    QStringList standIns;
};

// The window font family and the narrow face of the tag boxes.
const Face& gothicFace();
const Face& narrowFace();

// The family of face that this system has: the designed one where it is
// installed, else the first installed stand-in, which is what Qt would
// draw for the designed name given the stand-ins as its substitutes. Asked
// for by a name it does not have, Qt first sorts every installed font for
// fallbacks, once for each size and weight; asked for by an installed
// name, it draws the same pixels and looks for fallbacks only when a
// character is missing. Where none is installed, the designed name, for Qt
// to find a face.
QString installedFamily(const Face& face);

// installedFamily of gothicFace and narrowFace, looked up once.
QString gothic();
QString narrow();

// A font of family at a character height in pixels.
QFont pixelFont(const QString& family, int pixels, bool bold = false, bool underline = false);

} // namespace fonts
