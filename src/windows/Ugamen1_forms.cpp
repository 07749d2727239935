// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Switching between the two forms and the two sharing options.
#include "windows/Ugamen1.h"

#include "core/colour_codec.h"
#include "widgets/controls.h"
#include "widgets/focus_rules.h"
#include "windows/printed_scheme.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

using namespace tintbox;

void TForm1::RadioGroup1Click()
{
    const Form entered = editedForm();
    const Form left = entered == Form::One ? Form::Two : Form::One;
    ColourSet& leftSet = store_.formSet(left);
    for (Role role : kRoles)
        leftSet[role] = controlsOf(role).box->bytes();
    const ColourSet& enteredSet = store_.formSet(entered);
    for (Role role : kRoles)
        controlsOf(role).box->setBytes(enteredSet[role]);
    // While links are shared the walk skips these two boxes; without this
    // the form left's colours would be saved into the form entered.
    store_.CurSet[Role::Alink] = enteredSet[Role::Alink];
    store_.CurSet[Role::Vlink] = enteredSet[Role::Vlink];
    CbxSameLinkClr->setState(store_.IsLinkShared(entered));

    // The walk commits every box of the form entered, the background last.
    focus_->requestFocus(PnlTitleClr);
    focus_->requestFocus(PnlLinkClr);
    if (!CbxSameLinkClr->isChecked()) {
        focus_->requestFocus(PnlAlinkClr);
        focus_->requestFocus(PnlVlinkClr);
    }
    focus_->requestFocus(PnlDocClr);
    focus_->requestFocus(PnlBckClr);
}

void TForm1::CbxSameFormClrClick()
{
    const std::initializer_list<QWidget*> form2Labels = {Pnl2TitleDisp, Pnl2LinkDisp, Pnl2AlinkDisp,
                                                         Pnl2VlinkDisp, Pnl2DocDisp,  Label2};
    if (CbxSameFormClr->isChecked()) {
        RadioGroup1->setItemIndex(static_cast<int>(Form::One));
        RadioGroup1->setItemEnabled(1, false);
        // Its Copy would copy the greyed text of a form not in use.
        Form2TagEdit->setEnabled(false);
        BtnForm2Copy->setEnabled(false);
        for (QWidget* label : form2Labels)
            label->hide();
        paintElement(Form::Two, Role::Bck, elementColour(Form::One, Role::Bck));
    } else {
        RadioGroup1->setItemEnabled(1, true);
        Form2TagEdit->setEnabled(true);
        BtnForm2Copy->setEnabled(true);
        for (QWidget* label : form2Labels)
            label->show();
        RadioGroup1->setItemIndex(static_cast<int>(Form::Two));
        RadioGroup1->setItemIndex(static_cast<int>(Form::One));
    }
    printedScheme_->setFormTwoChecked(!CbxSameFormClr->isChecked());
}

void TForm1::CbxSameLinkClrClick()
{
    const bool shared = CbxSameLinkClr->isChecked();
    const Form form = editedForm();
    ClearClrSelection();
    // Its click moves the focus to the link box, which commits it.
    roleButtons_->check(RbtLinkClr);
    store_.UpdateLinkFlag(shared, form);
    if (shared) {
        shareLinks(form);
        if (form == Form::Two) {
            focus_->requestFocus(PnlBckClr);
            focus_->requestFocus(PnlLinkClr);
        }
    } else {
        setActiveAndVisitedEnabled(true);
        reparseLinkRole(Role::Alink);
        reparseLinkRole(Role::Vlink);
    }
    store_.WorkClr.clear();
    store_.WorkClr = PnlLinkClr->bytes();
    ParseWorkClr();
    SyncBars();
    MakeTagText();
}

void TForm1::shareLinks(Form form)
{
    setActiveAndVisitedEnabled(false);
    const QColor link = elementColour(form, Role::Link);
    paintElement(form, Role::Alink, link);
    paintElement(form, Role::Vlink, link);
}

void TForm1::setActiveAndVisitedEnabled(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{PnlAlinkClr, RbtAlinkClr, PnlVlinkClr, RbtVlinkClr})
        control->setEnabled(enabled);
}

void TForm1::restoreFormOneLinkSharing()
{
    if (!store_.IsLinkShared(Form::One))
        return;
    // Shown as the option shows it, but the selection and the focus stay
    // with the background that the first activation committed: what the
    // user types first goes there.
    const QSignalBlocker quiet(CbxSameLinkClr);
    CbxSameLinkClr->setChecked(true);
    shareLinks(Form::One);
    MakeTagText();
}

void TForm1::reparseLinkRole(Role role)
{
    store_.WorkClr.clear();
    store_.WorkClr = controlsOf(role).box->bytes();
    ParseWorkClr();
    store_.CurSet[role] = colourTextOfComponents(store_);
    paintElement(editedForm(), role, workColour());
}
