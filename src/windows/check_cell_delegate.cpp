// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "windows/check_cell_delegate.h"

#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace {

// Ratios and colours change with every edit; the cache is emptied rather
// than left to grow over a long session.
constexpr qsizetype kMostTexts = 512;

QPalette::ColorGroup groupOf(const QStyleOptionViewItem& option)
{
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return option.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

} // namespace

void CheckCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const QPalette::ColorGroup group = groupOf(option);
    const bool selected = option.state & QStyle::State_Selected;
    const QVariant tint = index.data(Qt::BackgroundRole);
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    else if (tint.canConvert<QBrush>())
        painter->fillRect(option.rect, qvariant_cast<QBrush>(tint));

    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : nullptr;
    const int margin = (style ? style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) : 2) + 1;
    QRect textArea = option.rect.adjusted(margin, 0, -margin, 0);
    const QVariant swatch = index.data(Qt::DecorationRole);
    if (swatch.userType() == QMetaType::QColor) {
        const int side = std::min(option.decorationSize.height(), option.rect.height() - 2);
        const QRect square(textArea.left(), option.rect.top() + (option.rect.height() - side) / 2, side, side);
        // A thin frame, so that a swatch the colour of the cell still shows;
        // filled rather than stroked, which costs a pen's setting up.
        painter->fillRect(square, option.palette.color(group, QPalette::Mid));
        painter->fillRect(square.adjusted(1, 1, -1, -1), qvariant_cast<QColor>(swatch));
        textArea.setLeft(square.right() + 1 + margin);
    }

    const QString shown = index.data(Qt::DisplayRole).toString();
    if (!shown.isEmpty()) {
        const QStaticText& text = laidOut(shown, option.font);
        painter->save();
        painter->setFont(option.font);
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        // Cut off only a text too long for its cell: a clip of its own
        // costs every paint its setting up.
        if (text.size().width() + margin > textArea.width())
            painter->setClipRect(textArea);
        painter->drawStaticText(
            QPointF(textArea.left(), textArea.top() + (textArea.height() - text.size().height()) / 2), text);
        painter->restore();
    }

    if ((option.state & QStyle::State_HasFocus) && style) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, view);
    }
}

const QStaticText& CheckCellDelegate::laidOut(const QString& text, const QFont& font) const
{
    if (font != font_ || texts_.size() >= kMostTexts) {
        texts_.clear();
        font_ = font;
    }
    auto found = texts_.find(text);
    if (found == texts_.end()) {
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font);
        found = texts_.insert(text, laid);
    }
    return *found;
}
