// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The smallest Qt Widgets program to compare the start-up with: one line
// edit with Japanese text in the program's font, shown, active and focused.
#include "widgets/fonts.h"

#include "probe_ready.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLineEdit edit;
    edit.setFont(fonts::pixelFont(fonts::gothic(), 16));
    edit.setText(QStringLiteral("ウェブページの色を選ぶ"));
    edit.show();
    QTimer::singleShot(120000, [] { probe::giveUp("the window was never activated"); });
    while (!(edit.isActiveWindow() && edit.hasFocus()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    probe::readyThenWait();
}
