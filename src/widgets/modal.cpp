// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "widgets/modal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

int execModal(QDialog& dialog)
{
    QPointer<QWidget> previous = QApplication::activeWindow();
    // The activation may still be on its way back from a dialog just closed.
    if (!previous && dialog.parentWidget())
        previous = dialog.parentWidget()->window();
    const int result = dialog.exec();
    if (previous && previous != &dialog && previous->isVisible())
        previous->activateWindow();
    return result;
}
