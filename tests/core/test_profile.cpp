// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/profile.h"
#include "support/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>

using testsupport::bytes;
using testsupport::listing;
using testsupport::readFile;
using testsupport::str;
using testsupport::writeFile;

class TestProfile : public QObject {
    Q_OBJECT

private slots:
    void init();

    // Each read table shares readCase(): file bytes, section, key and the
    // expected result, where "FB" is the fallback.
    void lineEnds_data();
    void lineEnds() { readCase(); }
    void blanks_data();
    void blanks() { readCase(); }
    void quotes_data();
    void quotes() { readCase(); }
    void nameMatching_data();
    void nameMatching() { readCase(); }
    void entriesWithoutValue_data();
    void entriesWithoutValue() { readCase(); }
    void codePage932_data();
    void codePage932() { readCase(); }

    void valueIsCut_data();
    void valueIsCut();
    void unreadablePathsGiveFallback_data();
    void unreadablePathsGiveFallback();
    void hugeLineWithNulBytes();
    void snapshotKeepsItsMoment();

    void writeResult_data();
    void writeResult();
    void sameValueLeavesFileUntouched_data();
    void sameValueLeavesFileUntouched();
    void failedWriteChangesNothing_data();
    void failedWriteChangesNothing();
    void failureWhileWritingLeavesNoTemporary();
    void permissionBitsAreKept_data();
    void permissionBitsAreKept();
    void ownSymlinkIsWrittenThrough_data();
    void ownSymlinkIsWrittenThrough();
    void foreignSymlinkIsRefused();

private:
    void addReadColumns();
    void readCase();
    QString path(const QString& name = QStringLiteral("p.ini")) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestProfile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestProfile::addReadColumns()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected");
}

void TestProfile::readCase()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    writeFile(path(), file);
    QCOMPARE(bytes(profile::readString(str(path().toUtf8()), str(section), str(key), "FB")), expected);
}

void TestProfile::lineEnds_data()
{
    addReadColumns();
    QTest::newRow("LF") << QByteArray("[S]\nk=v\n") << QByteArray("S") << QByteArray("k") << QByteArray("v");
    QTest::newRow("CR") << QByteArray("[S]\rk=v\r") << QByteArray("S") << QByteArray("k") << QByteArray("v");
    QTest::newRow("CRLF") << QByteArray("[S]\r\nk=v\r\n") << QByteArray("S") << QByteArray("k") << QByteArray("v");
    QTest::newRow("mixed runs") << QByteArray("\r\r\n\n[S]\n\r\n\ra=1\n\rk=v\r\n\n") << QByteArray("S")
                                << QByteArray("k") << QByteArray("v");
    QTest::newRow("last line without end")
        << QByteArray("[S]\r\nk=v") << QByteArray("S") << QByteArray("k") << QByteArray("v");
    QTest::newRow("lone CR splits a value")
        << QByteArray("[S]\r\nk=a\rb=c") << QByteArray("S") << QByteArray("k") << QByteArray("a");
    QTest::newRow("line after lone CR")
        << QByteArray("[S]\r\nk=a\rb=c") << QByteArray("S") << QByteArray("b") << QByteArray("c");
    QTest::newRow("header on last line")
        << QByteArray("k=v\r\n[S]") << QByteArray("S") << QByteArray("k") << QByteArray("FB");
}

void TestProfile::blanks_data()
{
    addReadColumns();
    QTest::newRow("all blank kinds around everything")
        << QByteArray(" \t[ \x1AS\v ]\f\r\n \v\tk \f= \x1A v \t\x1A\r\n") << QByteArray("S") << QByteArray("k")
        << QByteArray("v");
    QTest::newRow("inner blanks kept") << QByteArray("[My S]\r\nmy key = a  b \r\n") << QByteArray("My S")
                                       << QByteArray("my key") << QByteArray("a  b");
    QTest::newRow("names of the request trimmed")
        << QByteArray("[S]\r\nk=v") << QByteArray(" S\x1A") << QByteArray("\tk \v") << QByteArray("v");
    QTest::newRow("trailing EOF byte") << QByteArray("[S]\r\nk=v\x1A") << QByteArray("S") << QByteArray("k")
                                       << QByteArray("v");
    QTest::newRow("semicolon is no comment")
        << QByteArray("[S]\r\n;k=v\r\n") << QByteArray("S") << QByteArray(";k") << QByteArray("v");
    QTest::newRow("commented line is an entry")
        << QByteArray("[S]\r\n;k=v\r\n") << QByteArray("S") << QByteArray("k") << QByteArray("FB");
    QTest::newRow("hash is no comment")
        << QByteArray("[S]\r\n#k=v\r\n") << QByteArray("S") << QByteArray("#k") << QByteArray("v");
    QTest::newRow("trailing comment is value")
        << QByteArray("[S]\r\nk=v ; note\r\n") << QByteArray("S") << QByteArray("k") << QByteArray("v ; note");
    QTest::newRow("empty value") << QByteArray("[S]\r\nk=\r\n") << QByteArray("S") << QByteArray("k")
                                 << QByteArray("");
    QTest::newRow("blank value") << QByteArray("[S]\r\nk= \t \r\n") << QByteArray("S") << QByteArray("k")
                                 << QByteArray("");
    QTest::newRow("missing key") << QByteArray("[S]\r\nk=v\r\n") << QByteArray("S") << QByteArray("x")
                                 << QByteArray("FB");
    QTest::newRow("missing section") << QByteArray("[S]\r\nk=v\r\n") << QByteArray("T") << QByteArray("k")
                                     << QByteArray("FB");
    QTest::newRow("empty file") << QByteArray() << QByteArray("S") << QByteArray("k") << QByteArray("FB");
    QTest::newRow("value holds equals signs")
        << QByteArray("[S]\r\nk = a=b=c\r\n") << QByteArray("S") << QByteArray("k") << QByteArray("a=b=c");
}

void TestProfile::quotes_data()
{
    addReadColumns();
    const auto row = [](const char* name, const QByteArray& value, const QByteArray& expected) {
        QTest::newRow(name) << QByteArray("[S]\r\nk=" + value + "\r\n") << QByteArray("S") << QByteArray("k")
                            << expected;
    };
    row("double pair", "\"v\"", "v");
    row("single pair", "'v'", "v");
    row("blanks inside pair kept", "\" v \"", " v ");
    row("empty pair", "\"\"", "");
    row("only outer pair", "\"a\"b\"", "a\"b");
    row("mismatched", "\"v'", "\"v'");
    row("opening only", "\"v", "\"v");
    row("closing only", "v\"", "v\"");
    row("single quote char", "\"", "\"");
    row("quotes inside", "a\"b\"", "a\"b\"");
    // 0x81 0x22 is one character, so the value does not end in a quote.
    row("closing quote is a trail byte", "\"\x81\"", "\"\x81\"");
    row("pair around two-byte char", "\"\x83\x5C\"", "\x83\x5C");
}

void TestProfile::nameMatching_data()
{
    addReadColumns();
    QTest::newRow("ASCII case ignored")
        << QByteArray("[SeCtIoN]\r\nKeY=v") << QByteArray("sEcTiOn") << QByteArray("kEy") << QByteArray("v");
    QTest::newRow("Latin-1 case not folded")
        << QByteArray("[\xC4]\r\nk=v") << QByteArray("\xE4") << QByteArray("k") << QByteArray("FB");
    QTest::newRow("duplicate key, first wins")
        << QByteArray("[S]\r\nk=1\r\nK=2\r\n") << QByteArray("S") << QByteArray("k") << QByteArray("1");
    QTest::newRow("duplicate section, first wins")
        << QByteArray("[S]\r\nk=1\r\n[s]\r\nk=2\r\n") << QByteArray("S") << QByteArray("k") << QByteArray("1");
    QTest::newRow("second section not searched") << QByteArray("[S]\r\nk=1\r\n[T]\r\n[S]\r\nj=2\r\n")
                                                 << QByteArray("S") << QByteArray("j") << QByteArray("FB");
    QTest::newRow("empty first section hides second")
        << QByteArray("[S]\r\n[S]\r\nk=2\r\n") << QByteArray("S") << QByteArray("k") << QByteArray("FB");
    QTest::newRow("lines before first header")
        << QByteArray("k=top\r\n[S]\r\nk=s\r\n") << QByteArray("") << QByteArray("k") << QByteArray("top");
    QTest::newRow("section after top lines")
        << QByteArray("k=top\r\n[S]\r\nk=s\r\n") << QByteArray("S") << QByteArray("k") << QByteArray("s");
    QTest::newRow("empty header is section \"\"")
        << QByteArray("[S]\r\n[ ]\r\nk=v\r\n") << QByteArray(" ") << QByteArray("k") << QByteArray("v");
    QTest::newRow("top lines come before empty header")
        << QByteArray("a=1\r\n[]\r\nk=v\r\n") << QByteArray("") << QByteArray("k") << QByteArray("FB");
    QTest::newRow("no top lines") << QByteArray("[S]\r\nk=v\r\n") << QByteArray("") << QByteArray("k")
                                  << QByteArray("FB");
    QTest::newRow("name between first [ and last ]")
        << QByteArray("[ a]b ] tail\r\nk=v") << QByteArray("a]b") << QByteArray("k") << QByteArray("v");
    QTest::newRow("[ without ] is an entry")
        << QByteArray("[S]\r\n[T\r\nk=v") << QByteArray("S") << QByteArray("k") << QByteArray("v");
    QTest::newRow("[ without ] holds a value")
        << QByteArray("[S]\r\n[T=x\r\n") << QByteArray("S") << QByteArray("[T") << QByteArray("x");
    QTest::newRow("] before [ is no header")
        << QByteArray("[S]\r\nx]y[\r\nk=v") << QByteArray("S") << QByteArray("k") << QByteArray("v");
    QTest::newRow("UTF-8 BOM is part of the line")
        << QByteArray("\xEF\xBB\xBF[S]\r\nk=v\r\n") << QByteArray("S") << QByteArray("k") << QByteArray("FB");
    QTest::newRow("line after BOM in section \"\"")
        << QByteArray("\xEF\xBB\xBF[S]\r\nk=v\r\n") << QByteArray("") << QByteArray("k") << QByteArray("v");
    QTest::newRow("UTF-16 BOM is part of the key")
        << QByteArray("\xFF\xFEk=v\r\n") << QByteArray("") << QByteArray("\xFF\xFEk") << QByteArray("v");
    // Lines before the section are passed over looking only for headers.
    QTest::newRow("header behind blanks, late in the file")
        << QByteArray("a=1\r\nb\r\n\r\n \t\x1A[S]\r\nk=v") << QByteArray("S") << QByteArray("k")
        << QByteArray("v");
    QTest::newRow("[ after a lead byte starts no header") << QByteArray("a=1\r\n\x81[S]\r\nk=x\r\n[S]\r\nk=v")
                                                          << QByteArray("S") << QByteArray("k") << QByteArray("v");
    QTest::newRow("[ inside a line starts no header")
        << QByteArray("x[S]\r\nk=x\r\n[S]\r\nk=v") << QByteArray("S") << QByteArray("k") << QByteArray("v");
    QTest::newRow("NUL is an ordinary byte") << QByteArray("[S]\r\nk\0x=v\0w\r\n", 14) << QByteArray("S")
                                             << QByteArray("k\0x", 3) << QByteArray("v\0w", 3);
}

void TestProfile::entriesWithoutValue_data()
{
    addReadColumns();
    QTest::newRow("gives fallback") << QByteArray("[S]\r\nk\r\n") << QByteArray("S") << QByteArray("k")
                                    << QByteArray("FB");
    QTest::newRow("hides later entry") << QByteArray("[S]\r\n k \r\nk=v\r\n") << QByteArray("S") << QByteArray("k")
                                       << QByteArray("FB");
    QTest::newRow("hides case-insensitively")
        << QByteArray("[S]\r\nK\r\nk=v\r\n") << QByteArray("S") << QByteArray("k") << QByteArray("FB");
    QTest::newRow("other names unaffected")
        << QByteArray("[S]\r\nj\r\nk=v\r\n") << QByteArray("S") << QByteArray("k") << QByteArray("v");
    QTest::newRow("blank-only line is no entry")
        << QByteArray("[S]\r\n \t \r\n=v\r\n") << QByteArray("S") << QByteArray("") << QByteArray("v");
}

void TestProfile::codePage932_data()
{
    addReadColumns();
    // ソ = 83 5C, ゾ = 83 5D, ー = 81 5B: trail bytes equal to \ ] [.
    QTest::newRow("section ソ") << QByteArray("[\x83\x5C]\r\nk=v") << QByteArray("\x83\x5C") << QByteArray("k")
                                << QByteArray("v");
    QTest::newRow("section ソ] found") << QByteArray("[\x83\x5C]]\r\nk=v") << QByteArray("\x83\x5C]")
                                       << QByteArray("k") << QByteArray("v");
    QTest::newRow("section ソ] is not ソ")
        << QByteArray("[\x83\x5C]\r\nk=v") << QByteArray("\x83\x5C]") << QByteArray("k") << QByteArray("FB");
    QTest::newRow("ゾ trail is no closing bracket")
        << QByteArray("[\x83\x5D\r\nk=v") << QByteArray("\x83") << QByteArray("k") << QByteArray("FB");
    QTest::newRow("[ゾ without ] is an entry")
        << QByteArray("[S]\r\n[\x83\x5D\r\nk=v") << QByteArray("S") << QByteArray("k") << QByteArray("v");
    QTest::newRow("section ゾ") << QByteArray("[\x83\x5D]\r\nk=v") << QByteArray("\x83\x5D") << QByteArray("k")
                                << QByteArray("v");
    QTest::newRow("section ー") << QByteArray("[\x81\x5B]\r\nk=v") << QByteArray("\x81\x5B") << QByteArray("k")
                                << QByteArray("v");
    QTest::newRow("key with trail =") << QByteArray("[S]\r\nk\x83=v\r\n") << QByteArray("S") << QByteArray("k\x83")
                                      << QByteArray("FB");
    QTest::newRow("trail = is no separator")
        << QByteArray("[S]\r\nk\x83==v\r\n") << QByteArray("S") << QByteArray("k\x83=") << QByteArray("v");
    QTest::newRow("key ソ") << QByteArray("[S]\r\n\x83\x5C=v\r\n") << QByteArray("S") << QByteArray("\x83\x5C")
                            << QByteArray("v");
    // 83 41 is ア and 83 61 is テ: folding a trail byte would confuse them.
    QTest::newRow("trail bytes not folded in section")
        << QByteArray("[\x83\x41]\r\nk=A\r\n[\x83\x61]\r\nk=B") << QByteArray("\x83\x61") << QByteArray("k")
        << QByteArray("B");
    QTest::newRow("trail bytes not folded in key") << QByteArray("[S]\r\n\x83\x41=A\r\n\x83\x61=B")
                                                   << QByteArray("S") << QByteArray("\x83\x61") << QByteArray("B");
    QTest::newRow("trail ] after header")
        << QByteArray("[S]x\x83\x5D\r\nk=v") << QByteArray("S") << QByteArray("k") << QByteArray("v");
    QTest::newRow("lead byte at end of file")
        << QByteArray("[S]\r\nk=v\x81") << QByteArray("S") << QByteArray("k") << QByteArray("v\x81");
    QTest::newRow("lone lead byte value")
        << QByteArray("k=\x81\r\nx=1") << QByteArray("") << QByteArray("k") << QByteArray("\x81");
    QTest::newRow("trailing blank that is a trail byte")
        << QByteArray("[S]\r\nk=a\x81 \r\n") << QByteArray("S") << QByteArray("k") << QByteArray("a\x81 ");
    QTest::newRow("lead byte before closing bracket")
        << QByteArray("[S\x81]\r\nk=v") << QByteArray("S\x81") << QByteArray("k") << QByteArray("FB");
}

void TestProfile::valueIsCut_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray x2045(2045, 'x');
    QTest::newRow("2047 kept") << QByteArray(2047, 'x') << QByteArray(2047, 'x');
    QTest::newRow("2048 cut") << QByteArray(2048, 'x') << QByteArray(2047, 'x');
    QTest::newRow("100000 cut") << QByteArray(100000, 'x') << QByteArray(2047, 'x');
    QTest::newRow("cut after quotes removed")
        << QByteArray("\"" + QByteArray(2047, 'x') + "\"") << QByteArray(2047, 'x');
    QTest::newRow("two-byte char ends at 2047")
        << QByteArray(x2045 + "\x83\x5C" + "yy") << QByteArray(x2045 + "\x83\x5C");
    // A character is never split: the lead byte would stand alone.
    QTest::newRow("two-byte char across 2047") << QByteArray(x2045 + "x\x83\x5C") << QByteArray(x2045 + "x");
}

void TestProfile::valueIsCut()
{
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, expected);
    writeFile(path(), "[S]\r\nk=" + value + "\r\n");
    QCOMPARE(bytes(profile::readString(str(path().toUtf8()), "S", "k", "FB")), expected);
    // The fallback is cut the same way, but never unquoted.
    if (!value.startsWith('"'))
        QCOMPARE(bytes(profile::readString(str(path().toUtf8()), "S", "none", str(value))), expected);
}

void TestProfile::unreadablePathsGiveFallback_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << QStringLiteral("missing.ini");
    QTest::newRow("missing folder") << QStringLiteral("nope/p.ini");
    QTest::newRow("directory") << QStringLiteral("sub");
    QTest::newRow("below a file") << QStringLiteral("p.ini/x.ini");
    QTest::newRow("empty path") << QString();
}

void TestProfile::unreadablePathsGiveFallback()
{
    QFETCH(QString, name);
    writeFile(path(), "[S]\r\nk=v\r\n");
    QVERIFY(QDir(m_dir->path()).mkdir("sub"));
    const std::string p = name.isEmpty() ? std::string() : str(path(name).toUtf8());
    QCOMPARE(profile::readString(p, "S", "k", "FB"), std::string("FB"));
}

void TestProfile::snapshotKeepsItsMoment()
{
    const std::string p = str(path().toUtf8());
    const profile::Snapshot missing(p);
    writeFile(path(), "[S]\r\nk=old\r\n");
    const profile::Snapshot old(p);
    writeFile(path(), "[T]\r\nj=1\r\n[S]\r\nk=new\r\n");

    QCOMPARE(missing.readString("S", "k", "FB"), std::string("FB"));
    QCOMPARE(old.readString("S", "k", "FB"), std::string("old"));
    QCOMPARE(old.readString("T", "j", "FB"), std::string("FB"));
    const profile::Snapshot now(p);
    QCOMPARE(now.readString("S", "k", "FB"), std::string("new"));
    QCOMPARE(now.readString("T", "j", "FB"), std::string("1"));
}

void TestProfile::hugeLineWithNulBytes()
{
    const QByteArray pattern("\x83\x5C"
                             "ab\0cd\x1A=]",
                             10);
    QByteArray huge;
    while (huge.size() < 4 * 1024 * 1024)
        huge += pattern;
    const QByteArray file = "[S]\r\nbig=" + huge + QByteArray("\r\nk=a\0b\r\n\0\r\n", 11);
    writeFile(path(), file);
    const std::string p = str(path().toUtf8());

    QCOMPARE(bytes(profile::readString(p, "S", "big", "FB")), huge.left(2047));
    QCOMPARE(bytes(profile::readString(p, "S", "k", "FB")), QByteArray("a\0b", 3));

    // Writing keeps every byte of the huge line and adds the key after it.
    QVERIFY(profile::writeString(p, "S", "new", "1"));
    QCOMPARE(readFile(path()), file + "new=1\r\n");
}

void TestProfile::writeResult_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArray>("readBack");

    QTest::newRow("new file") << false << QByteArray() << QByteArray("S") << QByteArray("k") << QByteArray("v")
                              << QByteArray("[S]\r\nk=v\r\n") << QByteArray("v");
    QTest::newRow("names trimmed, value kept")
        << false << QByteArray() << QByteArray(" S\t") << QByteArray("\x1Ak ") << QByteArray(" \"v\" \v")
        << QByteArray("[S]\r\nk= \"v\" \v\r\n") << QByteArray("v");
    QTest::newRow("empty file") << true << QByteArray() << QByteArray("S") << QByteArray("k") << QByteArray("v")
                                << QByteArray("[S]\r\nk=v\r\n") << QByteArray("v");
    QTest::newRow("empty value") << false << QByteArray() << QByteArray("S") << QByteArray("k") << QByteArray("")
                                 << QByteArray("[S]\r\nk=\r\n") << QByteArray("");
    QTest::newRow("append section") << true << QByteArray("[A]\r\na=1\r\n") << QByteArray("S") << QByteArray("k")
                                    << QByteArray("v") << QByteArray("[A]\r\na=1\r\n[S]\r\nk=v\r\n")
                                    << QByteArray("v");
    QTest::newRow("append section, no final line end")
        << true << QByteArray("[A]\r\na=1") << QByteArray("S") << QByteArray("k") << QByteArray("v")
        << QByteArray("[A]\r\na=1\r\n[S]\r\nk=v\r\n") << QByteArray("v");
    QTest::newRow("append section to LF file")
        << true << QByteArray("[A]\na=1\n\n") << QByteArray("S") << QByteArray("k") << QByteArray("v")
        << QByteArray("[A]\na=1\n\n[S]\r\nk=v\r\n") << QByteArray("v");
    QTest::newRow("append after trailing blanks")
        << true << QByteArray("[A]\r\na=1\r\n  ") << QByteArray("S") << QByteArray("k") << QByteArray("v")
        << QByteArray("[A]\r\na=1\r\n  \r\n[S]\r\nk=v\r\n") << QByteArray("v");
    QTest::newRow("add key before next section")
        << true << QByteArray("[S]\r\na=1\r\n[T]\r\nb=2\r\n") << QByteArray("s") << QByteArray("k")
        << QByteArray("v") << QByteArray("[S]\r\na=1\r\nk=v\r\n[T]\r\nb=2\r\n") << QByteArray("v");
    QTest::newRow("add key before empty lines")
        << true << QByteArray("[S]\r\na=1\r\n\r\n\r\n[T]\r\n") << QByteArray("S") << QByteArray("k")
        << QByteArray("v") << QByteArray("[S]\r\na=1\r\nk=v\r\n\r\n\r\n[T]\r\n") << QByteArray("v");
    QTest::newRow("add key before empty LF lines")
        << true << QByteArray("[S]\na=1\n\n[T]\n") << QByteArray("S") << QByteArray("k") << QByteArray("v")
        << QByteArray("[S]\na=1\nk=v\r\n\n[T]\n") << QByteArray("v");
    QTest::newRow("add key before blank line")
        << true << QByteArray("[S]\r\na=1\r\n \t\r\n[T]") << QByteArray("S") << QByteArray("k") << QByteArray("v")
        << QByteArray("[S]\r\na=1\r\nk=v\r\n \t\r\n[T]") << QByteArray("v");
    QTest::newRow("add key to empty section")
        << true << QByteArray("[S]\r\n[T]\r\n") << QByteArray("S") << QByteArray("k") << QByteArray("v")
        << QByteArray("[S]\r\nk=v\r\n[T]\r\n") << QByteArray("v");
    QTest::newRow("add key after last line without end")
        << true << QByteArray("[S]\r\na=1") << QByteArray("S") << QByteArray("k") << QByteArray("v")
        << QByteArray("[S]\r\na=1\r\nk=v\r\n") << QByteArray("v");
    QTest::newRow("add key after header without end")
        << true << QByteArray("[S]") << QByteArray("S") << QByteArray("k") << QByteArray("v")
        << QByteArray("[S]\r\nk=v\r\n") << QByteArray("v");
    QTest::newRow("add key to first of two sections")
        << true << QByteArray("[S]\r\n[S]\r\nk=old\r\n") << QByteArray("S") << QByteArray("k") << QByteArray("v")
        << QByteArray("[S]\r\nk=v\r\n[S]\r\nk=old\r\n") << QByteArray("v");
    QTest::newRow("add key to lines before first header")
        << true << QByteArray("a=1\r\n\r\n[S]\r\n") << QByteArray("") << QByteArray("k") << QByteArray("v")
        << QByteArray("a=1\r\nk=v\r\n\r\n[S]\r\n") << QByteArray("v");
    QTest::newRow("section \"\" appended as []")
        << true << QByteArray("[S]\r\n") << QByteArray("") << QByteArray("k") << QByteArray("v")
        << QByteArray("[S]\r\n[]\r\nk=v\r\n") << QByteArray("v");
    QTest::newRow("replace keeps spellings and other bytes")
        << true << QByteArray("; note \n\n[ Sec ]  \r\n  KeY =  old  \r\n\r\nz = 9\x1A\r\n") << QByteArray("SEC")
        << QByteArray("key") << QByteArray("new")
        << QByteArray("; note \n\n[ Sec ]  \r\nKeY=new\r\n\r\nz = 9\x1A\r\n") << QByteArray("new");
    QTest::newRow("replace in LF file")
        << true << QByteArray("[S]\nk=old\n\nz=1\n") << QByteArray("S") << QByteArray("k") << QByteArray("new")
        << QByteArray("[S]\nk=new\r\n\nz=1\n") << QByteArray("new");
    QTest::newRow("replace last line without end")
        << true << QByteArray("[S]\r\nk=old") << QByteArray("S") << QByteArray("k") << QByteArray("new")
        << QByteArray("[S]\r\nk=new\r\n") << QByteArray("new");
    QTest::newRow("replace line without =")
        << true << QByteArray("[S]\r\n k \r\nk=old\r\n") << QByteArray("S") << QByteArray("K") << QByteArray("new")
        << QByteArray("[S]\r\nk=new\r\nk=old\r\n") << QByteArray("new");
    QTest::newRow("replace first of duplicate keys")
        << true << QByteArray("[S]\r\nk=1\r\nk=2\r\n") << QByteArray("S") << QByteArray("k") << QByteArray("3")
        << QByteArray("[S]\r\nk=3\r\nk=2\r\n") << QByteArray("3");
    QTest::newRow("replace with empty value")
        << true << QByteArray("[S]\r\nk=old\r\n") << QByteArray("S") << QByteArray("k") << QByteArray("")
        << QByteArray("[S]\r\nk=\r\n") << QByteArray("");
    QTest::newRow("nothing escaped") << true << QByteArray("[S]\r\nk=old\r\n") << QByteArray("S")
                                     << QByteArray("k") << QByteArray("'a';b=c")
                                     << QByteArray("[S]\r\nk='a';b=c\r\n") << QByteArray("'a';b=c");
    QTest::newRow("section ソ] created")
        << false << QByteArray() << QByteArray("\x83\x5C]") << QByteArray("k") << QByteArray("v")
        << QByteArray("[\x83\x5C]]\r\nk=v\r\n") << QByteArray("v");
    QTest::newRow("section ソ] is not ソ")
        << true << QByteArray("[\x83\x5C]\r\nk=1\r\n") << QByteArray("\x83\x5C]") << QByteArray("k")
        << QByteArray("v") << QByteArray("[\x83\x5C]\r\nk=1\r\n[\x83\x5C]]\r\nk=v\r\n") << QByteArray("v");
    QTest::newRow("key added to section ソ")
        << true << QByteArray("[\x83\x5C]\r\na=1\r\n[T]\r\n") << QByteArray("\x83\x5C") << QByteArray("k")
        << QByteArray("v") << QByteArray("[\x83\x5C]\r\na=1\r\nk=v\r\n[T]\r\n") << QByteArray("v");
    QTest::newRow("[ゾ line is no header")
        << true << QByteArray("[\x83\x5D\r\n") << QByteArray("\x83\x5D") << QByteArray("k") << QByteArray("v")
        << QByteArray("[\x83\x5D\r\n[\x83\x5D]\r\nk=v\r\n") << QByteArray("v");
    const QByteArray garbage("\xEF\xBB\xBF\0\x01\xFF\x81\r\0=\0\n\x1A\x1A\r\r\xFC", 17);
    QTest::newRow("other bytes kept") << true << QByteArray("[S]\r\nk=v\r\n[T]\r\n" + garbage) << QByteArray("S")
                                      << QByteArray("n") << QByteArray("1")
                                      << QByteArray("[S]\r\nk=v\r\nn=1\r\n[T]\r\n" + garbage) << QByteArray("1");
}

void TestProfile::writeResult()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, readBack);
    if (exists)
        writeFile(path(), before);
    const std::string p = str(path().toUtf8());
    QVERIFY(profile::writeString(p, str(section), str(key), str(value)));
    QCOMPARE(readFile(path()), after);
    QCOMPARE(bytes(profile::readString(p, str(section), str(key), "FB")), readBack);
    QCOMPARE(listing(m_dir->path()), QStringList{"p.ini"});
}

void TestProfile::sameValueLeavesFileUntouched_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("untouched");
    QTest::newRow("CRLF") << QByteArray("[S]\r\nk=v\r\n") << QByteArray("S") << QByteArray("v") << true;
    QTest::newRow("LF, no final end") << QByteArray("[S]\nk=v") << QByteArray("S") << QByteArray("v") << true;
    // Blanks of the value are written as given, so the line changes.
    QTest::newRow("value given with blanks")
        << QByteArray("[S]\r\nk=v\r\n") << QByteArray("S") << QByteArray(" v\t") << false;
    QTest::newRow("lines before first header")
        << QByteArray("k=v\r\n[S]\r\n") << QByteArray("") << QByteArray("v") << true;
    // The value compares as it reads back, however the line spells it.
    QTest::newRow("blanks around =") << QByteArray("[S]\r\nk = v\r\n") << QByteArray("S") << QByteArray("v")
                                     << true;
    QTest::newRow("blanks around the line, LF")
        << QByteArray("[S]\n k = v \n[T]\nk=w\n") << QByteArray("S") << QByteArray("v") << true;
    QTest::newRow("tabs around the value")
        << QByteArray("[S]\r\nk=\tv\t\r\n") << QByteArray("S") << QByteArray("v") << true;
    QTest::newRow("quoted") << QByteArray("[S]\r\nk=\"v\"\r\n") << QByteArray("S") << QByteArray("v") << true;
    QTest::newRow("single quotes and blanks")
        << QByteArray("[S]\nk = 'v' \n") << QByteArray("S") << QByteArray("v") << true;
    // A value that reads back otherwise is written.
    QTest::newRow("other case") << QByteArray("[S]\r\nk = V\r\n") << QByteArray("S") << QByteArray("v") << false;
    QTest::newRow("no = in the line") << QByteArray("[S]\r\nk\r\nk=v\r\n") << QByteArray("S") << QByteArray("v")
                                      << false;
}

void TestProfile::sameValueLeavesFileUntouched()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, value);
    QFETCH(bool, untouched);
    writeFile(path(), file);
    const QByteArray p = path().toUtf8();
    const struct timeval past[2] = {{1000000000, 0}, {1000000000, 0}};
    QCOMPARE(::utimes(p.constData(), past), 0);
    struct stat before {};
    QCOMPARE(::stat(p.constData(), &before), 0);

    QVERIFY(profile::writeString(str(p), str(section), "k", str(value)));
    struct stat after {};
    QCOMPARE(::stat(p.constData(), &after), 0);
    const bool same = after.st_ino == before.st_ino && after.st_mtim.tv_sec == before.st_mtim.tv_sec
                      && readFile(path()) == file;
    QCOMPARE(same, untouched);
    QCOMPARE(profile::readString(str(p), str(section), "k", "FB"), std::string("v"));
}

void TestProfile::failedWriteChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("error");
    const QByteArray plain("new");
    QTest::newRow("missing folder") << QStringLiteral("nope/p.ini") << plain << ENOENT;
    QTest::newRow("directory") << QStringLiteral("sub") << plain << EISDIR;
    QTest::newRow("link to directory") << QStringLiteral("dirlink") << plain << EISDIR;
    QTest::newRow("below a file") << QStringLiteral("p.ini/x.ini") << plain << ENOTDIR;
    QTest::newRow("link loop") << QStringLiteral("loop") << plain << ELOOP;
    QTest::newRow("empty path") << QString() << plain << ENOENT;
    // A line break in a value would forge entries of its own.
    QTest::newRow("value with LF") << QStringLiteral("p.ini") << QByteArray("a\n[S]\nk=forged") << EINVAL;
    QTest::newRow("value with CR") << QStringLiteral("p.ini") << QByteArray("a\rk2=forged") << EINVAL;
}

void TestProfile::failedWriteChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, value);
    QFETCH(int, error);
    const QByteArray original("[S]\r\nk=v\r\n");
    writeFile(path(), original);
    QVERIFY(QDir(m_dir->path()).mkdir("sub"));
    writeFile(path("sub/inside.ini"), original);
    QCOMPARE(::symlink("sub", path("dirlink").toUtf8().constData()), 0);
    QCOMPARE(::symlink("loop", path("loop").toUtf8().constData()), 0);
    const QStringList entries = listing(m_dir->path());

    errno = 0;
    const std::string target = name.isEmpty() ? std::string() : str(path(name).toUtf8());
    QVERIFY(!profile::writeString(target, "S", "k", str(value)));
    QCOMPARE(errno, error);
    QCOMPARE(listing(m_dir->path()), entries);
    QCOMPARE(listing(path("sub")), QStringList{"inside.ini"});
    QCOMPARE(readFile(path()), original);
    QCOMPARE(readFile(path("sub/inside.ini")), original);
}

// A write that fails after the temporary file exists must remove it. The
// file size limit makes write() fail even for root.
void TestProfile::failureWhileWritingLeavesNoTemporary()
{
    const QByteArray original("[S]\r\nk=v\r\n");
    writeFile(path(), original);
    const std::string big(4 * 1024 * 1024, 'x');

    struct rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = 1024 * 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    errno = 0;
    const bool written = profile::writeString(str(path().toUtf8()), "S", "k", big);
    const int error = errno;
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!written);
    QCOMPARE(error, EFBIG);
    QCOMPARE(readFile(path()), original);
    QCOMPARE(listing(m_dir->path()), QStringList{"p.ini"});
}

void TestProfile::permissionBitsAreKept_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("0600") << 0600;
    QTest::newRow("0640") << 0640;
    QTest::newRow("0604") << 0604;
    QTest::newRow("0751") << 0751;
}

void TestProfile::permissionBitsAreKept()
{
    QFETCH(int, mode);
    writeFile(path(), "[S]\r\nk=v\r\n");
    const QByteArray p = path().toUtf8();
    QCOMPARE(::chmod(p.constData(), static_cast<mode_t>(mode)), 0);
    QVERIFY(profile::writeString(str(p), "S", "k", "new"));
    struct stat info {};
    QCOMPARE(::stat(p.constData(), &info), 0);
    QCOMPARE(static_cast<int>(info.st_mode & 07777), mode);
    QCOMPARE(readFile(path()), QByteArray("[S]\r\nk=new\r\n"));
}

void TestProfile::ownSymlinkIsWrittenThrough_data()
{
    QTest::addColumn<QStringList>("links"); // name, target pairs made in order
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("targetExists");
    const QString real = QStringLiteral("sub/real.ini");
    QTest::newRow("relative") << QStringList{"p.ini", "sub/real.ini"} << real << true;
    QTest::newRow("chain, relative to each link's folder")
        << QStringList{"sub/link.ini", "real.ini", "p.ini", "sub/link.ini"} << real << true;
    QTest::newRow("absolute") << QStringList{"p.ini", "@sub/real.ini"} << real << true;
    QTest::newRow("dangling creates target")
        << QStringList{"p.ini", "sub/new.ini"} << QStringLiteral("sub/new.ini") << false;
}

void TestProfile::ownSymlinkIsWrittenThrough()
{
    QFETCH(QStringList, links);
    QFETCH(QString, target);
    QFETCH(bool, targetExists);
    QVERIFY(QDir(m_dir->path()).mkdir("sub"));
    if (targetExists)
        writeFile(path(target), "[S]\r\nk=old\r\n");
    for (qsizetype i = 0; i + 1 < links.size(); i += 2) {
        QString to = links[i + 1];
        if (to.startsWith('@'))
            to = path(to.mid(1));
        QCOMPARE(::symlink(to.toUtf8().constData(), path(links[i]).toUtf8().constData()), 0);
    }

    QVERIFY(profile::writeString(str(path().toUtf8()), "S", "k", "new"));
    QVERIFY(QFileInfo(path()).isSymLink());
    QCOMPARE(readFile(path(target)), QByteArray("[S]\r\nk=new\r\n"));
    QCOMPARE(listing(path("sub")).filter(".tmp"), QStringList());
}

void TestProfile::foreignSymlinkIsRefused()
{
    if (::geteuid() != 0)
        QSKIP("Giving a link to another user needs root");
    const QByteArray original("[S]\r\nk=old\r\n");
    writeFile(path("real.ini"), original);
    const QByteArray link = path().toUtf8();
    QCOMPARE(::symlink("real.ini", link.constData()), 0);
    QCOMPARE(::lchown(link.constData(), 65534, 65534), 0);

    errno = 0;
    QVERIFY(!profile::writeString(str(link), "S", "k", "new"));
    QCOMPARE(errno, EACCES);
    QVERIFY(QFileInfo(path()).isSymLink());
    QCOMPARE(readFile(path("real.ini")), original);
    QCOMPARE(listing(m_dir->path()), (QStringList{"p.ini", "real.ini"}));
}

QTEST_APPLESS_MAIN(TestProfile)
#include "test_profile.moc"
