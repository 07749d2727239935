// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The main window's construction: its controls, their handlers and the
// stored settings.
#include "windows/main_window.h"

#include "widgets/controls.h"
#include "widgets/focus_rules.h"
#include "widgets/handler_guard.h"

#include <QPushButton>

#include <utility>

using namespace tintbox;

MainWindow::MainWindow(std::function<OutOfRangeDialog&()> outOfRangeDialog, QWidget* parent)
    : QWidget(parent), outOfRangeDialog_(std::move(outOfRangeDialog)), focus_(new FocusRules(this))
{
    setupControls();
    takeLayoutColours();
    setupAccessibleNames();
    setupBarKeys();
    bindHandlers();
    setupSchemeCheck();
    setupColourPicking();
    setupSchemeImport();
    watchHandlerStarts();
    handler_guard::handleEvent([this] { loadSettings(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::bindHandlers()
{
    for (Role role : kRoles) {
        const RoleControls& c = controlsOf(role);
        focus_->setHandlers(
            c.box, [this, role] { roleBoxEnter(role); }, [this, role] { roleBoxExit(role); });
        c.box->onKeyPress = [this, role](char& key) { roleBoxKeyPress(role, key); };
        c.button->onClick = [this, role] { roleButtonClick(role); };
    }
    for (const ComponentControls& c : components_)
        c.bar->onChange = [this, &c] { onBarMoved(c); };
    decimalOption->onClick = [this] { onDecimalToggled(); };
    styleSheetOption->onClick = [this] { onStyleSheetToggled(); };
    sameFormColoursOption->onClick = [this] { onSameFormColoursToggled(); };
    linkSharingOption->onClick = [this] { onLinkSharingToggled(); };
    formSwitch->onClick = [this] { switchForm(); };
    connect(formOneCopyButton, &QPushButton::clicked, this,
            [this] { handler_guard::handleEvent([this] { copyOutput(formOneOutput); }); });
    connect(formTwoCopyButton, &QPushButton::clicked, this,
            [this] { handler_guard::handleEvent([this] { copyOutput(formTwoOutput); }); });
    focus_->setFirstFocus(backgroundBox);
    focus_->afterFirstActivation = [this] { restoreFormOneLinkSharing(); };
}

Form MainWindow::editedForm() const
{
    return formSwitch->itemIndex() == 0 ? Form::One : Form::Two;
}
