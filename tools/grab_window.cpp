// Saves a picture of the main window as it starts in the current
// directory: grab_window OUTPUT.png (run on the offscreen platform).
#include "ui/Ugamen1.h"
#include "ui/Uchkdialog.h"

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
    TForm2 form2;
    TForm1 form1(&form2);
    form1.show();
    QApplication::processEvents();
    if (!form1.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "grab_window: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
