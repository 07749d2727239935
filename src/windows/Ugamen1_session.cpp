// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The save at the end of the session: what the close would write, worked
// out on a copy of the window's state, never in the middle of a handler.
#include "windows/Ugamen1.h"

#include "settings/settings_file.h"
#include "widgets/controls.h"
#include "widgets/focus_rules.h"
#include "widgets/handler_guard.h"

using namespace tintbox;

void TForm1::watchHandlerStarts()
{
    handlerStartWatch_ = std::make_unique<handler_guard::OutermostStartWatch>(
        [this] { beforeHandler_ = focus_->firstFocusDone() ? std::optional(editorState()) : std::nullopt; });
}

EditorState TForm1::editorState() const
{
    EditorState state;
    state.Form1Set = store_.Form1Set;
    state.Form2Set = store_.Form2Set;
    for (Role role : kRoles) {
        state.boxes[role] = controlsOf(role).box->bytes();
        if (focus_->focused() == controlsOf(role).box)
            state.focused = role;
    }
    state.title = Edt1TitleDisp->bytes();
    state.options = setupOptions();
    state.edited = editedForm();
    for (std::size_t i = 0; i < components_.size(); ++i)
        state.bars[i] = components_[i].bar->value();
    return state;
}

SetupOptions TForm1::setupOptions() const
{
    return {CbxSameFormClr->isChecked(), CbxHexDec->isChecked(), CbxStyleOut->isChecked(),
            CbxSameLinkClr->isChecked(), store_.LinkFlag};
}

std::optional<EditorState> TForm1::stateToSave() const
{
    if (handler_guard::handlerRunning())
        return beforeHandler_;
    if (!focus_->firstFocusDone())
        return std::nullopt;
    return editorState();
}

bool TForm1::saveUnattended(QString* failure)
{
    const std::optional<EditorState> state = stateToSave();
    if (!state)
        return true;
    const CloseWrites writes = closeWrites(*state);
    try {
        const SettingsFile settings(store_.IniPath);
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
