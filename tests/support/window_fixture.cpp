// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "support/window_fixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <unistd.h>

namespace testsupport {

DialogWatcher::DialogWatcher()
{
    answer = QMessageBox::No;
    onDialog = [this](QDialog& dialog) {
        auto* report = qobject_cast<OutOfRangeDialog*>(&dialog);
        if (!report)
            return;
        reports.push_back(report->inputEdit->text());
        if (onReport)
            onReport(*report);
        else
            QTest::mouseClick(report->okButton, Qt::LeftButton);
    };
}

std::string cp(const char* utf8)
{
    return cp932::fromUtf8Literal(utf8);
}

QString box(Cp932Edit* edit)
{
    return edit->text();
}

WindowFixture::WindowFixture(const char* iniUtf8)
{
    previousDir_ = QDir::currentPath().toLocal8Bit();
    if (iniUtf8) {
        QFile file(dir_.filePath(QStringLiteral("tintbox.ini")));
        file.open(QIODevice::WriteOnly);
        const std::string bytes = cp932::fromUtf8Literal(iniUtf8);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    QDir::setCurrent(dir_.path());
    setUpApplication();
}

WindowFixture::~WindowFixture()
{
    program_.reset();
    QDir::setCurrent(QString::fromLocal8Bit(previousDir_));
}

MainWindow& WindowFixture::start()
{
    create();
    return activate();
}

MainWindow& WindowFixture::create()
{
    program_ = std::make_unique<Program>();
    return form();
}

MainWindow& WindowFixture::activate()
{
    form().show();
    // Asks the window system for the focus, as a window manager gives it to
    // a new window; on an X server without one nobody else would.
    form().activateWindow();
    // Without activation the first focus and its commit never ran, and
    // every check after this would test something else.
    if (!QTest::qWaitForWindowActive(&form(), kActivationTimeoutMs))
        QTest::qFail("the main window was not activated", __FILE__, __LINE__);
    QApplication::processEvents();
    return form();
}

bool WindowFixture::runEventLoop()
{
    bool gaveUp = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&gaveUp] {
        gaveUp = true;
        QCoreApplication::exit(1);
    });
    guard.start(30000);
    program_->run();
    return !gaveUp;
}

MainWindow& WindowFixture::restart()
{
    program_.reset();
    return start();
}

QString WindowFixture::iniPath() const
{
    return dir_.filePath(QStringLiteral("tintbox.ini"));
}

QByteArray WindowFixture::iniBytes() const
{
    QFile file(iniPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString WindowFixture::iniText() const
{
    const QByteArray bytes = iniBytes();
    return cp932::toUnicode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool WindowFixture::close()
{
    return form().close();
}

} // namespace testsupport
