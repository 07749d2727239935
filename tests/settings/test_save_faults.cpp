// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Faults of the disk and of the process around the save of the settings
// file: a writer killed part way, a full disk, files and folders that
// cannot be written, links at the settings path and two programs saving
// into one folder.
#include "cp932/cp932.h"
#include "settings/settings_file.h"
#include "support/file_helpers.h"
#include "support/program_process.h"
#include "support/settings_text.h"
#include "support/window_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <random>

using namespace testsupport;
using tintbox::kRoles;
using tintbox::Role;
using tintbox::SettingsFile;
using tintbox::SettingsWriteError;

namespace {

constexpr uid_t kNobody = 65534;

// Everything in a folder that a write could change: kind, owner, mode,
// link text and a digest of the contents of each entry.
QStringList snapshot(const QString& dir)
{
    QStringList out;
    for (const QString& name : listing(dir)) {
        const QByteArray path = QFile::encodeName(dir + QLatin1Char('/') + name);
        struct stat info {};
        ::lstat(path.constData(), &info);
        QString line = QStringLiteral("%1 uid=%2 mode=%3 ").arg(name).arg(info.st_uid).arg(info.st_mode, 0, 8);
        if (S_ISLNK(info.st_mode))
            line += QStringLiteral("-> ") + QFile::symLinkTarget(dir + QLatin1Char('/') + name);
        else if (S_ISREG(info.st_mode))
            line += QString::fromLatin1(
                QCryptographicHash::hash(readFile(dir + QLatin1Char('/') + name), QCryptographicHash::Sha1)
                    .toHex());
        out << line;
    }
    return out;
}

const QByteArray kSuffix = cpBytes(" に書き込めません");

// A complete set of the 18 values; a close writes them in key order.
struct Values {
    SettingsFile::Setup setup;
    QByteArrayList form2;
    QByteArrayList form1;
    QByteArray title;
};

// The values a start without a file shows and a close then saves.
const Values& setA()
{
    static const Values v{{false, false, false, false, 0},
                          {"FFFFFF", "000000", "0000FF", "FF0000", "FF00FF", "000000"},
                          {"00FFFF", "000000", "0000FF", "FF0000", "FF00FF", "000000"},
                          cpBytes("タイトル")};
    return v;
}

// Differs from A in every entry.
const Values& setB()
{
    static const Values v{{true, true, true, true, 3},
                          {"F1F2F3", "212223", "313233", "414243", "515253", "616263"},
                          {"A1A2A3", "B1B2B3", "C1C2C3", "D1D2D3", "E1E2E3", "919293"},
                          cpBytes("題名ＢＢ")};
    return v;
}

QByteArrayList texts(const Values& v)
{
    const auto on = [](bool b) { return QByteArray(b ? "1" : "0"); };
    QByteArrayList t = {on(v.setup.sameForm), on(v.setup.decimal), on(v.setup.styleSheet), on(v.setup.sameLink),
                        QByteArray::number(v.setup.linkFlag)};
    t += v.form2;
    t << v.form1[0] << v.title;
    t += v.form1.mid(1);
    return t;
}

// The file that the writes of a close create, one CR LF line per entry.
QByteArray fileOf(const QByteArrayList& values)
{
    QByteArray f;
    QByteArray section;
    for (qsizetype i = 0; i < savedKeys().size(); ++i) {
        if (savedKeys()[i].section != section) {
            section = savedKeys()[i].section;
            f += "[" + section + "]\r\n";
        }
        f += savedKeys()[i].name + "=" + values[i] + "\r\n";
    }
    return f;
}

// The writes of a close, in the order a close makes them.
void writeAsClose(const SettingsFile& file, const Values& v)
{
    file.writeSetup(v.setup);
    file.writeForm2(setOf(v.form2));
    file.writeForm1(setOf(v.form1), str(v.title));
}

// Checks that file is exactly what the writes of a close create, with
// each value either its A or its B text; isB tells which, in key order.
QString checkMix(const QByteArray& file, QList<bool>& isB)
{
    const QByteArrayList a = texts(setA());
    const QByteArrayList b = texts(setB());
    isB.clear();
    QByteArrayList lines = file.split('\n');
    if (lines.isEmpty() || !lines.takeLast().isEmpty())
        return QStringLiteral("the last line has no line break");
    QByteArray section;
    qsizetype k = 0;
    for (const QByteArray& line : lines) {
        if (!line.endsWith('\r'))
            return QStringLiteral("a line ends without CR LF: ") + QString::fromLatin1(line.toHex());
        const QByteArray text = line.chopped(1);
        if (k < savedKeys().size() && savedKeys()[k].section != section) {
            section = savedKeys()[k].section;
            if (text != "[" + section + "]")
                return QStringLiteral("expected the header of %1, found %2")
                    .arg(QString::fromLatin1(section), QString::fromLatin1(text.toHex()));
            continue;
        }
        if (k >= savedKeys().size())
            return QStringLiteral("a line after the last entry: ") + QString::fromLatin1(text.toHex());
        const QByteArray prefix = savedKeys()[k].name + "=";
        const QByteArray value = text.mid(prefix.size());
        if (!text.startsWith(prefix) || (value != a[k] && value != b[k]))
            return QStringLiteral("entry %1 is neither its A nor its B line: %2")
                .arg(k)
                .arg(QString::fromLatin1(text.toHex()));
        isB << (value == b[k]);
        ++k;
    }
    if (k != savedKeys().size())
        return QStringLiteral("only %1 of 18 entries").arg(k);
    return {};
}

// Drops every privilege for good; for a forked child only.
bool becomeNobody()
{
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0
           && ::setresuid(kNobody, kNobody, kNobody) == 0;
}

bool chownPath(const QString& path, uid_t uid)
{
    return ::lchown(QFile::encodeName(path).constData(), uid, uid) == 0;
}

bool chmodPath(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// What a forked writer met: how it ended and the error it caught.
struct ChildResult {
    enum Outcome { Saved = 10, Refused = 11, OtherError = 12, NoPrivilegeDrop = 13, Crashed = -1 };
    int outcome = Crashed;
    QByteArray message;
    QByteArray path;
    int error = 0;
};

// Runs the writes of a close of `values` in a forked child, as user
// nobody when asked, with an optional file size limit; the child reports
// through its exit code and a pipe.
ChildResult saveInChild(const SettingsFile& file, const Values& values, bool asNobody, rlim_t sizeLimit)
{
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (asNobody && !becomeNobody())
            ::_exit(ChildResult::NoPrivilegeDrop);
        if (sizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{sizeLimit, sizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        int outcome = ChildResult::Saved;
        std::string report;
        try {
            writeAsClose(file, values);
        } catch (const SettingsWriteError& e) {
            outcome = ChildResult::Refused;
            report = std::to_string(e.error()) + '\n' + e.path() + '\n' + e.what();
        } catch (...) {
            outcome = ChildResult::OtherError;
        }
        const char* p = report.data();
        for (std::size_t left = report.size(); left > 0;) {
            const ssize_t n = ::write(channel[1], p, left);
            if (n <= 0)
                break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        ::_exit(outcome);
    }
    ::close(channel[1]);
    ChildResult result;
    QByteArray report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            report.append(buffer, n);
        else if (errno != EINTR)
            break;
    }
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return result;
    result.outcome = WIFEXITED(status) ? WEXITSTATUS(status) : ChildResult::Crashed;
    const qsizetype first = report.indexOf('\n');
    const qsizetype second = report.indexOf('\n', first + 1);
    if (first > 0 && second > first) {
        result.error = report.left(first).toInt();
        result.path = report.mid(first + 1, second - first - 1);
        result.message = report.mid(second + 1);
    }
    return result;
}

// Forks a child that writes the close's values, set B and set A by turns,
// starting from a file of set A: for `rounds` rounds, then sends the time
// they took in microseconds after the ready byte; or forever when rounds
// is negative. channel receives the read end of the pipe it reports on.
pid_t startWriter(const SettingsFile& file, int& channel, int rounds)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child != 0) {
        ::close(fds[1]);
        channel = fds[0];
        return child;
    }
    ::close(fds[0]);
    try {
        // Two rounds that end where they began bring the child's copy of
        // memory in, so that its first timed write is as fast as the others.
        writeAsClose(file, setB());
        writeAsClose(file, setA());
        if (::write(fds[1], "r", 1) != 1)
            ::_exit(2);
        QElapsedTimer clock;
        clock.start();
        bool b = true;
        for (int round = 0; rounds < 0 || round < rounds; ++round, b = !b)
            writeAsClose(file, b ? setB() : setA());
        const QByteArray took = QByteArray::number(clock.nsecsElapsed() / 1000);
        if (::write(fds[1], took.constData(), static_cast<std::size_t>(took.size())) != took.size())
            ::_exit(2);
    } catch (...) {
        ::_exit(3);
    }
    ::_exit(0);
}

// The value of a key as a hand-held reader sees it: the first section of
// the name, the first entry of the key, ASCII case ignored.
QByteArray valueIn(const QByteArray& file, const QByteArray& section, const QByteArray& key)
{
    bool inside = false;
    for (const QByteArray& raw : file.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            if (inside)
                break;
            inside = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
        } else if (inside) {
            const qsizetype eq = line.indexOf('=');
            if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
                return line.mid(eq + 1).trimmed();
        }
    }
    return "<missing>";
}

// Every line a header or an entry, each ended by CR LF, and no key twice
// in one section; the reason when not.
QString checkWellFormed(const QByteArray& file)
{
    if (!file.endsWith("\r\n"))
        return QStringLiteral("the file does not end with CR LF");
    QSet<QByteArray> seen;
    QByteArray section;
    QByteArrayList lines = file.split('\n');
    lines.removeLast(); // empty: the file ends with a line break
    for (const QByteArray& line : lines) {
        if (!line.endsWith('\r'))
            return QStringLiteral("a line ends without CR LF: ") + QString::fromLatin1(line.toHex());
        const QByteArray text = line.chopped(1);
        if (text.contains('\r'))
            return QStringLiteral("a bare CR in: ") + QString::fromLatin1(text.toHex());
        if (text.startsWith('[') && text.endsWith(']')) {
            section = text.toLower();
            continue;
        }
        const qsizetype eq = text.indexOf('=');
        if (eq <= 0)
            return QStringLiteral("neither a header nor an entry: ") + QString::fromLatin1(text.toHex());
        const QByteArray id = section + '\0' + text.left(eq).toLower();
        if (seen.contains(id))
            return QStringLiteral("a key stands twice: ") + QString::fromLatin1(text.toHex());
        seen.insert(id);
    }
    return {};
}

// What stops a save.
enum class Fault {
    SizeLimit,
    ReadOnlyFile,
    ReadOnlyFolder,
    ReadOnlyFolderNoFile,
    MissingFolder,
    Folder,
    ForeignLink
};

// How two programs in one folder end.
enum class Ending { Together, FirstLast, SecondLast };

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Ending)

class TestSaveFaults : public QObject {
    Q_OBJECT
private slots:
    void killedWhileSaving();

    void failedWriteChangesNothing_data();
    void failedWriteChangesNothing();
    void ownLinkIsWrittenThrough_data();
    void ownLinkIsWrittenThrough();
    void writableFileInReadOnlyFolderIsSavedInPlace_data();
    void writableFileInReadOnlyFolderIsSavedInPlace();

    void fullDiskAtCloseAsks();
    void deletedCurrentDirectory();

    void twoProgramsInOneFolder_data();
    void twoProgramsInOneFolder();
};

// A writer killed at any moment leaves the old file or the new one for
// each key, never a torn or partial file, and no pile of temporaries.
void TestSaveFaults::killedWhileSaving()
{
    // A kill cuts a write the same way on any file system; memory-backed
    // storage, where there is one, keeps the syncs of 200 rounds cheap.
    const QString shm = QStringLiteral("/dev/shm");
    QTemporaryDir dir(QFileInfo(shm).isDir() && QFileInfo(shm).isWritable()
                          ? shm + QStringLiteral("/test_save_faults-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/test_save_faults-XXXXXX"));
    QVERIFY(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("tintbox.ini"));
    const SettingsFile file(native(ini));
    constexpr int kKills = 200;
    writeAsClose(file, setA());
    // The kills must land all over a round of 18 writes, however long the
    // disk takes: the moments span three rounds of a writer child.
    const int roundMicroseconds = [&] {
        int report = -1;
        const pid_t child = startWriter(file, report, 4);
        if (child <= 0)
            return 0;
        QByteArray elapsed;
        char buffer[64];
        for (ssize_t n; (n = ::read(report, buffer, sizeof buffer)) > 0;)
            elapsed.append(buffer, n);
        ::close(report);
        ::waitpid(child, nullptr, 0);
        return elapsed.mid(1).toInt() / 4;
    }();
    QVERIFY2(roundMicroseconds > 0, "the timing child failed");
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, roundMicroseconds * 3);

    int killsWithLeftover = 0;
    int mostLeftovers = 0;
    QStringList leftovers;
    std::map<int, int> keysNewAtKill; // how far the killed round had come
    for (int kill = 0; kill < kKills; ++kill) {
        // Every round starts from a complete set A, so a killed round shows
        // as the keys before some point from one set, the rest from the other.
        writeAsClose(file, setA());
        int ready = -1;
        const pid_t child = startWriter(file, ready, -1);
        QVERIFY(child > 0);
        char go = 0;
        const bool started = ::read(ready, &go, 1) == 1;
        ::close(ready);
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(started);
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
                 qPrintable(QStringLiteral("the writer ended by itself, status %1").arg(status)));

        QVERIFY2(QFileInfo(ini).isFile(), qPrintable(QStringLiteral("no settings file after kill %1").arg(kill)));
        QList<bool> isB;
        const QString problem = checkMix(readFile(ini), isB);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("kill %1: %2").arg(kill).arg(problem)));
        int changes = 0;
        for (qsizetype i = 1; i < isB.size(); ++i)
            changes += isB[i] != isB[i - 1];
        QVERIFY2(changes <= 1, qPrintable(QStringLiteral("kill %1: the keys are not a prefix of one round "
                                                         "and the rest of the round before")
                                              .arg(kill)));
        ++keysNewAtKill[static_cast<int>(isB.indexOf(!isB.first()))];

        QStringList others = listing(dir.path());
        others.removeOne(QStringLiteral("tintbox.ini"));
        if (others.size() > 1)
            ++killsWithLeftover;
        mostLeftovers = std::max(mostLeftovers, static_cast<int>(others.size()));
        leftovers = others;
    }
    QString spread;
    for (const auto& [at, count] : keysNewAtKill)
        spread += QStringLiteral(" %1:%2").arg(at).arg(count);
    qInfo("a round of 18 writes took %d us in a writer child", roundMicroseconds);
    qInfo("where the killed rounds had come to (first key of the older set: kills):%s", qPrintable(spread));
    qInfo("temporaries after the last kill: %lld (%s)", static_cast<long long>(leftovers.size()),
          qPrintable(leftovers.join(QLatin1Char(' '))));
    // The one temporary of the write that was cut off may stay; the ones of
    // earlier kills must not pile up in the user's folder.
    QVERIFY2(mostLeftovers <= 1,
             qPrintable(QStringLiteral("after %1 of %2 kills the folder held more temporaries than the one being "
                                       "written; at most %3, and %4 after the last kill")
                            .arg(killsWithLeftover)
                            .arg(kKills)
                            .arg(mostLeftovers)
                            .arg(leftovers.size())));
}

void TestSaveFaults::failedWriteChangesNothing_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("asNobody");  // the writer is user nobody (root runs the test)
    QTest::addColumn<bool>("needsRoot"); // cannot be set up by anyone else

    QTest::newRow("full disk (file size limit)") << Fault::SizeLimit << false << false;
    QTest::newRow("read-only file") << Fault::ReadOnlyFile << true << false;
    QTest::newRow("read-only file in a read-only folder") << Fault::ReadOnlyFolder << true << false;
    QTest::newRow("read-only folder without the file") << Fault::ReadOnlyFolderNoFile << true << false;
    QTest::newRow("missing folder") << Fault::MissingFolder << false << false;
    QTest::newRow("folder at the file's path") << Fault::Folder << false << false;
    QTest::newRow("link owned by another user") << Fault::ForeignLink << false << true;
    QTest::newRow("link owned by another user, written by nobody") << Fault::ForeignLink << true << true;
}

// Each fault stops the first write of the close with the error naming the
// path; the folder, the file and any link target stay byte for byte.
void TestSaveFaults::failedWriteChangesNothing()
{
    QFETCH(Fault, fault);
    QFETCH(bool, asNobody);
    QFETCH(bool, needsRoot);
    const bool root = ::geteuid() == 0;
    if (needsRoot && !root)
        QSKIP("giving a file to another user needs root");
    // Without root the test's own user meets the modes itself.
    const bool dropToNobody = asNobody && root;

    QTemporaryDir base;
    QVERIFY(base.isValid());
    QVERIFY(chmodPath(base.path(), 0755)); // nobody must reach the folder inside
    const QString folder = base.filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkdir(folder));
    if (dropToNobody)
        QVERIFY(chownPath(folder, kNobody));
    QString ini = folder + QStringLiteral("/tintbox.ini");
    // The file that a failed save must leave: a complete set A and a
    // section of someone else's.
    const QByteArray old = fileOf(texts(setA())) + "[Notes]\r\n" + QByteArray(512, 'n') + "\r\n";
    const auto oldFile = [&](const QString& path, mode_t mode) {
        writeFile(path, old);
        QVERIFY(chmodPath(path, mode));
        if (dropToNobody)
            QVERIFY(chownPath(path, kNobody));
    };

    rlim_t sizeLimit = 0;
    mode_t folderMode = 0755;
    switch (fault) {
    case Fault::SizeLimit:
        oldFile(ini, 0644);
        sizeLimit = 256; // less than the old file: no copy of it fits
        break;
    case Fault::ReadOnlyFile: oldFile(ini, 0444); break;
    case Fault::ReadOnlyFolder:
        // A file that may be written is saved in place (see below).
        oldFile(ini, 0444);
        folderMode = 0555;
        break;
    case Fault::ReadOnlyFolderNoFile: folderMode = 0555; break;
    case Fault::MissingFolder: ini = folder + QStringLiteral("/missing/tintbox.ini"); break;
    case Fault::Folder: QVERIFY(QDir().mkdir(ini)); break;
    case Fault::ForeignLink:
        oldFile(folder + QStringLiteral("/real.ini"), 0666);
        QCOMPARE(::symlink("real.ini", QFile::encodeName(ini).constData()), 0);
        // Root owns the links it makes; give it to nobody when root writes.
        if (!dropToNobody)
            QVERIFY(chownPath(ini, kNobody));
        break;
    }
    if (QTest::currentTestFailed())
        return;
    QVERIFY(chmodPath(folder, folderMode));
    if (fault == Fault::ForeignLink)
        QVERIFY(QFileInfo(ini).isSymLink());
    const QStringList before = snapshot(folder);

    const SettingsFile file(native(ini));
    const ChildResult result = saveInChild(file, setB(), dropToNobody, sizeLimit);
    QVERIFY(chmodPath(folder, 0755));

    QCOMPARE(snapshot(folder), before);
    QCOMPARE(result.outcome, int(ChildResult::Refused));
    QCOMPARE(result.path, QFile::encodeName(ini));
    QCOMPARE(result.message, QFile::encodeName(ini) + kSuffix);
}

void TestSaveFaults::ownLinkIsWrittenThrough_data()
{
    QTest::addColumn<QString>("linkText"); // "@" stands for the folder
    QTest::addColumn<bool>("asNobody");

    QTest::newRow("relative link") << QStringLiteral("real.ini") << false;
    QTest::newRow("absolute link") << QStringLiteral("@/real.ini") << false;
    QTest::newRow("link into a subfolder") << QStringLiteral("sub/real.ini") << false;
    QTest::newRow("relative link, nobody's own") << QStringLiteral("real.ini") << true;
}

// A link the writer owns is followed: the file it names gets the new
// values, the link stays a link with its text, no temporary is left.
void TestSaveFaults::ownLinkIsWrittenThrough()
{
    QFETCH(QString, linkText);
    QFETCH(bool, asNobody);
    const bool root = ::geteuid() == 0;
    if (asNobody && !root)
        QSKIP("giving a link to another user needs root");

    QTemporaryDir base;
    QVERIFY(base.isValid());
    QVERIFY(chmodPath(base.path(), 0755));
    const QString folder = base.filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
    const QString ini = folder + QStringLiteral("/tintbox.ini");
    const QString text = QString(linkText).replace(QLatin1Char('@'), folder);
    const QString target = QDir(folder).absoluteFilePath(text);
    const QByteArray old = "[Notes]\r\nkeep=1\r\n";
    writeFile(target, old);
    QCOMPARE(::symlink(QFile::encodeName(text).constData(), QFile::encodeName(ini).constData()), 0);
    if (asNobody) {
        for (const QString& path : {folder, folder + QStringLiteral("/sub"), target, ini})
            QVERIFY(chownPath(path, kNobody));
    }
    const QStringList entries = listing(folder);

    const ChildResult result = saveInChild(SettingsFile(native(ini)), setB(), asNobody, 0);
    QCOMPARE(result.outcome, int(ChildResult::Saved));
    QVERIFY(QFileInfo(ini).isSymLink());
    QCOMPARE(QFile::symLinkTarget(ini), target);
    QCOMPARE(readFile(target), old + fileOf(texts(setB())));
    QCOMPARE(listing(folder), entries);
    QCOMPARE(listing(folder + QStringLiteral("/sub")).size(), qsizetype(text.startsWith("sub/") ? 1 : 0));
}

void TestSaveFaults::writableFileInReadOnlyFolderIsSavedInPlace_data()
{
    QTest::addColumn<bool>("fileOfRoot"); // else the writer's own file
    QTest::addColumn<int>("fileMode");

    QTest::newRow("0666 file of another user") << true << 0666;
    QTest::newRow("own 0644 file") << false << 0644;
    QTest::newRow("own 0600 file") << false << 0600;
}

// A folder that takes no new file: the file itself is written, in place,
// whole; it keeps its inode, owner and mode, and nothing else appears.
void TestSaveFaults::writableFileInReadOnlyFolderIsSavedInPlace()
{
    QFETCH(bool, fileOfRoot);
    QFETCH(int, fileMode);
    if (::geteuid() != 0)
        QSKIP("a folder its writer cannot add to, holding a file of another user, needs root to set up");

    QTemporaryDir base;
    QVERIFY(base.isValid());
    QVERIFY(chmodPath(base.path(), 0755));
    const QString folder = base.filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(chownPath(folder, kNobody));
    const QString ini = folder + QStringLiteral("/tintbox.ini");
    // A long stored title: the saved file is shorter than the old one.
    QByteArrayList oldTexts = texts(setA());
    oldTexts[12] = QByteArray(300, 'x');
    const QByteArray notes = "[Notes]\r\nkeep=1\r\n";
    writeFile(ini, fileOf(oldTexts) + notes);
    QVERIFY(chmodPath(ini, static_cast<mode_t>(fileMode)));
    if (!fileOfRoot)
        QVERIFY(chownPath(ini, kNobody));
    QVERIFY(chmodPath(folder, 0555));
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(ini).constData(), &before), 0);

    const ChildResult result = saveInChild(SettingsFile(native(ini)), setB(), true, 0);
    QVERIFY(chmodPath(folder, 0755));

    QCOMPARE(result.outcome, int(ChildResult::Saved));
    QCOMPARE(readFile(ini), fileOf(texts(setB())) + notes);
    QCOMPARE(listing(folder), QStringList{QStringLiteral("tintbox.ini")});
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(ini).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_mode, before.st_mode);
}

// A full disk at close: the error box names the file, No keeps the window
// open, Yes closes it; the file stays as it was throughout.
void TestSaveFaults::fullDiskAtCloseAsks()
{
    WindowFixture fixture;
    const QByteArray old = "[Notes]\r\n" + QByteArray(1024, 'n') + "\r\n";
    writeFile(fixture.iniPath(), old);
    MainWindow& form = fixture.start();
    DialogWatcher& watcher = fixture.watcher();
    std::vector<Qt::TextFormat> formats;
    watcher.onMessage = [&](QMessageBox& box) { formats.push_back(box.textFormat()); };
    const QString error = QFileInfo(fixture.iniPath()).absoluteFilePath() + QStringLiteral(" に書き込めません.");
    const QString question = QStringLiteral("設定を保存できませんでした。保存せずに終了しますか？");

    bool closedOnNo = true;
    bool closedOnYes = false;
    {
        // Only around the closes: the limit holds for every file this
        // process writes, a log file too.
        const FileSizeLimit limit(512);
        QVERIFY(limit.ok());
        watcher.answer = QMessageBox::No;
        closedOnNo = fixture.close();
        QVERIFY(form.isVisible());
        watcher.answer = QMessageBox::Yes;
        closedOnYes = fixture.close();
    }
    QVERIFY(!closedOnNo);
    QVERIFY(closedOnYes);
    QVERIFY(!form.isVisible());
    QCOMPARE(watcher.messages(), (std::vector<QString>{error, question, error, question}));
    QCOMPARE(formats, std::vector<Qt::TextFormat>(4, Qt::PlainText));
    QCOMPARE(fixture.iniBytes(), old);
    QCOMPARE(listing(QFileInfo(fixture.iniPath()).path()), QStringList{QStringLiteral("tintbox.ini")});
}

// Started in a folder that no longer exists: all defaults, and the close
// names the file it cannot write and asks before closing.
void TestSaveFaults::deletedCurrentDirectory()
{
    WindowFixture fixture;
    const QString parent = QFileInfo(fixture.iniPath()).path();
    const QString gone = parent + QStringLiteral("/gone");
    QVERIFY(QDir().mkdir(gone));
    QVERIFY(QDir::setCurrent(gone));
    QVERIFY(QDir().rmdir(gone));

    MainWindow& form = fixture.start();
    QByteArrayList boxes;
    for (Role role : kRoles)
        boxes << bytes(form.controlsOf(role).box->bytes());
    QCOMPARE(boxes, setA().form1);
    QCOMPARE(bytes(layoutControls(form).Edt1TitleDisp->bytes()), setA().title);
    QVERIFY(!layoutControls(form).CbxSameFormClr->isChecked() && !layoutControls(form).CbxHexDec->isChecked()
            && !layoutControls(form).CbxStyleOut->isChecked());
    QVERIFY(fixture.watcher().reports.empty());

    DialogWatcher& watcher = fixture.watcher();
    const QString error = QStringLiteral("tintbox.ini に書き込めません.");
    const QString question = QStringLiteral("設定を保存できませんでした。保存せずに終了しますか？");
    watcher.answer = QMessageBox::No;
    QVERIFY(!fixture.close());
    QVERIFY(form.isVisible());
    watcher.answer = QMessageBox::Yes;
    QVERIFY(fixture.close());
    QVERIFY(!form.isVisible());
    QCOMPARE(watcher.messages(), (std::vector<QString>{error, question, error, question}));
    // Nothing was written anywhere else instead, the parent folder included.
    QCOMPARE(listing(parent), QStringList());
}

void TestSaveFaults::twoProgramsInOneFolder_data()
{
    // Each row: how the two programs end, and whether the file is edited by
    // hand between the two saves.
    QTest::addColumn<Ending>("ending");

    QTest::newRow("both end at once, no file at first") << Ending::Together;
    QTest::newRow("hand edit between saves, first started ends last") << Ending::FirstLast;
    QTest::newRow("hand edit between saves, second started ends last") << Ending::SecondLast;
}

// Two real programs in one folder, ended by SIGTERM, which saves as a
// close does. The file stays complete and well formed; after a hand edit
// between the saves, every key holds the value of the program that saved
// last and the hand-made entries survive.
void TestSaveFaults::twoProgramsInOneFolder()
{
    QFETCH(Ending, ending);
    const QString program = tintboxBinary();
    if (program.isEmpty())
        QSKIP(kNoBinary);

    QTemporaryDir folder;
    QTemporaryDir runtime;
    QVERIFY(folder.isValid() && runtime.isValid());
    const QString ini = folder.filePath(QStringLiteral("tintbox.ini"));

    QProcess first;
    QProcess second;
    launch(first, program, folder.path(), runtime.path());
    if (QTest::currentTestFailed())
        return;
    if (ending != Ending::Together) {
        // The second program finds set B with a section of someone else's.
        writeFile(ini, fileOf(texts(setB())) + "[Other]\r\nbefore=1\r\n");
    }
    launch(second, program, folder.path(), runtime.path());
    if (QTest::currentTestFailed())
        return;

    if (ending == Ending::Together) {
        sendSignal(first);
        sendSignal(second);
        awaitEnd(first);
        awaitEnd(second);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(readFile(ini), fileOf(texts(setA())));
        QCOMPARE(listing(folder.path()), QStringList{QStringLiteral("tintbox.ini")});
        return;
    }

    QProcess& early = ending == Ending::FirstLast ? second : first;
    QProcess& late = ending == Ending::FirstLast ? first : second;
    const Values& lateValues = ending == Ending::FirstLast ? setA() : setB();
    sendSignal(early);
    awaitEnd(early);
    if (QTest::currentTestFailed())
        return;
    // The hand edit: one of our values changed, a key added to Panel1 and
    // a section of someone else's appended.
    QByteArray edited = readFile(ini);
    edited.replace("[Panel1]\r\n", "[Panel1]\r\nByHand=kept\r\n");
    const qsizetype link = edited.indexOf("LINK=", edited.indexOf("[Panel2]"));
    QVERIFY(link > 0);
    edited.replace(link, 11, "LINK=ABCDEF");
    edited += "[Hand]\r\nedited=yes\r\n";
    writeFile(ini, edited);

    sendSignal(late);
    awaitEnd(late);
    if (QTest::currentTestFailed())
        return;

    const QByteArray saved = readFile(ini);
    const QByteArrayList expected = texts(lateValues);
    for (qsizetype k = 0; k < savedKeys().size(); ++k)
        QCOMPARE(valueIn(saved, savedKeys()[k].section, savedKeys()[k].name), expected[k]);
    QCOMPARE(valueIn(saved, "Panel1", "ByHand"), QByteArray("kept"));
    QCOMPARE(valueIn(saved, "Other", "before"), QByteArray("1"));
    QCOMPARE(valueIn(saved, "Hand", "edited"), QByteArray("yes"));
    const QString problem = checkWellFormed(saved);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(listing(folder.path()), QStringList{QStringLiteral("tintbox.ini")});
}

QTEST_MAIN(TestSaveFaults)
#include "test_save_faults.moc"
