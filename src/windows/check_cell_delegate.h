// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class QTableView;

// Paints a cell of the scheme-check table: its tint, a framed colour
// swatch, one line of text and the cell's grid lines. The style's own
// item painting lays every text out again on each paint, which cost more
// than the commit that made the cell change; here each text's layout is
// made once and kept. The table's own grid costs a repaint more than the
// cells' texts, so the table keeps the grid's room but draws no lines, and
// each cell draws its own where the table would have drawn them.
class CheckCellDelegate : public QStyledItemDelegate {
public:
    // Paints table's cells and grid lines from now on.
    static void install(QTableView* table);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paintContents(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    const QStaticText& laidOut(const QString& text, const QFont& font) const;

    mutable QHash<QString, QStaticText> texts_;
    mutable QFont font_;
};
