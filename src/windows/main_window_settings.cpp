// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The stored settings: read at creation, written at the close and, for
// the end of the session, written without touching the window.
#include "windows/main_window.h"

#include "core/current_dir.h"
#include "settings/settings_file.h"
#include "widgets/controls.h"
#include "widgets/handler_guard.h"
#include "widgets/modal.h"
#include "windows/scheme_check_window.h"

#include <QCloseEvent>
#include <QMessageBox>

using namespace tintbox;

void MainWindow::loadSettings()
{
    store_.settingsPath = settingsPathIn(currentDirectory());
    const SettingsFile settings = SettingsFile(store_.settingsPath).snapshot();
    titleEdit->setBytes(settings.readTitle());
    for (Role role : kRoles) {
        store_.formTwoSet[role] = settings.readColour(Form::Two, role);
        store_.workText = store_.formTwoSet[role];
        parseWorkingColour();
        paintElement(Form::Two, role, workColour());
    }
    for (Role role : kRoles) {
        store_.formOneSet[role] = settings.readColour(Form::One, role);
        store_.workText = store_.formOneSet[role];
        // Intended: the box and the set keep the stored text as it is, also
        // one the parse rejects and paints white; the first commit of the
        // box reports it again and makes it "FFFFFF".
        controlsOf(role).box->setBytes(store_.workText);
        parseWorkingColour();
        paintElement(Form::One, role, workColour());
    }
    store_.editedSet = store_.formOneSet;
    styleSheetOption->setState(settings.readStyleSheet());
    buildStartupOutput(Form::One);
    buildStartupOutput(Form::Two);
    sameFormColoursOption->setState(settings.readSameForm());
    decimalOption->setState(settings.readDecimal());
    // Intended: set once more after the other options; it has this state
    // already, so nothing runs.
    styleSheetOption->setState(settings.readStyleSheet());
    store_.linkFlag = settings.readLinkFlag();
    // Form 2's stored link sharing shows from the start; form 1's comes
    // back at the first activation.
    if (store_.isLinkShared(Form::Two)) {
        const QColor link = elementColour(Form::Two, Role::Link);
        paintElement(Form::Two, Role::ActiveLink, link);
        paintElement(Form::Two, Role::VisitedLink, link);
        buildStartupOutput(Form::Two);
    }
}

void MainWindow::writeSettingsFile()
{
    const SettingsFile settings(store_.settingsPath);
    settings.writeSetup(setupOptions());
    settings.writeForm2(store_.formTwoSet);
    formSwitch->setItemIndex(static_cast<int>(Form::One));
    ColourSet boxes;
    for (Role role : kRoles)
        boxes[role] = controlsOf(role).box->bytes();
    settings.writeForm1(boxes, titleEdit->bytes());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!saveSettings() && !askCloseWithoutSaving()) {
        event->ignore();
        return;
    }
    event->accept();
    if (schemeCheck_)
        schemeCheck_->close();
}

bool MainWindow::askCloseWithoutSaving()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tintbox"),
                    QStringLiteral("設定を保存できませんでした。保存せずに終了しますか？"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    return execModal(box) == QMessageBox::Yes;
}

bool MainWindow::saveSettings()
{
    // The close is the outermost handling of its event; its error is shown
    // before the question whether to close all the same.
    return handler_guard::handleEvent([this] { writeSettingsFile(); });
}

bool MainWindow::saveUnattended(QString* failure)
{
    const std::optional<EditorState> state = stateToSave();
    if (!state)
        return true;
    const CloseWrites writes = closeWrites(*state);
    try {
        const SettingsFile settings(store_.settingsPath);
        settings.writeSetup(writes.setup);
        settings.writeForm2(writes.form2);
        settings.writeForm1(writes.form1, writes.title);
    } catch (...) {
        if (failure)
            *failure = handler_guard::currentErrorText();
        return false;
    }
    return true;
}
