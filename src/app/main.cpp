#include "app/session_end.h"
#include "platform/handler_guard.h"
#include "ui/Ugamen1.h"
#include "ui/Uchkdialog.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tintbox"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tintbox"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tintbox.Tintbox"));
    handler_guard::runHandler([] {
        // The dialog exists before the main window parses its first colour.
        auto form2 = std::make_unique<TForm2>();
        auto form1 = std::make_unique<TForm1>(form2.get());
        SessionEnd sessionEnd([&form1] { form1->saveUnattended(); });
        form1->show();
        QApplication::exec();
    });
    return 0;
}
