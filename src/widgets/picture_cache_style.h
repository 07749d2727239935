// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QProxyStyle>

// The application's style, with the parts that repaint on every edit
// drawn from a picture cache: the panels of edit boxes, and push buttons
// whole. A change of colour repaints five edit boxes, whose antialiased
// frame is the larger part of that repaint; the scheme check's buttons
// change state with the edits, and the style lays a button's label out
// anew on every paint. Each picture is drawn once per size, state,
// palette (and, for a button, text and font) and copied after.
class PictureCacheStyle : public QProxyStyle {
    Q_OBJECT
public:
    // One per application, owned by it; made on first use.
    static PictureCacheStyle* instance();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    explicit PictureCacheStyle(QStyle* base);
};
