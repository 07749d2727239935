// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "e2e/desktop_test.h"

#include <QTest>

namespace e2e {

void DesktopTest::initTestCase()
{
    if (programBinary().isEmpty())
        QSKIP("set TINTBOX_BIN to the program (ctest does)");
    const QString error = desktop_.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void DesktopTest::init()
{
    scenario_ = std::make_unique<Scenario>(desktop_);
}

void DesktopTest::cleanup()
{
    scenario_.reset();
}

void DesktopTest::cleanupTestCase()
{
    desktop_.stop();
}

} // namespace e2e
