// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// Drives the real windows on the offscreen platform: a settings folder of
// its own as current directory, the windows built by the program's own
// start (the one main() runs), and a watcher that answers modal dialogs as
// a user would.

#include "app/application.h"
#include "cp932/cp932.h"
#include "support/modal_answerer.h"
#include "support/typing.h"
#include "widgets/controls.h"
#include "widgets/focus_rules.h"
#include "windows/out_of_range_dialog.h"
#include "windows/main_window.h"
#include "support/layout_controls.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// How long a window may take to become active. On a real X server under a
// loaded machine activation is a round trip that can take seconds.
inline constexpr int kActivationTimeoutMs = 20000;

// Answers every modal dialog that opens while it lives. Out-of-range
// reports are closed with OK and their rejected text recorded; message
// boxes are answered with the button chosen by `answer` (No unless set)
// and recorded; other dialogs are left to the test.
class DialogWatcher : public ModalAnswerer {
public:
    DialogWatcher();

    std::vector<QString> reports; // the rejected text each out-of-range report showed
    // When set, runs with the open out-of-range dialog instead of pressing OK.
    std::function<void(OutOfRangeDialog&)> onReport;
};

// Bytes of code page 932 for a UTF-8 literal.
std::string cp(const char* utf8);
QString box(Cp932Edit* edit);

class WindowFixture {
public:
    // Writes ini (code page 932 bytes, given in UTF-8) into a fresh folder
    // unless it is null, and makes that folder the current directory.
    explicit WindowFixture(const char* iniUtf8 = nullptr);
    ~WindowFixture();

    // Starts the program as main() does, shows the main window and lets its
    // first activation happen. The test fails when the window is not
    // activated (check QTest::currentTestFailed() where it matters).
    MainWindow& start();
    // The two halves of start(): start the program (the creation handling
    // runs, the main window stays hidden), then show the main window and let
    // its first activation happen.
    MainWindow& create();
    MainWindow& activate();
    // Runs the program's event loop, as main() does after the start, until
    // the main window has closed or the session has ended. Gives up after
    // 30 s so a hang fails the test instead of stalling it; false then.
    bool runEventLoop();
    // Destroys both windows and starts again in the same folder, as the
    // next run of the program would.
    MainWindow& restart();

    Program& program() { return *program_; }
    MainWindow& form() { return program_->mainWindow(); }
    OutOfRangeDialog& dialog() { return program_->outOfRangeDialog(); }
    DialogWatcher& watcher() { return watcher_; }
    tintbox::ColourStore& store() { return form().store(); }
    QString iniPath() const;
    // The settings file's bytes, decoded from code page 932.
    QString iniText() const;
    QByteArray iniBytes() const;
    // Closes the main window as the close box does; true when it closed.
    bool close();

private:
    QTemporaryDir dir_;
    QByteArray previousDir_;
    DialogWatcher watcher_;
    std::unique_ptr<Program> program_;
};

} // namespace testsupport
