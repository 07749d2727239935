// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Names for screen readers: what each control is, and which role and
// form each element of the preview shows.
#include "windows/Ugamen1.h"

#include "widgets/controls.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace tintbox;

namespace {

QString formName(Form form)
{
    return form == Form::One ? QStringLiteral("フォーム１") : QStringLiteral("フォーム２");
}

} // namespace

void TForm1::setupAccessibleNames()
{
    for (Role role : kRoles) {
        const RoleControls& c = controlsOf(role);
        const QString caption = c.button->text();
        c.box->setAccessibleName(caption);
        c.box->setAccessibleDescription(QStringLiteral("RRGGBB"));
        for (Form form : {Form::One, Form::Two})
            c.element[static_cast<std::size_t>(form)]->setAccessibleName(formName(form) + QStringLiteral("：")
                                                                         + caption);
    }
    // The title line is also the editable title text.
    Edt1TitleDisp->setAccessibleDescription(QStringLiteral("タイトル"));

    for (const ComponentControls& c : components_) {
        c.bar->setAccessibleName(c.title->text());
        c.valueBox->setAccessibleName(c.title->text() + QStringLiteral("（値）"));
        c.title->setBuddy(c.bar);
    }

    Form1TagEdit->setAccessibleName(Label16->text() + QStringLiteral(" ") + Label15->text());
    Form2TagEdit->setAccessibleName(Label17->text() + QStringLiteral(" ") + Label15->text());
    Label16->setBuddy(Form1TagEdit);
    Label17->setBuddy(Form2TagEdit);
    BtnForm1Copy->setAccessibleName(BtnForm1Copy->text() + QStringLiteral(" ") + Label16->text());
    BtnForm2Copy->setAccessibleName(BtnForm2Copy->text() + QStringLiteral(" ") + Label17->text());
    RadioGroup1->setAccessibleName(RadioGroup1->title());
}
