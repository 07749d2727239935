#include "app/application.h"
#include "app/command_line.h"
#include "platform/handler_guard.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpApplication();
    if (const std::optional<int> status = handleCommandLine(QCoreApplication::arguments()))
        return *status;
    // Not a handler: what the windows' handlers raise is theirs to show.
    try {
        Program program;
        program.run();
    } catch (...) {
        handler_guard::showError(handler_guard::currentErrorText());
    }
    return 0;
}
