// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The command line of the real program, in the environment a user has:
// --help and --version answer without a display, Qt's own options are
// Qt's, anything else is ignored with one line, and a start without a
// display ends with one line saying why.
#include "support/program_process.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

// The environment of a user's shell outside a desktop: no window system
// named, none to find.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    return env;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void startsWhateverItIsGiven_data();
    void startsWhateverItIsGiven();
};

void TestCommandLine::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("inOutput"); // each must be in standard output
    QTest::addColumn<QString>("error");        // standard error: the whole, or its start when it ends in "…"

    const QString version = QStringLiteral("tintbox %1\n").arg(qEnvironmentVariable("TINTBOX_VERSION"));
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringList{version} << QString();
    QTest::newRow("-v") << QStringList{"-v"} << 0 << QStringList{version} << QString();
    QTest::newRow("--help") << QStringList{"--help"} << 0
                            << QStringList{"Usage:", "-h, --help", "-v, --version", "tintbox.ini"} << QString();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << QStringList{"Usage:"} << QString();
    QTest::newRow("Qt's -platform") << QStringList{"-platform", "offscreen", "--version"} << 0
                                    << QStringList{version} << QString();
    QTest::newRow("Qt's -style") << QStringList{"-style", "fusion", "-v"} << 0 << QStringList{version}
                                 << QString();
    QTest::newRow("Qt's value that looks like ours")
        << QStringList{"-qwindowtitle", "-v", "--help"} << 0 << QStringList{"Usage:"} << QString();
    QTest::newRow("with an unknown option")
        << QStringList{"--colour=red", "--version"} << 0 << QStringList{version} << QString();
    // One line saying why, and no abort.
    QTest::newRow("no display") << QStringList{} << 1 << QStringList{}
                                << QStringLiteral("tintbox: cannot open a window: …");
    QTest::newRow("no display, an argument")
        << QStringList{"page.html"} << 1 << QStringList{} << QStringLiteral("tintbox: cannot open a window: …");
}

void TestCommandLine::answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, inOutput);
    QFETCH(QString, error);

    const QString binary = tintboxBinary();
    if (binary.isEmpty())
        QSKIP(kNoBinary);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    QProcess program;
    program.setProcessEnvironment(withoutDisplay());
    program.setWorkingDirectory(folder.path());
    program.start(binary, arguments);
    // It ends on its own: no window waits for a person.
    QVERIFY2(program.waitForFinished(60000), "the program did not end by itself");
    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    if (error.endsWith(QChar(u'…'))) {
        QVERIFY2(errors.startsWith(error.chopped(1)), qPrintable(errors));
        QVERIFY2(errors.endsWith(QLatin1Char('\n')) && errors.count(QLatin1Char('\n')) == 1, qPrintable(errors));
    } else {
        QCOMPARE(errors, error);
    }
    for (const QString& part : inOutput)
        QVERIFY2(output.contains(part), qPrintable(output));
    if (inOutput.isEmpty())
        QCOMPARE(output, QString());
    // Nothing of the settings was touched.
    QVERIFY(QDir(folder.path()).isEmpty());
}

void TestCommandLine::startsWhateverItIsGiven_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("warning"); // the line it starts its standard error with; empty: none

    QTest::newRow("Qt's -style") << QStringList{"-style", "fusion"} << QString();
    QTest::newRow("Qt's -qwindowgeometry") << QStringList{"-qwindowgeometry", "900x700+30+40"} << QString();
    QTest::newRow("Qt's --platform") << QStringList{"--platform", "offscreen"} << QString();
    // Not -r -e -v -e...: no version, no warning.
    QTest::newRow("Qt's -reverse") << QStringList{"-reverse"} << QString();
    QTest::newRow("Qt's -stylesheet=") << QStringList{"-stylesheet=/dev/null"} << QString();
    QTest::newRow("a file") << QStringList{"page.html"}
                            << QStringLiteral("tintbox: takes no arguments; ignored: page.html\n");
    QTest::newRow("an unknown option beside Qt's")
        << QStringList{"--colour=red", "-style", "fusion", "-x"}
        << QStringLiteral("tintbox: takes no arguments; ignored: --colour=red -x\n");
}

void TestCommandLine::startsWhateverItIsGiven()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, warning);

    const QString binary = tintboxBinary();
    if (binary.isEmpty())
        QSKIP(kNoBinary);
    QTemporaryDir folder;
    QTemporaryDir runtime;
    QVERIFY(folder.isValid() && runtime.isValid());
    QProcess program;
    QByteArray errors;
    launch(program, binary, folder.path(), runtime.path(), SIGTERM, Started::Running, arguments, &errors);
    if (QTest::currentTestFailed())
        return;
    sendSignal(program);
    if (QTest::currentTestFailed())
        return;
    awaitEnd(program);
    if (QTest::currentTestFailed())
        return;
    if (warning.isEmpty())
        QVERIFY2(!errors.contains("tintbox: "), errors.constData());
    else
        QVERIFY2(errors.startsWith(warning.toLocal8Bit()), errors.constData());
    // It ran as usual: the end of the session saved the settings.
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("tintbox.ini"))));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
