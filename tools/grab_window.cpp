// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Saves pictures of the windows as they start in the current directory:
//   grab_window OUTPUT.png [SCHEME_CHECK.png]
// The second shows the main window seen through a colour-vision
// simulation beside the scheme-check window. Run on the offscreen platform.
#include "app/application.h"
#include "windows/main_window.h"
#include "windows/scheme_check_window.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPixmap>

#include <cstdio>

namespace {

// The two windows side by side on the window colour, top edges aligned.
QPixmap besideEachOther(const QPixmap& left, const QPixmap& right, const QColor& background)
{
    const qreal ratio = left.devicePixelRatio();
    const int gap = 16;
    const QSize size(static_cast<int>(left.width() / ratio) + gap + static_cast<int>(right.width() / ratio),
                     static_cast<int>(std::max(left.height(), right.height()) / ratio));
    QPixmap out(size * ratio);
    out.setDevicePixelRatio(ratio);
    out.fill(background);
    QPainter painter(&out);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(static_cast<int>(left.width() / ratio) + gap, 0, right);
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: grab_window OUTPUT.png [SCHEME_CHECK.png]\n");
        return 2;
    }
    setUpApplication();
    Program program;
    MainWindow& form1 = program.mainWindow();
    form1.show();
    QApplication::processEvents();
    const char* failed = nullptr;
    if (!form1.grab().save(QString::fromLocal8Bit(argv[1])))
        failed = argv[1];
    if (argc >= 3) {
        form1.openSchemeCheck();
        SchemeCheckWindow* check = form1.schemeCheckWindow();
        check->simulationBox->setCurrentIndex(2);
        QApplication::processEvents();
        const QPixmap both = besideEachOther(form1.grab(), check->grab(), form1.palette().color(QPalette::Window));
        if (!both.save(QString::fromLocal8Bit(argv[2])))
            failed = argv[2];
    }
    if (failed) {
        std::fprintf(stderr, "grab_window: cannot write %s\n", failed);
        return 1;
    }
    return 0;
}
