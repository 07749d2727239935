// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QProxyStyle>

// The application's style, with the panels of edit boxes drawn from a
// picture cache. A change of colour repaints five edit boxes, and the
// style's antialiased frame is the larger part of that repaint; the same
// frame, drawn once per size, state and palette, is copied instead.
class EditPanelStyle : public QProxyStyle {
    Q_OBJECT
public:
    // One per application, owned by it; made on first use.
    static EditPanelStyle* instance();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    explicit EditPanelStyle(QStyle* base);
};
