// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "widgets/edit_panel_style.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionFrame>

#include <cmath>

namespace {

// Everything the base style's panel depends on, apart from the widget.
QString cacheKey(const QStyleOptionFrame& frame, qreal ratio)
{
    return QString::asprintf("tintbox-edit-panel-%dx%d-%x-%d-%llx-%d-%d-%x-%g", frame.rect.width(),
                             frame.rect.height(), static_cast<unsigned>(frame.state),
                             static_cast<int>(frame.direction),
                             static_cast<unsigned long long>(frame.palette.cacheKey()), frame.lineWidth,
                             frame.midLineWidth, static_cast<unsigned>(frame.features), ratio);
}

// A copy is exact only where device pixels map one to one.
bool copyIsExact(const QPainter* painter, qreal ratio)
{
    return painter->transform().type() <= QTransform::TxTranslate && ratio == std::floor(ratio);
}

} // namespace

EditPanelStyle::EditPanelStyle(QStyle* base) : QProxyStyle(base)
{
}

EditPanelStyle* EditPanelStyle::instance()
{
    static QPointer<EditPanelStyle> style;
    if (!style) {
        // The same style as the application's, to which it forwards everything else.
        style = new EditPanelStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

void EditPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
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
    const QString key = cacheKey(*frame, ratio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(frame->rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QStyleOptionFrame atOrigin = *frame;
        atOrigin.rect.moveTopLeft({0, 0});
        QPainter p(&picture);
        QProxyStyle::drawPrimitive(element, &atOrigin, &p, widget);
        p.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(frame->rect.topLeft(), picture);
}
