// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/colour_store.h"

namespace tintbox {

void ColourStore::UpdateLinkFlag(bool checked, Form editing)
{
    if (checked)
        LinkFlag |= formBit(editing);
    else
        LinkFlag &= ~formBit(editing);
}

} // namespace tintbox
