// Input at the limits of the program's controls, through the real X
// server: a paste longer than a role box holds, and a bar key at the end
// of the bar's range.
#include "e2e/desktop.h"
#include "e2e/expected.h"
#include "e2e/scenario.h"
#include "support/file_helpers.h"

#include <QTest>

using namespace e2e;

class TestEndToEndInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pasteKeepsWhatFits();
    void barKeyAtTheEndOfItsRange();

private:
    RunningProgram& program() { return scenario_->program(); }

    Desktop desktop_;
    std::unique_ptr<Scenario> scenario_;
};

void TestEndToEndInput::initTestCase()
{
    if (programBinary().isEmpty())
        QSKIP("set TINTBOX_BIN to the program (ctest does)");
    const QString error = desktop_.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestEndToEndInput::init()
{
    scenario_ = std::make_unique<Scenario>(desktop_);
}

void TestEndToEndInput::cleanup()
{
    scenario_.reset();
}

void TestEndToEndInput::cleanupTestCase()
{
    desktop_.stop();
}

void TestEndToEndInput::pasteKeepsWhatFits()
{
    scenario_->start();
    if (QTest::currentTestFailed())
        return;
    // xclip holds the clipboard until another owner takes it.
    QProcess* holder = desktop_.spawn(QStringLiteral("xclip"),
                                      {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                       QStringLiteral("clipboard"), QStringLiteral("-i")},
                                      false);
    QVERIFY(holder->waitForStarted());
    holder->write("12345678");
    holder->closeWriteChannel();
    pollUntil([&] { return scenario_->clipboard() == "12345678"; });
    QCOMPARE(scenario_->clipboard(), QByteArray("12345678"));

    QVERIFY(program().click("PnlLinkClr"));
    QVERIFY(program().keys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace"), QStringLiteral("ctrl+v"),
                            QStringLiteral("Return")}));
    QByteArrayList colours = defaultForm1();
    colours[2] = "123456";
    scenario_->copyForm1AndExpect(colours);
    desktop_.end(holder);
    if (QTest::currentTestFailed())
        return;
    scenario_->closeAndAwaitEnd();
    QCOMPARE(testsupport::readFile(scenario_->ini()), defaultsFileWith("Panel1", "LINK", "123456"));
}

void TestEndToEndInput::barKeyAtTheEndOfItsRange()
{
    scenario_->start();
    if (QTest::currentTestFailed())
        return;
    // The text colour 000000 puts the red bar at 0; the typed text is not
    // committed, but the bar's key reads it.
    QVERIFY(program().click("PnlDocClr"));
    QVERIFY(program().retype(QStringLiteral("123456")));
    QVERIFY(program().click("RedBarEdit"));
    QVERIFY(program().keys({QStringLiteral("shift+Tab"), QStringLiteral("Home")}));
    QByteArrayList colours = defaultForm1();
    colours[5] = "003456";
    scenario_->copyForm1AndExpect(colours);
    if (QTest::currentTestFailed())
        return;
    scenario_->closeAndAwaitEnd();
    QCOMPARE(testsupport::readFile(scenario_->ini()), defaultsFileWith("Panel1", "Document", "003456"));
}

QTEST_GUILESS_MAIN(TestEndToEndInput)
#include "test_end_to_end_input.moc"
