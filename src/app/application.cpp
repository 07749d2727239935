#include "app/application.h"

#include "app/session_end.h"
#include "ui/Ugamen1.h"
#include "ui/Uchkdialog.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Tintbox"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tintbox"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tintbox.Tintbox"));
    // The window is Japanese in every locale, so Qt's own texts (message
    // box buttons, the edit boxes' menu) are too.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void runWindows(const std::function<void(TForm1&)>& loop)
{
    auto form2 = std::make_unique<TForm2>();
    auto form1 = std::make_unique<TForm1>(form2.get());
    SessionEnd sessionEnd([&form1] { form1->saveUnattended(); });
    form1->show();
    loop(*form1);
}
