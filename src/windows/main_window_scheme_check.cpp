// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Beside the editor: the scheme-check window, its button and key, and the
// colours it sets.
#include "windows/main_window.h"

#include "widgets/controls.h"
#include "widgets/focus_rules.h"
#include "widgets/fonts.h"
#include "widgets/handler_guard.h"
#include "widgets/window_shortcut.h"
#include "windows/printed_scheme.h"
#include "windows/scheme_check_window.h"

#include <QPushButton>

using namespace tintbox;

void MainWindow::setupSchemeCheck()
{
    std::array<QString, kRoleCount> roleNames;
    for (Role role : kRoles)
        roleNames[index(role)] = controlsOf(role).button->text();
    printedScheme_ = new PrintedScheme(roleNames, this);
    printedScheme_->setCommitter(
        [this](const std::vector<PrintedScheme::Entry>& entries) { commitEntries(entries); });

    // In the free space right of the Copy buttons, the last tab stop.
    schemeCheckButton = new QPushButton(QStringLiteral("配色チェック…"), this);
    schemeCheckButton->setObjectName(QStringLiteral("BtnSchemeCheck"));
    schemeCheckButton->setGeometry(848, 568, 113, 23);
    schemeCheckButton->setFont(fonts::pixelFont(fonts::gothic(), 12));
    schemeCheckButton->setAccessibleName(schemeCheckButton->text());
    // Return and keypad Enter press it when focused, as they press Copy.
    schemeCheckButton->setAutoDefault(true);
    setTabOrder(decimalOption, schemeCheckButton);
    connect(schemeCheckButton, &QPushButton::clicked, this,
            [this] { handler_guard::handleEvent([this] { openSchemeCheck(); }); });
    addWindowShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_K), [this] { openSchemeCheck(); });
}

void MainWindow::commitEntries(const std::vector<PrintedScheme::Entry>& entries)
{
    for (const PrintedScheme::Entry& entry : entries) {
        // The form switch first, with its usual walk; the window then
        // stays on that form.
        if (entry.form != editedForm())
            formSwitch->setItemIndex(static_cast<int>(entry.form));
        commitTyped(entry.role, entry.digits);
    }
}

void MainWindow::openSchemeCheck()
{
    if (!schemeCheck_) {
        schemeCheck_ = new SchemeCheckWindow(*printedScheme_, *formOnePanel, this);
        connect(schemeCheck_, &SchemeCheckWindow::simulationChanged, this, &MainWindow::setSimulation);
    }
    schemeCheck_->showAndRaise();
}
