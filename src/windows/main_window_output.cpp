// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The output texts: built from a colour set, rebuilt on each change of
// the edited form, and copied.
#include "windows/main_window.h"

#include "core/tag_text.h"
#include "widgets/controls.h"
#include "windows/printed_scheme.h"

using namespace tintbox;

void MainWindow::buildOutputText()
{
    setOutput(editedForm(), store_.editedSet, linkSharingOption->isChecked());
    store_.saveEditedSet(editedForm());
}

void MainWindow::buildStartupOutput(Form form)
{
    setOutput(form, store_.formSet(form), store_.isLinkShared(form));
}

void MainWindow::setOutput(Form form, const ColourSet& set, bool linkShared)
{
    const OutputFormat format = styleSheetOption->isChecked() ? OutputFormat::StyleSheet : OutputFormat::BodyTag;
    outputOf(form)->setBytes(buildTagText(set, format, linkShared));
    printedScheme_->setPrinted(form, printedEntries(set, linkShared), linkShared);
}

// Intended: only the edited form's output is rebuilt; the other form's
// keeps its format until that form is edited.
void MainWindow::onStyleSheetToggled()
{
    buildOutputText();
}

void MainWindow::copyOutput(Cp932Edit* output)
{
    output->selectAll();
    output->copy();
}

Cp932Edit* MainWindow::outputOf(Form form) const
{
    return form == Form::One ? formOneOutput : formTwoOutput;
}
