// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The bars and their value boxes: a bar the user moves replaces one
// component of the selected role's colour; a commit moves the bars.
#include "windows/main_window.h"

#include "core/colour_codec.h"
#include "widgets/controls.h"
#include "widgets/window_shortcut.h"

using namespace tintbox;

void MainWindow::onBarMoved(const ComponentControls& c)
{
    const int position = c.bar->value();
    // Intended: the colour is re-read from the selected role's box, typed
    // and uncommitted text included, and only this bar's component is
    // replaced; the other bars and value boxes stay until the next syncBars.
    readSelectedColour();
    parseWorkingColour();
    c.valueBox->setBytes(valueBoxDisplay(position, decimalOption->isChecked()));
    store_.*c.hex = componentText(position);
    store_.workText = platformColourTextOfComponents(store_);
    applyWorkingColour();
    buildOutputText();
}

void MainWindow::setupBarKeys()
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

void MainWindow::onDecimalToggled()
{
    for (const ComponentControls& c : components_)
        c.valueBox->setBytes(valueBoxDisplay(c.bar->value(), decimalOption->isChecked()));
}

void MainWindow::syncBars()
{
    for (const ComponentControls& c : components_)
        c.valueBox->setBytes(valueBoxDisplay(componentValue(store_.*c.hex), decimalOption->isChecked()));
    // Each bar that moves re-reads the box and finishes its handling
    // before the next bar is set.
    for (const ComponentControls& c : components_)
        c.bar->setPosition(componentValue(store_.*c.hex));
}

void MainWindow::readSelectedColour()
{
    store_.workText.clear();
    Role role;
    // Intended: with no role selected the bars read the link box while
    // links are shared, else nothing, which parses as black unreported.
    if (selectedRole(role))
        store_.workText = controlsOf(role).box->bytes();
    else if (linkSharingOption->isChecked())
        store_.workText = linkBox->bytes();
}

void MainWindow::applyWorkingColour()
{
    Role role;
    if (!selectedRole(role))
        return;
    const Form form = editedForm();
    const QColor colour = workColour();
    if (role == Role::Background && sameFormColoursOption->isChecked()) {
        paintElement(Form::One, Role::Background, colour);
        paintElement(Form::Two, Role::Background, colour);
    } else {
        paintElement(form, role, colour);
    }
    // Intended: the shared link colour paints the active and visited
    // samples, but only the selected role's box and editedSet entry are
    // written; the output prints the link colour in their place.
    if (role == Role::Link && linkSharingOption->isChecked()) {
        for (Role link : {Role::Link, Role::VisitedLink, Role::ActiveLink})
            paintElement(form, link, colour);
    }
    const std::string text = colourTextOfComponents(store_);
    controlsOf(role).box->setBytes(text);
    store_.editedSet[role] = text;
}
