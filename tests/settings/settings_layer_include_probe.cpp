// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Compiled only by the layers_point_one_way test, which expects it to fail:
// the settings layer's include path has no header of the layers above it.
#include "settings/settings_file.h"
#include "widgets/controls.h"
