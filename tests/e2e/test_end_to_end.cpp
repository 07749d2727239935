// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The built program as a user runs it: its own X server and window
// manager, input through XTest, the real clipboard and the settings file
// left on disk, run as an ordinary user.
#include "e2e/desktop_test.h"
#include "e2e/expected.h"
#include "support/file_helpers.h"

#include <QTest>

#include <signal.h>

using namespace e2e;
using testsupport::readFile;
using tintbox::Role;

namespace {

const QString kReportTitle = QStringLiteral("^色指定エラー$");

} // namespace

class TestEndToEnd : public DesktopTest {
    Q_OBJECT
private slots:
    void firstStartAndClose();
    void typedColourIsSavedAndCopied();
    void barMovedByKeys();
    void failedSaveKeepsAWorkingWindow();
    void terminationSaves_data();
    void terminationSaves();
    void terminationDuringAStartupReport();

private:
    void failClose();
    void terminateAndAwaitEnd();
};

// Closes in a folder that cannot be written: the error naming the file
// first, then the question, answered No; the window stays.
void TestEndToEnd::failClose()
{
    QVERIFY(program().closeMainWindow());
    scenario().answerFailedSave(false);
}

// SIGTERM ends the program with status 0, without waiting on any box.
void TestEndToEnd::terminateAndAwaitEnd()
{
    QVERIFY(program().pid() > 0);
    QCOMPARE(::kill(static_cast<pid_t>(program().pid()), SIGTERM), 0);
    int exitCode = -1;
    QVERIFY2(program().awaitEnd(exitCode), program().windowsTitled(QStringLiteral(".")).isEmpty()
                                               ? "the program did not end"
                                               : "the program waits on a window after SIGTERM");
    QCOMPARE(exitCode, 0);
}

void TestEndToEnd::firstStartAndClose()
{
    E2E_STEP(scenario().start());
    QVERIFY2(!QFile::exists(scenario().ini()), "starting created the settings file");
    // The title bar and the task switcher show the program's own icon.
    const QByteArray icon = program().mainWindowProperty("_NET_WM_ICON");
    QVERIFY2(icon.contains("Icon (48 x 48)"), icon.left(200).constData());
    // The caption is the window's own; the window class names the program.
    QCOMPARE(program().mainWindowTitle(), QStringLiteral("Form1"));
    const QByteArray windowClass = program().mainWindowProperty("WM_CLASS");
    QVERIFY2(windowClass.contains("\"Tintbox\""), windowClass.constData());
    E2E_STEP(scenario().closeAndAwaitEnd());
    QCOMPARE(readFile(scenario().ini()), defaultsFileWith({}));
}

void TestEndToEnd::typedColourIsSavedAndCopied()
{
    E2E_STEP(scenario().start());
    E2E_STEP(scenario().commit("PnlLinkClr", QStringLiteral("336699")));
    scenario().expectCopiedAndSaved(Role::Link, "336699");
}

void TestEndToEnd::barMovedByKeys()
{
    E2E_STEP(scenario().start());
    // The background is the edited role after the start; its red bar
    // comes before the red value box in the tab order.
    QVERIFY(program().click("RedBarEdit"));
    QVERIFY(program().keys({QStringLiteral("shift+Tab"), QStringLiteral("End"), QStringLiteral("Left")}));
    scenario().expectCopiedAndSaved(Role::Background, "FEFFFF");
}

void TestEndToEnd::failedSaveKeepsAWorkingWindow()
{
    E2E_STEP(scenario().setFolderWritable(false));
    E2E_STEP(scenario().start());
    E2E_STEP(failClose());

    // A commit reaches the output; a role button puts the focus into its
    // box, where the next commit is taken.
    QByteArrayList colours = defaultForm1();
    E2E_STEP(scenario().commit("PnlLinkClr", QStringLiteral("336699")));
    colours[2] = "336699";
    E2E_STEP(scenario().copyForm1AndExpect(colours));
    E2E_STEP(scenario().commit("RbtTitleClr", QStringLiteral("123456")));
    colours[1] = "123456";
    E2E_STEP(scenario().copyForm1AndExpect(colours));

    E2E_STEP(scenario().setFolderWritable(true));
    E2E_STEP(scenario().closeAndAwaitEnd());
    QCOMPARE(readFile(scenario().ini()),
             defaultsFileWith({{"Panel1", "TITLE", "123456"}, {"Panel1", "LINK", "336699"}}));
}

void TestEndToEnd::terminationSaves_data()
{
    QTest::addColumn<bool>("failedCloseFirst");
    QTest::addColumn<bool>("writable");
    QTest::newRow("after start") << false << true;
    QTest::newRow("after a failed close, folder made writable") << true << true;
    QTest::newRow("after a failed close, folder still read-only") << true << false;
}

void TestEndToEnd::terminationSaves()
{
    QFETCH(bool, failedCloseFirst);
    QFETCH(bool, writable);
    E2E_STEP(scenario().setFolderWritable(!failedCloseFirst));
    E2E_STEP(scenario().start());
    if (failedCloseFirst) {
        E2E_STEP(failClose());
        E2E_STEP(scenario().setFolderWritable(writable));
    }
    E2E_STEP(terminateAndAwaitEnd());
    QCOMPARE(readFile(scenario().ini()), writable ? defaultsFileWith({}) : QByteArray("<missing>"));
}

void TestEndToEnd::terminationDuringAStartupReport()
{
    // A stored colour that is no colour is reported before the main window shows.
    const QByteArray stored = "[Panel2]\r\nBackGround=ZZZ\r\n";
    E2E_STEP(testsupport::writeFile(scenario().ini(), stored));
    QVERIFY(giveToProgramUser(scenario().ini()));
    E2E_STEP(scenario().launch());
    QVERIFY2(pollUntil([&] { return program().windowsTitled(kReportTitle).size() == 1; }),
             "no out-of-range report at the start");
    QCOMPARE(program().titleOf(program().windowsTitled(kReportTitle).constFirst()),
             QStringLiteral("色指定エラー"));
    QVERIFY(!program().mainWindowShown());
    E2E_STEP(terminateAndAwaitEnd());
    // Nothing was loaded into the window yet, so nothing is written.
    QCOMPARE(readFile(scenario().ini()), stored);
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "test_end_to_end.moc"
