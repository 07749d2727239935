// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Contrast ratios, their text and levels, the colour-vision simulation
// and the list of checks, against published and independently computed
// figures.
#include "core/colour_vision.h"
#include "core/contrast.h"
#include "core/scheme_check.h"
#include "support/role_names.h"

#include <QTest>

using namespace tintbox;

namespace {

Rgb hex(const char* rrggbb)
{
    const auto v = static_cast<std::uint32_t>(std::stoul(rrggbb, nullptr, 16));
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

} // namespace

Q_DECLARE_METATYPE(tintbox::CheckKind)
Q_DECLARE_METATYPE(tintbox::Level)
Q_DECLARE_METATYPE(tintbox::Deficiency)

class TestContrast : public QObject {
    Q_OBJECT
private slots:
    void publishedRatios_data();
    void publishedRatios();
    void ratioTextIsCutNotRounded_data();
    void ratioTextIsCutNotRounded();
    void levels_data();
    void levels();
    void simulatedColours_data();
    void simulatedColours();
    void ratableEntries_data();
    void ratableEntries();
    void checksOfBothForms();
};

void TestContrast::publishedRatios_data()
{
    QTest::addColumn<QString>("foreground");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("text");

    // Figures as contrast checkers publish them, cut to two decimals.
    QTest::newRow("black on white") << "000000"
                                    << "FFFFFF"
                                    << "21.00:1";
    QTest::newRow("white on white") << "FFFFFF"
                                    << "FFFFFF"
                                    << "1.00:1";
    QTest::newRow("767676 on white, the lightest AA grey") << "767676"
                                                           << "FFFFFF"
                                                           << "4.54:1";
    QTest::newRow("777777 on white, just short of AA") << "777777"
                                                       << "FFFFFF"
                                                       << "4.47:1";
    QTest::newRow("595959 on white, just AAA") << "595959"
                                               << "FFFFFF"
                                               << "7.00:1";
    QTest::newRow("949494 on white") << "949494"
                                     << "FFFFFF"
                                     << "3.03:1";
    QTest::newRow("blue on white") << "0000FF"
                                   << "FFFFFF"
                                   << "8.59:1";
    QTest::newRow("red on white, 3.998") << "FF0000"
                                         << "FFFFFF"
                                         << "3.99:1";
    QTest::newRow("green on white") << "008000"
                                    << "FFFFFF"
                                    << "5.13:1";
    QTest::newRow("blue on black") << "0000FF"
                                   << "000000"
                                   << "2.44:1";
    QTest::newRow("black on cyan") << "000000"
                                   << "00FFFF"
                                   << "16.74:1";
    QTest::newRow("fuchsia on white") << "FF00FF"
                                      << "FFFFFF"
                                      << "3.13:1";
    QTest::newRow("white on black, either order") << "FFFFFF"
                                                  << "000000"
                                                  << "21.00:1";
}

void TestContrast::publishedRatios()
{
    QFETCH(QString, foreground);
    QFETCH(QString, background);
    QFETCH(QString, text);
    const Rgb fg = hex(qPrintable(foreground));
    const Rgb bg = hex(qPrintable(background));
    QCOMPARE(QString::fromStdString(ratioText(contrastRatio(fg, bg))), text);
    QCOMPARE(contrastRatio(fg, bg), contrastRatio(bg, fg));
}

void TestContrast::ratioTextIsCutNotRounded_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("text");
    QTest::newRow("4.499") << 4.499 << "4.49:1";
    QTest::newRow("6.9999") << 6.9999 << "6.99:1";
    QTest::newRow("2.999999") << 2.999999 << "2.99:1";
    QTest::newRow("exactly 7") << 7.0 << "7.00:1";
    QTest::newRow("21 computed with noise") << (1.0 + 0.05) / (0.0 + 0.05) << "21.00:1";
    QTest::newRow("1") << 1.0 << "1.00:1";
    QTest::newRow("10.05") << 10.05 << "10.05:1";
}

void TestContrast::ratioTextIsCutNotRounded()
{
    QFETCH(double, ratio);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(ratioText(ratio)), text);
}

void TestContrast::levels_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<CheckKind>("kind");
    QTest::addColumn<Level>("level");
    const CheckKind normal = CheckKind::NormalText;
    const CheckKind large = CheckKind::LargeText;
    const CheckKind link = CheckKind::LinkAgainstText;
    QTest::newRow("normal 7") << 7.0 << normal << Level::AAA;
    QTest::newRow("normal 6.999") << 6.999 << normal << Level::AA;
    QTest::newRow("normal 4.5") << 4.5 << normal << Level::AA;
    QTest::newRow("normal 4.499, shown 4.49") << 4.499 << normal << Level::Fail;
    QTest::newRow("normal 3.5") << 3.5 << normal << Level::Fail;
    QTest::newRow("large 4.5") << 4.5 << large << Level::AAA;
    QTest::newRow("large 4.49") << 4.49 << large << Level::AA;
    QTest::newRow("large 3") << 3.0 << large << Level::AA;
    QTest::newRow("large 2.99") << 2.99 << large << Level::Fail;
    QTest::newRow("link 21") << 21.0 << link << Level::AA;
    QTest::newRow("link 3") << 3.0 << link << Level::AA;
    QTest::newRow("link 2.999") << 2.999 << link << Level::Fail;
    QTest::newRow("black on white as computed")
        << contrastRatio(hex("000000"), hex("FFFFFF")) << normal << Level::AAA;
}

void TestContrast::levels()
{
    QFETCH(double, ratio);
    QFETCH(CheckKind, kind);
    QFETCH(Level, level);
    QCOMPARE(levelOf(ratio, kind), level);
}

void TestContrast::simulatedColours_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<Deficiency>("deficiency");
    QTest::addColumn<QString>("seen");

    QTest::newRow("cyan, protan") << "00FFFF" << Deficiency::Protan << "#EDF2FF";
    QTest::newRow("cyan, deutan") << "00FFFF" << Deficiency::Deutan << "#D0DDFF";
    QTest::newRow("cyan, tritan") << "00FFFF" << Deficiency::Tritan << "#00FFFE";
    QTest::newRow("cyan, achromat") << "00FFFF" << Deficiency::Achromat << "#E5E5E5";
    QTest::newRow("red, protan") << "FF0000" << Deficiency::Protan << "#6D5F00";
    QTest::newRow("red, deutan") << "FF0000" << Deficiency::Deutan << "#A39000";
    QTest::newRow("red, achromat") << "FF0000" << Deficiency::Achromat << "#7F7F7F";
    QTest::newRow("green, protan") << "00FF00" << Deficiency::Protan << "#FFE500";
    QTest::newRow("green, tritan") << "00FF00" << Deficiency::Tritan << "#00F7D9";
    QTest::newRow("blue, tritan") << "0000FF" << Deficiency::Tritan << "#006B96";
    QTest::newRow("fuchsia, protan") << "FF00FF" << Deficiency::Protan << "#007FFF";
    QTest::newRow("fuchsia, deutan") << "FF00FF" << Deficiency::Deutan << "#689BFA";
    QTest::newRow("336699, tritan") << "336699" << Deficiency::Tritan << "#007278";
    QTest::newRow("grey stays grey, deutan") << "808080" << Deficiency::Deutan << "#808080";
    QTest::newRow("white stays white, tritan") << "FFFFFF" << Deficiency::Tritan << "#FFFFFF";
    QTest::newRow("black stays black, protan") << "000000" << Deficiency::Protan << "#000000";
    QTest::newRow("no deficiency") << "336699" << Deficiency::None << "#336699";
}

void TestContrast::simulatedColours()
{
    QFETCH(QString, colour);
    QFETCH(Deficiency, deficiency);
    QFETCH(QString, seen);
    QCOMPARE(QString::fromStdString(hashText(simulate(hex(qPrintable(colour)), deficiency))), seen);
}

void TestContrast::ratableEntries_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("colour"); // empty: cannot be rated

    QTest::newRow("upper case") << QByteArray("80A0FF") << "#80A0FF";
    QTest::newRow("lower case, as stored") << QByteArray("80a0ff") << "#80A0FF";
    QTest::newRow("mixed case") << QByteArray("aBcDeF") << "#ABCDEF";
    QTest::newRow("never committed 12") << QByteArray("12") << "";
    QTest::newRow("three digits") << QByteArray("369") << "";
    QTest::newRow("not digits") << QByteArray("ZZZ") << "";
    QTest::newRow("one letter past F") << QByteArray("12345G") << "";
    QTest::newRow("seven digits") << QByteArray("1234567") << "";
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("blank inside") << QByteArray("12 456") << "";
    QTest::newRow("sign") << QByteArray("+12345") << "";
    // Six bytes: three full-width digits in code page 932.
    QTest::newRow("full-width digits") << QByteArray("\x82\x4F\x82\x50\x82\x51") << "";
}

void TestContrast::ratableEntries()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, colour);
    const std::optional<Rgb> rated = ratableColour(entry.toStdString());
    QCOMPARE(rated ? QString::fromStdString(hashText(*rated)) : QString(), colour);
}

void TestContrast::checksOfBothForms()
{
    PrintedSets printed;
    const char* form1[] = {"00FFFF", "000000", "0000FF", "FF0000", "FF00FF", "000000"};
    const char* form2[] = {"ffffff", "ZZZ", "0000FF", "", "FF00FF", "12"};
    for (Role role : kRoles) {
        printed[0][role] = form1[index(role)];
        printed[1][role] = form2[index(role)];
    }

    const auto line = [](const ContrastCheck& c) {
        return QStringLiteral("%1 %2%3 #%4 #%5 %6")
            .arg(static_cast<int>(c.form) + 1)
            .arg(QString::fromStdString(std::string(testsupport::roleName(c.role))))
            .arg(c.againstText ? QStringLiteral("/Text") : QString())
            .arg(QString::fromStdString(c.foreground), QString::fromStdString(c.background))
            .arg(c.rating ? QStringLiteral("%1 %2")
                                .arg(QString::fromStdString(ratioText(c.rating->ratio)))
                                .arg(static_cast<int>(c.rating->level))
                          : QStringLiteral("-"));
    };
    QStringList lines;
    for (const ContrastCheck& c : checkScheme(printed, true))
        lines << line(c);
    // Each entry as printed; one that is not six digits is not rated.
    const QStringList expected = {
        "1 Title #000000 #00FFFF 16.74:1 2",
        "1 Link #0000FF #00FFFF 6.85:1 1",
        "1 ActiveLink #FF0000 #00FFFF 3.18:1 0",
        "1 VisitedLink #FF00FF #00FFFF 2.50:1 0",
        "1 Text #000000 #00FFFF 16.74:1 2",
        "1 Link/Text #0000FF #000000 2.44:1 0",
        "2 Title #ZZZ #ffffff -",
        "2 Link #0000FF #ffffff 8.59:1 2",
        "2 ActiveLink # #ffffff -",
        "2 VisitedLink #FF00FF #ffffff 3.13:1 0",
        "2 Text #12 #ffffff -",
        "2 Link/Text #0000FF #12 -",
    };
    QCOMPARE(lines, expected);

    // Form 2 not checked: its checks are left out.
    QCOMPARE(checkScheme(printed, false).size(), std::size_t(6));
    QCOMPARE(checkScheme(printed, false).back().form, Form::One);
}

QTEST_APPLESS_MAIN(TestContrast)
#include "test_contrast.moc"
