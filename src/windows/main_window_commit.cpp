// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The commit: a role box's text becomes the role's colour, with the
// out-of-range report for a text the parse rejects, and the role buttons
// that select the box to commit.
#include "windows/main_window.h"

#include "core/colour_codec.h"
#include "widgets/controls.h"
#include "widgets/focus_rules.h"
#include "windows/named_colours.h"
#include "windows/out_of_range_dialog.h"

using namespace tintbox;

namespace {

void setBoxColour(QWidget* box, const QColor& colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

} // namespace

void MainWindow::clearRoleSelection()
{
    for (const RoleControls& role : roles_)
        roleButtons_->uncheck(role.button);
}

bool MainWindow::selectedRole(Role& selected) const
{
    const int checked = roleButtons_->checkedIndex();
    if (checked < 0)
        return false;
    selected = kRoles[static_cast<std::size_t>(checked)];
    return true;
}

void MainWindow::commit(Role role)
{
    const RoleControls& c = controlsOf(role);
    store_.workText.clear();
    store_.workText = c.box->bytes();
    // Clears the selection and checks the role's button; its click asks for
    // the focus on the box, which already holds it.
    roleButtons_->select(c.button);
    parseWorkingColour();
    store_.editedSet[role] = colourTextOfComponents(store_);
    // Intended: the box is rewritten here only for white, which a rejected
    // text also becomes; otherwise only a bar that moves rewrites it, so a
    // box holding "12" commits 120000 and still shows "12" when the bars
    // stand at 18, 0, 0 already.
    if (store_.workText == "0x00FFFFFF")
        c.box->setBytes("FFFFFF");
    // Intended: the commit paints nothing itself; the preview follows only
    // through the bars that move, so a colour equal to the bars' positions
    // repaints nothing.
    syncBars();
    buildOutputText();
}

void MainWindow::roleBoxEnter(Role role)
{
    setBoxColour(controlsOf(role).box, kAqua);
    commit(role);
}

// Intended: leaving a box commits nothing; typed text stays in it
// uncommitted, for the bars to read, a form switch or the close to save as
// it stands, and the next Enter to commit.
void MainWindow::roleBoxExit(Role role)
{
    setBoxColour(controlsOf(role).box, kWhite);
}

void MainWindow::roleBoxKeyPress(Role role, char& key)
{
    if (key != 13)
        return;
    commit(role);
    key = 0;
}

void MainWindow::roleButtonClick(Role role)
{
    focus_->requestFocus(controlsOf(role).box);
}

void MainWindow::parseWorkingColour()
{
    tintbox::parseWorkingColour(store_, [this] { outOfRangeDialog_().report(store_.inputText); });
}
