// The save at the end of the session: a termination signal to the real
// program, the same path driven in this process where the window's state
// can be arranged, and the session manager's request.
#include "support/window_fixture.h"

#include "app/session_end.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStyle>
#include <QStyleOptionButton>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

#include <utility>

using namespace testsupport;

namespace {

// The file that a save writes into an empty folder after a start with all
// defaults, in UTF-8.
const char* const kDefaultsFile = "[SETUP]\r\n"
                                  "フォーム１と２で色を同じに0>しない、1>する=0\r\n"
                                  "１０進表示0>しない、1>する=0\r\n"
                                  "スタイルシート形式に0>しない、1>する=0\r\n"
                                  "リンク色を同じに0>しない、1>する=0\r\n"
                                  "リンク色フラグ=0\r\n"
                                  "[Panel2]\r\n"
                                  "BackGround=FFFFFF\r\n"
                                  "TITLE=000000\r\n"
                                  "LINK=0000FF\r\n"
                                  "ALINK=FF0000\r\n"
                                  "VLINK=FF00FF\r\n"
                                  "Document=000000\r\n"
                                  "[Panel1]\r\n"
                                  "BackGround=00FFFF\r\n"
                                  "TitleName=タイトル\r\n"
                                  "TITLE=000000\r\n"
                                  "LINK=0000FF\r\n"
                                  "ALINK=FF0000\r\n"
                                  "VLINK=FF00FF\r\n"
                                  "Document=000000\r\n";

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

// Returned by runEventLoop when nothing ended the loop in time.
constexpr int kLoopNotEnded = -1000;

// Runs the application's event loop, as main() does, until something
// asks the application to exit; gives up rather than hang the test.
int runEventLoop()
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(kLoopNotEnded); });
    guard.start(30000);
    return QApplication::exec();
}

// Clicks a check box or radio button where a user does: on its caption.
void clickCaption(QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement area = qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonClickRect
                                                                        : QStyle::SE_CheckBoxClickRect;
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                      button->style()->subElementRect(area, &option, button).center());
}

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

void arrange(TForm1& form, Scenario scenario)
{
    switch (scenario) {
    case Scenario::RejectedInFormOneWhileFormTwoEdited:
        replaceText(form.PnlTitleClr, QStringLiteral("XYZ"));
        clickCaption(form.RadioGroup1->item(1));
        break;
    case Scenario::UncommittedInFormOne:
        replaceText(form.PnlTitleClr, QStringLiteral("XYZ"));
        break;
    case Scenario::UncommittedInFormTwo:
        clickCaption(form.RadioGroup1->item(1));
        replaceText(form.PnlLinkClr, QStringLiteral("123"));
        break;
    case Scenario::OptionsAndTitle:
        clickCaption(form.CbxStyleOut);
        clickCaption(form.CbxHexDec);
        clickCaption(form.CbxSameLinkClr);
        replaceText(form.Edt1TitleDisp, QStringLiteral("abc"));
        break;
    }
}

// Which signals the process at pid has a handler for (SigCgt), or 0.
quint64 caughtSignals(qint64 pid)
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

quint64 bitOf(int signal)
{
    return quint64(1) << (signal - 1);
}

QString tintboxBinary()
{
    const QString fromEnv = qEnvironmentVariable("TINTBOX_BIN");
    if (!fromEnv.isEmpty())
        return fromEnv;
    // The build tree's layout: tests/ and src/ side by side.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/tintbox");
    return QFileInfo::exists(beside) ? beside : QString();
}

} // namespace

Q_DECLARE_METATYPE(Scenario)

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
};

void TestSessionEnd::signalToTheProgramSavesAndEndsIt_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QByteArray>("stored"); // UTF-8; null: no file
    QTest::addColumn<QByteArray>("saved");  // UTF-8

    QTest::newRow("SIGTERM, no file") << SIGTERM << QByteArray() << QByteArray(kDefaultsFile);
    QTest::newRow("SIGHUP, no file") << SIGHUP << QByteArray() << QByteArray(kDefaultsFile);
    QTest::newRow("SIGINT, no file") << SIGINT << QByteArray() << QByteArray(kDefaultsFile);
    QTest::newRow("SIGTERM, stored values") << SIGTERM << QByteArray(kStoredFile) << QByteArray(kStoredFile);
}

void TestSessionEnd::signalToTheProgramSavesAndEndsIt()
{
    QFETCH(int, signal);
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, saved);

    const QString binary = tintboxBinary();
    if (binary.isEmpty())
        QSKIP("The program was not found: set TINTBOX_BIN to its path (ctest does).");

    QTemporaryDir folder;
    QTemporaryDir runtime; // made private to its owner, as the runtime folder must be
    QVERIFY(folder.isValid() && runtime.isValid());
    const QString ini = folder.filePath(QStringLiteral("tintbox.ini"));
    if (!stored.isNull()) {
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const std::string bytes = cp(stored.constData());
        QVERIFY(file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()));
    }

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder.path());
    program.start(binary, {});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));

    // The handler exists once the window does; from then on the signal is
    // queued until the event loop takes it.
    const QDeadlineTimer deadline(60000);
    while (!(caughtSignals(program.processId()) & bitOf(signal)) && program.state() == QProcess::Running
           && !deadline.hasExpired())
        QTest::qWait(10);
    QVERIFY2(program.state() == QProcess::Running,
             qPrintable(QStringLiteral("the program ended early: ") + program.readAllStandardError()));
    QVERIFY2(caughtSignals(program.processId()) & bitOf(signal), "the program never took the signal");
    if (stored.isNull())
        QVERIFY2(!QFileInfo::exists(ini), "the settings file exists before the save");

    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    QVERIFY2(program.waitForFinished(60000), "the program did not end");
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("it died: ") + errors));
    QVERIFY2(program.exitCode() == 0, qPrintable(errors));

    QFile file(ini);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray::fromStdString(cp(saved.constData())));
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
        QSKIP("The program was not found: set TINTBOX_BIN to its path (ctest does).");
    QTemporaryDir folder;
    QTemporaryDir runtime;
    QVERIFY(folder.isValid() && runtime.isValid());

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder.path());
    program.setChildProcessModifier([signal] { ::signal(signal, SIG_IGN); });
    program.start(binary, {});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));

    const QDeadlineTimer deadline(60000);
    while (!(caughtSignals(program.processId()) & bitOf(SIGTERM)) && program.state() == QProcess::Running
           && !deadline.hasExpired())
        QTest::qWait(10);
    QVERIFY2(caughtSignals(program.processId()) & bitOf(SIGTERM), "the program never took SIGTERM");
    const bool caught = caughtSignals(program.processId()) & bitOf(signal);

    // End it either way, so that no program outlives the test.
    QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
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
    TForm1& form = fixture.start();
    arrange(form, Scenario::RejectedInFormOneWhileFormTwoEdited);
    QCOMPARE(form.RadioGroup1->itemIndex(), 1);
    QCOMPARE(fixture.store().Form1Set[tintbox::Role::Title], std::string("XYZ"));
    QVERIFY(fixture.watcher().reports.empty());

    int saves = 0;
    bool saved = false;
    SessionEnd sessionEnd([&] {
        ++saves;
        saved = form.saveUnattended();
    });
    QCOMPARE(::kill(::getpid(), signal), 0);
    // The program's own loop: the save runs in it and then ends it.
    QCOMPARE(runEventLoop(), 0);

    QCOMPARE(saves, 1);
    QVERIFY(saved);
    QVERIFY(fixture.watcher().reports.empty());
    QString expected = QString::fromUtf8(kDefaultsFile);
    expected.replace(QStringLiteral("TitleName=タイトル\r\nTITLE=000000"),
                     QStringLiteral("TitleName=タイトル\r\nTITLE=FFFFFF"));
    QCOMPARE(fixture.iniText(), expected);
    // The window was switched back to form 1 on the way.
    QCOMPARE(form.RadioGroup1->itemIndex(), 0);
    QCOMPARE(form.PnlTitleClr->text(), QStringLiteral("FFFFFF"));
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
    TForm1& form = fixture.start();
    arrange(form, scenario);
    QVERIFY(form.saveUnattended());
    QVERIFY(fixture.watcher().reports.empty());
    QCOMPARE(fixture.iniBytes(), closed);
}

void TestSessionEnd::savesOnceForManySignals()
{
    WindowFixture fixture;
    TForm1& form = fixture.start();
    int saves = 0;
    SessionEnd sessionEnd([&] {
        ++saves;
        form.saveUnattended();
    });
    QCOMPARE(::kill(::getpid(), SIGTERM), 0);
    QCOMPARE(::kill(::getpid(), SIGHUP), 0);
    QCOMPARE(runEventLoop(), 0);
    QCOMPARE(saves, 1);

    // One more once the program is on its way out: nothing runs again.
    QFile::remove(fixture.iniPath());
    QCOMPARE(::kill(::getpid(), SIGINT), 0);
    QTest::qWait(100);
    QCOMPARE(saves, 1);
    QVERIFY(!QFileInfo::exists(fixture.iniPath()));
}

void TestSessionEnd::signalDuringAReportStillSavesAndEnds()
{
    // The session may end while the out-of-range dialog waits for a
    // person; its modal loop must not keep the program alive.
    WindowFixture fixture;
    TForm1& form = fixture.start();
    int saves = 0;
    SessionEnd sessionEnd([&] {
        ++saves;
        form.saveUnattended();
    });
    bool signalled = false;
    fixture.watcher().onReport = [&](TForm2&) {
        if (!std::exchange(signalled, true))
            ::kill(::getpid(), SIGTERM);
    };
    replaceText(form.PnlTitleClr, QStringLiteral("XYZ"));
    bool committed = false;
    QTimer::singleShot(0, &form, [&] {
        QTest::keyClick(form.PnlTitleClr, Qt::Key_Return);
        committed = true;
    });
    QCOMPARE(runEventLoop(), 0);

    QVERIFY(signalled);
    QVERIFY(committed); // the report returned and the commit finished
    QCOMPARE(saves, 1);
    QCOMPARE(fixture.iniText().count(QLatin1Char('=')), 18);
    fixture.watcher().onReport = nullptr;
    fixture.dialog().hide();
}

void TestSessionEnd::followsTheSessionManager()
{
    // Qt makes a QSessionManager only inside a real desktop session, so
    // the request itself cannot be sent here; what can be checked is that
    // the request reaches commitData, which ends the session as a signal does.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    QVERIFY(app);
    SessionEnd sessionEnd([] {});
    QVERIFY2(QObject::disconnect(app, &QGuiApplication::commitDataRequest, &sessionEnd, &SessionEnd::commitData),
             "commitDataRequest is not connected to SessionEnd::commitData");
}

QTEST_MAIN(TestSessionEnd)
#include "test_session_end.moc"
