// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Beside the editor: the scheme-check window and its button and key.
#include "windows/Ugamen1.h"

#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/handler_guard.h"
#include "widgets/window_shortcut.h"
#include "windows/printed_scheme.h"
#include "windows/scheme_check_window.h"

#include <QPushButton>

using namespace tintbox;

void TForm1::setupSchemeCheck()
{
    std::array<QString, kRoleCount> roleNames;
    for (Role role : kRoles)
        roleNames[index(role)] = controlsOf(role).button->text();
    printedScheme_ = new PrintedScheme(roleNames, this);

    // In the free space right of the Copy buttons, the last tab stop.
    BtnSchemeCheck = new QPushButton(QStringLiteral("配色チェック…"), this);
    BtnSchemeCheck->setObjectName(QStringLiteral("BtnSchemeCheck"));
    BtnSchemeCheck->setGeometry(848, 568, 113, 23);
    BtnSchemeCheck->setFont(fonts::pixelFont(fonts::gothic(), 12));
    BtnSchemeCheck->setAccessibleName(BtnSchemeCheck->text());
    // Return and keypad Enter press it when focused, as they press Copy.
    BtnSchemeCheck->setAutoDefault(true);
    setTabOrder(CbxHexDec, BtnSchemeCheck);
    connect(BtnSchemeCheck, &QPushButton::clicked, this,
            [this] { handler_guard::handleEvent([this] { openSchemeCheck(); }); });
    addWindowShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_K), [this] { openSchemeCheck(); });
}

void TForm1::openSchemeCheck()
{
    if (!schemeCheck_) {
        schemeCheck_ = new SchemeCheckWindow(*printedScheme_, *Panel1, this);
        connect(schemeCheck_, &SchemeCheckWindow::simulationChanged, this, &TForm1::setSimulation);
    }
    schemeCheck_->showAndRaise();
}
