// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "widgets/picture_cache_style.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// A cache key made of the raw values a picture depends on, all held in
// 64 bits so that no padding byte takes part, then a text tail. Writing
// the values out as text cost an edit box's repaint more than the copy
// the key found.
template <std::size_t N>
QString cacheKey(char16_t kind, const std::array<qint64, N>& values, QStringView tail = {})
{
    constexpr qsizetype units = static_cast<qsizetype>(sizeof(values) / sizeof(char16_t));
    QString key(1 + units + tail.size(), Qt::Uninitialized);
    key[0] = QChar(kind);
    std::memcpy(static_cast<void*>(key.data() + 1), values.data(), sizeof(values));
    std::copy(tail.begin(), tail.end(), key.begin() + 1 + units);
    return key;
}

qint64 bitsOf(qreal ratio)
{
    return std::bit_cast<qint64>(static_cast<double>(ratio));
}

// Everything the base style's panel depends on, apart from the widget.
QString panelKey(const QStyleOptionFrame& frame, qreal ratio)
{
    return cacheKey(u'P', std::array<qint64, 9>{frame.rect.width(), frame.rect.height(),
                                                static_cast<qint64>(frame.state.toInt()), frame.direction,
                                                frame.palette.cacheKey(), frame.lineWidth, frame.midLineWidth,
                                                static_cast<qint64>(frame.features.toInt()), bitsOf(ratio)});
}

// Everything the base style's button depends on, apart from the widget;
// its label is written in the painter's font.
QString buttonKey(const QStyleOptionButton& button, const QFont& font, qreal ratio)
{
    return cacheKey(u'B',
                    std::array<qint64, 8>{button.rect.width(), button.rect.height(),
                                          static_cast<qint64>(button.state.toInt()), button.direction,
                                          button.palette.cacheKey(), static_cast<qint64>(button.features.toInt()),
                                          button.icon.cacheKey(), bitsOf(ratio)},
                    font.key() + QLatin1Char('\n') + button.text);
}

// A copy is exact only where device pixels map one to one.
bool copyIsExact(const QPainter* painter, qreal ratio)
{
    return painter->transform().type() <= QTransform::TxTranslate && ratio == std::floor(ratio);
}

// Draws the picture kept under key at rect, drawing it first with draw
// (at the origin, on a painter set up as painter is) when none is kept.
void drawCached(QPainter* painter, const QString& key, const QRect& rect, qreal ratio,
                const std::function<void(QPainter*, const QRect&)>& draw)
{
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setFont(painter->font());
        p.setPen(painter->pen());
        p.setBrush(painter->brush());
        draw(&p, QRect(QPoint(0, 0), rect.size()));
        p.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(rect.topLeft(), picture);
}

} // namespace

PictureCacheStyle::PictureCacheStyle(QStyle* base) : QProxyStyle(base)
{
}

PictureCacheStyle* PictureCacheStyle::instance()
{
    static QPointer<PictureCacheStyle> style;
    if (!style) {
        // The same style as the application's, to which it forwards everything else.
        style = new PictureCacheStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

void PictureCacheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const qreal ratio = painter->device()->devicePixelRatio();
    // A box without a frame is only filled, which costs less than a copy.
    if (element != PE_PanelLineEdit || !frame || frame->lineWidth <= 0 || frame->rect.isEmpty()
        || !copyIsExact(painter, ratio)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    drawCached(painter, panelKey(*frame, ratio), frame->rect, ratio, [&](QPainter* p, const QRect& at) {
        QStyleOptionFrame atOrigin = *frame;
        atOrigin.rect = at;
        QProxyStyle::drawPrimitive(element, &atOrigin, p, widget);
    });
}

void PictureCacheStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const qreal ratio = painter->device()->devicePixelRatio();
    if (element != CE_PushButton || !button || button->rect.isEmpty() || !copyIsExact(painter, ratio)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    drawCached(painter, buttonKey(*button, painter->font(), ratio), button->rect, ratio,
               [&](QPainter* p, const QRect& at) {
                   QStyleOptionButton atOrigin = *button;
                   atOrigin.rect = at;
                   QProxyStyle::drawControl(element, &atOrigin, p, widget);
               });
}
