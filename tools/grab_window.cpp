// Saves a picture of the main window as it starts in the current
// directory: grab_window OUTPUT.png (run on the offscreen platform).
#include "app/application.h"
#include "ui/Ugamen1.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: grab_window OUTPUT.png\n");
        return 2;
    }
    setUpApplication();
    Program program;
    program.mainWindow().show();
    QApplication::processEvents();
    const bool saved = program.mainWindow().grab().save(QString::fromLocal8Bit(argv[1]));
    if (!saved) {
        std::fprintf(stderr, "grab_window: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
