// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "widgets/window_shortcut.h"

#include "widgets/handler_guard.h"

#include <QShortcut>
#include <QWidget>

void addWindowShortcut(QWidget* window, const QKeySequence& key, std::function<void()> handler)
{
    auto* shortcut = new QShortcut(key, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window,
                     [handler = std::move(handler)] { handler_guard::handleEvent(handler); });
}
