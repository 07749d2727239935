#include "model/colour_store.h"

namespace tintbox {

void ColourStore::UpdateLinkFlag(bool checked, Form editing)
{
    if (checked)
        LinkFlag |= formBit(editing);
    else
        LinkFlag &= ~formBit(editing);
}

} // namespace tintbox
