// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/legacy_colour.h"

#include <QTest>

using namespace tintbox;

class TestLegacyColour : public QObject {
    Q_OBJECT

private slots:
    void value_data();
    void value();
};

void TestLegacyColour::value_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected"); // "#RRGGBB", "empty" or "transparent"

    QTest::newRow("six digits") << QByteArray("ff0000") << "#FF0000";
    QTest::newRow("eight digits keep two of each third") << QByteArray("#ff000080") << "#FF0080";
    QTest::newRow("rgb() is read as digits") << QByteArray("rgb(255,0,0)") << "#002500";
    QTest::newRow("chucknorris") << QByteArray("chucknorris") << "#C00000";
    QTest::newRow("crap") << QByteArray("crap") << "#C0A000";
    QTest::newRow("sick") << QByteArray("sick") << "#00C000";
    QTest::newRow("transparent") << QByteArray("transparent") << "transparent";
    QTest::newRow("transparent, any case, blanks") << QByteArray(" TransParent\t") << "transparent";
    QTest::newRow("empty") << QByteArray("") << "empty";
    QTest::newRow("only blanks are black") << QByteArray("  ") << "#000000";
    QTest::newRow("a lone hash is black") << QByteArray("#") << "#000000";
    QTest::newRow("three digits") << QByteArray("#abc") << "#AABBCC";
    QTest::newRow("three digits, blanks around") << QByteArray("\n #abc \f") << "#AABBCC";
    QTest::newRow("three digits without a hash") << QByteArray("abc") << "#0A0B0C";
    QTest::newRow("a name, any case") << QByteArray("ReBeccaPurple") << "#663399";
    QTest::newRow("grey and gray") << QByteArray("DarkSlateGrey") << "#2F4F4F";
    QTest::newRow("nine digits cut to two") << QByteArray("123456789") << "#124578";
    QTest::newRow("leading zeros dropped together") << QByteArray("000a000b000c") << "#0A0B0C";
    QTest::newRow("only the last eight of long thirds")
        << QByteArray("#11AA00000022BB00000033CC000000") << "#AABBCC";
    // A character beyond U+FFFF counts as "00", as two UTF-16 units would.
    QTest::newRow("astral character") << QByteArray("\xF0\x9F\x98\x80"
                                                    "ff")
                                      << "#00FF00";
    QTest::newRow("bytes that are not UTF-8") << QByteArray("\xFF\xFE"
                                                            "f")
                                              << "#00000F";
    // Only the first 128 characters count, the hash among them.
    QTest::newRow("longer than 128") << QByteArray(128, '0') + "ffffff"
                                     << "#000000";
    QTest::newRow("the hash counts towards 128") << "#" + QByteArray(126, '0') + "ff"
                                                 << "#0000F0";
}

void TestLegacyColour::value()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);

    const LegacyColour c = parseLegacyColour(value.toStdString());
    QString actual;
    switch (c.outcome) {
    case LegacyColour::Outcome::Colour: actual = QString::fromStdString(hashText(c.colour)); break;
    case LegacyColour::Outcome::Empty: actual = "empty"; break;
    case LegacyColour::Outcome::Transparent: actual = "transparent"; break;
    }
    QCOMPARE(actual, expected);
}

QTEST_APPLESS_MAIN(TestLegacyColour)
#include "test_legacy_colour.moc"
