// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "widgets/cached_button.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

// More looks than a button shows in a session; a button that somehow
// runs through more starts again rather than growing.
constexpr std::size_t kMostLooks = 16;

} // namespace

void CachedButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const Look wanted{option.state,
                      static_cast<int>(option.features),
                      option.palette.currentColorGroup(),
                      option.palette.cacheKey(),
                      option.rect.size(),
                      devicePixelRatioF(),
                      option.text,
                      option.icon.cacheKey(),
                      {}};
    auto look = std::find_if(looks_.begin(), looks_.end(), [&](const Look& l) {
        return l.state == wanted.state && l.features == wanted.features && l.group == wanted.group
               && l.palette == wanted.palette && l.size == wanted.size && l.pixelRatio == wanted.pixelRatio
               && l.icon == wanted.icon && l.text == wanted.text;
    });
    if (look == looks_.end()) {
        if (looks_.size() >= kMostLooks)
            looks_.clear();
        Look made = wanted;
        made.picture = QPixmap(wanted.size * wanted.pixelRatio);
        made.picture.setDevicePixelRatio(wanted.pixelRatio);
        made.picture.fill(Qt::transparent);
        {
            // Set up as a painter on the button itself would be.
            QPainter painter(&made.picture);
            painter.setFont(font());
            painter.setPen(option.palette.color(foregroundRole()));
            painter.setBrush(option.palette.brush(backgroundRole()));
            style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
        }
        looks_.push_back(std::move(made));
        look = looks_.end() - 1;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, look->picture);
}

void CachedButton::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::LanguageChange:
    case QEvent::LayoutDirectionChange: looks_.clear(); break;
    default: break;
    }
    QPushButton::changeEvent(event);
}
