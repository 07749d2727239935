// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "app/logging.h"

Q_LOGGING_CATEGORY(lcSession, "tintbox.session", QtWarningMsg)
