#include "app/application.h"
#include "platform/handler_guard.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpApplication();
    handler_guard::runHandler([] { runWindows([](TForm1&) { QApplication::exec(); }); });
    return 0;
}
