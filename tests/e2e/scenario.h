// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// One scenario of the program on a test desktop: a folder of its own that
// the program's user owns, the running program, and the checks that most
// scenarios share. Check QTest::currentTestFailed() after each step.

#include "core/roles.h"
#include "e2e/desktop.h"
#include "e2e/running_program.h"

#include <QByteArrayList>
#include <QTest>
#include <QTemporaryDir>

#include <memory>

// Runs a step that reports through QVERIFY and leaves the test function
// when the step failed.
#define E2E_STEP(step)                                                                                            \
    do {                                                                                                          \
        step;                                                                                                     \
        if (QTest::currentTestFailed())                                                                           \
            return;                                                                                               \
    } while (false)

namespace e2e {

class Scenario {
public:
    explicit Scenario(Desktop& desktop);
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // Where the program looks for its settings.
    QString ini() const { return folder_ + QStringLiteral("/tintbox.ini"); }
    RunningProgram& program() { return program_; }

    void setFolderWritable(bool writable);
    // Starts the program in the folder, with the variables of extra added
    // to its environment.
    void launch(const QProcessEnvironment& extra = {});
    // Starts the program and waits for its main window.
    void start(const QProcessEnvironment& extra = {});
    // Closes the main window; the program must end at once with status 0.
    void closeAndAwaitEnd();
    // After a save that could not write the file: the error box naming it
    // is answered with OK, then the question whether to end unsaved with
    // Yes or No; after No the window stays.
    void answerFailedSave(bool endUnsaved);
    // Clicks control, which leaves the focus in a role box, and types
    // colour into it with Return.
    void commit(const char* control, const QString& colour);
    QByteArray clipboard() const;
    // Presses form 1's Copy button; the clipboard must then hold the body
    // tag text of colours.
    void copyForm1AndExpect(const QByteArrayList& colours);
    // Form 1 holds the start's colours but colour for role: Copy puts
    // their tag text on the clipboard, and a close saves them, colour
    // under the key of role.
    void expectCopiedAndSaved(tintbox::Role role, const QByteArray& colour);

private:
    Desktop& desktop_;
    QTemporaryDir base_;
    QString folder_;
    RunningProgram program_;
};

} // namespace e2e
