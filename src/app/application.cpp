// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "app/application.h"

#include "app/logging.h"
#include "app/session_end.h"
#include "widgets/focus_rules.h"
#include "widgets/handler_guard.h"
#include "windows/out_of_range_dialog.h"
#include "windows/main_window.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QLibraryInfo>
#include <QTranslator>

void setUpApplication()
{
    // Also the window class (WM_CLASS). No display name: Qt would add it
    // to every window's caption, and the captions are the window's own.
    QApplication::setApplicationName(QStringLiteral("Tintbox"));
    QApplication::setApplicationVersion(QStringLiteral(TINTBOX_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tintbox.Tintbox"));
    // The title bar and the task switcher show it; the desktop's icon theme
    // is not asked, since a run from the build tree has none installed. One
    // size: the window system is handed every size the icon has, and a large
    // one cost a quarter of a megabyte at every start. Desktops take their
    // large icons from the installed theme. Read as the PNG it is: a reader
    // left to find the format itself loads every image-format plug-in
    // (gif, ico, jpeg...) to ask each before taking Qt's own PNG reader.
    QImageReader icon(QStringLiteral(":/icons/48x48/apps/io.github.tintbox.Tintbox.png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
    // The window is Japanese in every locale, so Qt's own texts (message
    // box buttons, the edit boxes' menu) are too. Once per application.
    const QString translatorName = QStringLiteral("tintbox-qtbase-ja");
    if (qApp->findChild<QTranslator*>(translatorName, Qt::FindDirectChildrenOnly))
        return;
    auto* translator = new QTranslator(qApp);
    translator->setObjectName(translatorName);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

Program::Program()
    // Before the main window exists its settings are still those on disk:
    // an end of session then has nothing to write.
    : sessionEnd_(std::make_unique<SessionEnd>(
        SessionEnd::Actions{[this](QString& failure) { return saveAtSessionEnd(failure); },
                            [this](const QString& failure) { return askToEndWithoutSaving(failure); }}))
{
    form1_ = std::make_unique<MainWindow>([this]() -> OutOfRangeDialog& { return outOfRangeDialog(); });
}

OutOfRangeDialog& Program::outOfRangeDialog()
{
    if (!outOfRangeDialog_)
        outOfRangeDialog_ = std::make_unique<OutOfRangeDialog>();
    return *outOfRangeDialog_;
}

Program::~Program() = default;

bool Program::saveAtSessionEnd(QString& failure)
{
    if (!form1_ || form1_->saveUnattended(&failure))
        return true;
    qCWarning(lcSession).noquote() << "the settings were not saved at the end of the session:" << failure;
    return false;
}

bool Program::askToEndWithoutSaving(const QString& failure)
{
    // The same error box and question as a close whose save failed.
    handler_guard::showError(failure);
    return form1_->askCloseWithoutSaving();
}

void Program::run()
{
    if (sessionEnd_->hasEnded())
        return;
    // For whoever watches the program (a script, a test): the window is up
    // and has taken its first focus, so input reaches it and a save at the
    // end of the session writes.
    QObject::connect(&form1_->focusRules(), &FocusRules::firstFocusHandled, &form1_->focusRules(),
                     [] { qCInfo(lcSession, "running"); });
    form1_->show();
    QApplication::exec();
}
