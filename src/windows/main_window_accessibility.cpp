// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Names for screen readers: what each control is, and which role and
// form each element of the preview shows.
#include "windows/main_window.h"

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

void MainWindow::setupAccessibleNames()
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
    titleEdit->setAccessibleDescription(QStringLiteral("タイトル"));

    for (const ComponentControls& c : components_) {
        c.bar->setAccessibleName(c.title->text());
        c.valueBox->setAccessibleName(c.title->text() + QStringLiteral("（値）"));
        c.title->setBuddy(c.bar);
    }

    formOneOutput->setAccessibleName(formOneOutputCaption->text() + QStringLiteral(" ") + outputCaption->text());
    formTwoOutput->setAccessibleName(formTwoOutputCaption->text() + QStringLiteral(" ") + outputCaption->text());
    formOneOutputCaption->setBuddy(formOneOutput);
    formTwoOutputCaption->setBuddy(formTwoOutput);
    formOneCopyButton->setAccessibleName(formOneCopyButton->text() + QStringLiteral(" ")
                                         + formOneOutputCaption->text());
    formTwoCopyButton->setAccessibleName(formTwoCopyButton->text() + QStringLiteral(" ")
                                         + formTwoOutputCaption->text());
    formSwitch->setAccessibleName(formSwitch->title());
}
