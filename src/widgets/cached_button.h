// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QStyle>

#include <vector>

// A push button that keeps each look the style paints for it (enabled,
// disabled, focused, pressed...) and shows the kept picture again. The
// style lays its label out anew on every paint, which made a button whose
// enabled state follows each edit cost more than the rest of its row.
class CachedButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the style's painting depends on, besides the button's font,
    // style and direction, whose changes empty the cache.
    struct Look {
        QStyle::State state;
        int features;
        QPalette::ColorGroup group;
        qint64 palette;
        QSize size;
        qreal pixelRatio;
        QString text;
        qint64 icon;
        QPixmap picture;
    };
    std::vector<Look> looks_;
};
