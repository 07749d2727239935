// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QString>

// A colour pasted into a role box, as it was meant: "#336699", " 336699 "
// and "３３６６９９" all become 336699. Blanks around it and one leading
// "#" go, full-width digits and letters (and "＃") become ASCII; nothing
// is expanded ("#369" gives 369).
QString pastedColourText(const QString& pasted);
