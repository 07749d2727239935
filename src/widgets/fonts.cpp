// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "widgets/fonts.h"

#include <QFontDatabase>

namespace fonts {

const Face& gothicFace()
{
    static const Face face{
        QStringLiteral("ＭＳ Ｐゴシック"),
        {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")}};
    return face;
}

const Face& narrowFace()
{
    static const Face face{QStringLiteral("Arial Narrow"), {QStringLiteral("Liberation Sans Narrow")}};
    return face;
}

QString installedFamily(const Face& face)
{
    // Qt matches family names without regard to case.
    const QStringList installed = QFontDatabase::families();
    const auto isInstalled = [&](const QString& family) {
        return installed.contains(family, Qt::CaseInsensitive);
    };
    if (isInstalled(face.designed))
        return face.designed;
    for (const QString& standIn : face.standIns) {
        if (isInstalled(standIn))
            return standIn;
    }
    return face.designed;
}

QString gothic()
{
    static const QString family = installedFamily(gothicFace());
    return family;
}

QString narrow()
{
    static const QString family = installedFamily(narrowFace());
    return family;
}

QFont pixelFont(const QString& family, int pixels, bool bold, bool underline)
{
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
