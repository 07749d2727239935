// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "e2e/desktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <grp.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>

namespace e2e {

namespace {

constexpr uid_t kNobody = 65534;

// The parent of each running process, from /proc.
QList<std::pair<pid_t, pid_t>> parentTable()
{
    QList<std::pair<pid_t, pid_t>> table;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            table.append({pid, static_cast<pid_t>(fields[1].toInt())});
    }
    return table;
}

// Every process that root started, directly or not, children after their parents.
QList<pid_t> descendantsOf(pid_t root)
{
    const auto table = parentTable();
    QList<pid_t> found{root};
    for (qsizetype i = 0; i < found.size(); ++i) {
        for (const auto& [pid, parent] : table) {
            if (parent == found[i])
                found.append(pid);
        }
    }
    found.removeFirst();
    return found;
}

bool alive(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) != "Z";
}

// Ends process and what it started: the others first, deepest first, so
// that none is left behind under a parent that is gone.
void endTree(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    const pid_t root = static_cast<pid_t>(process.processId());
    QList<pid_t> others = descendantsOf(root);
    std::reverse(others.begin(), others.end());
    for (pid_t pid : others)
        ::kill(pid, SIGTERM);
    process.terminate();
    const auto gone = [&] {
        return std::none_of(others.begin(), others.end(), alive) && process.state() == QProcess::NotRunning;
    };
    if (!pollUntil(
            [&] {
                process.waitForFinished(10);
                return gone();
            },
            5000)) {
        for (pid_t pid : others) {
            if (alive(pid))
                ::kill(pid, SIGKILL);
        }
        process.kill();
        process.waitForFinished(5000);
    }
}

// Whether a user other than the owner can reach path: every folder on
// the way open to others, the file readable and, when it is, runnable.
bool othersReach(const QString& path)
{
    QFileInfo info(path);
    if (!info.permission(QFile::ReadOther)
        || (info.permission(QFile::ExeUser) && !info.permission(QFile::ExeOther)))
        return false;
    for (QDir dir = info.absoluteDir(); !dir.isRoot(); dir.cdUp()) {
        if (!QFileInfo(dir.absolutePath()).permission(QFile::ExeOther))
            return false;
    }
    return true;
}

QString sessionBusConfig(const QString& socketDir)
{
    // The program's user owns the bus; the test, root or not, may read
    // the accessibility tree through it.
    return QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                          " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                          "<busconfig>\n"
                          "  <type>session</type>\n"
                          "  <listen>unix:dir=%1</listen>\n"
                          "  <auth>EXTERNAL</auth>\n"
                          "  <standard_session_servicedirs/>\n"
                          "  <policy context=\"default\">\n"
                          "    <allow user=\"root\"/>\n"
                          "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                          "    <allow eavesdrop=\"true\"/>\n"
                          "    <allow own=\"*\"/>\n"
                          "  </policy>\n"
                          "</busconfig>\n")
        .arg(socketDir);
}

// Reads the first line that process prints, waiting up to timeoutMs.
QByteArray firstLine(QProcess& process, int timeoutMs)
{
    pollUntil(
        [&] {
            process.waitForReadyRead(10);
            return process.canReadLine() || process.state() == QProcess::NotRunning;
        },
        timeoutMs);
    return process.canReadLine() ? process.readLine().trimmed() : QByteArray();
}

} // namespace

ProgramUser programUser()
{
    if (::geteuid() == 0)
        return {kNobody, kNobody, true};
    return {::geteuid(), ::getegid(), false};
}

bool giveToProgramUser(const QString& path)
{
    const ProgramUser user = programUser();
    return !user.dropped || ::chown(QFile::encodeName(path).constData(), user.uid, user.gid) == 0;
}

bool pollUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return true;
}

Desktop::~Desktop()
{
    stop();
}

QString Desktop::start()
{
    if (!dir_.isValid())
        return QStringLiteral("no temporary folder");
    // The program's user must reach its runtime folder and the bus socket.
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                           | QFile::ExeOther);
    for (const char* name : {"runtime", "home", "bus"}) {
        const QString path = dir_.filePath(QLatin1String(name));
        if (!QDir().mkpath(path) || !giveToProgramUser(path))
            return QStringLiteral("cannot prepare ") + path;
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    for (QString (Desktop::*step)() :
         {&Desktop::startServer, &Desktop::startWindowManager, &Desktop::startSessionBus}) {
        const QString error = (this->*step)();
        if (!error.isEmpty())
            return error;
    }
    return {};
}

void Desktop::stop()
{
    while (!started_.isEmpty()) {
        QProcess* process = started_.takeLast();
        endTree(*process);
        delete process;
    }
}

QProcessEnvironment Desktop::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER", "AT_SPI_BUS_ADDRESS"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("DISPLAY"), display_);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
    if (!sessionBus_.isEmpty())
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus_);
    // The sanitizers read their suppressions as the program's user.
    const QString sanitizer = env.value(QStringLiteral("LSAN_OPTIONS"));
    static const QRegularExpression suppressions(QStringLiteral("suppressions=([^:]+)"));
    const QRegularExpressionMatch found = suppressions.match(sanitizer);
    if (found.hasMatch()) {
        env.insert(QStringLiteral("LSAN_OPTIONS"),
                   QString(sanitizer).replace(found.capturedStart(1), found.capturedLength(1),
                                              forProgramUser(found.captured(1))));
    }
    // The program says on standard error when its window has taken its
    // first focus.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tintbox.session.info=true"));
    // Screen readers ask for the tree; the tests ask in their place.
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    return env;
}

QString Desktop::forProgramUser(const QString& path) const
{
    if (!programUser().dropped || othersReach(path))
        return path;
    const QString shared = dir_.filePath(QStringLiteral("shared"));
    const QString copy = shared + QLatin1Char('/') + QFileInfo(path).fileName();
    if (!QFileInfo::exists(copy)) {
        QDir().mkpath(shared);
        QFile::copy(path, copy);
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                        | QFile::ExeOther);
    }
    return copy;
}

QProcess* Desktop::spawn(const QString& program, const QStringList& args, bool asUser, const QString& folder,
                         const QProcessEnvironment& extra)
{
    auto* process = new QProcess;
    if (!folder.isEmpty())
        process->setWorkingDirectory(folder);
    QProcessEnvironment env = environment();
    env.insert(extra);
    process->setProcessEnvironment(env);
    if (asUser && programUser().dropped) {
        process->setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0
                || ::setresuid(kNobody, kNobody, kNobody) != 0)
                ::_exit(126);
        });
    }
    process->start(program, args);
    started_.append(process);
    return process;
}

void Desktop::end(QProcess* process)
{
    if (started_.removeOne(process)) {
        endTree(*process);
        delete process;
    }
}

QByteArray Desktop::tool(const QString& program, const QStringList& args, const QByteArray& input) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, args);
    if (!process.waitForStarted(5000))
        return {};
    if (!input.isNull())
        process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    const QByteArray out = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return out.isNull() ? QByteArray("") : out;
}

QString Desktop::startServer()
{
    // -displayfd picks a free display and prints its number when ready.
    QProcess* server = spawn(QStringLiteral("Xvfb"),
                             {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-dpi"),
                              QStringLiteral("96"), QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                             false);
    const QByteArray number = firstLine(*server, 20000);
    if (number.isEmpty())
        return QStringLiteral("Xvfb did not start: ") + server->errorString() + QLatin1Char(' ')
               + QString::fromLocal8Bit(server->readAllStandardError());
    display_ = QLatin1Char(':') + QString::fromLatin1(number);
    return {};
}

QString Desktop::startWindowManager()
{
    // A window manager announces itself on the root window. Under load a
    // new X server may turn away its first clients; the window manager
    // then ends at once and is started again.
    QString failure;
    for (int attempt = 0; attempt < 3; ++attempt) {
        QProcess* wm = spawn(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}, false);
        const bool ready = pollUntil(
                               [&] {
                                   return wm->state() == QProcess::NotRunning
                                          || tool(QStringLiteral("xprop"),
                                                  {QStringLiteral("-root"),
                                                   QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                                                 .contains("window id");
                               },
                               20000)
                           && wm->state() != QProcess::NotRunning;
        if (ready)
            return {};
        wm->waitForFinished(100);
        failure = QString::fromLocal8Bit(wm->readAllStandardError());
        end(wm);
    }
    return QStringLiteral("the window manager did not start on %1: %2").arg(display_, failure);
}

QString Desktop::startSessionBus()
{
    const QString config = dir_.filePath(QStringLiteral("session.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(sessionBusConfig(dir_.filePath(QStringLiteral("bus"))).toUtf8()) < 0)
        return QStringLiteral("cannot write ") + config;
    file.close();
    QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    QProcess* bus = spawn(QStringLiteral("dbus-daemon"),
                          {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")},
                          true);
    const QByteArray address = firstLine(*bus, 20000);
    if (address.isEmpty())
        return QStringLiteral("the session bus did not start: ")
               + QString::fromLocal8Bit(bus->readAllStandardError());
    sessionBus_ = QString::fromLatin1(address);
    return {};
}

} // namespace e2e
