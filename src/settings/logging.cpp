// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "settings/logging.h"

Q_LOGGING_CATEGORY(lcSettings, "tintbox.settings", QtWarningMsg)
