// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

class QDialog;

// Runs a dialog's modal loop, then hands the activation back to the window
// that had it, as a window manager does when a transient window closes; the
// focus rules ignore the activation's focus events. Returns the dialog's result.
int execModal(QDialog& dialog);
