#pragma once

// What the program leaves for the user: the body tag text it copies and
// the settings file it saves, spelled out here as the user sees them.

#include "support/byte_helpers.h"
#include "support/settings_text.h"

#include <QByteArray>
#include <QByteArrayList>

namespace e2e {

// Form 1's colours in role order after a start without settings.
inline QByteArrayList defaultForm1()
{
    return {"00FFFF", "000000", "0000FF", "FF0000", "FF00FF", "000000"};
}

// The body tag text of six colours in role order: Bck, Title, Link, Alink, Vlink, Doc.
inline QByteArray bodyTag(const QByteArrayList& c)
{
    return "<BODY BGCOLOR=\"#" + c[0] + "\" LINK=\"#" + c[2] + "\" ALINK=\"#" + c[3] + "\" VLINK=\"#" + c[4]
        + "\" TEXT=\"#" + c[5] + "\">\n<H1><FONT COLOR=\"#" + c[1] + "\">TITLE</FONT>\n";
}

// The file a close after a start without settings writes, in code page
// 932, with the value of key in section replaced.
inline QByteArray defaultsFileWith(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    QByteArrayList lines = testsupport::cpBytes(testsupport::kDefaultsFile).split('\n');
    QByteArray current;
    for (QByteArray& line : lines) {
        if (line.startsWith('['))
            current = line.mid(1, line.indexOf(']') - 1);
        else if (current == section && line.startsWith(key + '='))
            line = key + '=' + value + '\r';
    }
    return lines.join('\n');
}

inline QByteArray defaultsFile()
{
    return testsupport::cpBytes(testsupport::kDefaultsFile);
}

} // namespace e2e
