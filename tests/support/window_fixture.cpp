#include "support/window_fixture.h"

#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>

#include <unistd.h>

namespace testsupport {

DialogWatcher::DialogWatcher()
{
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &DialogWatcher::poll);
    timer_.start();
}

void DialogWatcher::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (auto* report = qobject_cast<TForm2*>(modal)) {
        reports.push_back(report->Edit1->text());
        if (onReport)
            onReport(*report);
        else
            QTest::mouseClick(report->BitBtn1, Qt::LeftButton);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        messages.push_back(box->text());
        messageTitles.push_back(box->windowTitle());
        if (onMessage)
            onMessage(*box);
        QAbstractButton* button = box->button(answer);
        if (!button)
            button = box->button(QMessageBox::Ok);
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

std::string cp(const char* utf8)
{
    return cp932::fromUtf8Literal(utf8);
}

QString box(Cp932Edit* edit)
{
    return edit->text();
}

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F)
            QTest::keyClick(widget, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void commitText(QWidget* widget, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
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

TForm1& WindowFixture::start()
{
    create();
    return activate();
}

TForm1& WindowFixture::create()
{
    program_ = std::make_unique<Program>();
    return form();
}

TForm1& WindowFixture::activate()
{
    form().show();
    QApplication::setActiveWindow(&form());
    if (!QTest::qWaitForWindowActive(&form()))
        qWarning("the main window was not activated");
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

TForm1& WindowFixture::restart()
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
