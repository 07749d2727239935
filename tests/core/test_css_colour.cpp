// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/css_colour.h"
#include "core/css_tokens.h"

#include <QTest>

#include <cmath>

using namespace tintbox;

namespace {

CssColour parse(const QByteArray& value)
{
    const std::string text = value.toStdString();
    const std::vector<CssToken> tokens = tokenizeCss(text);
    return parseCssColour(tokens);
}

// "#RRGGBB" for an opaque colour, otherwise the outcome and its detail.
QString summary(const CssColour& c)
{
    const QString detail = QString::fromStdString(c.detail);
    switch (c.outcome) {
    case CssColour::Outcome::Colour: return QString::fromStdString(hashText(c.colour));
    case CssColour::Outcome::Translucent: return "translucent " + QString::fromStdString(hashText(c.colour));
    case CssColour::Outcome::Transparent: return "transparent";
    case CssColour::Outcome::SystemColour: return "system " + detail;
    case CssColour::Outcome::UnknownName: return "unknown " + detail;
    case CssColour::Outcome::Keyword: return "keyword " + detail;
    case CssColour::Outcome::Unsupported: return "unsupported " + detail;
    case CssColour::Outcome::Invalid: return "invalid";
    }
    return {};
}

} // namespace

class TestCssColour : public QObject {
    Q_OBJECT

private slots:
    void value_data();
    void value();
    void outOfGamut_data();
    void outOfGamut();
};

void TestCssColour::value_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");

    // Hexadecimal.
    QTest::newRow("#rgb") << QByteArray("#abc") << "#AABBCC";
    QTest::newRow("#rgba opaque") << QByteArray("#abcf") << "#AABBCC";
    QTest::newRow("#rgba") << QByteArray("#abc8") << "translucent #AABBCC";
    QTest::newRow("#rrggbb") << QByteArray("#0a0B0c") << "#0A0B0C";
    QTest::newRow("#rrggbbaa opaque") << QByteArray("#123456ff") << "#123456";
    QTest::newRow("#rrggbbaa") << QByteArray("#123456fe") << "translucent #123456";
    QTest::newRow("five digits") << QByteArray("#12345") << "invalid";
    QTest::newRow("not hexadecimal") << QByteArray("#12345g") << "invalid";

    // rgb() and rgba().
    QTest::newRow("rgb, commas") << QByteArray("rgb(255, 0, 0)") << "#FF0000";
    QTest::newRow("rgb, spaces") << QByteArray("rgb(255 128 0)") << "#FF8000";
    QTest::newRow("rgb, percentages") << QByteArray("rgb(100%, 50%, 0%)") << "#FF8000";
    QTest::newRow("rgb, mixed with spaces") << QByteArray("rgb(100% 128 0%)") << "#FF8000";
    QTest::newRow("rgb, mixed with commas") << QByteArray("rgb(100%, 128, 0%)") << "invalid";
    QTest::newRow("rgb, none") << QByteArray("rgb(none 255 none)") << "#00FF00";
    QTest::newRow("rgb, none with commas") << QByteArray("rgb(none, 255, 0)") << "invalid";
    QTest::newRow("rgb, slash alpha 1") << QByteArray("rgb(1 2 3 / 1)") << "#010203";
    QTest::newRow("rgb, slash alpha 100%") << QByteArray("rgb(1 2 3 / 100%)") << "#010203";
    QTest::newRow("rgb, slash alpha below 1") << QByteArray("rgb(1 2 3 / 0.99)") << "translucent #010203";
    QTest::newRow("rgb, alpha none") << QByteArray("rgb(1 2 3 / none)") << "translucent #010203";
    QTest::newRow("rgba, comma alpha") << QByteArray("rgba(1, 2, 3, 0.5)") << "translucent #010203";
    QTest::newRow("rgba, alpha above 1") << QByteArray("rgba(1, 2, 3, 7)") << "#010203";
    QTest::newRow("rgba without alpha") << QByteArray("rgba(1 2 3)") << "#010203";
    QTest::newRow("rgb, clamped") << QByteArray("rgb(300 -5 1e1)") << "#FF000A";
    QTest::newRow("rgb, half rounds up") << QByteArray("rgb(127.5 0.5 254.49)") << "#8001FE";
    QTest::newRow("rgb, 50% rounds up") << QByteArray("rgb(50% 50% 50%)") << "#808080";
    QTest::newRow("rgb, two channels") << QByteArray("rgb(1, 2)") << "invalid";
    QTest::newRow("rgb, comma and slash") << QByteArray("rgb(1, 2, 3 / 1)") << "invalid";
    QTest::newRow("rgb, upper-case name") << QByteArray("RGB(0 0 255)") << "#0000FF";
    QTest::newRow("rgb, unclosed at the end") << QByteArray("rgb(0 0 255") << "#0000FF";
    QTest::newRow("rgb, something after it") << QByteArray("rgb(0 0 255) red") << "invalid";
    QTest::newRow("comment inside") << QByteArray("rgb(/* red */255/**/,0,/*x*/0)") << "#FF0000";

    // hsl(), hsla() and hwb().
    QTest::newRow("hsl, hue in turns") << QByteArray("hsl(0.5turn 100% 50%)") << "#00FFFF";
    QTest::newRow("hsl, hue in degrees") << QByteArray("hsl(120deg, 100%, 25%)") << "#008000";
    QTest::newRow("hsl, hue in grads") << QByteArray("hsl(400grad 100% 50%)") << "#FF0000";
    QTest::newRow("hsl, hue in radians") << QByteArray("hsl(3.14159265rad 100% 50%)") << "#00FFFF";
    QTest::newRow("hsl, negative hue") << QByteArray("hsl(-120 100% 50%)") << "#0000FF";
    QTest::newRow("hsl, numbers with spaces") << QByteArray("hsl(240 100 50)") << "#0000FF";
    QTest::newRow("hsl, numbers with commas") << QByteArray("hsl(240, 100, 50)") << "invalid";
    QTest::newRow("hsla") << QByteArray("hsla(240, 100%, 50%, 50%)") << "translucent #0000FF";
    QTest::newRow("hsl, unknown unit") << QByteArray("hsl(1px 100% 50%)") << "invalid";
    QTest::newRow("hwb") << QByteArray("hwb(0 20% 30%)") << "#B33333";
    QTest::newRow("hwb, white and black past 100%") << QByteArray("hwb(90 60% 60%)") << "#808080";
    QTest::newRow("hwb with commas") << QByteArray("hwb(0, 20%, 30%)") << "invalid";

    // color(), Lab and Oklab forms within sRGB.
    QTest::newRow("color(srgb)") << QByteArray("color(srgb 1 0.5 0)") << "#FF8000";
    QTest::newRow("color(srgb), percentages") << QByteArray("color(srgb 100% 50% 0%)") << "#FF8000";
    QTest::newRow("color(srgb-linear)") << QByteArray("color(srgb-linear 0.21586 0 1)") << "#8000FF";
    QTest::newRow("color, unknown space") << QByteArray("color(rec2020 1 0 0)") << "unsupported color(rec2020)";
    QTest::newRow("lab") << QByteArray("lab(50% 40 59.5)") << "#BF5700";
    QTest::newRow("lch") << QByteArray("lch(52.2345% 72.2 56.2)") << "#C65D06";
    QTest::newRow("oklab") << QByteArray("oklab(59.69% 0.1007 0.1191)") << "#C65D07";
    QTest::newRow("oklch") << QByteArray("oklch(55% 0.15 345)") << "#AC4785";
    QTest::newRow("oklch, numbers") << QByteArray("oklch(0.5 0.2 270)") << "#3B51D3";
    QTest::newRow("lab, white") << QByteArray("lab(100 0 0)") << "#FFFFFF";
    QTest::newRow("oklch, lightness past 100%") << QByteArray("oklch(120% 0.3 30)") << "#FFFFFF";
    QTest::newRow("oklch, black") << QByteArray("oklch(0 0.3 30)") << "#000000";
    QTest::newRow("lab with commas") << QByteArray("lab(50%, 40, 59.5)") << "invalid";

    // Keywords.
    QTest::newRow("named") << QByteArray("rebeccapurple") << "#663399";
    QTest::newRow("named, any case") << QByteArray("LightGoldenRodYellow") << "#FAFAD2";
    QTest::newRow("transparent") << QByteArray("Transparent") << "transparent";
    QTest::newRow("system colour") << QByteArray("canvastext") << "system canvastext";
    QTest::newRow("deprecated system colour") << QByteArray("ThreeDFace") << "system ThreeDFace";
    QTest::newRow("currentcolor") << QByteArray("currentColor") << "keyword currentColor";
    QTest::newRow("inherit") << QByteArray("inherit") << "keyword inherit";
    QTest::newRow("unknown name") << QByteArray("blurple") << "unknown blurple";
    QTest::newRow("a name of legacy HTML only") << QByteArray("chucknorris") << "unknown chucknorris";
    QTest::newRow("unknown function") << QByteArray("color-mix(in srgb, red, blue)") << "unsupported color-mix()";
    QTest::newRow("calc inside") << QByteArray("rgb(calc(255) 0 0)") << "unsupported rgb()";
    QTest::newRow("two colours") << QByteArray("red blue") << "invalid";
    QTest::newRow("nothing") << QByteArray(" ") << "invalid";
    QTest::newRow("a number") << QByteArray("12") << "invalid";
}

void TestCssColour::value()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    QCOMPARE(summary(parse(value)), expected);
}

void TestCssColour::outOfGamut_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<double>("red");
    QTest::addColumn<double>("green");
    QTest::addColumn<double>("blue");

    // Reference channels (0..255) of the CSS gamut mapping, computed
    // independently in double precision; clipping alone would differ by
    // far more than the one step allowed.
    QTest::newRow("oklch, bright red") << QByteArray("oklch(70% 0.4 30)") << 255.0 << 88.009 << 67.467;
    QTest::newRow("oklch, light green") << QByteArray("oklch(90% 0.3 140)") << 98.262 << 255.0 << 48.428;
    QTest::newRow("oklch, deep blue") << QByteArray("oklch(40% 0.4 260)") << 0.0 << 39.400 << 201.081;
    QTest::newRow("lch") << QByteArray("lch(50% 150 270)") << 0.0 << 111.303 << 113.008;
    QTest::newRow("lab") << QByteArray("lab(90 -100 100)") << 0.0 << 255.0 << 33.276;
    QTest::newRow("color(display-p3)") << QByteArray("color(display-p3 1 0 0)") << 255.0 << 11.365 << 11.713;
    QTest::newRow("color(srgb) outside 0..1")
        << QByteArray("color(srgb 1.2 0.5 -0.1)") << 255.0 << 158.557 << 106.922;
}

void TestCssColour::outOfGamut()
{
    QFETCH(QByteArray, value);
    QFETCH(double, red);
    QFETCH(double, green);
    QFETCH(double, blue);

    const CssColour c = parse(value);
    QCOMPARE(c.outcome, CssColour::Outcome::Colour);
    const auto near = [](std::uint8_t actual, double reference) {
        return std::abs(actual - std::round(reference)) <= 1;
    };
    QVERIFY2(near(c.colour.r, red) && near(c.colour.g, green) && near(c.colour.b, blue),
             qPrintable(QString::fromStdString(hashText(c.colour))));
}

QTEST_APPLESS_MAIN(TestCssColour)
#include "test_css_colour.moc"
