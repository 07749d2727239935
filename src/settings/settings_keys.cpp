// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "settings/settings_keys.h"

#include "cp932/cp932.h"

#include <array>

namespace tintbox::settings_keys {
std::string_view sectionOf(Form form)
{
    return form == Form::One ? kPanel1 : kPanel2;
}

#define TINTBOX_CP932_KEY(name, utf8)                                                                             \
    const std::string& name()                                                                                     \
    {                                                                                                             \
        static const std::string bytes = cp932::fromUtf8Literal(utf8);                                            \
        return bytes;                                                                                             \
    }

TINTBOX_CP932_KEY(sameFormOption, "フォーム１と２で色を同じに0>しない、1>する")
TINTBOX_CP932_KEY(decimalOption, "１０進表示0>しない、1>する")
TINTBOX_CP932_KEY(styleSheetOption, "スタイルシート形式に0>しない、1>する")
TINTBOX_CP932_KEY(sameLinkOption, "リンク色を同じに0>しない、1>する")
TINTBOX_CP932_KEY(linkFlag, "リンク色フラグ")
TINTBOX_CP932_KEY(titleDefault, "タイトル")

#undef TINTBOX_CP932_KEY

std::string_view colourReadKey(Role role)
{
    constexpr std::array<std::string_view, kRoleCount> keys = {"BackGround", "TITLE", "LINK",
                                                               "ALINK",      "Vlink", "Document"};
    return keys[index(role)];
}

std::string_view colourWriteKey(Role role)
{
    return role == Role::VisitedLink ? std::string_view("VLINK") : colourReadKey(role);
}

} // namespace tintbox::settings_keys
