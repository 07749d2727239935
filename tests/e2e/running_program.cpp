// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "e2e/running_program.h"

#include "core/main_window_layout.h"

#include <QDir>
#include <QPoint>
#include <QRegularExpression>

#include <optional>
#include <stdexcept>
#include <string_view>

namespace e2e {

namespace {

const QString kXdotool = QStringLiteral("xdotool");

// The centre of a control in the main window's client area, from its
// place in the layout table: a control that moves away from it shows as
// a miss.
std::optional<QPoint> centreOf(const char* control)
{
    // The form switch's items are stacked 16 pixels apart under its
    // caption, and take a click on their text.
    constexpr std::string_view formSwitch = "RadioGroup1";
    const std::string_view name = control;
    if (name.starts_with(formSwitch) && name.size() == formSwitch.size() + 3 && name.ends_with(']')) {
        const int index = name[formSwitch.size() + 1] - '0';
        const tintbox::layout::Rect group = tintbox::layout::rectInWindow(formSwitch);
        return QPoint(group.left + 11 + 48, group.top + 21 + 16 * index + 16 / 2);
    }
    try {
        const tintbox::layout::Rect rect = tintbox::layout::rectInWindow(name);
        return QPoint(rect.left + rect.width / 2, rect.top + rect.height / 2);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// The main window's caption, exactly: nothing added to it.
const QString kMainWindowPattern = QStringLiteral("^Form1$");

} // namespace

QString programBinary()
{
    return qEnvironmentVariable("TINTBOX_BIN");
}

RunningProgram::~RunningProgram()
{
    if (process_)
        desktop_.end(process_);
}

QString RunningProgram::launch(const QString& folder, const QProcessEnvironment& extra)
{
    if (programBinary().isEmpty())
        return QStringLiteral("set TINTBOX_BIN to the program (ctest does)");
    const QString binary = desktop_.forProgramUser(programBinary());
    process_ = desktop_.spawn(binary, {}, true, folder, extra);
    if (!process_->waitForStarted(10000))
        return QStringLiteral("cannot start the program: ") + process_->errorString();
    return atspi_.connectTo(desktop_.sessionBus());
}

QString RunningProgram::awaitMainWindow()
{
    // Shown and focused, and the program has handled that first focus (it
    // says so on standard error): from then on it takes input, and a
    // signal saves.
    const bool ready = pollUntil(
        [&] {
            const QString window = mainWindow();
            return !window.isEmpty()
                   && desktop_.tool(kXdotool, {QStringLiteral("getactivewindow")}).trimmed() == window.toLatin1()
                   && errorOutput().contains(QLatin1String("tintbox.session: running"));
        },
        30000);
    if (!ready)
        return QStringLiteral("the main window did not come up: ") + errorOutput();
    return {};
}

qint64 RunningProgram::pid() const
{
    return process_ ? process_->processId() : 0;
}

QString RunningProgram::mainWindow() const
{
    const QStringList found = windowsTitled(kMainWindowPattern);
    return found.size() == 1 ? found.constFirst() : QString();
}

QStringList RunningProgram::windowsTitled(const QString& pattern) const
{
    const QByteArray out = desktop_.tool(
        kXdotool, {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern});
    return QString::fromLatin1(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString RunningProgram::titleOf(const QString& window) const
{
    if (window.isEmpty())
        return {};
    return QString::fromUtf8(desktop_.tool(kXdotool, {QStringLiteral("getwindowname"), window})).trimmed();
}

bool RunningProgram::mainWindowShown() const
{
    return !mainWindow().isEmpty();
}

QByteArray RunningProgram::mainWindowProperty(const char* name) const
{
    const QString window = mainWindow();
    if (window.isEmpty())
        return {};
    return desktop_.tool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QString::fromLatin1(name)});
}

bool RunningProgram::click(const char* control)
{
    const std::optional<QPoint> at = centreOf(control);
    const QString window = mainWindow();
    if (!at || window.isEmpty())
        return false;
    return !desktop_
                // The server takes XTest's move and click in order; no wait
                // for the move, which never ends when the pointer is there already.
                .tool(kXdotool,
                      {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at->x()),
                       QString::number(at->y()), QStringLiteral("click"), QStringLiteral("1")})
                .isNull();
}

bool RunningProgram::keys(const QStringList& names)
{
    return !desktop_.tool(kXdotool, QStringList{QStringLiteral("key")} + names).isNull();
}

bool RunningProgram::type(const QString& text)
{
    return !desktop_.tool(kXdotool, {QStringLiteral("type"), text}).isNull();
}

bool RunningProgram::retype(const QString& text)
{
    return keys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}) && type(text);
}

bool RunningProgram::closeMainWindow()
{
    const QString window = mainWindow();
    return !window.isEmpty()
           && !desktop_
                   .tool(kXdotool, {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window,
                                    QStringLiteral("key"), QStringLiteral("alt+F4")})
                   .isNull();
}

QList<AccessibleElement> RunningProgram::mainWindowElements() const
{
    static const QRegularExpression mainWindow(kMainWindowPattern);
    QList<AccessibleElement> found;
    for (const AccessibleElement& e : atspi_.elementsOf(pid()).value_or(QList<AccessibleElement>())) {
        if (mainWindow.match(e.window).hasMatch())
            found << e;
    }
    return found;
}

QStringList RunningProgram::textsOfWindow(const QString& title) const
{
    QStringList texts;
    const auto elements = atspi_.elementsOf(pid());
    if (!elements)
        return texts;
    for (const AccessibleElement& e : *elements) {
        if (e.window != title)
            continue;
        for (const QString& t : {e.name, e.text}) {
            if (!t.isEmpty())
                texts << t;
        }
    }
    return texts;
}

bool RunningProgram::awaitEnd(int& exitCode, int timeoutMs)
{
    if (!process_)
        return false;
    const bool ended = pollUntil(
        [&] {
            process_->waitForFinished(10);
            return process_->state() == QProcess::NotRunning;
        },
        timeoutMs);
    if (!ended)
        return false;
    exitCode = process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
    return true;
}

QString RunningProgram::errorOutput()
{
    if (process_)
        errors_ += process_->readAllStandardError();
    return QString::fromLocal8Bit(errors_);
}

} // namespace e2e
