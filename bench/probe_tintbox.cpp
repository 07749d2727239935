// Tintbox started as the program starts it, up to the end of the first
// activation's commit; then it tells the driver and waits.
#include "app/session_end.h"
#include "platform/focus_rules.h"
#include "platform/handler_guard.h"
#include "ui/Ugamen1.h"
#include "ui/Uchkdialog.h"

#include "probe_ready.h"

#include <QApplication>
#include <QTimer>

#include <memory>

int main(int argc, char* argv[])
{
    // The same steps as src/app/main.cpp, but the run loop stops at the
    // moment being measured instead of running until the window closes.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tintbox"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tintbox"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tintbox.Tintbox"));
    handler_guard::runHandler([] {
        auto form2 = std::make_unique<TForm2>();
        auto form1 = std::make_unique<TForm1>(form2.get());
        SessionEnd sessionEnd([&form1] { form1->saveUnattended(); });
        form1->show();
        QTimer::singleShot(120000, [] { probe::giveUp("the main window was never activated"); });
        while (form1->focusRules().focused() == nullptr)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        probe::readyThenWait();
    });
    probe::giveUp("the start-up failed");
}
