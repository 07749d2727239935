// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "widgets/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <utility>

namespace fonts {

QString gothic()
{
    return QStringLiteral("ＭＳ Ｐゴシック");
}

QString narrow()
{
    return QStringLiteral("Arial Narrow");
}

void installSubstitutes()
{
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    const QStringList families = QFontDatabase::families();
    if (!families.contains(gothic()))
        QFont::insertSubstitutions(gothic(), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                              QStringLiteral("Noto Sans CJK JP")});
    if (!families.contains(narrow()))
        QFont::insertSubstitution(narrow(), QStringLiteral("Liberation Sans Narrow"));
}

QFont pixelFont(const QString& family, int pixels, bool bold, bool underline)
{
    installSubstitutes();
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setUnderline(underline);
    // The window's texts are Latin and Japanese, which need no shaping to be
    // read; shaping the long tag texts again on every change was the largest
    // single cost of a commit.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace fonts
