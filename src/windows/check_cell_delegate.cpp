// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "windows/check_cell_delegate.h"

#include <QPainter>
#include <QStyle>
#include <QTableView>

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

void CheckCellDelegate::install(QTableView* table)
{
    table->setItemDelegate(new CheckCellDelegate(table));
    // The grid keeps its room in every cell's geometry; only its lines go.
    table->setShowGrid(true);
    table->setGridStyle(Qt::NoPen);
}

void CheckCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const QRect& cell = option.rect;
    painter->save();
    // Drawn within the one cell: a repaint's region is often many cells
    // apart, and every glyph and fill clipped to many rectangles costs
    // several times what it costs within one.
    painter->setClipRect(cell.adjusted(0, 0, 1, 1), Qt::IntersectClip);
    paintContents(painter, option, index);
    // The lines the table draws with its grid: each cell's right and bottom
    // edge, just beyond the cell's rectangle, which leaves them out.
    if (const QWidget* table = option.widget) {
        const QColor grid = QColor::fromRgba(
            static_cast<QRgb>(table->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, table)));
        painter->fillRect(QRect(cell.right() + 1, cell.top(), 1, cell.height() + 1), grid);
        painter->fillRect(QRect(cell.left(), cell.bottom() + 1, cell.width() + 1, 1), grid);
    }
    painter->restore();
}

void CheckCellDelegate::paintContents(QPainter* painter, const QStyleOptionViewItem& option,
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
        // Cut off a text too long for its cell before the margin.
        const bool tooLong = text.size().width() + margin > textArea.width();
        if (tooLong) {
            painter->save();
            painter->setClipRect(textArea, Qt::IntersectClip);
        }
        painter->setFont(option.font);
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawStaticText(
            QPointF(textArea.left(), textArea.top() + (textArea.height() - text.size().height()) / 2), text);
        if (tooLong)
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
