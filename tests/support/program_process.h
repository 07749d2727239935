// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// The real tintbox program run as a child process: found, started in a
// folder of the test's, and ended by a signal that its handler turns into
// a save.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <signal.h>
#include <sys/types.h>

namespace testsupport {

// The program under test: TINTBOX_BIN (ctest sets it), else the build
// tree's own; empty when neither is there.
inline QString tintboxBinary()
{
    const QString fromEnv = qEnvironmentVariable("TINTBOX_BIN");
    if (!fromEnv.isEmpty())
        return fromEnv;
    // The build tree's layout: tests/ and src/ side by side.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/tintbox");
    return QFileInfo::exists(beside) ? beside : QString();
}

inline constexpr const char* kNoBinary = "The program was not found: set TINTBOX_BIN to its path (ctest does).";

// Which signals the process at pid has a handler for (SigCgt of
// /proc/<pid>/status), or 0.
inline quint64 caughtSignals(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    }
    return 0;
}

inline quint64 bitOf(int signal)
{
    return quint64(1) << (signal - 1);
}

// How far launch() lets the program come before it returns.
enum class Started {
    // Its handler for the signal is in place: from then on the signal is
    // queued until an event loop takes it. A start-up report may still be
    // waiting for a person.
    SignalHandled,
    // Its settings are read and its main window is up (it says so on
    // standard error when asked to).
    Running,
};

// Starts the program with arguments in folder on the offscreen platform,
// with runtime as its runtime folder, and waits until it has come as far as
// `until`. A child process modifier is the caller's to set. What the program
// wrote to standard error while it came up goes to startErrors when that is
// given; the rest stays readable. Check QTest::currentTestFailed() afterwards.
inline void launch(QProcess& program, const QString& binary, const QString& folder, const QString& runtime,
                   int signal = SIGTERM, Started until = Started::Running, const QStringList& arguments = {},
                   QByteArray* startErrors = nullptr)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tintbox.session.info=true"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder);
    program.start(binary, arguments);
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));

    const QDeadlineTimer deadline(60000);
    while (!(caughtSignals(program.processId()) & bitOf(signal)) && program.state() == QProcess::Running
           && !deadline.hasExpired())
        QTest::qWait(10);
    // QVERIFY2 builds its message even when it passes: read once, keep it.
    QByteArray errors = program.readAllStandardError();
    QVERIFY2(program.state() == QProcess::Running,
             qPrintable(QStringLiteral("the program ended early: ") + QString::fromLocal8Bit(errors)));
    QVERIFY2(caughtSignals(program.processId()) & bitOf(signal),
             qPrintable(QStringLiteral("the program never took signal %1").arg(signal)));
    if (until == Started::SignalHandled)
        return;

    while (!errors.contains("tintbox.session: running") && program.state() == QProcess::Running
           && !deadline.hasExpired()) {
        program.waitForReadyRead(100);
        errors += program.readAllStandardError();
    }
    if (startErrors)
        *startErrors = errors;
    QVERIFY2(errors.contains("tintbox.session: running"),
             qPrintable(QStringLiteral("the program never came up: ") + QString::fromLocal8Bit(errors)));
}

// Sends signal to the program alone. Check QTest::currentTestFailed() afterwards.
inline void sendSignal(QProcess& program, int signal = SIGTERM)
{
    // Never 0 or -1: kill() would signal a whole group.
    QVERIFY(program.processId() > 0);
    QCOMPARE(::kill(static_cast<pid_t>(program.processId()), signal), 0);
}

// The program saves, leaves its event loop and exits with 0. Check
// QTest::currentTestFailed() afterwards.
inline void awaitEnd(QProcess& program)
{
    QVERIFY2(program.waitForFinished(60000), "the program did not end");
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("it died: ") + errors));
    QVERIFY2(program.exitCode() == 0,
             qPrintable(QStringLiteral("exit code %1: ").arg(program.exitCode()) + errors));
}

} // namespace testsupport
