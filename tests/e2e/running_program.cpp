// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "e2e/running_program.h"

#include <QDir>
#include <QPoint>
#include <QRegularExpression>

#include <cstring>
#include <optional>

namespace e2e {

namespace {

const QString kXdotool = QStringLiteral("xdotool");

struct Spot {
    const char* control;
    QPoint centre;
};

// Centres of the controls in the main window's client area, from their
// places in the layout (the role panel lies at 656,32 and the bar panel
// at 656,400): a control that moves shows here as a miss.
constexpr int kRolePanelX = 656;
constexpr int kRolePanelY = 32;
constexpr int kBarPanelX = 656;
constexpr int kBarPanelY = 400;

QPoint roleBox(int top)
{
    return {kRolePanelX + 176 + 65 / 2, kRolePanelY + top + 24 / 2};
}

QPoint roleButton(int top)
{
    return {kRolePanelX + 32 + 145 / 2, kRolePanelY + top + 17 / 2};
}

QPoint valueBox(int top)
{
    return {kBarPanelX + 216 + 49 / 2, kBarPanelY + top + 27 / 2};
}

// The form switch lies at 16,8 in the role panel; its items are stacked
// 16 pixels apart under its caption, and take a click on their text.
QPoint formItem(int index)
{
    return {kRolePanelX + 16 + 11 + 48, kRolePanelY + 8 + 21 + 16 * index + 16 / 2};
}

const Spot kSpots[] = {
    {"PnlBckClr", roleBox(80)},
    {"PnlTitleClr", roleBox(112)},
    {"PnlLinkClr", roleBox(144)},
    {"PnlAlinkClr", roleBox(176)},
    {"PnlVlinkClr", roleBox(208)},
    {"PnlDocClr", roleBox(240)},
    {"RbtBckClr", roleButton(80)},
    {"RbtTitleClr", roleButton(112)},
    {"RbtLinkClr", roleButton(144)},
    {"RbtAlinkClr", roleButton(176)},
    {"RbtVlinkClr", roleButton(208)},
    {"RbtDocClr", roleButton(240)},
    {"RedBarEdit", valueBox(32)},
    {"GreenBarEdit", valueBox(72)},
    {"BlueBarEdit", valueBox(112)},
    {"RadioGroup1[0]", formItem(0)},
    {"RadioGroup1[1]", formItem(1)},
    {"BtnForm1Copy", {760 + 75 / 2, 568 + 17 / 2}},
    {"BtnForm2Copy", {760 + 75 / 2, 592 + 17 / 2}},
};

std::optional<QPoint> centreOf(const char* control)
{
    for (const Spot& spot : kSpots) {
        if (std::strcmp(spot.control, control) == 0)
            return spot.centre;
    }
    return std::nullopt;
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
