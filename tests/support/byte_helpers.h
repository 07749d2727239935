// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// Byte strings in the tests: the program keeps its texts as std::string
// of code page 932 bytes, the tests compare them as QByteArray.

#include "core/default_colours.h"
#include "core/roles.h"
#include "cp932/cp932.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <string>

namespace testsupport {

inline QByteArray bytes(const std::string& s)
{
    return QByteArray::fromStdString(s);
}

inline std::string str(const QByteArray& b)
{
    return b.toStdString();
}

// Code page 932 bytes of a UTF-8 literal.
inline QByteArray cpBytes(const char* utf8)
{
    return bytes(cp932::fromUtf8Literal(utf8));
}

inline QByteArray cpBytes(const QByteArray& utf8)
{
    return cpBytes(utf8.constData());
}

// Code page 932 bytes of a text the program shows, or a marker that no
// such bytes exist, which then fails the comparison.
inline QByteArray cp932Of(const QString& text)
{
    return QByteArray::fromStdString(cp932::encode(text).value_or("<not code page 932>"));
}

// A colour set from six texts in role order: Bck, Title, Link, Alink, Vlink, Doc.
inline tintbox::ColourSet setOf(const QList<QByteArray>& texts)
{
    tintbox::ColourSet set;
    for (tintbox::Role role : tintbox::kRoles)
        set[role] = str(texts.at(static_cast<qsizetype>(tintbox::index(role))));
    return set;
}

// A form's colours in role order after a start without settings.
inline QList<QByteArray> defaultColours(tintbox::Form form)
{
    QList<QByteArray> texts;
    for (tintbox::Role role : tintbox::kRoles) {
        const std::string_view text = tintbox::defaultColour(form, role);
        texts << QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    }
    return texts;
}

} // namespace testsupport
