// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

// Paints a cell of the scheme-check table: its tint, a framed colour
// swatch and one line of text. The style's own item painting lays every
// text out again on each paint, which cost more than the commit that made
// the cell change; here each text's layout is made once and kept.
class CheckCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const QStaticText& laidOut(const QString& text, const QFont& font) const;

    mutable QHash<QString, QStaticText> texts_;
    mutable QFont font_;
};
