#include "platform/focus_rules.h"
#include "platform/fonts.h"
#include "ui/Ugamen1.h"
#include "ui/Uchkdialog.h"
#include <QApplication>
#include <QLineEdit>
#include <chrono>
#include <cstdio>
#include <cstring>
using C = std::chrono::steady_clock;
static C::time_point last;
static void lap(const char* what) { auto n = C::now(); std::fprintf(stderr, "%-14s %7.2f ms\n", what, std::chrono::duration<double, std::milli>(n - last).count()); last = n; }
int main(int argc, char** argv) {
    last = C::now();
    QApplication app(argc, argv); lap("QApplication");
    fonts::installSubstitutes(); lap("substitutes");
    if (argc > 1 && std::strcmp(argv[1], "min") == 0) {
        QLineEdit edit; edit.setFont(fonts::pixelFont(fonts::gothic(), 16)); edit.setText(QStringLiteral("ウェブページの色を選ぶ")); lap("edit");
        edit.show(); lap("show");
        while (!(edit.isActiveWindow() && edit.hasFocus())) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        lap("activated");
        return 0;
    }
    TForm2 f2; lap("TForm2");
    TForm1 f1(&f2); lap("TForm1");
    f1.show(); lap("show");
    while (!f1.focusRules().focused()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    lap("activated");
    std::_Exit(0);
}
