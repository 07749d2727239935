// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The command line of the real program: --help and --version answer and
// end it, Qt's own options are still taken, and anything else is refused
// in one line without a window.
#include "support/program_process.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace testsupport;

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answersWithoutAWindow_data();
    void answersWithoutAWindow();
};

void TestCommandLine::answersWithoutAWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("inOutput"); // each must be in standard output
    QTest::addColumn<QString>("error");        // the whole of standard error

    const QString version = QStringLiteral("tintbox %1\n").arg(qEnvironmentVariable("TINTBOX_VERSION"));
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringList{version} << QString();
    QTest::newRow("-v") << QStringList{"-v"} << 0 << QStringList{version} << QString();
    QTest::newRow("--help") << QStringList{"--help"} << 0
                            << QStringList{"Usage:", "-h, --help", "-v, --version", "tintbox.ini"} << QString();
    QTest::newRow("Qt's -platform") << QStringList{"-platform", "offscreen", "--version"} << 0
                                    << QStringList{version} << QString();
    QTest::newRow("Qt's -style") << QStringList{"-style", "fusion", "-v"} << 0 << QStringList{version}
                                 << QString();
    QTest::newRow("unknown option") << QStringList{"--colour=red"} << 1 << QStringList{}
                                    << QStringLiteral("tintbox: Unknown option 'colour'.\n");
    QTest::newRow("an argument") << QStringList{"page.html"} << 1 << QStringList{}
                                 << QStringLiteral("tintbox: unexpected argument 'page.html'\n");
}

void TestCommandLine::answersWithoutAWindow()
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
    program.setWorkingDirectory(folder.path());
    program.start(binary, arguments);
    // It ends on its own: no window waits for a person.
    QVERIFY2(program.waitForFinished(60000), "the program did not end by itself");
    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardError()), error);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    for (const QString& part : inOutput)
        QVERIFY2(output.contains(part), qPrintable(output));
    if (inOutput.isEmpty())
        QCOMPARE(output, QString());
    // Nothing of the settings was touched.
    QVERIFY(QDir(folder.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
