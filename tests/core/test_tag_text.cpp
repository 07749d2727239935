// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/tag_text.h"
#include "cp932/cp932.h"
#include "support/byte_helpers.h"

#include <QTest>

using namespace tintbox;

Q_DECLARE_METATYPE(tintbox::OutputFormat)

using testsupport::setOf;

namespace {

const QList<QByteArray> kForm1Defaults = testsupport::defaultColours(Form::One);
const QList<QByteArray> kDistinct = {"111111", "222222", "333333", "444444", "555555", "666666"};

} // namespace

class TestTagText : public QObject {
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void sixDigitLength_data();
    void sixDigitLength();
};

void TestTagText::text_data()
{
    QTest::addColumn<QList<QByteArray>>("set");
    QTest::addColumn<OutputFormat>("format");
    QTest::addColumn<bool>("linkShared");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("tag, defaults")
        << kForm1Defaults << OutputFormat::BodyTag << false
        << QByteArray("<BODY BGCOLOR=\"#00FFFF\" LINK=\"#0000FF\" ALINK=\"#FF0000\" VLINK=\"#FF00FF\" "
                      "TEXT=\"#000000\">\n"
                      "<H1><FONT COLOR=\"#000000\">TITLE</FONT>\n");
    QTest::newRow("style sheet, defaults") << kForm1Defaults << OutputFormat::StyleSheet << false
                                           << QByteArray("a:link   {color : #0000FF;}\n"
                                                         "a:visited{color : #FF00FF}\n"
                                                         "a:active {color : #FF0000}\n"
                                                         "BODY{background-color : #00FFFF;\n"
                                                         "     color            : #000000;}\n"
                                                         "H1{  color            : #000000;}\n");
    QTest::newRow("tag, links shared")
        << kForm1Defaults << OutputFormat::BodyTag << true
        << QByteArray("<BODY BGCOLOR=\"#00FFFF\" LINK=\"#0000FF\" ALINK=\"#0000FF\" VLINK=\"#0000FF\" "
                      "TEXT=\"#000000\">\n"
                      "<H1><FONT COLOR=\"#000000\">TITLE</FONT>\n");
    QTest::newRow("style sheet, links shared") << kForm1Defaults << OutputFormat::StyleSheet << true
                                               << QByteArray("a:link   {color : #0000FF;}\n"
                                                             "a:visited{color : #0000FF}\n"
                                                             "a:active {color : #0000FF}\n"
                                                             "BODY{background-color : #00FFFF;\n"
                                                             "     color            : #000000;}\n"
                                                             "H1{  color            : #000000;}\n");

    // Six different entries, so that no two places can be swapped unseen.
    QTest::newRow("tag, distinct")
        << kDistinct << OutputFormat::BodyTag << false
        << QByteArray("<BODY BGCOLOR=\"#111111\" LINK=\"#333333\" ALINK=\"#444444\" VLINK=\"#555555\" "
                      "TEXT=\"#666666\">\n"
                      "<H1><FONT COLOR=\"#222222\">TITLE</FONT>\n");
    QTest::newRow("style sheet, distinct") << kDistinct << OutputFormat::StyleSheet << false
                                           << QByteArray("a:link   {color : #333333;}\n"
                                                         "a:visited{color : #555555}\n"
                                                         "a:active {color : #444444}\n"
                                                         "BODY{background-color : #111111;\n"
                                                         "     color            : #666666;}\n"
                                                         "H1{  color            : #222222;}\n");

    // Entries that were never normalised are printed as they are.
    const QByteArray kanji = QByteArray::fromStdString(cp932::fromUtf8Literal("表"));
    const QList<QByteArray> odd = {"", "abc", "0f0", kanji, "12345678", "ff00ff"};
    QTest::newRow("tag, odd entries") << odd << OutputFormat::BodyTag << false
                                      << QByteArray("<BODY BGCOLOR=\"#\" LINK=\"#0f0\" ALINK=\"#" + kanji
                                                    + "\" VLINK=\"#12345678\" "
                                                      "TEXT=\"#ff00ff\">\n"
                                                      "<H1><FONT COLOR=\"#abc\">TITLE</FONT>\n");
    QTest::newRow("style sheet, odd entries") << odd << OutputFormat::StyleSheet << false
                                              << QByteArray("a:link   {color : #0f0;}\n"
                                                            "a:visited{color : #12345678}\n"
                                                            "a:active {color : #"
                                                            + kanji
                                                            + "}\n"
                                                              "BODY{background-color : #;\n"
                                                              "     color            : #ff00ff;}\n"
                                                              "H1{  color            : #abc;}\n");
    QTest::newRow("style sheet, odd entries, links shared") << odd << OutputFormat::StyleSheet << true
                                                            << QByteArray("a:link   {color : #0f0;}\n"
                                                                          "a:visited{color : #0f0}\n"
                                                                          "a:active {color : #0f0}\n"
                                                                          "BODY{background-color : #;\n"
                                                                          "     color            : #ff00ff;}\n"
                                                                          "H1{  color            : #abc;}\n");
    // A shared empty link colour empties the other two as well.
    QTest::newRow("tag, empty link shared")
        << QList<QByteArray>{"00FFFF", "000000", "", "FF0000", "FF00FF", "000000"} << OutputFormat::BodyTag << true
        << QByteArray("<BODY BGCOLOR=\"#00FFFF\" LINK=\"#\" ALINK=\"#\" VLINK=\"#\" TEXT=\"#000000\">\n"
                      "<H1><FONT COLOR=\"#000000\">TITLE</FONT>\n");
}

void TestTagText::text()
{
    QFETCH(QList<QByteArray>, set);
    QFETCH(OutputFormat, format);
    QFETCH(bool, linkShared);
    QFETCH(QByteArray, expected);

    const QByteArray actual = QByteArray::fromStdString(buildTagText(setOf(set), format, linkShared));
    QCOMPARE(actual, expected);

    // Each line, the last included, ends in one LF and nothing else.
    QVERIFY(!actual.contains('\r'));
    QVERIFY(actual.endsWith('\n'));
    QVERIFY(!actual.contains("\n\n"));
    QCOMPARE(actual.count('\n'), format == OutputFormat::StyleSheet ? 6 : 2);
}

void TestTagText::sixDigitLength_data()
{
    QTest::addColumn<OutputFormat>("format");
    QTest::addColumn<bool>("linkShared");
    QTest::addColumn<int>("length");

    QTest::newRow("tag") << OutputFormat::BodyTag << false << 126;
    QTest::newRow("tag, links shared") << OutputFormat::BodyTag << true << 126;
    QTest::newRow("style sheet") << OutputFormat::StyleSheet << false << 183;
    QTest::newRow("style sheet, links shared") << OutputFormat::StyleSheet << true << 183;
}

void TestTagText::sixDigitLength()
{
    QFETCH(OutputFormat, format);
    QFETCH(bool, linkShared);
    QFETCH(int, length);

    for (const QList<QByteArray>& set : {kForm1Defaults, kDistinct})
        QCOMPARE(int(buildTagText(setOf(set), format, linkShared).size()), length);
}

QTEST_APPLESS_MAIN(TestTagText)
#include "test_tag_text.moc"
