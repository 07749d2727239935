// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Compiled only by the core_has_no_qt test, which expects it to fail: the
// core's include path has no Qt header.
#include "core/colour_store.h"

#include <QString>
