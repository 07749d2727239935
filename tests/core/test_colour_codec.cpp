// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/colour_codec.h"
#include "cp932/cp932.h"
#include "support/byte_helpers.h"

#include <QTest>

using namespace tintbox;

using testsupport::bytes;
using testsupport::str;

namespace {

bool isUpperHex(const std::string& s)
{
    for (char ch : s)
        if (!((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F')))
            return false;
    return true;
}

// What the out-of-range report saw each time it ran.
struct ReportLog {
    int calls = 0;
    QByteArray inputSeen;
};

// Parses text as a commit would, with working texts left over from an
// earlier parse so that a parse which appends instead of starting afresh
// shows up.
ReportLog parseText(ColourStore& store, const std::string& text)
{
    store.redHex = store.greenHex = store.blueHex = "Zz";
    store.bgrText = "stale!";
    store.inputText = "stale input";
    store.workText = text;
    ReportLog log;
    parseWorkingColour(store, [&] {
        ++log.calls;
        log.inputSeen = bytes(store.inputText);
    });
    return log;
}

} // namespace

class TestColourCodec : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();

    void componentConversionsAreInverse();
    void valueBoxDisplay_data();
    void valueBoxDisplay();
    void platformColourValue_data();
    void platformColourValue();
    void composedPlatformTextMatchesParse_data();
    void composedPlatformTextMatchesParse();
};

void TestColourCodec::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QByteArray>("red");
    QTest::addColumn<QByteArray>("green");
    QTest::addColumn<QByteArray>("blue");
    QTest::addColumn<QByteArray>("bgr");

    const QByteArray hiraganaA = QByteArray::fromStdString(cp932::fromUtf8Literal("あ"));
    QCOMPARE(hiraganaA, QByteArray("\x82\xA0"));

    // Six digits, a short text padded, a long one cut, empty, rejected.
    QTest::newRow("00FFFF") << QByteArray("00FFFF") << false << QByteArray("00") << QByteArray("FF")
                            << QByteArray("FF") << QByteArray("FFFF00");
    QTest::newRow("123456") << QByteArray("123456") << false << QByteArray("12") << QByteArray("34")
                            << QByteArray("56") << QByteArray("563412");
    QTest::newRow("12 padded") << QByteArray("12") << false << QByteArray("12") << QByteArray("00")
                               << QByteArray("00") << QByteArray("000012");
    QTest::newRow("123456789 cut") << QByteArray("123456789") << false << QByteArray("12") << QByteArray("34")
                                   << QByteArray("56") << QByteArray("563412");
    QTest::newRow("empty is black") << QByteArray("") << false << QByteArray("00") << QByteArray("00")
                                    << QByteArray("00") << QByteArray("000000");
    QTest::newRow("ff0000 lower case") << QByteArray("ff0000") << true << QByteArray("FF") << QByteArray("FF")
                                       << QByteArray("FF") << QByteArray("FFFFFF");
    QTest::newRow("12G456") << QByteArray("12G456") << true << QByteArray("FF") << QByteArray("FF")
                            << QByteArray("FF") << QByteArray("FFFFFF");

    // Every digit lands in its own place of BBGGRR.
    QTest::newRow("ABCDEF") << QByteArray("ABCDEF") << false << QByteArray("AB") << QByteArray("CD")
                            << QByteArray("EF") << QByteArray("EFCDAB");
    QTest::newRow("white is not reported") << QByteArray("FFFFFF") << false << QByteArray("FF") << QByteArray("FF")
                                           << QByteArray("FF") << QByteArray("FFFFFF");
    QTest::newRow("F alone") << QByteArray("F") << false << QByteArray("F0") << QByteArray("00")
                             << QByteArray("00") << QByteArray("0000F0");
    QTest::newRow("five digits") << QByteArray("12345") << false << QByteArray("12") << QByteArray("34")
                                 << QByteArray("50") << QByteArray("503412");

    // Bad bytes within the first six are rejected ...
    const QByteArray white = "FF";
    const QByteArray whiteBgr = "FFFFFF";
    const auto rejectedRow = [&](const char* name, const QByteArray& text) {
        QTest::newRow(name) << text << true << white << white << white << whiteBgr;
    };
    rejectedRow("leading space", " 12345");
    rejectedRow("lower case in the middle", "12a456");
    rejectedRow("lower case last", "12345f");
    rejectedRow("punctuation", "12#456");
    rejectedRow("hash prefix", "#123456");
    rejectedRow("0x prefix", "0x123456");
    rejectedRow("bad byte after a short text", "12G");
    rejectedRow("trailing space within six", "12345 ");
    rejectedRow("double-byte first", hiraganaA + "3456");
    rejectedRow("double-byte in the middle", "12" + hiraganaA + "56");
    rejectedRow("lead byte at position 6", "12345" + hiraganaA);
    rejectedRow("double-byte alone", hiraganaA);
    rejectedRow("nul byte", QByteArray("12\0"
                                       "456",
                                       6));
    rejectedRow("bad start of a long text", "G23456789");

    // ... and the same bytes after the sixth are never looked at.
    QTest::newRow("space at 7") << QByteArray("123456 ") << false << QByteArray("12") << QByteArray("34")
                                << QByteArray("56") << QByteArray("563412");
    QTest::newRow("lower case and punctuation after 6")
        << QByteArray("ABCDEFgh#!") << false << QByteArray("AB") << QByteArray("CD") << QByteArray("EF")
        << QByteArray("EFCDAB");
    QTest::newRow("double-byte at 7") << QByteArray("123456" + hiraganaA) << false << QByteArray("12")
                                      << QByteArray("34") << QByteArray("56") << QByteArray("563412");
}

void TestColourCodec::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, rejected);
    QFETCH(QByteArray, red);
    QFETCH(QByteArray, green);
    QFETCH(QByteArray, blue);
    QFETCH(QByteArray, bgr);

    ColourStore store;
    const ReportLog log = parseText(store, str(text));

    // The report runs once for a rejected text and shows it whole.
    QCOMPARE(log.calls, rejected ? 1 : 0);
    if (rejected)
        QCOMPARE(log.inputSeen, text);
    QCOMPARE(bytes(store.inputText), text);

    QCOMPARE(bytes(store.redHex), red);
    QCOMPARE(bytes(store.greenHex), green);
    QCOMPARE(bytes(store.blueHex), blue);
    QCOMPARE(bytes(store.bgrText), bgr);
    QCOMPARE(bytes(store.workText), "0x00" + bgr);

    // What every parse leaves, whatever it was given.
    QCOMPARE(store.workText.size(), std::size_t{10});
    QVERIFY(store.workText.starts_with("0x00"));
    QVERIFY2(isUpperHex(store.workText.substr(4)), store.workText.c_str());
    QCOMPARE(store.bgrText.size(), std::size_t{6});
    for (const std::string* component : {&store.redHex, &store.greenHex, &store.blueHex}) {
        QCOMPARE(component->size(), std::size_t{2});
        QVERIFY(isUpperHex(*component));
    }
    QCOMPARE(bytes(colourTextOfComponents(store)), red + green + blue);
}

void TestColourCodec::componentConversionsAreInverse()
{
    for (int value = 0; value <= 255; ++value) {
        const std::string text = componentText(value);
        const QByteArray expected = QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
        QCOMPARE(bytes(text), expected);
        QCOMPARE(componentValue(text), value);
    }
}

void TestColourCodec::valueBoxDisplay_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("0 decimal") << 0 << true << QByteArray("0");
    QTest::newRow("0 hex") << 0 << false << QByteArray("00");
    QTest::newRow("9 decimal") << 9 << true << QByteArray("9");
    QTest::newRow("10 decimal") << 10 << true << QByteArray("10");
    QTest::newRow("10 hex") << 10 << false << QByteArray("0A");
    QTest::newRow("16 hex") << 16 << false << QByteArray("10");
    QTest::newRow("171 hex") << 171 << false << QByteArray("AB");
    QTest::newRow("255 decimal") << 255 << true << QByteArray("255");
    QTest::newRow("255 hex") << 255 << false << QByteArray("FF");
}

void TestColourCodec::valueBoxDisplay()
{
    QFETCH(int, value);
    QFETCH(bool, decimal);
    QFETCH(QByteArray, shown);
    QCOMPARE(bytes(tintbox::valueBoxDisplay(value, decimal)), shown);
}

void TestColourCodec::platformColourValue_data()
{
    QTest::addColumn<QByteArray>("colour");
    QTest::addColumn<QByteArray>("platformText");
    QTest::addColumn<quint32>("value");

    QTest::newRow("pure blue") << QByteArray("0000FF") << QByteArray("0x00FF0000") << quint32(0x00FF0000);
    QTest::newRow("pure red") << QByteArray("FF0000") << QByteArray("0x000000FF") << quint32(0x000000FF);
    QTest::newRow("123456") << QByteArray("123456") << QByteArray("0x00563412") << quint32(0x00563412);
    QTest::newRow("00FFFF") << QByteArray("00FFFF") << QByteArray("0x00FFFF00") << quint32(0x00FFFF00);
    QTest::newRow("black") << QByteArray("000000") << QByteArray("0x00000000") << quint32(0);
    QTest::newRow("white") << QByteArray("FFFFFF") << QByteArray("0x00FFFFFF") << quint32(0x00FFFFFF);
    QTest::newRow("rejected is white") << QByteArray("xyz") << QByteArray("0x00FFFFFF") << quint32(0x00FFFFFF);
}

void TestColourCodec::platformColourValue()
{
    QFETCH(QByteArray, colour);
    QFETCH(QByteArray, platformText);
    QFETCH(quint32, value);

    ColourStore store;
    parseText(store, str(colour));
    QCOMPARE(bytes(store.workText), platformText);
    const std::uint32_t v = tintbox::platformColourValue(store.workText);
    QCOMPARE(quint32(v), value);
    // Red is the low byte, blue bits 16 to 23, the top byte stays clear.
    QCOMPARE(int(v & 0xFF), componentValue(store.redHex));
    QCOMPARE(int((v >> 8) & 0xFF), componentValue(store.greenHex));
    QCOMPARE(int((v >> 16) & 0xFF), componentValue(store.blueHex));
    QCOMPARE(v >> 24, 0u);
}

void TestColourCodec::composedPlatformTextMatchesParse_data()
{
    QTest::addColumn<QByteArray>("colour");
    for (const char* colour : {"123456", "000000", "FFFFFF", "0000FF", "00FFFF", "A1B2C3", "FEDCBA"})
        QTest::newRow(colour) << QByteArray(colour);
}

void TestColourCodec::composedPlatformTextMatchesParse()
{
    QFETCH(QByteArray, colour);

    ColourStore parsed;
    parseText(parsed, str(colour));

    // The bar moves compose the text from the three components directly.
    ColourStore composed;
    composed.redHex = str(colour.mid(0, 2));
    composed.greenHex = str(colour.mid(2, 2));
    composed.blueHex = str(colour.mid(4, 2));
    QCOMPARE(bytes(platformColourTextOfComponents(composed)), bytes(parsed.workText));
    QCOMPARE(bytes(colourTextOfComponents(parsed)), colour);
}

QTEST_APPLESS_MAIN(TestColourCodec)
#include "test_colour_codec.moc"
