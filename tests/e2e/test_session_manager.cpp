// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The real program under a session manager of the test's own, which asks
// it to save its data and state as a desktop does: for a checkpoint, and
// for a logout that the manager then completes or calls off. A save never
// ends the program nor changes its window; only the manager's Die ends it.
#include "e2e/desktop_test.h"
#include "e2e/expected.h"
#include "e2e/session_manager.h"
#include "support/file_helpers.h"

#include <QTest>

using namespace e2e;
using testsupport::readFile;

namespace {

const QString kBoxPattern = QStringLiteral("^Tintbox$");
const QString kSaveDone = QStringLiteral("SaveYourselfDone success=true");
const QString kSaveFailed = QStringLiteral("SaveYourselfDone success=false");

// Form 1's colours after the start with the link committed as 336699,
// and the file that a save then writes.
QByteArrayList form1WithLink()
{
    QByteArrayList colours = defaultForm1();
    colours[2] = "336699";
    return colours;
}

QByteArray fileWithLink()
{
    return defaultsFileWith({{"Panel1", "LINK", "336699"}});
}

} // namespace

class TestSessionManager : public DesktopTest {
    Q_OBJECT
private slots:
    void checkpointKeepsTheWindow();
    void logoutCancelledByTheManager();
    void logoutEndsOnDie();
    void failedLogoutAsksTheUser_data();
    void failedLogoutAsksTheUser();
    void failedSaveWithoutInteraction_data();
    void failedSaveWithoutInteraction();

private:
    // Starts the program under manager, which it must register with.
    void startManaged(SessionManager& manager);
    // The program has answered the last save request with success.
    void expectSaveDone(SessionManager& manager, bool success);
    // What a screen reader finds in the main window: every element's
    // role, name and text.
    QStringList windowState();
    QString roleBoxText(const QString& name);
    // A commit and a copy still work after a save, and a close then
    // writes what form 1 holds: its link, and 123456 for its title.
    void keepWorkingAndClose();
};

void TestSessionManager::startManaged(SessionManager& manager)
{
    const QString error = manager.listen();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("SESSION_MANAGER"), manager.address());
    E2E_STEP(scenario().start(environment));
    QVERIFY2(manager.awaitClient(),
             qPrintable(QStringLiteral("the program did not register with the session manager: ")
                        + manager.received().join(QLatin1Char('|')) + QLatin1Char(' ') + program().errorOutput()));
}

void TestSessionManager::expectSaveDone(SessionManager& manager, bool success)
{
    const std::optional<bool> done = manager.awaitSaveDone();
    QVERIFY2(done.has_value(), qPrintable(QStringLiteral("no answer to the save; the program sent: ")
                                          + manager.answerToLastRequest().join(QLatin1Char('|'))));
    QCOMPARE(*done, success);
}

QStringList TestSessionManager::windowState()
{
    QStringList state;
    for (const AccessibleElement& e : program().mainWindowElements())
        state << e.role + QLatin1Char(' ') + e.name + QLatin1Char('=') + e.text;
    return state;
}

QString TestSessionManager::roleBoxText(const QString& name)
{
    for (const AccessibleElement& e : program().mainWindowElements()) {
        if (e.role == QLatin1String("text") && e.name == name)
            return e.text;
    }
    return {};
}

void TestSessionManager::keepWorkingAndClose()
{
    E2E_STEP(scenario().commit("RbtTitleClr", QStringLiteral("123456")));
    QByteArrayList colours = form1WithLink();
    colours[1] = "123456";
    E2E_STEP(scenario().copyForm1AndExpect(colours));
    E2E_STEP(scenario().closeAndAwaitEnd());
    QCOMPARE(readFile(scenario().ini()),
             defaultsFileWith({{"Panel1", "TITLE", "123456"}, {"Panel1", "LINK", "336699"}}));
}

void TestSessionManager::checkpointKeepsTheWindow()
{
    SessionManager manager;
    E2E_STEP(startManaged(manager));
    // Form 1's link committed; form 2 edited, its background committed
    // and its text colour typed without Return.
    E2E_STEP(scenario().commit("PnlLinkClr", QStringLiteral("336699")));
    QVERIFY(program().click("RadioGroup1[1]"));
    QVERIFY2(pollUntil([&] { return roleBoxText(QStringLiteral("背景色")) == QLatin1String("FFFFFF"); }),
             "form 2's colours did not come into the boxes");
    E2E_STEP(scenario().commit("PnlBckClr", QStringLiteral("ABCDEF")));
    QVERIFY(program().click("PnlDocClr"));
    QVERIFY(program().retype(QStringLiteral("123456")));
    QVERIFY(pollUntil([&] { return roleBoxText(QStringLiteral("文字色")) == QLatin1String("123456"); }));
    const QStringList before = windowState();

    QVERIFY(manager.requestSave(false, Interaction::None));
    E2E_STEP(expectSaveDone(manager, true));
    QCOMPARE(manager.answerToLastRequest(), QStringList{kSaveDone});
    // What a close writes: form 2's set as committed, form 1 from its set.
    QCOMPARE(readFile(scenario().ini()),
             defaultsFileWith({{"Panel2", "BackGround", "ABCDEF"}, {"Panel1", "LINK", "336699"}}));
    QVERIFY2(program().mainWindowShown(), "the checkpoint closed the window");
    QCOMPARE(windowState(), before);

    // The typed text still waits in form 2's text box, which has the focus.
    QVERIFY(program().keys({QStringLiteral("Return")}));
    const QByteArrayList form2 = {"ABCDEF", "000000", "0000FF", "FF0000", "FF00FF", "123456"};
    QVERIFY(program().click("BtnForm2Copy"));
    pollUntil([&] { return scenario().clipboard() == bodyTag(form2); });
    QCOMPARE(scenario().clipboard(), bodyTag(form2));
    E2E_STEP(scenario().closeAndAwaitEnd());
    QCOMPARE(readFile(scenario().ini()), defaultsFileWith({{"Panel2", "BackGround", "ABCDEF"},
                                                           {"Panel2", "Document", "123456"},
                                                           {"Panel1", "LINK", "336699"}}));
}

void TestSessionManager::logoutCancelledByTheManager()
{
    SessionManager manager;
    E2E_STEP(startManaged(manager));
    E2E_STEP(scenario().commit("PnlLinkClr", QStringLiteral("336699")));
    const QStringList before = windowState();

    QVERIFY(manager.requestSave(true, Interaction::Any));
    E2E_STEP(expectSaveDone(manager, true));
    QCOMPARE(manager.answerToLastRequest(), QStringList{kSaveDone});
    QCOMPARE(readFile(scenario().ini()), fileWithLink());
    QVERIFY(manager.cancelShutdown());
    QVERIFY2(program().mainWindowShown(), "the logout's save closed the window");
    QCOMPARE(windowState(), before);
    keepWorkingAndClose();
}

void TestSessionManager::logoutEndsOnDie()
{
    SessionManager manager;
    E2E_STEP(startManaged(manager));
    E2E_STEP(scenario().commit("PnlLinkClr", QStringLiteral("336699")));

    QVERIFY(manager.requestSave(true, Interaction::Any));
    E2E_STEP(expectSaveDone(manager, true));
    QCOMPARE(manager.answerToLastRequest(), QStringList{kSaveDone});
    // Saved at the request, before the session ends.
    QCOMPARE(readFile(scenario().ini()), fileWithLink());
    QVERIFY2(manager.die(), "the program left the session before it ended");
    int exitCode = -1;
    QVERIFY2(program().awaitEnd(exitCode), program().windowsTitled(kBoxPattern).isEmpty()
                                               ? "the program did not end on Die"
                                               : "the program waits on a box after Die");
    QCOMPARE(exitCode, 0);
    QCOMPARE(readFile(scenario().ini()), fileWithLink());
}

void TestSessionManager::failedLogoutAsksTheUser_data()
{
    QTest::addColumn<bool>("endUnsaved");
    QTest::newRow("No: the logout stops") << false;
    QTest::newRow("Yes: the logout goes on") << true;
}

void TestSessionManager::failedLogoutAsksTheUser()
{
    QFETCH(bool, endUnsaved);
    SessionManager manager;
    E2E_STEP(scenario().setFolderWritable(false));
    E2E_STEP(startManaged(manager));
    E2E_STEP(scenario().commit("PnlLinkClr", QStringLiteral("336699")));

    QVERIFY(manager.requestSave(true, Interaction::Any));
    E2E_STEP(scenario().answerFailedSave(endUnsaved));
    const std::optional<bool> done = manager.awaitSaveDone();
    const QStringList replies = manager.answerToLastRequest();
    QVERIFY2(done.has_value(), qPrintable(replies.join(QLatin1Char('|'))));
    QVERIFY2(
        replies.contains(QStringLiteral("InteractDone cancel-shutdown=%1").arg(endUnsaved ? "false" : "true")),
        qPrintable(replies.join(QLatin1Char('|'))));
    QCOMPARE(readFile(scenario().ini()), QByteArray("<missing>"));
    if (endUnsaved) {
        // The success of this save is left open: Qt's one way to report a
        // failed save also calls the logout off.
        QVERIFY2(manager.die(), "the program left the session before it ended");
        int exitCode = -1;
        QVERIFY2(program().awaitEnd(exitCode), "the program did not end on Die");
        QCOMPARE(exitCode, 0);
        QCOMPARE(readFile(scenario().ini()), QByteArray("<missing>"));
        return;
    }
    QCOMPARE(*done, false);
    E2E_STEP(scenario().setFolderWritable(true));
    keepWorkingAndClose();
}

void TestSessionManager::failedSaveWithoutInteraction_data()
{
    QTest::addColumn<bool>("shutdown");
    QTest::newRow("checkpoint") << false;
    QTest::newRow("logout") << true;
}

void TestSessionManager::failedSaveWithoutInteraction()
{
    QFETCH(bool, shutdown);
    SessionManager manager;
    E2E_STEP(scenario().setFolderWritable(false));
    E2E_STEP(startManaged(manager));
    E2E_STEP(scenario().commit("PnlLinkClr", QStringLiteral("336699")));

    QVERIFY(manager.requestSave(shutdown, Interaction::None));
    E2E_STEP(expectSaveDone(manager, false));
    QCOMPARE(manager.answerToLastRequest(), QStringList{kSaveFailed});
    QVERIFY2(program().windowsTitled(kBoxPattern).isEmpty(), "a box came up although the manager forbade it");
    // Whether a logout goes on is the manager's choice: this one stops it.
    if (shutdown)
        QVERIFY(manager.cancelShutdown());
    QVERIFY2(program().mainWindowShown(), "the failed save closed the window");
    QCOMPARE(readFile(scenario().ini()), QByteArray("<missing>"));

    E2E_STEP(scenario().setFolderWritable(true));
    keepWorkingAndClose();
}

QTEST_GUILESS_MAIN(TestSessionManager)
#include "test_session_manager.moc"
