#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>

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
    const QStringList families = QFontDatabase::families();
    if (!families.contains(gothic()))
        QFont::insertSubstitutions(gothic(), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                              QStringLiteral("Noto Sans CJK JP")});
    if (!families.contains(narrow()))
        QFont::insertSubstitution(narrow(), QStringLiteral("Liberation Sans Narrow"));
}

QFont pixelFont(const QString& family, int pixels, bool bold, bool underline)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

} // namespace fonts
