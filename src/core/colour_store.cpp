// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/colour_store.h"

namespace tintbox {

void ColourStore::setLinkSharing(bool checked, Form editing)
{
    if (checked)
        linkFlag |= formBit(editing);
    else
        linkFlag &= ~formBit(editing);
}

} // namespace tintbox
