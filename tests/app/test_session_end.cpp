// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The save at the end of the session: a termination signal to the real
// program, the same path driven in this process where the window's state
// can be arranged, and the session manager's request.
#include "support/file_helpers.h"
#include "support/program_process.h"
#include "support/settings_text.h"
#include "support/window_helpers.h"

#include "app/session_end.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

#include <utility>

using namespace testsupport;

namespace {

// A file as the program writes it, with every value set apart from its
// default; a save that changes nothing writes it back byte for byte.
const char* const kStoredFile = "[SETUP]\r\n"
                                "フォーム１と２で色を同じに0>しない、1>する=1\r\n"
                                "１０進表示0>しない、1>する=1\r\n"
                                "スタイルシート形式に0>しない、1>する=1\r\n"
                                "リンク色を同じに0>しない、1>する=0\r\n"
                                "リンク色フラグ=0\r\n"
                                "[Panel2]\r\n"
                                "BackGround=F1F2F3\r\n"
                                "TITLE=212223\r\n"
                                "LINK=313233\r\n"
                                "ALINK=414243\r\n"
                                "VLINK=515253\r\n"
                                "Document=616263\r\n"
                                "[Panel1]\r\n"
                                "BackGround=A1A2A3\r\n"
                                "TitleName=見出し\r\n"
                                "TITLE=B1B2B3\r\n"
                                "LINK=C1C2C3\r\n"
                                "ALINK=D1D2D3\r\n"
                                "VLINK=E1E2E3\r\n"
                                "Document=919293\r\n";

// Counts the ends of the program's own session end and keeps the last
// save's result.
class SessionEndSpy {
public:
    explicit SessionEndSpy(Program& program)
    {
        QObject::connect(&program.sessionEnd(), &SessionEnd::ended, &context_, [this](bool ok) {
            ++saves;
            saved = ok;
        });
    }

    int saves = 0;
    bool saved = false;

private:
    QObject context_;
};

// A save request as the session manager's, telling what the program asked.
class FakeSaveRequest : public SaveRequest {
public:
    explicit FakeSaveRequest(bool interaction) : interaction_(interaction) {}
    bool allowsErrorInteraction() override
    {
        ++interactionAsked;
        return interaction_;
    }
    void cancel() override { ++cancelled; }

    int interactionAsked = 0;
    int cancelled = 0;

private:
    bool interaction_;
};

void replaceText(QWidget* box, const QString& text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    typeText(box, text);
}

// Window states that a save has to get right, made with real input.
enum class Scenario {
    // Form 2 is edited while form 1's set holds a text the parse rejects:
    // the save's switch back to form 1 commits it.
    RejectedInFormOneWhileFormTwoEdited,
    // Form 1 is edited, a text typed into its title colour box and not committed.
    UncommittedInFormOne,
    // Form 2 is edited, a text typed into its link box and not committed.
    UncommittedInFormTwo,
    // The three options checked and a title typed.
    OptionsAndTitle,
};

void arrange(MainWindow& form, Scenario scenario)
{
    switch (scenario) {
    case Scenario::RejectedInFormOneWhileFormTwoEdited:
        replaceText(layoutControls(form).PnlTitleClr, QStringLiteral("XYZ"));
        clickCaption(layoutControls(form).RadioGroup1->item(1));
        break;
    case Scenario::UncommittedInFormOne:
        replaceText(layoutControls(form).PnlTitleClr, QStringLiteral("XYZ"));
        break;
    case Scenario::UncommittedInFormTwo:
        clickCaption(layoutControls(form).RadioGroup1->item(1));
        replaceText(layoutControls(form).PnlLinkClr, QStringLiteral("123"));
        break;
    case Scenario::OptionsAndTitle:
        clickCaption(layoutControls(form).CbxStyleOut);
        clickCaption(layoutControls(form).CbxHexDec);
        clickCaption(layoutControls(form).CbxSameLinkClr);
        replaceText(layoutControls(form).Edt1TitleDisp, QStringLiteral("abc"));
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Scenario)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(Started)

class TestSessionEnd : public QObject {
    Q_OBJECT
private slots:
    void signalToTheProgramSavesAndEndsIt_data();
    void signalToTheProgramSavesAndEndsIt();

    void signalIgnoredAtStartStaysIgnored_data();
    void signalIgnoredAtStartStaysIgnored();

    void signalSavesWithoutAsking_data();
    void signalSavesWithoutAsking();
    void unattendedSaveWritesWhatACloseWrites_data();
    void unattendedSaveWritesWhatACloseWrites();
    void savesOnceForManySignals();
    void signalDuringAReportStillSavesAndEnds();
    void followsTheSessionManager();
    void saveRequestSavesAndKeepsTheProgramRunning();
    void saveRequestLeavesTheWindowAsItWas();
    void failedSaveRequest_data();
    void failedSaveRequest();
    void dieEndsWithoutClosingTheWindow();
};

void TestSessionEnd::signalToTheProgramSavesAndEndsIt_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QByteArray>("stored"); // UTF-8; null: no file
    QTest::addColumn<QByteArray>("saved");  // UTF-8
    QTest::addColumn<Started>("signalWhen");

    const Started running = Started::Running;
    QTest::newRow("SIGTERM, no file") << SIGTERM << QByteArray() << QByteArray(kDefaultsFile) << running;
    QTest::newRow("SIGHUP, no file") << SIGHUP << QByteArray() << QByteArray(kDefaultsFile) << running;
    QTest::newRow("SIGINT, no file") << SIGINT << QByteArray() << QByteArray(kDefaultsFile) << running;
    QTest::newRow("SIGTERM, stored values")
        << SIGTERM << QByteArray(kStoredFile) << QByteArray(kStoredFile) << running;
    // The out-of-range report of a stored colour waits for a person before
    // the main window exists: nothing has changed yet, so nothing is written.
    const QByteArray rejected = "[Panel1]\r\nBackGround=ZZZ\r\n";
    QTest::newRow("SIGTERM during a start-up report") << SIGTERM << rejected << rejected << Started::SignalHandled;
    QTest::newRow("SIGHUP during a start-up report") << SIGHUP << rejected << rejected << Started::SignalHandled;
}

void TestSessionEnd::signalToTheProgramSavesAndEndsIt()
{
    QFETCH(int, signal);
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, saved);
    QFETCH(Started, signalWhen);

    const QString binary = tintboxBinary();
    if (binary.isEmpty())
        QSKIP(kNoBinary);

    QTemporaryDir folder;
    QTemporaryDir runtime; // made private to its owner, as the runtime folder must be
    QVERIFY(folder.isValid() && runtime.isValid());
    const QString ini = folder.filePath(QStringLiteral("tintbox.ini"));
    if (!stored.isNull())
        writeFile(ini, cpBytes(stored.constData()));

    QProcess program;
    launch(program, binary, folder.path(), runtime.path(), signal, signalWhen);
    if (QTest::currentTestFailed())
        return;
    if (stored.isNull())
        QVERIFY2(!QFileInfo::exists(ini), "the settings file exists before the save");

    sendSignal(program, signal);
    if (QTest::currentTestFailed())
        return;
    awaitEnd(program);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(readFile(ini), cpBytes(saved.constData()));
}

void TestSessionEnd::signalIgnoredAtStartStaysIgnored_data()
{
    QTest::addColumn<int>("signal");
    // As started under nohup, or in the background by a shell.
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

void TestSessionEnd::signalIgnoredAtStartStaysIgnored()
{
    QFETCH(int, signal);

    const QString binary = tintboxBinary();
    if (binary.isEmpty())
        QSKIP(kNoBinary);
    QTemporaryDir folder;
    QTemporaryDir runtime;
    QVERIFY(folder.isValid() && runtime.isValid());

    QProcess program;
    program.setChildProcessModifier([signal] { ::signal(signal, SIG_IGN); });
    launch(program, binary, folder.path(), runtime.path(), SIGTERM);
    if (QTest::currentTestFailed())
        return;
    const bool caught = caughtSignals(program.processId()) & bitOf(signal);

    // End it either way, so that no program outlives the test.
    sendSignal(program, SIGTERM);
    if (QTest::currentTestFailed())
        return;
    awaitEnd(program);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!caught, "the program catches a signal that it was started ignoring");
}

void TestSessionEnd::signalSavesWithoutAsking_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

void TestSessionEnd::signalSavesWithoutAsking()
{
    QFETCH(int, signal);

    WindowFixture fixture;
    MainWindow& form = fixture.start();
    arrange(form, Scenario::RejectedInFormOneWhileFormTwoEdited);
    QCOMPARE(layoutControls(form).RadioGroup1->itemIndex(), 1);
    QCOMPARE(fixture.store().formOneSet[tintbox::Role::Title], std::string("XYZ"));
    QVERIFY(fixture.watcher().reports.empty());

    const tintbox::EditorState stateBefore = form.editorState();
    SessionEndSpy sessionEnd(fixture.program());
    QCOMPARE(::kill(::getpid(), signal), 0);
    // The program's own loop: the save runs in it and then ends it.
    QVERIFY(fixture.runEventLoop());

    QCOMPARE(sessionEnd.saves, 1);
    QVERIFY(sessionEnd.saved);
    QVERIFY(fixture.watcher().reports.empty());
    QString expected = QString::fromUtf8(kDefaultsFile);
    expected.replace(QStringLiteral("TitleName=タイトル\r\nTITLE=000000"),
                     QStringLiteral("TitleName=タイトル\r\nTITLE=FFFFFF"));
    QCOMPARE(fixture.iniText(), expected);
    // The switch back to form 1 was worked out on a copy: the window still
    // edits form 2.
    QCOMPARE(layoutControls(form).RadioGroup1->itemIndex(), 1);
    QCOMPARE(form.editorState(), stateBefore);
}

void TestSessionEnd::unattendedSaveWritesWhatACloseWrites_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QStringList>("closeReports"); // what the close, with a person there, reports

    QTest::newRow("rejected text in form 1's set, form 2 edited")
        << Scenario::RejectedInFormOneWhileFormTwoEdited << QStringList{QStringLiteral("XYZ")};
    QTest::newRow("uncommitted text, form 1 edited") << Scenario::UncommittedInFormOne << QStringList();
    QTest::newRow("uncommitted text, form 2 edited") << Scenario::UncommittedInFormTwo << QStringList();
    QTest::newRow("options and title") << Scenario::OptionsAndTitle << QStringList();
}

void TestSessionEnd::unattendedSaveWritesWhatACloseWrites()
{
    QFETCH(Scenario, scenario);
    QFETCH(QStringList, closeReports);

    QByteArray closed;
    {
        WindowFixture fixture;
        arrange(fixture.start(), scenario);
        QVERIFY(fixture.close());
        closed = fixture.iniBytes();
        QCOMPARE(QStringList(fixture.watcher().reports.begin(), fixture.watcher().reports.end()), closeReports);
    }
    QVERIFY(!closed.isEmpty());

    WindowFixture fixture;
    MainWindow& form = fixture.start();
    arrange(form, scenario);
    QVERIFY(form.saveUnattended());
    QVERIFY(fixture.watcher().reports.empty());
    QCOMPARE(fixture.iniBytes(), closed);
}

void TestSessionEnd::savesOnceForManySignals()
{
    WindowFixture fixture;
    fixture.start();
    SessionEndSpy sessionEnd(fixture.program());
    QCOMPARE(::kill(::getpid(), SIGTERM), 0);
    QCOMPARE(::kill(::getpid(), SIGHUP), 0);
    QVERIFY(fixture.runEventLoop());
    QCOMPARE(sessionEnd.saves, 1);

    // One more once the program is on its way out: nothing runs again.
    QFile::remove(fixture.iniPath());
    QCOMPARE(::kill(::getpid(), SIGINT), 0);
    QTest::qWait(100);
    QCOMPARE(sessionEnd.saves, 1);
    QVERIFY(!QFileInfo::exists(fixture.iniPath()));
}

void TestSessionEnd::signalDuringAReportStillSavesAndEnds()
{
    // The session may end while the out-of-range dialog waits for a
    // person; its modal loop must not keep the program alive.
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    SessionEndSpy sessionEnd(fixture.program());
    bool signalled = false;
    fixture.watcher().onReport = [&](OutOfRangeDialog&) {
        if (!std::exchange(signalled, true))
            ::kill(::getpid(), SIGTERM);
    };
    replaceText(layoutControls(form).PnlTitleClr, QStringLiteral("XYZ"));
    bool committed = false;
    QTimer::singleShot(0, &form, [&] {
        QTest::keyClick(layoutControls(form).PnlTitleClr, Qt::Key_Return);
        committed = true;
    });
    QVERIFY(fixture.runEventLoop());

    QVERIFY(signalled);
    QVERIFY(committed); // the report returned and the commit finished
    QCOMPARE(sessionEnd.saves, 1);
    QCOMPARE(fixture.iniText().count(QLatin1Char('=')), 18);
    fixture.watcher().onReport = nullptr;
    fixture.dialog().hide();
}

void TestSessionEnd::followsTheSessionManager()
{
    // Qt makes a QSessionManager only inside a real desktop session, so
    // the request itself cannot be sent here; what can be checked is that
    // the request reaches commitData, which answers it as the rows below do.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    QVERIFY(app);
    SessionEnd sessionEnd({[](QString&) { return true; }, [](const QString&) { return true; }});
    QVERIFY2(QObject::disconnect(app, &QGuiApplication::commitDataRequest, &sessionEnd, &SessionEnd::commitData),
             "commitDataRequest is not connected to SessionEnd::commitData");
}

void TestSessionEnd::saveRequestSavesAndKeepsTheProgramRunning()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    arrange(form, Scenario::UncommittedInFormTwo);
    const tintbox::EditorState stateBefore = form.editorState();
    SessionEndSpy signalEnd(fixture.program());
    FakeSaveRequest request(true);

    bool runningAfterTheSave = false;
    bool unchanged = false;
    QTimer::singleShot(0, &form, [&] {
        fixture.program().sessionEnd().answerSaveRequest(request);
        unchanged = form.editorState() == stateBefore;
        // A save that left the event loop would not get here.
        QTimer::singleShot(0, &form, [&] {
            runningAfterTheSave = !fixture.program().sessionEnd().hasEnded();
            form.close();
        });
    });
    QVERIFY(fixture.runEventLoop());

    QVERIFY(runningAfterTheSave);
    QCOMPARE(request.cancelled, 0);
    QCOMPARE(request.interactionAsked, 0);
    QCOMPARE(signalEnd.saves, 0);
    QVERIFY(fixture.watcher().seen.empty());
    QVERIFY(unchanged);
    QCOMPARE(fixture.iniText().count(QLatin1Char('=')), 18);
}

void TestSessionEnd::saveRequestLeavesTheWindowAsItWas()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    arrange(form, Scenario::RejectedInFormOneWhileFormTwoEdited);
    const tintbox::EditorState stateBefore = form.editorState();
    FakeSaveRequest request(true);
    fixture.program().sessionEnd().answerSaveRequest(request);

    QCOMPARE(form.editorState(), stateBefore);
    QVERIFY(!fixture.program().sessionEnd().hasEnded());
    QCOMPARE(request.cancelled, 0);
    QVERIFY(fixture.watcher().reports.empty());
    QString expected = QString::fromUtf8(kDefaultsFile);
    expected.replace(QStringLiteral("TitleName=タイトル\r\nTITLE=000000"),
                     QStringLiteral("TitleName=タイトル\r\nTITLE=FFFFFF"));
    QCOMPARE(fixture.iniText(), expected);
}

void TestSessionEnd::failedSaveRequest_data()
{
    QTest::addColumn<bool>("interaction");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("cancelled");

    // The person says whether the logout goes on without the settings.
    QTest::newRow("interaction, Yes") << true << QMessageBox::Yes << false;
    QTest::newRow("interaction, No") << true << QMessageBox::No << true;
    // Without a person the save is reported as not done.
    QTest::newRow("no interaction") << false << QMessageBox::No << true;
}

void TestSessionEnd::failedSaveRequest()
{
    QFETCH(bool, interaction);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, cancelled);

    WindowFixture fixture;
    // A folder where the file should be: no write can succeed, as root too.
    QVERIFY(QDir().mkdir(fixture.iniPath()));
    MainWindow& form = fixture.start();
    arrange(form, Scenario::UncommittedInFormTwo);
    const tintbox::EditorState stateBefore = form.editorState();
    fixture.watcher().answer = answer;
    FakeSaveRequest request(interaction);
    fixture.program().sessionEnd().answerSaveRequest(request);

    QCOMPARE(request.interactionAsked, 1);
    QCOMPARE(request.cancelled, cancelled ? 1 : 0);
    const QString error = QFileInfo(fixture.iniPath()).absoluteFilePath() + QStringLiteral(" に書き込めません.");
    const QString question = QStringLiteral("設定を保存できませんでした。保存せずに終了しますか？");
    const std::vector<QString> shown = interaction ? std::vector<QString>{error, question}
                                                   : std::vector<QString>();
    QCOMPARE(fixture.watcher().messages(), shown);
    QVERIFY(!fixture.program().sessionEnd().hasEnded());
    QVERIFY(form.isVisible());
    QCOMPARE(form.editorState(), stateBefore);
}

void TestSessionEnd::dieEndsWithoutClosingTheWindow()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    arrange(form, Scenario::RejectedInFormOneWhileFormTwoEdited);
    QTimer::singleShot(0, &form, [] {
        // What Qt's session management does on the manager's Die.
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    });
    QVERIFY(fixture.runEventLoop());

    QVERIFY(fixture.program().sessionEnd().hasEnded());
    // The close did not run: no switch, no report, no write, no box.
    QVERIFY(form.isVisible());
    QCOMPARE(layoutControls(form).RadioGroup1->itemIndex(), 1);
    QVERIFY(fixture.watcher().reports.empty());
    QVERIFY(fixture.watcher().seen.empty());
    QVERIFY(!QFileInfo::exists(fixture.iniPath()));
}

QTEST_MAIN(TestSessionEnd)
#include "test_session_end.moc"
