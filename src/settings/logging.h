// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QLoggingCategory>

// Reading and writing the settings file. Warnings are on by default;
// QT_LOGGING_RULES turns them off or more on ("tintbox.settings.info=true").
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
