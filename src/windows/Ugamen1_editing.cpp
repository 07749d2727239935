// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Editing one colour: role selection and commit, the bars and value
// boxes, and painting the preview.
#include "windows/Ugamen1.h"

#include "core/colour_codec.h"
#include "widgets/controls.h"
#include "widgets/focus_rules.h"
#include "widgets/window_shortcut.h"
#include "windows/named_colours.h"

#include <QFrame>
#include <QLabel>

using namespace tintbox;

namespace {

void setBoxColour(QWidget* box, const QColor& colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

} // namespace

void TForm1::ClearClrSelection()
{
    for (const RoleControls& role : roles_)
        roleButtons_->uncheck(role.button);
}

bool TForm1::selectedRole(Role& selected) const
{
    const int checked = roleButtons_->checkedIndex();
    if (checked < 0)
        return false;
    selected = kRoles[static_cast<std::size_t>(checked)];
    return true;
}

void TForm1::commit(Role role)
{
    const RoleControls& c = controlsOf(role);
    store_.WorkClr.clear();
    store_.WorkClr = c.box->bytes();
    // Clears the selection and checks the role's button; its click asks for
    // the focus on the box, which already holds it.
    roleButtons_->select(c.button);
    ParseWorkClr();
    store_.CurSet[role] = colourTextOfComponents(store_);
    // Intended: the box is rewritten here only for white, which a rejected
    // text also becomes; otherwise only a bar that moves rewrites it, so a
    // box holding "12" commits 120000 and still shows "12" when the bars
    // stand at 18, 0, 0 already.
    if (store_.WorkClr == "0x00FFFFFF")
        c.box->setBytes("FFFFFF");
    // Intended: the commit paints nothing itself; the preview follows only
    // through the bars that move, so a colour equal to the bars' positions
    // repaints nothing.
    SyncBars();
    MakeTagText();
}

void TForm1::roleBoxEnter(Role role)
{
    setBoxColour(controlsOf(role).box, kAqua);
    commit(role);
}

// Intended: leaving a box commits nothing; typed text stays in it
// uncommitted, for the bars to read, a form switch or the close to save as
// it stands, and the next Enter to commit.
void TForm1::roleBoxExit(Role role)
{
    setBoxColour(controlsOf(role).box, kWhite);
}

void TForm1::roleBoxKeyPress(Role role, char& key)
{
    if (key != 13)
        return;
    commit(role);
    key = 0;
}

void TForm1::roleButtonClick(Role role)
{
    focus_->requestFocus(controlsOf(role).box);
}

void TForm1::trackBarChange(const ComponentControls& c)
{
    const int position = c.bar->value();
    // Intended: the colour is re-read from the selected role's box, typed
    // and uncommitted text included, and only this bar's component is
    // replaced; the other bars and value boxes stay until the next SyncBars.
    ReadSelectedClr();
    ParseWorkClr();
    c.valueBox->setBytes(valueBoxDisplay(position, CbxHexDec->isChecked()));
    store_.*c.hex = componentText(position);
    store_.WorkClr = platformColourTextOfComponents(store_);
    ApplyWorkClr();
    MakeTagText();
}

void TForm1::setupBarKeys()
{
    for (const ComponentControls& c : components_) {
        // Every Tab route to the bars passes a role box, whose Enter selects
        // its role; a shortcut reaches a bar with the selected role kept.
        const QKeySequence shortcut(Qt::ALT | c.shortcutKey);
        addWindowShortcut(this, shortcut, [bar = c.bar] { bar->setFocus(Qt::ShortcutFocusReason); });
        c.bar->setAccessibleDescription(QStringLiteral("ショートカット ")
                                        + shortcut.toString(QKeySequence::NativeText));
    }
}

void TForm1::CbxHexDecClick()
{
    for (const ComponentControls& c : components_)
        c.valueBox->setBytes(valueBoxDisplay(c.bar->value(), CbxHexDec->isChecked()));
}

void TForm1::SyncBars()
{
    for (const ComponentControls& c : components_)
        c.valueBox->setBytes(valueBoxDisplay(componentValue(store_.*c.hex), CbxHexDec->isChecked()));
    // Each bar that moves re-reads the box and finishes its handling
    // before the next bar is set.
    for (const ComponentControls& c : components_)
        c.bar->setPosition(componentValue(store_.*c.hex));
}

void TForm1::ReadSelectedClr()
{
    store_.WorkClr.clear();
    Role role;
    // Intended: with no role selected the bars read the link box while
    // links are shared, else nothing, which parses as black unreported.
    if (selectedRole(role))
        store_.WorkClr = controlsOf(role).box->bytes();
    else if (CbxSameLinkClr->isChecked())
        store_.WorkClr = PnlLinkClr->bytes();
}

void TForm1::ApplyWorkClr()
{
    Role role;
    if (!selectedRole(role))
        return;
    const Form form = editedForm();
    const QColor colour = workColour();
    if (role == Role::Bck && CbxSameFormClr->isChecked()) {
        paintElement(Form::One, Role::Bck, colour);
        paintElement(Form::Two, Role::Bck, colour);
    } else {
        paintElement(form, role, colour);
    }
    // Intended: the shared link colour paints the active and visited
    // samples, but only the selected role's box and CurSet entry are
    // written; the output prints the link colour in their place.
    if (role == Role::Link && CbxSameLinkClr->isChecked()) {
        for (Role link : {Role::Link, Role::Vlink, Role::Alink})
            paintElement(form, link, colour);
    }
    const std::string text = colourTextOfComponents(store_);
    controlsOf(role).box->setBytes(text);
    store_.CurSet[role] = text;
}
