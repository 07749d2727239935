// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The window's state as the close writes it, and the copy of it taken
// before each outermost handler for a save that comes while one runs.
#include "windows/main_window.h"

#include "widgets/controls.h"
#include "widgets/focus_rules.h"
#include "widgets/handler_guard.h"

using namespace tintbox;

void MainWindow::watchHandlerStarts()
{
    handlerStartWatch_ = std::make_unique<handler_guard::OutermostStartWatch>(
        [this] { beforeHandler_ = focus_->firstFocusDone() ? std::optional(editorState()) : std::nullopt; });
}

EditorState MainWindow::editorState() const
{
    EditorState state;
    state.formOneSet = store_.formOneSet;
    state.formTwoSet = store_.formTwoSet;
    for (Role role : kRoles) {
        state.boxes[role] = controlsOf(role).box->bytes();
        if (focus_->focused() == controlsOf(role).box)
            state.focused = role;
    }
    state.title = titleEdit->bytes();
    state.options = setupOptions();
    state.edited = editedForm();
    for (std::size_t i = 0; i < components_.size(); ++i)
        state.bars[i] = components_[i].bar->value();
    return state;
}

SetupOptions MainWindow::setupOptions() const
{
    return {sameFormColoursOption->isChecked(), decimalOption->isChecked(), styleSheetOption->isChecked(),
            linkSharingOption->isChecked(), store_.linkFlag};
}

std::optional<EditorState> MainWindow::stateToSave() const
{
    if (handler_guard::handlerRunning())
        return beforeHandler_;
    if (!focus_->firstFocusDone())
        return std::nullopt;
    return editorState();
}
