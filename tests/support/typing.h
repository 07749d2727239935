// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// Entering text into a widget as the keyboard and an input method do.

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

namespace testsupport {

// Types text as an input method delivers it: one key event per
// character, a surrogate pair in a single event. QTest::keyClicks takes
// Latin-1 only.
inline void typeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, length);
        auto key = Qt::Key_unknown;
        if (ch.size() == 1 && ch.at(0).unicode() < 0x80 && ch.at(0).isLetterOrNumber())
            key = static_cast<Qt::Key>(ch.at(0).toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, ch, Qt::NoModifier);
        i += length;
    }
}

// Hands text to widget as an input method's commit, as a Japanese
// input method enters what was composed.
inline void commitText(QWidget* widget, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

} // namespace testsupport
