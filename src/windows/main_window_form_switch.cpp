// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The form switch: the boxes take the other form's colours and the walk
// commits each of them.
#include "windows/main_window.h"

#include "widgets/controls.h"
#include "widgets/focus_rules.h"
#include "windows/printed_scheme.h"

using namespace tintbox;

void MainWindow::switchForm()
{
    const Form entered = editedForm();
    const Form left = entered == Form::One ? Form::Two : Form::One;
    printedScheme_->setEditedForm(entered);
    ColourSet& leftSet = store_.formSet(left);
    for (Role role : kRoles)
        leftSet[role] = controlsOf(role).box->bytes();
    const ColourSet& enteredSet = store_.formSet(entered);
    for (Role role : kRoles)
        controlsOf(role).box->setBytes(enteredSet[role]);
    // While links are shared the walk skips these two boxes; without this
    // the form left's colours would be saved into the form entered.
    store_.editedSet[Role::ActiveLink] = enteredSet[Role::ActiveLink];
    store_.editedSet[Role::VisitedLink] = enteredSet[Role::VisitedLink];
    linkSharingOption->setState(store_.isLinkShared(entered));

    // The walk commits every box of the form entered, the background last.
    focus_->requestFocus(titleBox);
    focus_->requestFocus(linkBox);
    if (!linkSharingOption->isChecked()) {
        focus_->requestFocus(activeLinkBox);
        focus_->requestFocus(visitedLinkBox);
    }
    focus_->requestFocus(textBox);
    focus_->requestFocus(backgroundBox);
}
