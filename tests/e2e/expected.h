// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// What the program leaves for the user: the body tag text it copies and
// the settings file it saves, spelled out here as the user sees them.

#include "support/byte_helpers.h"
#include "support/settings_text.h"

#include <QByteArray>
#include <QByteArrayList>

#include <initializer_list>

namespace e2e {

// Form 1's colours in role order after a start without settings.
inline QByteArrayList defaultForm1()
{
    return testsupport::defaultColours(tintbox::Form::One);
}

// The body tag text of six colours in role order: Bck, Title, Link, Alink, Vlink, Doc.
inline QByteArray bodyTag(const QByteArrayList& c)
{
    return "<BODY BGCOLOR=\"#" + c[0] + "\" LINK=\"#" + c[2] + "\" ALINK=\"#" + c[3] + "\" VLINK=\"#" + c[4]
           + "\" TEXT=\"#" + c[5] + "\">\n<H1><FONT COLOR=\"#" + c[1] + "\">TITLE</FONT>\n";
}

// One entry of the settings file.
struct Entry {
    QByteArray section;
    QByteArray key;
    QByteArray value;
};

// The file a close after a start without settings writes, in code page
// 932, with the values of changes in place of the defaults.
inline QByteArray defaultsFileWith(std::initializer_list<Entry> changes)
{
    QByteArrayList lines = testsupport::cpBytes(testsupport::kDefaultsFile).split('\n');
    QByteArray current;
    for (QByteArray& line : lines) {
        if (line.startsWith('[')) {
            current = line.mid(1, line.indexOf(']') - 1);
            continue;
        }
        for (const Entry& change : changes) {
            if (current == change.section && line.startsWith(change.key + '='))
                line = change.key + '=' + change.value + '\r';
        }
    }
    return lines.join('\n');
}

} // namespace e2e
