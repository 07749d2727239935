// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "windows/scheme_fix_texts.h"

#include "core/contrast.h"
#include "windows/printed_scheme.h"

using namespace tintbox;

namespace scheme_fix_texts {
namespace {

// "4.5:1", "3:1", "7:1".
QString threshold(double ratio)
{
    return QString::number(ratio) + QStringLiteral(":1");
}

} // namespace

QString formName(Form form)
{
    return form == Form::One ? QStringLiteral("フォーム１") : QStringLiteral("フォーム２");
}

QString suggestion(const ContrastCheck& check, const RowFix& fix)
{
    if (!fix.suggestion)
        return {};
    const std::optional<Rgb> against = ratableColour(check.background);
    const double ratio = against ? contrastRatio(*fix.suggestion, *against) : 1.0;
    QString text = QString::fromLatin1(hashText(*fix.suggestion)) + QLatin1Char(' ')
                   + QString::fromLatin1(ratioText(ratio));
    if (fix.partial)
        text += QStringLiteral(" 部分");
    return text;
}

QString blocker(const Blocker& blocker, const PrintedScheme& scheme)
{
    const QString by = scheme.roleName(blocker.by);
    switch (blocker.obstacle) {
    case Obstacle::TooLight:
    case Obstacle::TooDark:
        return QStringLiteral("%1が%2すぎるため、背景との差%3と%1との差%4を両立できません")
            .arg(by, blocker.obstacle == Obstacle::TooLight ? QStringLiteral("明る") : QStringLiteral("暗"),
                 threshold(blocker.backgroundRatio), threshold(blocker.otherRatio));
    case Obstacle::BackgroundMidTone:
        return QStringLiteral("%1が中間の明るさのため、差%2に届く色がありません")
            .arg(by, threshold(blocker.backgroundRatio));
    case Obstacle::LinkAndTextAtAaa: return {};
    case Obstacle::NoEightBitColour: break;
    }
    return QStringLiteral("条件を満たす8ビットの色がありません");
}

QString linkAndTextAtAaa()
{
    return QStringLiteral("AAA では、リンク色と文字色の差3:1は、どちらも背景との差7:1を保つかぎり満たせません"
                          "（7×3＝21 で明るさの幅をすべて使うため）。");
}

} // namespace scheme_fix_texts
