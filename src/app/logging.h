// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QLoggingCategory>

// The life of the program: start-up done, the end of the session. Warnings
// are on by default; QT_LOGGING_RULES turns them off or more on
// ("tintbox.session.info=true" adds a line when the window is up).
Q_DECLARE_LOGGING_CATEGORY(lcSession)
