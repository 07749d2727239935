// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/current_dir.h"
#include "cp932/cp932.h"
#include "settings/settings_file.h"
#include "settings/settings_keys.h"
#include "support/file_helpers.h"
#include "support/settings_text.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <csignal>
#include <memory>

using namespace tintbox;
namespace keys = tintbox::settings_keys;

using testsupport::bytes;
using testsupport::cpBytes;
using testsupport::FileSizeLimit;
using testsupport::kDecimalKey;
using testsupport::kLinkFlagKey;
using testsupport::kSameFormKey;
using testsupport::kSameLinkKey;
using testsupport::kStyleSheetKey;
using testsupport::listing;
using testsupport::native;
using testsupport::readFile;
using testsupport::setOf;
using testsupport::str;
using testsupport::writeFile;

namespace {

// Code page 932 bytes of a UTF-8 literal.
QByteArray cp(const char* utf8)
{
    return testsupport::cpBytes(utf8);
}

const QByteArray kSuffix = cp(" に書き込めません");

// Where a write that fails was to go.
enum class FailedPath { FolderMissing, Directory, JapaneseFolder, NoCurrentDirectory };

struct Written {
    SettingsFile::Setup setup;
    QList<QByteArray> form2;
    QList<QByteArray> form1;
    QByteArray title;
};

// The file a close creates: SETUP, Panel2, Panel1, entries in the order
// of the key table, CR LF after every line.
QByteArray expectedFile(const Written& w)
{
    const auto on = [](bool b) { return QByteArray(b ? "1" : "0"); };
    QByteArray f;
    f += "[SETUP]\r\n";
    f += cpBytes(kSameFormKey) + "=" + on(w.setup.sameForm) + "\r\n";
    f += cpBytes(kDecimalKey) + "=" + on(w.setup.decimal) + "\r\n";
    f += cpBytes(kStyleSheetKey) + "=" + on(w.setup.styleSheet) + "\r\n";
    f += cpBytes(kSameLinkKey) + "=" + on(w.setup.sameLink) + "\r\n";
    f += cpBytes(kLinkFlagKey) + "=" + QByteArray::number(w.setup.linkFlag) + "\r\n";
    f += "[Panel2]\r\n";
    f += "BackGround=" + w.form2[0] + "\r\n";
    f += "TITLE=" + w.form2[1] + "\r\n";
    f += "LINK=" + w.form2[2] + "\r\n";
    f += "ALINK=" + w.form2[3] + "\r\n";
    f += "VLINK=" + w.form2[4] + "\r\n";
    f += "Document=" + w.form2[5] + "\r\n";
    f += "[Panel1]\r\n";
    f += "BackGround=" + w.form1[0] + "\r\n";
    f += "TitleName=" + w.title + "\r\n";
    f += "TITLE=" + w.form1[1] + "\r\n";
    f += "LINK=" + w.form1[2] + "\r\n";
    f += "ALINK=" + w.form1[3] + "\r\n";
    f += "VLINK=" + w.form1[4] + "\r\n";
    f += "Document=" + w.form1[5] + "\r\n";
    return f;
}

// The writes of a close, in the order the close makes them.
void writeAsClose(const SettingsFile& file, const Written& w)
{
    file.writeSetup(w.setup);
    file.writeForm2(setOf(w.form2));
    file.writeForm1(setOf(w.form1), str(w.title));
}

// Makes dir the current directory until it goes out of scope.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const QString& dir) : saved_(QDir::currentPath()) { QDir::setCurrent(dir); }
    ~CurrentDirectory() { QDir::setCurrent(saved_); }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    QString saved_;
};

} // namespace

Q_DECLARE_METATYPE(FailedPath)

class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void settingsPath_data();
    void settingsPath();

    void readWholeNumber_data();
    void readWholeNumber();
    void readOption_data();
    void readOption();
    void namedOptions_data();
    void namedOptions();
    void readLinkFlag_data();
    void readLinkFlag();

    void defaults_data();
    void defaults();
    void storedTextsReadUnchanged_data();
    void storedTextsReadUnchanged();
    void visitedLinkKey_data();
    void visitedLinkKey();

    void closeCreatesFile();
    void secondCloseReplacesValues();
    void setupRoundTrip_data();
    void setupRoundTrip();
    void titleWithTrailingBlank();
    void snapshotReadsUntilItWrites();
    void unreadableFileIsNamedInTheLog();

    void failedWrite_data();
    void failedWrite();
    void failedWriteLeavesFileUnchanged();

private:
    QString path(const QString& name = QStringLiteral("tintbox.ini")) const { return dir_->filePath(name); }
    SettingsFile fixture(const QByteArray& content);

    std::unique_ptr<QTemporaryDir> dir_;
};

void TestSettingsFile::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestSettingsFile::cleanup()
{
    dir_.reset();
}

SettingsFile TestSettingsFile::fixture(const QByteArray& content)
{
    writeFile(path(), content);
    return SettingsFile(native(path()));
}

void TestSettingsFile::settingsPath_data()
{
    QTest::addColumn<bool>("known");
    QTest::addColumn<QByteArray>("dir");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("folder") << true << QByteArray("/a/b") << QByteArray("/a/b/tintbox.ini");
    QTest::newRow("root") << true << QByteArray("/") << QByteArray("/tintbox.ini");
    QTest::newRow("unknown") << false << QByteArray() << QByteArray();
}

void TestSettingsFile::settingsPath()
{
    QFETCH(bool, known);
    QFETCH(QByteArray, dir);
    QFETCH(QByteArray, expected);

    const std::optional<std::string> d = known ? std::optional<std::string>(str(dir)) : std::nullopt;
    QCOMPARE(bytes(settingsPathIn(d)), expected);
}

void TestSettingsFile::readWholeNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<int>("value");

    QTest::newRow("1") << QByteArray("1") << true << 1;
    QTest::newRow("2") << QByteArray("2") << true << 2;
    QTest::newRow("-1") << QByteArray("-1") << true << -1;
    QTest::newRow("+7") << QByteArray("+7") << true << 7;
    QTest::newRow("0") << QByteArray("0") << true << 0;
    QTest::newRow("007") << QByteArray("007") << true << 7;
    QTest::newRow("0x1") << QByteArray("0x1") << true << 1;
    QTest::newRow("0x0") << QByteArray("0x0") << true << 0;
    QTest::newRow("0X1f") << QByteArray("0X1f") << true << 31;
    QTest::newRow("$1") << QByteArray("$1") << true << 1;
    QTest::newRow("x1") << QByteArray("x1") << true << 1;
    QTest::newRow("X1") << QByteArray("X1") << true << 1;
    QTest::newRow("$fF") << QByteArray("$fF") << true << 255;
    QTest::newRow("-$10") << QByteArray("-$10") << true << -16;
    QTest::newRow("eight hex digits") << QByteArray("$FFFFFFFF") << true << -1;
    QTest::newRow("leading space") << QByteArray(" 1") << true << 1;
    QTest::newRow("leading spaces and sign") << QByteArray("   -12") << true << -12;
    QTest::newRow("largest") << QByteArray("2147483647") << true << 2147483647;
    QTest::newRow("smallest") << QByteArray("-2147483648") << true << int(-2147483647 - 1);

    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("space only") << QByteArray(" ") << false << 0;
    QTest::newRow("yes") << QByteArray("yes") << false << 0;
    QTest::newRow("1.0") << QByteArray("1.0") << false << 0;
    QTest::newRow("trailing space") << QByteArray("1 ") << false << 0;
    QTest::newRow("too large") << QByteArray("2147483648") << false << 0;
    QTest::newRow("too small") << QByteArray("-2147483649") << false << 0;
    QTest::newRow("far too large") << QByteArray("99999999999999999999") << false << 0;
    QTest::newRow("nine hex digits") << QByteArray("$100000000") << false << 0;
    QTest::newRow("nine hex digits after 0x") << QByteArray("0x100000000") << false << 0;
    QTest::newRow("0x alone") << QByteArray("0x") << false << 0;
    QTest::newRow("$ alone") << QByteArray("$") << false << 0;
    QTest::newRow("bad hex digit") << QByteArray("$1g") << false << 0;
    QTest::newRow("decimal with letter") << QByteArray("1a") << false << 0;
    QTest::newRow("two signs") << QByteArray("+-1") << false << 0;
    QTest::newRow("sign after 0x") << QByteArray("0x-1") << false << 0;
    QTest::newRow("upper-case 0X after a sign") << QByteArray("-0X122") << false << 0;
    QTest::newRow("space after sign") << QByteArray("- 1") << false << 0;
    QTest::newRow("full-width digit") << cp("１") << false << 0;
}

void TestSettingsFile::readWholeNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, isNumber);
    QFETCH(int, value);

    const std::optional<std::int32_t> number = tintbox::readWholeNumber(str(text));
    QCOMPARE(number.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*number, value);
}

void TestSettingsFile::readOption_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("on");

    const auto row = [](const char* name, const QByteArray& stored, bool fallback, bool on) {
        QTest::newRow(name) << true << stored << fallback << on;
    };
    row("1", "1", false, true);
    row("2", "2", false, true);
    row("-1", "-1", false, true);
    row("0x1", "0x1", false, true);
    row("$1", "$1", false, true);
    row("x1", "x1", false, true);
    row("0X1f", "0X1f", false, true);
    // The file drops unquoted surrounding blanks; quotes keep them.
    row("quoted leading space", "\" 1\"", false, true);
    row("unquoted trailing space", "1 ", false, true);
    row("0", "0", false, false);
    row("0 beats fallback on", "0", true, false);
    row("0x0", "0x0", true, false);
    row("yes", "yes", false, false);
    row("1.0", "1.0", false, false);
    row("empty", "", false, false);
    row("too large", "2147483648", false, false);
    row("quoted trailing space", "\"1 \"", false, false);
    // Anything that is no number gives the caller's fallback.
    row("yes, fallback on", "yes", true, true);
    row("empty, fallback on", "", true, true);
    row("quoted trailing space, fallback on", "\"1 \"", true, true);
    QTest::newRow("missing key") << false << QByteArray() << false << false;
    QTest::newRow("missing key, fallback on") << false << QByteArray() << true << true;
}

void TestSettingsFile::readOption()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, stored);
    QFETCH(bool, fallback);
    QFETCH(bool, on);

    QByteArray content = "[SETUP]\r\n" + cpBytes(kSameFormKey) + "=1\r\n";
    if (present)
        content += cpBytes(kStyleSheetKey) + "=" + stored + "\r\n";
    content += cpBytes(kDecimalKey) + "=1\r\n";
    const SettingsFile file = fixture(content);

    QCOMPARE(file.readOption(keys::kSetup, str(cpBytes(kStyleSheetKey)), fallback), on);
    if (!fallback)
        QCOMPARE(file.readStyleSheet(), on);
}

void TestSettingsFile::namedOptions_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("sameForm");
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<bool>("styleSheet");

    QTest::newRow("same colours") << cpBytes(kSameFormKey) << true << false << false;
    QTest::newRow("decimal display") << cpBytes(kDecimalKey) << false << true << false;
    QTest::newRow("style sheet") << cpBytes(kStyleSheetKey) << false << false << true;
    // Written at close but never read back.
    QTest::newRow("same links") << cpBytes(kSameLinkKey) << false << false << false;
    QTest::newRow("link flag") << cpBytes(kLinkFlagKey) << false << false << false;
}

void TestSettingsFile::namedOptions()
{
    QFETCH(QByteArray, key);
    QFETCH(bool, sameForm);
    QFETCH(bool, decimal);
    QFETCH(bool, styleSheet);

    const SettingsFile file = fixture("[SETUP]\r\n" + key + "=1\r\n");
    QCOMPARE(file.readSameForm(), sameForm);
    QCOMPARE(file.readDecimal(), decimal);
    QCOMPARE(file.readStyleSheet(), styleSheet);
}

void TestSettingsFile::readLinkFlag_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("flag");

    for (int flag = 0; flag <= 3; ++flag)
        QTest::addRow("%d", flag) << QByteArray("[SETUP]\r\n" + cpBytes(kLinkFlagKey) + "="
                                                + QByteArray::number(flag))
                                  << flag;
    for (const char* bad : {"4", "-1", "2147483647", "yes", "three", "1.0", ""})
        QTest::addRow("'%s'", bad) << QByteArray("[SETUP]\r\n" + cpBytes(kLinkFlagKey) + "=" + bad) << 0;
    QTest::newRow("missing key") << QByteArray("[SETUP]\r\n" + cpBytes(kSameFormKey) + "=1\r\n") << 0;
}

void TestSettingsFile::readLinkFlag()
{
    QFETCH(QByteArray, content);
    QFETCH(int, flag);
    QCOMPARE(fixture(content).readLinkFlag(), flag);
}

void TestSettingsFile::defaults_data()
{
    QTest::addColumn<QByteArray>("content"); // "<none>": no file at all
    QTest::addColumn<bool>("noDirectory");

    QTest::newRow("missing file") << QByteArray("<none>") << false;
    QTest::newRow("empty file") << QByteArray("") << false;
    QTest::newRow("other sections and keys")
        << QByteArray("[Other]\r\nBackGround=123456\r\n[Panel1]\r\nColour=123456\r\n[SETUP]\r\nx=1\r\n") << false;
    // Keys of one section are not found in another.
    QTest::newRow("keys in the wrong section")
        << QByteArray("[SETUP]\r\nBackGround=123456\r\nVlink=123456\r\nTitleName=x\r\n"
                      "[Panel1]\r\n"
                      + cpBytes(kStyleSheetKey) + "=1\r\n")
        << false;
    // Without a current directory there is no path, and a file of the
    // same name in whatever directory the process is in must not be read.
    const Written stored{{true, true, true, true, 3},
                         {"111111", "222222", "333333", "444444", "555555", "666666"},
                         {"AAAAAA", "BBBBBB", "CCCCCC", "DDDDDD", "EEEEEE", "FFFFFF"},
                         "stored"};
    QTest::newRow("no current directory") << expectedFile(stored) << true;
}

void TestSettingsFile::defaults()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, noDirectory);

    if (content != "<none>")
        writeFile(path(), content);
    const CurrentDirectory cwd(dir_->path());
    const SettingsFile file(noDirectory ? settingsPathIn(std::nullopt) : native(path()));

    const QList<QByteArray> form1 = {"00FFFF", "000000", "0000FF", "FF0000", "FF00FF", "000000"};
    const QList<QByteArray> form2 = {"FFFFFF", "000000", "0000FF", "FF0000", "FF00FF", "000000"};
    for (Role role : kRoles) {
        const auto i = static_cast<qsizetype>(index(role));
        QCOMPARE(bytes(file.readColour(Form::One, role)), form1[i]);
        QCOMPARE(bytes(file.readColour(Form::Two, role)), form2[i]);
    }
    QCOMPARE(bytes(file.readTitle()), QByteArray("\x83\x5E\x83\x43\x83\x67\x83\x8B")); // タイトル
    QCOMPARE(file.readSameForm(), false);
    QCOMPARE(file.readDecimal(), false);
    QCOMPARE(file.readStyleSheet(), false);
    QCOMPARE(file.readLinkFlag(), 0);

    // Reading never creates the file.
    if (content == "<none>")
        QVERIFY(listing(dir_->path()).isEmpty());
}

void TestSettingsFile::storedTextsReadUnchanged_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("read");

    QTest::newRow("six digits") << QByteArray("123456") << QByteArray("123456");
    QTest::newRow("short") << QByteArray("12") << QByteArray("12");
    QTest::newRow("empty value is no default") << QByteArray("") << QByteArray("");
    QTest::newRow("lower case") << QByteArray("ff00ff") << QByteArray("ff00ff");
    QTest::newRow("long") << QByteArray("123456789") << QByteArray("123456789");
    QTest::newRow("surrounding blanks dropped") << QByteArray("  0000FF \t") << QByteArray("0000FF");
    QTest::newRow("quotes dropped") << QByteArray("\"0000FF\"") << QByteArray("0000FF");
    QTest::newRow("code page 932") << cp("表示") << cp("表示");
}

void TestSettingsFile::storedTextsReadUnchanged()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, read);

    QByteArray content;
    for (const char* section : {"Panel2", "Panel1"}) {
        content += QByteArray("[") + section + "]\r\n";
        for (const char* key : {"BackGround", "TITLE", "LINK", "ALINK", "Vlink", "Document"})
            content += QByteArray(key) + "=" + stored + "\r\n";
    }
    content += "TitleName=" + stored + "\r\n";
    const SettingsFile file = fixture(content);

    for (Role role : kRoles) {
        QCOMPARE(bytes(file.readColour(Form::One, role)), read);
        QCOMPARE(bytes(file.readColour(Form::Two, role)), read);
    }
    QCOMPARE(bytes(file.readTitle()), read);
}

void TestSettingsFile::visitedLinkKey_data()
{
    QTest::addColumn<QByteArray>("spelling");
    QTest::newRow("VLINK") << QByteArray("VLINK");
    QTest::newRow("Vlink") << QByteArray("Vlink");
    QTest::newRow("vlink") << QByteArray("vlink");
    QTest::newRow("vLiNk") << QByteArray("vLiNk");
}

// Read as "Vlink", written as "VLINK": both must reach one entry, whatever
// its spelling in the file.
void TestSettingsFile::visitedLinkKey()
{
    QFETCH(QByteArray, spelling);

    const SettingsFile file = fixture("[Panel2]\r\nLINK=111111\r\n" + spelling
                                      + "=222222\r\nDocument=333333\r\n"
                                        "[Panel1]\r\n"
                                      + spelling + "=444444\r\n");
    QCOMPARE(bytes(file.readColour(Form::Two, Role::VisitedLink)), QByteArray("222222"));
    QCOMPARE(bytes(file.readColour(Form::One, Role::VisitedLink)), QByteArray("444444"));

    file.writeText(keys::kPanel2, keys::colourWriteKey(Role::VisitedLink), "ABCDEF");
    QCOMPARE(bytes(file.readColour(Form::Two, Role::VisitedLink)), QByteArray("ABCDEF"));
    const QByteArray after = readFile(path());
    QCOMPARE(after.toLower().count("vlink="), 2);
    QVERIFY2(after.contains("\r\n" + spelling + "=ABCDEF\r\nDocument=333333\r\n"), after.constData());
}

void TestSettingsFile::closeCreatesFile()
{
    const QByteArray title = cp("ページ表題"); // 表 has the trail byte 0x5C
    const Written w{{true, false, true, false, 2},
                    {"FFFFFF", "000000", "0000FF", "FF0000", "FF00FF", "000000"},
                    {"00FFFF", "C0C0C0", "0000ff", "", "FF00FF", "12"},
                    title};
    const SettingsFile file(native(path()));
    writeAsClose(file, w);

    const QByteArray actual = readFile(path());
    QCOMPARE(actual, expectedFile(w));
    QCOMPARE(actual.count("\r\n"), 3 + 18);
    QCOMPARE(actual.count('\n'), 3 + 18);
    QVERIFY(actual.startsWith("[SETUP]\r\n\x83\x74\x83\x48\x81\x5B\x83\x80\x82\x50")); // フォーム１
    QVERIFY(actual.contains("\r\n\x82\x50\x82\x4F\x90\x69\x95\x5C\x8E\xA6"
                            "0>")); // １０進表示0>
    QCOMPARE(listing(dir_->path()), QStringList{"tintbox.ini"});

    // What the close wrote, the next start reads.
    for (Role role : kRoles) {
        const auto i = static_cast<qsizetype>(index(role));
        QCOMPARE(bytes(file.readColour(Form::Two, role)), w.form2[i]);
        QCOMPARE(bytes(file.readColour(Form::One, role)), w.form1[i]);
    }
    QCOMPARE(bytes(file.readTitle()), title);
    QCOMPARE(file.readSameForm(), true);
    QCOMPARE(file.readDecimal(), false);
    QCOMPARE(file.readStyleSheet(), true);
    QCOMPARE(file.readLinkFlag(), 2);
}

void TestSettingsFile::secondCloseReplacesValues()
{
    const SettingsFile file(native(path()));
    const Written first{{true, true, true, true, 3},
                        {"111111", "222222", "333333", "444444", "555555", "666666"},
                        {"AAAAAA", "BBBBBB", "CCCCCC", "DDDDDD", "EEEEEE", "FFFFFF"},
                        "first"};
    const Written second{{false, false, false, false, 0},
                         {"FFFFFF", "000000", "0000FF", "FF0000", "FF00FF", "000000"},
                         {"00FFFF", "000000", "0000FF", "FF0000", "FF00FF", "000000"},
                         cp("タイトル")};
    writeAsClose(file, first);
    writeAsClose(file, second);
    QCOMPARE(readFile(path()), expectedFile(second));
}

void TestSettingsFile::setupRoundTrip_data()
{
    QTest::addColumn<bool>("sameForm");
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<bool>("styleSheet");
    QTest::addColumn<bool>("sameLink");
    QTest::addColumn<int>("linkFlag");

    QTest::newRow("all off") << false << false << false << false << 0;
    QTest::newRow("all on") << true << true << true << true << 3;
    QTest::newRow("decimal only") << false << true << false << false << 1;
    QTest::newRow("same colours and links") << true << false << false << true << 2;
}

void TestSettingsFile::setupRoundTrip()
{
    QFETCH(bool, sameForm);
    QFETCH(bool, decimal);
    QFETCH(bool, styleSheet);
    QFETCH(bool, sameLink);
    QFETCH(int, linkFlag);

    // Start from the opposite values so that every key really changes.
    const SettingsFile file(native(path()));
    file.writeSetup({!sameForm, !decimal, !styleSheet, !sameLink, 3 - linkFlag});
    file.writeSetup({sameForm, decimal, styleSheet, sameLink, linkFlag});

    QCOMPARE(file.readSameForm(), sameForm);
    QCOMPARE(file.readDecimal(), decimal);
    QCOMPARE(file.readStyleSheet(), styleSheet);
    QCOMPARE(file.readOption(keys::kSetup, str(cpBytes(kSameLinkKey)), !sameLink), sameLink);
    QCOMPARE(file.readLinkFlag(), linkFlag);
    QCOMPARE(readFile(path()).count('\n'), 1 + 5);
}

// A title typed with a trailing blank is written with it; reading drops
// the blank like every blank around a value.
void TestSettingsFile::titleWithTrailingBlank()
{
    const SettingsFile file(native(path()));
    const QByteArray title = cp("タイトル ");
    file.writeForm1(setOf({"00FFFF", "000000", "0000FF", "FF0000", "FF00FF", "000000"}), str(title));
    QCOMPARE(bytes(file.readTitle()), cp("タイトル"));
    QByteArray line;
    for (const QByteArray& l : readFile(path()).split('\n'))
        if (l.startsWith("TitleName="))
            line = l;
    QCOMPARE(line, "TitleName=" + title + "\r");
}

void TestSettingsFile::snapshotReadsUntilItWrites()
{
    const SettingsFile snapshot = fixture("[Panel1]\r\nTitleName=A\r\n").snapshot();
    writeFile(path(), "[Panel1]\r\nTitleName=B\r\n");

    // Its reads give the file as it was when it was taken...
    QCOMPARE(bytes(snapshot.readTitle()), QByteArray("A"));
    QCOMPARE(bytes(SettingsFile(native(path())).readTitle()), QByteArray("B"));
    // ...until a write through it, after which they give the file again.
    snapshot.writeText(keys::kPanel1, keys::kTitleName, "C");
    QCOMPARE(bytes(snapshot.readTitle()), QByteArray("C"));
    QCOMPARE(readFile(path()), QByteArray("[Panel1]\r\nTitleName=C\r\n"));
}

void TestSettingsFile::unreadableFileIsNamedInTheLog()
{
    // A file that is not there is the usual first start: nothing to say.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QCOMPARE(bytes(SettingsFile(native(path())).snapshot().readTitle()), cp("タイトル"));

    // One that is there but cannot be read leaves the defaults, and says so.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("tintbox.ini")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "^cannot read .*/tintbox\\.ini \\( Is a directory \\); the "
                                           "defaults are used$")));
    QCOMPARE(bytes(SettingsFile(native(path())).snapshot().readTitle()), cp("タイトル"));
}

void TestSettingsFile::failedWrite_data()
{
    QTest::addColumn<FailedPath>("kind");
    QTest::newRow("folder missing") << FailedPath::FolderMissing;
    QTest::newRow("path is a directory") << FailedPath::Directory;
    QTest::newRow("directory in a japanese folder") << FailedPath::JapaneseFolder;
    QTest::newRow("no current directory") << FailedPath::NoCurrentDirectory;
}

void TestSettingsFile::failedWrite()
{
    QFETCH(FailedPath, kind);

    std::string iniPath;
    QByteArray message;
    switch (kind) {
    case FailedPath::FolderMissing:
        iniPath = native(path("missing/tintbox.ini"));
        message = bytes(iniPath) + kSuffix;
        break;
    case FailedPath::Directory:
        QVERIFY(QDir(dir_->path()).mkdir("tintbox.ini"));
        iniPath = native(path());
        message = bytes(iniPath) + kSuffix;
        break;
    case FailedPath::JapaneseFolder:
        QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("データ/tintbox.ini")));
        iniPath = native(path(QStringLiteral("データ/tintbox.ini")));
        message = QFile::encodeName(dir_->path()) + "/" + cp("データ") + "/tintbox.ini" + kSuffix;
        break;
    case FailedPath::NoCurrentDirectory:
        iniPath = settingsPathIn(std::nullopt);
        message = "tintbox.ini" + kSuffix;
        break;
    }
    // A write without a path must not fall back to a file in the current directory.
    const CurrentDirectory cwd(dir_->path());
    const QStringList before = listing(dir_->path());
    const SettingsFile file(iniPath);

    const std::function<void()> writes[] = {
        [&] { file.writeText(keys::kPanel1, "BackGround", "123456"); },
        [&] { file.writeOption(keys::kSetup, str(cpBytes(kSameFormKey)), true); },
        [&] { file.writeWholeNumber(keys::kSetup, str(cpBytes(kLinkFlagKey)), 3); },
        [&] { file.writeSetup({}); },
        [&] { file.writeForm2(ColourSet{}); },
        [&] { file.writeForm1(ColourSet{}, "title"); },
    };
    for (const auto& write : writes) {
        try {
            write();
            QFAIL("the write did not fail");
        } catch (const SettingsWriteError& error) {
            QCOMPARE(QByteArray(error.what()), message);
            QCOMPARE(bytes(error.path()), bytes(iniPath));
        }
    }
    QCOMPARE(listing(dir_->path()), before);
    if (kind == FailedPath::Directory)
        QVERIFY(listing(path()).isEmpty());

    // The same path still reads, with every default.
    QCOMPARE(bytes(file.readColour(Form::One, Role::Background)), QByteArray("00FFFF"));
    QCOMPARE(bytes(file.readTitle()), cp("タイトル"));
}

// A write that fails part way, as on a full disk, must leave the file
// that was there as it was.
void TestSettingsFile::failedWriteLeavesFileUnchanged()
{
    const Written old{{false, false, false, false, 0},
                      {"FFFFFF", "000000", "0000FF", "FF0000", "FF00FF", "000000"},
                      {"00FFFF", "000000", "0000FF", "FF0000", "FF00FF", "000000"},
                      cp("タイトル")};
    const QByteArray content = expectedFile(old);
    writeFile(path(), content);
    const QStringList before = listing(dir_->path());
    const SettingsFile file(native(path()));

    QByteArray message;
    {
        const FileSizeLimit limit(16);
        QVERIFY(limit.ok());
        try {
            file.writeSetup({true, true, true, true, 3});
            QFAIL("the write did not fail");
        } catch (const SettingsWriteError& error) {
            message = error.what();
        }
    }
    QCOMPARE(message, QFile::encodeName(path()) + kSuffix);
    QCOMPARE(readFile(path()), content);
    QCOMPARE(listing(dir_->path()), before);
    QCOMPARE(file.readSameForm(), false);
}

QTEST_APPLESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
