// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "windows/pasted_colour.h"

namespace {

// A Japanese input method types digits, letters and the number sign
// full-width.
QChar halfWidth(QChar ch)
{
    const char16_t code = ch.unicode();
    const bool fullWidth = (code >= u'０' && code <= u'９') || (code >= u'Ａ' && code <= u'Ｚ')
                           || (code >= u'ａ' && code <= u'ｚ') || code == u'＃';
    return fullWidth ? QChar(code - u'０' + u'0') : ch;
}

} // namespace

QString pastedColourText(const QString& pasted)
{
    QString text = pasted;
    for (QChar& ch : text)
        ch = halfWidth(ch);
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('#')))
        text = text.mid(1).trimmed();
    return text;
}
