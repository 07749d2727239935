// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// The settings file as the tests expect the program to write it. Keys are
// spelled out here rather than taken from the program's key table, so
// that a wrong key in the program shows.

#include "support/byte_helpers.h"

#include <QByteArray>
#include <QList>

namespace testsupport {

// The keys of the setup section, in UTF-8.
inline const QByteArray kSameFormKey = "フォーム１と２で色を同じに0>しない、1>する";
inline const QByteArray kDecimalKey = "１０進表示0>しない、1>する";
inline const QByteArray kStyleSheetKey = "スタイルシート形式に0>しない、1>する";
inline const QByteArray kSameLinkKey = "リンク色を同じに0>しない、1>する";
inline const QByteArray kLinkFlagKey = "リンク色フラグ";

// A settings file of one setup entry, in UTF-8.
inline QByteArray setupIni(const QByteArray& key, const QByteArray& value)
{
    return "[SETUP]\r\n" + key + "=" + value + "\r\n";
}

struct SavedKey {
    QByteArray section;
    QByteArray name; // code page 932
};

// The 18 entries in the order a close writes them.
inline const QList<SavedKey>& savedKeys()
{
    static const QList<SavedKey> list = {
        {"SETUP", cpBytes(kSameFormKey)},
        {"SETUP", cpBytes(kDecimalKey)},
        {"SETUP", cpBytes(kStyleSheetKey)},
        {"SETUP", cpBytes(kSameLinkKey)},
        {"SETUP", cpBytes(kLinkFlagKey)},
        {"Panel2", "BackGround"},
        {"Panel2", "TITLE"},
        {"Panel2", "LINK"},
        {"Panel2", "ALINK"},
        {"Panel2", "VLINK"},
        {"Panel2", "Document"},
        {"Panel1", "BackGround"},
        {"Panel1", "TitleName"},
        {"Panel1", "TITLE"},
        {"Panel1", "LINK"},
        {"Panel1", "ALINK"},
        {"Panel1", "VLINK"},
        {"Panel1", "Document"},
    };
    return list;
}

// The whole file that a save writes into an empty folder after a start
// with all defaults, in UTF-8.
inline constexpr const char* kDefaultsFile = "[SETUP]\r\n"
                                             "フォーム１と２で色を同じに0>しない、1>する=0\r\n"
                                             "１０進表示0>しない、1>する=0\r\n"
                                             "スタイルシート形式に0>しない、1>する=0\r\n"
                                             "リンク色を同じに0>しない、1>する=0\r\n"
                                             "リンク色フラグ=0\r\n"
                                             "[Panel2]\r\n"
                                             "BackGround=FFFFFF\r\n"
                                             "TITLE=000000\r\n"
                                             "LINK=0000FF\r\n"
                                             "ALINK=FF0000\r\n"
                                             "VLINK=FF00FF\r\n"
                                             "Document=000000\r\n"
                                             "[Panel1]\r\n"
                                             "BackGround=00FFFF\r\n"
                                             "TitleName=タイトル\r\n"
                                             "TITLE=000000\r\n"
                                             "LINK=0000FF\r\n"
                                             "ALINK=FF0000\r\n"
                                             "VLINK=FF00FF\r\n"
                                             "Document=000000\r\n";

} // namespace testsupport
