// The built program as a user runs it: its own X server and window
// manager, input through XTest, the real clipboard and the settings file
// left on disk, run as an ordinary user.
#include "e2e/desktop.h"
#include "e2e/expected.h"
#include "e2e/scenario.h"
#include "support/file_helpers.h"

#include <QTest>

#include <signal.h>

using namespace e2e;

namespace {

const QString kBoxTitle = QStringLiteral("Tintbox");
const QString kQuestion = QStringLiteral("設定を保存できませんでした。保存せずに終了しますか？");

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void firstStartAndClose();
    void typedColourIsSavedAndCopied();
    void barMovedByKeys();
    void failedSaveKeepsAWorkingWindow();
    void terminationSaves_data();
    void terminationSaves();

private:
    RunningProgram& program() { return scenario_->program(); }
    void failClose();
    void commitAndCopy(const char* control, const QString& colour, QByteArrayList& colours, int role);

    Desktop desktop_;
    std::unique_ptr<Scenario> scenario_;
};

void TestEndToEnd::initTestCase()
{
    if (programBinary().isEmpty())
        QSKIP("set TINTBOX_BIN to the program (ctest does)");
    const QString error = desktop_.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestEndToEnd::init()
{
    scenario_ = std::make_unique<Scenario>(desktop_);
}

void TestEndToEnd::cleanup()
{
    scenario_.reset();
}

void TestEndToEnd::cleanupTestCase()
{
    desktop_.stop();
}

// Closes in a folder that cannot be written: the error naming the file
// first, then the question, answered No; the window stays.
void TestEndToEnd::failClose()
{
    QVERIFY(program().closeMainWindow());
    QVERIFY2(pollUntil([&] { return program().windowsTitled(kBoxTitle).size() == 1; }),
             "no box after the failed close");
    const QString error = scenario_->ini() + QStringLiteral(" に書き込めません.");
    QStringList texts;
    pollUntil([&] {
        texts = program().textsOfWindow(kBoxTitle);
        return texts.contains(error) || texts.contains(kQuestion);
    });
    QVERIFY2(texts.contains(error), qPrintable(QStringLiteral("the first box reads: ") + texts.join(QLatin1Char('|'))));
    QVERIFY2(program().mainWindowShown(), "the window went away before the error was shown");
    QVERIFY(program().keys({QStringLiteral("Return")}));

    QVERIFY2(pollUntil([&] { return program().textsOfWindow(kBoxTitle).contains(kQuestion); }),
             "no question after the error box");
    QVERIFY(program().keys({QStringLiteral("Escape")})); // No
    QVERIFY2(pollUntil([&] { return program().windowsTitled(kBoxTitle).isEmpty(); }), "a box is still open");
    QVERIFY2(program().mainWindowShown(), "the window closed although the user chose to stay");
}

// Clicks control, which leaves the focus in a role box, types colour
// with Return, and expects it as colours[role] in the copied text.
void TestEndToEnd::commitAndCopy(const char* control, const QString& colour, QByteArrayList& colours, int role)
{
    QVERIFY(program().click(control));
    QVERIFY(program().retype(colour));
    QVERIFY(program().keys({QStringLiteral("Return")}));
    colours[role] = colour.toLatin1();
    scenario_->copyForm1AndExpect(colours);
}

void TestEndToEnd::firstStartAndClose()
{
    scenario_->start();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!QFile::exists(scenario_->ini()), "starting created the settings file");
    scenario_->closeAndAwaitEnd();
    QCOMPARE(testsupport::readFile(scenario_->ini()), defaultsFile());
}

void TestEndToEnd::typedColourIsSavedAndCopied()
{
    scenario_->start();
    if (QTest::currentTestFailed())
        return;
    QByteArrayList colours = defaultForm1();
    commitAndCopy("PnlLinkClr", QStringLiteral("336699"), colours, 2);
    if (QTest::currentTestFailed())
        return;
    scenario_->closeAndAwaitEnd();
    QCOMPARE(testsupport::readFile(scenario_->ini()), defaultsFileWith("Panel1", "LINK", "336699"));
}

void TestEndToEnd::barMovedByKeys()
{
    scenario_->start();
    if (QTest::currentTestFailed())
        return;
    // The background is the edited role after the start; its red bar
    // comes before the red value box in the tab order.
    QVERIFY(program().click("RedBarEdit"));
    QVERIFY(program().keys({QStringLiteral("shift+Tab"), QStringLiteral("End"), QStringLiteral("Left")}));
    QByteArrayList colours = defaultForm1();
    colours[0] = "FEFFFF";
    scenario_->copyForm1AndExpect(colours);
    if (QTest::currentTestFailed())
        return;
    scenario_->closeAndAwaitEnd();
    QCOMPARE(testsupport::readFile(scenario_->ini()), defaultsFileWith("Panel1", "BackGround", "FEFFFF"));
}

void TestEndToEnd::failedSaveKeepsAWorkingWindow()
{
    scenario_->setFolderWritable(false);
    scenario_->start();
    if (QTest::currentTestFailed())
        return;
    failClose();
    if (QTest::currentTestFailed())
        return;

    // A commit reaches the output; a role button puts the focus into its
    // box, where the next commit is taken.
    QByteArrayList colours = defaultForm1();
    commitAndCopy("PnlLinkClr", QStringLiteral("336699"), colours, 2);
    if (QTest::currentTestFailed())
        return;
    commitAndCopy("RbtTitleClr", QStringLiteral("123456"), colours, 1);
    if (QTest::currentTestFailed())
        return;

    scenario_->setFolderWritable(true);
    scenario_->closeAndAwaitEnd();
    QByteArray expected = defaultsFileWith("Panel1", "LINK", "336699");
    expected.replace("TITLE=000000\r\nLINK=336699", "TITLE=123456\r\nLINK=336699");
    QCOMPARE(testsupport::readFile(scenario_->ini()), expected);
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
    scenario_->setFolderWritable(!failedCloseFirst);
    scenario_->start();
    if (QTest::currentTestFailed())
        return;
    if (failedCloseFirst) {
        failClose();
        if (QTest::currentTestFailed())
            return;
        scenario_->setFolderWritable(writable);
    }
    QVERIFY(program().pid() > 0);
    QCOMPARE(::kill(static_cast<pid_t>(program().pid()), SIGTERM), 0);
    int exitCode = -1;
    QVERIFY2(program().awaitEnd(exitCode), program().windowsTitled(kBoxTitle).isEmpty()
                                               ? "the program did not end"
                                               : "the program waits on a box after SIGTERM");
    QCOMPARE(exitCode, 0);
    QCOMPARE(testsupport::readFile(scenario_->ini()), writable ? defaultsFile() : QByteArray("<missing>"));
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "test_end_to_end.moc"
