// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Picking a role's colour in the colour dialog, from a role box's menu or
// by a double-click on a sample of the form being edited.
#include "windows/main_window.h"

#include "core/colour_codec.h"
#include "widgets/controls.h"
#include "widgets/focus_rules.h"
#include "widgets/handler_guard.h"

#include <QColorDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

using namespace tintbox;

void MainWindow::setupColourPicking()
{
    for (Role role : kRoles) {
        Cp932Edit* box = controlsOf(role).box;
        box->onContextMenu = [this, role](QMenu& menu) {
            menu.addSeparator();
            QAction* pick = menu.addAction(QStringLiteral("色の選択…"));
            connect(pick, &QAction::triggered, this,
                    [this, role] { handler_guard::handleEvent([this, role] { pickColour(role); }); });
        };
        // Form 1's title is an edit box, whose double-click selects a word;
        // its colour is picked from the title role box's menu.
        for (QWidget* element : controlsOf(role).element) {
            if (element != titleEdit)
                element->installEventFilter(this);
        }
    }
}

void MainWindow::pickColour(Role role)
{
    Cp932Edit* box = controlsOf(role).box;
    // The shared link colour stands for the two disabled link roles.
    if (!box->isEnabled())
        return;
    focus_->requestFocus(box);
    QColorDialog dialog(elementColour(editedForm(), role), this);
    // Qt's own dialog, for its screen picker and the same look everywhere.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor chosen = dialog.selectedColor();
    commitTyped(role, componentText(chosen.red()) + componentText(chosen.green()) + componentText(chosen.blue()));
}

void MainWindow::commitTyped(Role role, const std::string& digits)
{
    Cp932Edit* box = controlsOf(role).box;
    focus_->requestFocus(box);
    box->setBytes(digits);
    char key = 13;
    roleBoxKeyPress(role, key);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonDblClick
        || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QWidget::eventFilter(watched, event);
    for (Form form : {Form::One, Form::Two}) {
        for (Role role : kRoles) {
            if (controlsOf(role).element[static_cast<std::size_t>(form)] != watched)
                continue;
            // Form 2's frame shows form 1's page while both share colours.
            const Form shown = sameFormColoursOption->isChecked() ? Form::One : form;
            if (shown == editedForm())
                handler_guard::handleEvent([this, role] { pickColour(role); });
            // Kept from the page around it, which would take it as its own.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
