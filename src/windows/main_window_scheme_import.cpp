// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Beside the editor: taking in a scheme from the clipboard or a dropped
// file, through the import window, its button and key.
#include "windows/main_window.h"

#include "core/colour_codec.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/handler_guard.h"
#include "widgets/modal.h"
#include "widgets/window_shortcut.h"
#include "windows/dropped_file.h"
#include "windows/scheme_import_window.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>

using namespace tintbox;

void MainWindow::setupSchemeImport()
{
    // Below the scheme check's button, right of form 2's Copy; the last tab stop.
    schemeImportButton = new QPushButton(QStringLiteral("取り込み…"), this);
    schemeImportButton->setObjectName(QStringLiteral("BtnSchemeImport"));
    schemeImportButton->setGeometry(848, 592, 113, 23);
    schemeImportButton->setFont(fonts::pixelFont(fonts::gothic(), 12));
    schemeImportButton->setAccessibleName(schemeImportButton->text());
    schemeImportButton->setAutoDefault(true);
    setTabOrder(schemeCheckButton, schemeImportButton);
    connect(schemeImportButton, &QPushButton::clicked, this,
            [this] { handler_guard::handleEvent([this] { importClipboard(); }); });
    // The edit boxes give this key no meaning of their own.
    addWindowShortcut(this, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), [this] { importClipboard(); });
    new FileDropCatcher(this, [this](const QString& path) { importFile(path); });
}

void MainWindow::importClipboard()
{
    openSchemeImport(QApplication::clipboard()->text());
}

void MainWindow::importFile(const QString& path)
{
    const DroppedText dropped = readDroppedFile(path);
    if (dropped.refusal.isEmpty()) {
        openSchemeImport(dropped.text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tintbox"), dropped.refusal, QMessageBox::Ok, this);
    execModal(box);
}

void MainWindow::openSchemeImport(const QString& text)
{
    SchemeImportWindow::Forms forms;
    forms.edited = editedForm();
    forms.formTwoAvailable = !sameFormColoursOption->isChecked();
    for (Form form : {Form::One, Form::Two})
        forms.linkShared[static_cast<std::size_t>(form)] = store_.isLinkShared(form);
    for (Role role : kRoles)
        forms.roleNames[index(role)] = controlsOf(role).button->text();
    SchemeImportWindow window(text, forms, this);
    if (execModal(window) != QDialog::Accepted)
        return;
    applyImport(window.targetForm(), window.coloursToApply());
}

void MainWindow::applyImport(Form target, const std::array<std::optional<Rgb>, kRoleCount>& colours)
{
    // As the scheme check commits its changes: the form switch first, then
    // each role's six digits as typed, with Return. All of it inside the one
    // handler that opened the window, so a save at the session's end sees
    // the import wholly or not at all.
    std::vector<PrintedScheme::Entry> entries;
    for (Role role : kRoles) {
        if (const std::optional<Rgb>& c = colours[index(role)])
            entries.push_back({target, role, componentText(c->r) + componentText(c->g) + componentText(c->b)});
    }
    commitEntries(entries);
}
