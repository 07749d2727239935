// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// The frame of a suite of scenarios: one desktop for the suite, a fresh
// scenario (folder and program) for each test function.

#include "e2e/desktop.h"
#include "e2e/scenario.h"

#include <QObject>

#include <memory>

namespace e2e {

class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

protected:
    Scenario& scenario() { return *scenario_; }
    RunningProgram& program() { return scenario_->program(); }
    Desktop& desktop() { return desktop_; }

private:
    Desktop desktop_;
    std::unique_ptr<Scenario> scenario_;
};

} // namespace e2e
