// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// The named colours of the main window: the bars' titles and value boxes,
// and a role box with and without the focus. The preview starts in the
// default colours of the forms (model/default_colours.h).

#include <QColor>

inline const QColor kAqua(0x00, 0xFF, 0xFF);
inline const QColor kWhite(0xFF, 0xFF, 0xFF);
inline const QColor kBlue(0x00, 0x00, 0xFF);
inline const QColor kRed(0xFF, 0x00, 0x00);
inline const QColor kGreen(0x00, 0x80, 0x00);
