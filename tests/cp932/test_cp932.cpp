// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "cp932/cp932.h"
#include "support/byte_helpers.h"

#include <QTest>

#include <stdexcept>

using testsupport::bytes;

namespace {

std::string_view view(const QByteArray& b)
{
    return std::string_view(b.constData(), static_cast<std::size_t>(b.size()));
}

QString text(std::u16string_view utf16)
{
    return QString(reinterpret_cast<const QChar*>(utf16.data()), static_cast<qsizetype>(utf16.size()));
}

// The out-of-range dialog's message, three lines joined by LF.
const char* const kDialogMessage = "　規格外の値が入力されたため、\n"
                                   "データをFFFFFFにセットしました。\n"
                                   "　色指定は（000000～FFFFFF）の範囲で行って下さい。";

} // namespace

class TestCp932 : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void waveDash();
    void dialogMessage();
    void encodeRefuses_data();
    void encodeRefuses();
    void decodeMarksInvalidBytes_data();
    void decodeMarksInvalidBytes();
    void fromFileName_data();
    void fromFileName();
    void droppedText_data();
    void droppedText();
};

void TestCp932::roundTrip_data()
{
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<QString>("decoded");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("ascii") << QByteArray("0x00FFFF00 [SETUP]=") << QStringLiteral("0x00FFFF00 [SETUP]=");
    // Each ASCII code stands for itself, the backslash and the tilde too.
    QByteArray ascii;
    QString asciiText;
    for (char16_t c = 0; c < 0x80; ++c) {
        ascii += static_cast<char>(c);
        asciiText += QChar(c);
    }
    QTest::newRow("every ascii code") << ascii << asciiText;
    QTest::newRow("ascii, then a double byte") << QByteArray("336699\\\x82\xA0") << text(u"336699\\\u3042");
    QTest::newRow("ideographic space") << QByteArray("\x81\x40") << text(u"\u3000");
    QTest::newRow("hiragana a") << QByteArray("\x82\xA0") << text(u"\u3042");
    QTest::newRow("trail byte 5C") << QByteArray("\x95\x5C") << text(u"\u8868");
    QTest::newRow("half-width katakana") << QByteArray("\xB1") << text(u"\uFF71");
    QTest::newRow("full-width digits") << QByteArray("\x82\x50\x82\x4F") << text(u"\uFF11\uFF10");
    QTest::newRow("mixed") << QByteArray("A\x81\x40"
                                         "B\x82\xA0"
                                         "C")
                           << text(u"A\u3000B\u3042C");
}

void TestCp932::roundTrip()
{
    QFETCH(QByteArray, encoded);
    QFETCH(QString, decoded);

    const cp932::Decoded d = cp932::decode(view(encoded));
    QCOMPARE(d.text, decoded);
    QVERIFY(d.lossless);
    QCOMPARE(cp932::toUnicode(view(encoded)), decoded);

    const std::optional<std::string> e = cp932::encode(decoded);
    QVERIFY(e.has_value());
    QCOMPARE(bytes(*e), encoded);
    QCOMPARE(bytes(cp932::fromUtf8Literal(decoded.toStdString())), encoded);
}

// 81 60 decodes to the full-width tilde; both it and the wave dash that
// Japanese text is often typed with must give 81 60 back.
void TestCp932::waveDash()
{
    QCOMPARE(cp932::decode("\x81\x60").text, text(u"\uFF5E"));
    QCOMPARE(bytes(cp932::encode(text(u"\uFF5E")).value_or("<none>")), QByteArray("\x81\x60"));
    QCOMPARE(bytes(cp932::encode(text(u"\u301C")).value_or("<none>")), QByteArray("\x81\x60"));
    QCOMPARE(bytes(cp932::fromUtf8Literal("\u301C")), QByteArray("\x81\x60"));
}

void TestCp932::dialogMessage()
{
    const std::string message = cp932::fromUtf8Literal(kDialogMessage);
    QCOMPARE(message.size(), std::size_t{114});
    QCOMPARE(bytes(cp932::encode(QString::fromUtf8(kDialogMessage)).value_or("<none>")), bytes(message));

    const QList<QByteArray> lines = bytes(message).split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith("\x81\x40"));
    QVERIFY(!lines[1].startsWith("\x81\x40"));
    QVERIFY(lines[2].startsWith("\x81\x40"));
    QVERIFY(lines[1].contains("FFFFFF"));
    QVERIFY(lines[2].contains("000000\x81\x60"
                              "FFFFFF"));
    QVERIFY(!bytes(message).endsWith('\n'));

    const cp932::Decoded back = cp932::decode(message);
    QVERIFY(back.lossless);
    QCOMPARE(back.text.split(QLatin1Char('\n')).size(), 3);
}

void TestCp932::encodeRefuses_data()
{
    QTest::addColumn<QString>("input");

    QTest::newRow("e acute") << text(u"\u00E9");
    QTest::newRow("hangul") << text(u"\uAC00");
    QTest::newRow("emoji") << text(u"\U0001F600");
    // One bad character spoils the whole text; no partial result.
    QTest::newRow("hangul after ascii") << text(u"abc\uAC00");
    QTest::newRow("emoji before kana") << text(u"\U0001F600\u3042");
}

void TestCp932::encodeRefuses()
{
    QFETCH(QString, input);
    const std::optional<std::string> e = cp932::encode(input);
    QVERIFY2(!e.has_value(), e ? bytes(*e).toHex(' ').constData() : "");
    QVERIFY_THROWS_EXCEPTION(std::logic_error, cp932::fromUtf8Literal(input.toStdString()));
}

void TestCp932::decodeMarksInvalidBytes_data()
{
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<QString>("decoded");

    QTest::newRow("lone lead byte at the end") << QByteArray("AB\x81") << text(u"AB\uFFFD");
    QTest::newRow("lead byte alone") << QByteArray("\x81") << text(u"\uFFFD");
    QTest::newRow("A0 between letters") << QByteArray("A\xA0"
                                                      "B")
                                        << text(u"A\uFFFDB");
    QTest::newRow("80") << QByteArray("\x80") << text(u"\uFFFD");
    QTest::newRow("FD FE FF") << QByteArray("\xFD\xFE\xFF") << text(u"\uFFFD\uFFFD\uFFFD");
    // A lead byte with a trail it cannot take: the next byte stands alone.
    QTest::newRow("lead then space") << QByteArray("\x81 X") << text(u"\uFFFD X");
    QTest::newRow("valid text around") << QByteArray("\x82\xA0\xA0\x81\x40") << text(u"\u3042\uFFFD\u3000");
}

void TestCp932::decodeMarksInvalidBytes()
{
    QFETCH(QByteArray, encoded);
    QFETCH(QString, decoded);

    const cp932::Decoded d = cp932::decode(view(encoded));
    QCOMPARE(d.text, decoded);
    QVERIFY(!d.lossless);
    QCOMPARE(cp932::toUnicode(view(encoded)), decoded);
}

void TestCp932::fromFileName_data()
{
    QTest::addColumn<QByteArray>("nativePath");
    QTest::addColumn<QByteArray>("cp932");

    QTest::newRow("ascii") << QByteArray("/home/user/tintbox.ini") << QByteArray("/home/user/tintbox.ini");
    QTest::newRow("japanese") << QString::fromUtf8("/tmp/データ/tintbox.ini").toUtf8()
                              << bytes(cp932::fromUtf8Literal("/tmp/データ/tintbox.ini"));
    QTest::newRow("hangul") << text(u"/tmp/\uAC00\uAC01/tintbox.ini").toUtf8()
                            << QByteArray("/tmp/?"
                                          "?/tintbox.ini");
    QTest::newRow("emoji") << text(u"/tmp/\U0001F600/tintbox.ini").toUtf8() << QByteArray("/tmp/?/tintbox.ini");
    QTest::newRow("mixed") << text(u"/tmp/\u3042\u00E9\u3042/tintbox.ini").toUtf8()
                           << QByteArray("/tmp/\x82\xA0?\x82\xA0/tintbox.ini");
}

void TestCp932::fromFileName()
{
    QFETCH(QByteArray, nativePath);
    QFETCH(QByteArray, cp932);
    QCOMPARE(bytes(cp932::fromFileName(nativePath.toStdString())), cp932);
}

void TestCp932::droppedText_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("decoded");

    QTest::newRow("UTF-8") << QString::fromUtf8("背景 { color: red }").toUtf8()
                           << QString::fromUtf8("背景 { color: red }");
    QTest::newRow("UTF-8, mark dropped")
        << "\xEF\xBB\xBF" + QString::fromUtf8("<BODY> 背景").toUtf8() << QString::fromUtf8("<BODY> 背景");
    QTest::newRow("only the mark") << QByteArray("\xEF\xBB\xBF") << QString();
    QTest::newRow("ASCII") << QByteArray("a:link{color:#123456}") << QString("a:link{color:#123456}");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("code page 932") << bytes(cp932::fromUtf8Literal("<!-- 背景 -->\n<BODY BGCOLOR=\"#FFFFFF\">"))
                                   << QString::fromUtf8("<!-- 背景 -->\n<BODY BGCOLOR=\"#FFFFFF\">");
    // Half-width katakana: single bytes that UTF-8 never allows alone.
    QTest::newRow("code page 932, one byte each") << QByteArray("\xB1\xB2") << text(u"\uFF71\uFF72");
    QTest::newRow("neither") << QByteArray("A\x80") << text(u"A\uFFFD");
}

void TestCp932::droppedText()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, decoded);
    QCOMPARE(cp932::decodeDroppedText(view(file)), decoded);
}

QTEST_APPLESS_MAIN(TestCp932)
#include "test_cp932.moc"
