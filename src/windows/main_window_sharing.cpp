// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The two sharing options: form 2 on form 1's colours, and the links of
// the edited form on one colour.
#include "windows/main_window.h"

#include "core/colour_codec.h"
#include "widgets/controls.h"
#include "widgets/focus_rules.h"
#include "windows/printed_scheme.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

using namespace tintbox;

void MainWindow::onSameFormColoursToggled()
{
    const std::initializer_list<QWidget*> form2Labels = {formTwoTitleSample,      formTwoLinkSample,
                                                         formTwoActiveLinkSample, formTwoVisitedLinkSample,
                                                         formTwoTextSample,       formTwoCaption};
    if (sameFormColoursOption->isChecked()) {
        formSwitch->setItemIndex(static_cast<int>(Form::One));
        formSwitch->setItemEnabled(1, false);
        // Its Copy would copy the greyed text of a form not in use.
        formTwoOutput->setEnabled(false);
        formTwoCopyButton->setEnabled(false);
        for (QWidget* label : form2Labels)
            label->hide();
        paintElement(Form::Two, Role::Background, elementColour(Form::One, Role::Background));
    } else {
        formSwitch->setItemEnabled(1, true);
        formTwoOutput->setEnabled(true);
        formTwoCopyButton->setEnabled(true);
        for (QWidget* label : form2Labels)
            label->show();
        formSwitch->setItemIndex(static_cast<int>(Form::Two));
        formSwitch->setItemIndex(static_cast<int>(Form::One));
    }
    printedScheme_->setFormTwoChecked(!sameFormColoursOption->isChecked());
}

void MainWindow::onLinkSharingToggled()
{
    const bool shared = linkSharingOption->isChecked();
    const Form form = editedForm();
    clearRoleSelection();
    // Its click moves the focus to the link box, which commits it.
    roleButtons_->check(linkButton);
    store_.setLinkSharing(shared, form);
    if (shared) {
        shareLinks(form);
        if (form == Form::Two) {
            focus_->requestFocus(backgroundBox);
            focus_->requestFocus(linkBox);
        }
    } else {
        setActiveAndVisitedEnabled(true);
        reparseLinkRole(Role::ActiveLink);
        reparseLinkRole(Role::VisitedLink);
    }
    store_.workText.clear();
    store_.workText = linkBox->bytes();
    parseWorkingColour();
    syncBars();
    buildOutputText();
}

void MainWindow::shareLinks(Form form)
{
    setActiveAndVisitedEnabled(false);
    const QColor link = elementColour(form, Role::Link);
    paintElement(form, Role::ActiveLink, link);
    paintElement(form, Role::VisitedLink, link);
}

void MainWindow::setActiveAndVisitedEnabled(bool enabled)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{activeLinkBox, activeLinkButton, visitedLinkBox, visitedLinkButton})
        control->setEnabled(enabled);
}

void MainWindow::restoreFormOneLinkSharing()
{
    if (!store_.isLinkShared(Form::One))
        return;
    // Shown as the option shows it, but the selection and the focus stay
    // with the background that the first activation committed: what the
    // user types first goes there.
    const QSignalBlocker quiet(linkSharingOption);
    linkSharingOption->setChecked(true);
    shareLinks(Form::One);
    buildOutputText();
}

void MainWindow::reparseLinkRole(Role role)
{
    store_.workText.clear();
    store_.workText = controlsOf(role).box->bytes();
    parseWorkingColour();
    store_.editedSet[role] = colourTextOfComponents(store_);
    paintElement(editedForm(), role, workColour());
}
