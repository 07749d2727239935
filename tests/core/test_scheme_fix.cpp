// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The nearest passing colour of a role and the whole-scheme fix: against
// published CIE L*C*h figures, a brute-force search along the hue line,
// the suggestions for the forms' default colours, and random schemes.
#include "core/cie_lch.h"
#include "core/contrast.h"
#include "core/default_colours.h"
#include "core/passing_colour.h"
#include "core/scheme_fix.h"
#include "support/role_names.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

using namespace tintbox;

namespace {

Rgb hex(const QString& rrggbb)
{
    const uint v = rrggbb.toUInt(nullptr, 16);
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

QString text(Rgb colour)
{
    return QString::fromStdString(hashText(colour));
}

QString text(const std::optional<Rgb>& colour)
{
    return colour ? text(*colour) : QStringLiteral("none");
}

QString nameOf(Role role)
{
    const std::string_view name = testsupport::roleName(role);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

std::string entry(Rgb colour)
{
    return hashText(colour).substr(1);
}

// Both forms with their default colours.
CheckedScheme defaultScheme()
{
    CheckedScheme scheme;
    for (Form form : {Form::One, Form::Two}) {
        for (Role role : kRoles)
            scheme.printed[static_cast<std::size_t>(form)][role] = std::string(defaultColour(form, role));
    }
    return scheme;
}

bool meetsExactly(Rgb colour, std::span<const Constraint> constraints)
{
    return std::all_of(constraints.begin(), constraints.end(), [colour](const Constraint& c) {
        return reaches(contrastRatio(colour, c.reference), c.threshold);
    });
}

// The least change of L* that a passing 8-bit colour needs: L* walked over
// its whole range in steps of 0.1 at the colour's hue and chroma (lowered
// into the gamut), each of the eight roundings tried at each step. A grey
// has no hue to keep but its greyness.
std::optional<double> bruteForceMove(Rgb current, std::span<const Constraint> constraints)
{
    const Lch from = lchOf(current);
    const bool grey = current.r == current.g && current.g == current.b;
    std::optional<double> best;
    for (int step = 0; step <= 1000; ++step) {
        const LinearRgb linear = inGamut({step / 10.0, from.c, from.h});
        const double levels[] = {srgbLevelFromLinear(linear.r), srgbLevelFromLinear(linear.g),
                                 srgbLevelFromLinear(linear.b)};
        for (int corner = 0; corner < 8; ++corner) {
            std::uint8_t c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = static_cast<std::uint8_t>((corner >> i & 1) ? std::ceil(levels[i]) : std::floor(levels[i]));
            const Rgb candidate{c[0], c[1], c[2]};
            if (!meetsExactly(candidate, constraints) || (grey && !(c[0] == c[1] && c[1] == c[2])))
                continue;
            const double move = std::abs(lchOf(candidate).l - from.l);
            if (!best || move < *best)
                best = move;
        }
    }
    return best;
}

double hueApart(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// The scheme with the moved role set to the colour, as the output would
// print it: shared links follow the unvisited link.
CheckedScheme withColour(CheckedScheme scheme, Form form, Role role, Rgb colour)
{
    const auto i = static_cast<std::size_t>(form);
    scheme.printed[i][role] = entry(colour);
    if (role == Role::Link && scheme.linkShared[i]) {
        scheme.printed[i][Role::ActiveLink] = scheme.printed[i][Role::Link];
        scheme.printed[i][Role::VisitedLink] = scheme.printed[i][Role::Link];
    }
    return scheme;
}

QString rowName(const ContrastCheck& check)
{
    return QStringLiteral("form %1 %2%3")
        .arg(static_cast<int>(check.form) + 1)
        .arg(nameOf(check.role))
        .arg(check.againstText ? QStringLiteral("/Text") : QString());
}

} // namespace

Q_DECLARE_METATYPE(tintbox::Target)
Q_DECLARE_METATYPE(tintbox::Obstacle)

class TestSchemeFix : public QObject {
    Q_OBJECT
private slots:
    void lightnessChromaHue_data();
    void lightnessChromaHue();
    void allowedLuminanceRanges_data();
    void allowedLuminanceRanges();
    void nearestPassingColour_data();
    void nearestPassingColour();
    void defaultSuggestions_data();
    void defaultSuggestions();
    void blockers_data();
    void blockers();
    void passingAndUnratedRowsStay();
    void sharedLinksMoveTheUnvisitedLink();
    void textKeepsAPassingLinkPair();
    void formTwoLeftOutWhileItSharesFormOne();
    void wholeFixOfTheDefaults();
    void wholeFixMovesTheTextThatBlocksTheLink();
    void wholeFixAtAaaNamesTheLinkAndText();
    void randomSchemes();
};

void TestSchemeFix::lightnessChromaHue_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("h");

    // Published CIE L*C*h (D65) of the sRGB primaries and greys; this white
    // point differs from the rounded D65 in the fourth digit.
    QTest::newRow("black") << "000000" << 0.0 << 0.0 << -1.0;
    QTest::newRow("white") << "FFFFFF" << 100.0 << 0.0 << -1.0;
    QTest::newRow("grey 808080") << "808080" << 53.59 << 0.0 << -1.0;
    QTest::newRow("red") << "FF0000" << 53.24 << 104.55 << 40.0;
    QTest::newRow("green") << "00FF00" << 87.73 << 119.78 << 136.02;
    QTest::newRow("blue") << "0000FF" << 32.30 << 133.81 << 306.29;
}

void TestSchemeFix::lightnessChromaHue()
{
    QFETCH(QString, colour);
    QFETCH(double, l);
    QFETCH(double, c);
    QFETCH(double, h);
    const Lch lch = lchOf(hex(colour));
    QVERIFY2(std::abs(lch.l - l) < 0.02, qPrintable(QString::number(lch.l)));
    QVERIFY2(std::abs(lch.c - c) < 0.05, qPrintable(QString::number(lch.c)));
    if (h >= 0.0)
        QVERIFY2(hueApart(lch.h, h) < 0.05, qPrintable(QString::number(lch.h)));
    // L* and the luminance go back and forth.
    QVERIFY(std::abs(luminanceOf(lch.l) - relativeLuminance(hex(colour))) < 1e-12);
}

void TestSchemeFix::allowedLuminanceRanges_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<QString>("partner"); // a second constraint at 3:1, or none
    QTest::addColumn<QList<double>>("ranges");

    QTest::newRow("white at 4.5: the dark side") << "FFFFFF" << 4.5 << "" << QList<double>{0.0, 1.05 / 4.5 - 0.05};
    QTest::newRow("black at 3: the light side") << "000000" << 3.0 << "" << QList<double>{0.1, 1.0};
    QTest::newRow("black at 21: white alone") << "000000" << 21.0 << "" << QList<double>{1.0, 1.0};
    QTest::newRow("808080 at 3: both sides")
        << "808080" << 3.0 << ""
        << QList<double>{0.0, (0.2158605 + 0.05) / 3 - 0.05, (0.2158605 + 0.05) * 3 - 0.05, 1.0};
    QTest::newRow("808080 at 7: none") << "808080" << 7.0 << "" << QList<double>{};
    QTest::newRow("cyan at 4.5 and black text at 3: between them")
        << "00FFFF" << 4.5 << "000000" << QList<double>{0.1, (0.7873 + 0.05) / 4.5 - 0.05};
    QTest::newRow("white at 4.5 and grey text at 3: none") << "FFFFFF" << 4.5 << "595959" << QList<double>{};
}

void TestSchemeFix::allowedLuminanceRanges()
{
    QFETCH(QString, reference);
    QFETCH(double, threshold);
    QFETCH(QString, partner);
    QFETCH(QList<double>, ranges);
    std::vector<Constraint> constraints = {{hex(reference), threshold}};
    if (!partner.isEmpty())
        constraints.push_back({hex(partner), 3.0});
    const std::vector<LuminanceRange> allowed = allowedLuminance(constraints);
    QCOMPARE(static_cast<qsizetype>(allowed.size() * 2), ranges.size());
    for (std::size_t i = 0; i < allowed.size(); ++i) {
        QVERIFY2(std::abs(allowed[i].low - ranges[static_cast<qsizetype>(i * 2)]) < 1e-4,
                 qPrintable(QString::number(i)));
        QVERIFY2(std::abs(allowed[i].high - ranges[static_cast<qsizetype>(i * 2 + 1)]) < 1e-4,
                 qPrintable(QString::number(i)));
    }
}

void TestSchemeFix::nearestPassingColour_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("background");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<QString>("partner"); // also 3:1 against it, or none
    QTest::addColumn<bool>("fits");

    QTest::newRow("777777 on white, a hair short") << "777777"
                                                   << "FFFFFF" << 4.5 << "" << true;
    QTest::newRow("767676 on white, passing already") << "767676"
                                                      << "FFFFFF" << 4.5 << "" << true;
    QTest::newRow("black on black") << "000000"
                                    << "000000" << 4.5 << "" << true;
    QTest::newRow("white on white") << "FFFFFF"
                                    << "FFFFFF" << 4.5 << "" << true;
    QTest::newRow("grey on grey, AAA") << "777777"
                                       << "777777" << 7.0 << "" << false;
    QTest::newRow("red on white") << "FF0000"
                                  << "FFFFFF" << 4.5 << "" << true;
    QTest::newRow("green on white") << "00FF00"
                                    << "FFFFFF" << 4.5 << "" << true;
    QTest::newRow("blue on black") << "0000FF"
                                   << "000000" << 4.5 << "" << true;
    QTest::newRow("yellow on white, AAA") << "FFFF00"
                                          << "FFFFFF" << 7.0 << "" << true;
    QTest::newRow("magenta on cyan") << "FF00FF"
                                     << "00FFFF" << 4.5 << "" << true;
    QTest::newRow("cyan on blue, large text") << "00FFFF"
                                              << "0000FF" << 3.0 << "" << true;
    QTest::newRow("near the threshold, orange on white") << "C45500"
                                                         << "FFFFFF" << 4.5 << "" << true;
    // All eight roundings at the end of the allowed range fall short: the
    // search moves on into it.
    QTest::newRow("a hair short, the roundings at the end too") << "213A62"
                                                                << "3AE5A4" << 7.0 << "" << true;
    QTest::newRow("mid-tone background, the dark side alone") << "808080"
                                                              << "777777" << 4.5 << "" << true;
    QTest::newRow("mid-tone background, the light side alone") << "404040"
                                                               << "5A5A5A" << 4.5 << "" << true;
    QTest::newRow("mid-tone background, pure blue") << "0000FF"
                                                    << "767676" << 4.5 << "" << true;
    QTest::newRow("blue link on cyan, against black text") << "0000FF"
                                                           << "00FFFF" << 4.5 << "000000" << true;
    QTest::newRow("red link on white, against black text") << "FF0000"
                                                           << "FFFFFF" << 4.5 << "000000" << true;
    QTest::newRow("green link on black, against white text") << "00FF00"
                                                             << "000000" << 4.5 << "FFFFFF" << true;
    QTest::newRow("two-sided, narrow") << "FF0000"
                                       << "FFFFFF" << 4.5 << "202020" << true;
    // Less than 0.011 of L* between the two ends: no 8-bit colour near the
    // hue line lies in it.
    QTest::newRow("two-sided, too narrow for 8 bits") << "0000FF"
                                                      << "FFFFFF" << 4.5 << "0001A6" << false;
    QTest::newRow("two-sided, too narrow, red") << "FF0000"
                                                << "FFFFFF" << 4.5 << "0704A3" << false;
    QTest::newRow("empty") << "0000FF"
                           << "FFFFFF" << 4.5 << "595959" << false;
}

void TestSchemeFix::nearestPassingColour()
{
    QFETCH(QString, colour);
    QFETCH(QString, background);
    QFETCH(double, threshold);
    QFETCH(QString, partner);
    QFETCH(bool, fits);
    std::vector<Constraint> constraints = {{hex(background), threshold}};
    if (!partner.isEmpty())
        constraints.push_back({hex(partner), 3.0});
    const Rgb current = hex(colour);
    const std::optional<Rgb> found = nearestPassing(current, constraints, hex(background));
    const std::optional<double> bruteForce = bruteForceMove(current, constraints);
    QCOMPARE(found.has_value(), fits);
    if (!found) {
        QVERIFY2(!bruteForce, qPrintable(QString::number(bruteForce.value_or(0))));
        return;
    }
    QVERIFY(meetsExactly(*found, constraints));
    if (meetsExactly(current, constraints))
        QCOMPARE(text(*found), text(current));
    const Lch from = lchOf(current);
    const Lch to = lchOf(*found);
    QVERIFY(bruteForce);
    QVERIFY2(std::abs(to.l - from.l) <= *bruteForce + 0.1,
             qPrintable(QStringLiteral("%1 moves L* by %2, the brute force by %3")
                            .arg(text(*found))
                            .arg(std::abs(to.l - from.l))
                            .arg(*bruteForce)));
    if (current.r == current.g && current.g == current.b)
        QVERIFY2(found->r == found->g && found->g == found->b, qPrintable(text(*found)));
    // Where the chroma allows, the hue stays: 8-bit steps move the hue of
    // a weakly coloured colour further.
    if (std::min(from.c, to.c) >= 30.0)
        QVERIFY2(hueApart(to.h, from.h) <= 1.0,
                 qPrintable(QStringLiteral("%1 hue %2 from %3").arg(text(*found)).arg(to.h).arg(from.h)));
}

void TestSchemeFix::defaultSuggestions_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<QStringList>("suggestions");

    // One per row: the title, the three links and the text against the
    // background, then the link against the text; form 1, then form 2.
    QTest::newRow("AA") << Target::AA << QStringList{"-", "-", "#D10000", "#B700B7", "-", "#4926FF",
                                                     "-", "-", "#EE0000", "#D100D1", "-", "#4926FF"};
}

void TestSchemeFix::defaultSuggestions()
{
    QFETCH(Target, target);
    QFETCH(QStringList, suggestions);
    const std::vector<RowFix> fixes = suggestFixes(defaultScheme(), target);
    QStringList got;
    for (const RowFix& fix : fixes) {
        QVERIFY(!fix.partial);
        QVERIFY(!fix.blocker);
        got << (fix.suggestion ? text(*fix.suggestion) : QStringLiteral("-"));
    }
    QCOMPARE(got, suggestions);
    // The link against the text moves the unvisited link.
    QCOMPARE(fixes[5].moved, Role::Link);
    QCOMPARE(fixes[2].moved, Role::ActiveLink);
}

void TestSchemeFix::blockers_data()
{
    QTest::addColumn<QStringList>("form"); // the six entries in role order
    QTest::addColumn<Target>("target");
    QTest::addColumn<int>("row");
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("by");
    QTest::addColumn<QString>("partial");

    // The link needs 4.5:1 against white and 3:1 against a text of
    // luminance 0.1: darker than 0.183 and lighter than 0.4.
    QTest::newRow("the text too light for the link")
        << QStringList{"FFFFFF", "000000", "0000FF", "000000", "000000", "595959"} << Target::AA << 5
        << Obstacle::TooLight << "Text"
        << "-";
    QTest::newRow("the text too dark for the link, on black")
        << QStringList{"000000", "FFFFFF", "FFFF00", "FFFFFF", "FFFFFF", "B0B0B0"} << Target::AA << 5
        << Obstacle::TooDark << "Text"
        << "-";
    // At AAA no colour reaches 7:1 against a background of middle
    // luminance: black or white, whichever stands further off.
    QTest::newRow("the background of middle luminance, AAA")
        << QStringList{"6A6A6A", "000000", "000000", "000000", "000000", "000000"} << Target::AAA << 4
        << Obstacle::BackgroundMidTone << "Background"
        << "#FFFFFF";
    QTest::newRow("the background of middle luminance, lighter, AAA")
        << QStringList{"767676", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF"} << Target::AAA << 4
        << Obstacle::BackgroundMidTone << "Background"
        << "#000000";
    // 7 x 3 = 21: with the text at AAA, the link cannot be at AAA and 3:1
    // from the text; the partial suggestion passes against the background.
    QTest::newRow("link and text at AAA")
        << QStringList{"00FFFF", "000000", "0000FF", "000000", "000000", "000000"} << Target::AAA << 5
        << Obstacle::LinkAndTextAtAaa << "Text"
        << "#0000FA";
    QTest::newRow("two-sided, too narrow for 8 bits")
        << QStringList{"FFFFFF", "000000", "0000FF", "000000", "000000", "0001A6"} << Target::AA << 5
        << Obstacle::NoEightBitColour << "Background"
        << "-";
}

void TestSchemeFix::blockers()
{
    QFETCH(QStringList, form);
    QFETCH(Target, target);
    QFETCH(int, row);
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, by);
    QFETCH(QString, partial);
    CheckedScheme scheme;
    for (Role role : kRoles)
        scheme.printed[0][role] = form[static_cast<qsizetype>(index(role))].toStdString();
    scheme.formTwoChecked = false;
    const RowFix fix = suggestFixes(scheme, target)[static_cast<std::size_t>(row)];
    QVERIFY(fix.blocker);
    QCOMPARE(fix.blocker->obstacle, obstacle);
    QCOMPARE(nameOf(fix.blocker->by), by);
    QCOMPARE(fix.suggestion ? text(*fix.suggestion) : QStringLiteral("-"), partial);
    QCOMPARE(fix.partial, fix.suggestion.has_value());
}

void TestSchemeFix::passingAndUnratedRowsStay()
{
    CheckedScheme scheme = defaultScheme();
    // An entry that is not six digits is no constraint: the text's.
    scheme.printed[0][Role::Text] = "ZZZ";
    scheme.printed[1][Role::Title] = "12";
    const std::vector<ContrastCheck> checks = checkScheme(scheme.printed, true);
    const std::vector<RowFix> fixes = suggestFixes(scheme, Target::AA);
    QCOMPARE(fixes.size(), checks.size());
    for (std::size_t i = 0; i < checks.size(); ++i) {
        if (!checks[i].rating || passes(checks[i], Target::AA))
            QVERIFY2(!fixes[i].suggestion && !fixes[i].blocker, qPrintable(rowName(checks[i])));
    }
    // The link passes against the background, and the text cannot be
    // rated: nothing to move.
    QVERIFY(!fixes[1].suggestion);
    QVERIFY(!fixes[5].suggestion);
}

void TestSchemeFix::sharedLinksMoveTheUnvisitedLink()
{
    CheckedScheme scheme = defaultScheme();
    // As the output prints form 2 with link sharing on.
    scheme.linkShared[1] = true;
    scheme.printed[1][Role::Link] = "FF0000";
    scheme.printed[1][Role::ActiveLink] = "FF0000";
    scheme.printed[1][Role::VisitedLink] = "FF0000";
    const std::vector<RowFix> fixes = suggestFixes(scheme, Target::AA);
    for (std::size_t row : {7, 8, 9}) {
        QCOMPARE(fixes[row].moved, Role::Link);
        QCOMPARE(text(fixes[row].suggestion), QStringLiteral("#EE0000"));
    }
    // Red passes against the black text.
    QCOMPARE(fixes[11].moved, Role::Link);
    QVERIFY(!fixes[11].suggestion);
    // Form 1 shares nothing.
    QCOMPARE(fixes[2].moved, Role::ActiveLink);
}

void TestSchemeFix::textKeepsAPassingLinkPair()
{
    // The text fails against the background; the link passes against both,
    // so the text keeps 3:1 from the link as well.
    CheckedScheme scheme;
    const char* form[] = {"E5E8EB", "000000", "C03232", "000000", "000000", "CDBFC6"};
    for (Role role : kRoles)
        scheme.printed[0][role] = form[index(role)];
    scheme.formTwoChecked = false;
    const RowFix fix = suggestFixes(scheme, Target::AA)[4];
    QVERIFY(fix.suggestion && !fix.partial);
    QVERIFY(reaches(contrastRatio(*fix.suggestion, hex("E5E8EB")), 4.5));
    QVERIFY(reaches(contrastRatio(*fix.suggestion, hex("C03232")), 3.0));
    // The nearest colour against the background alone would lose it.
    const Constraint background{hex("E5E8EB"), 4.5};
    const std::optional<Rgb> alone = nearestPassing(hex("CDBFC6"), std::span(&background, 1), hex("E5E8EB"));
    QVERIFY(alone && !reaches(contrastRatio(*alone, hex("C03232")), 3.0));
}

void TestSchemeFix::formTwoLeftOutWhileItSharesFormOne()
{
    CheckedScheme scheme = defaultScheme();
    scheme.formTwoChecked = false;
    QCOMPARE(suggestFixes(scheme, Target::AA).size(), std::size_t(6));
    for (Form edited : {Form::One, Form::Two}) {
        const WholeFix fix = planWholeFix(scheme, Target::AA, edited);
        QVERIFY(!fix.changes.empty());
        for (const ColourChange& change : fix.changes)
            QCOMPARE(change.form, Form::One);
    }
}

void TestSchemeFix::wholeFixOfTheDefaults()
{
    const auto lines = [](const WholeFix& fix) {
        QStringList out;
        for (const ColourChange& c : fix.changes)
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(static_cast<int>(c.form) + 1)
                       .arg(nameOf(c.role))
                       .arg(text(c.before), text(c.after), QString::fromStdString(ratioText(c.ratio)));
        return out;
    };
    // The form not being edited first, so that the window ends where it
    // started; the links in role order.
    const WholeFix fromOne = planWholeFix(defaultScheme(), Target::AA, Form::One);
    QCOMPARE(lines(fromOne), (QStringList{
                                 "2 Link #0000FF #4926FF 6.98:1",
                                 "2 ActiveLink #FF0000 #EE0000 4.53:1",
                                 "2 VisitedLink #FF00FF #D100D1 4.53:1",
                                 "1 Link #0000FF #4926FF 5.57:1",
                                 "1 ActiveLink #FF0000 #D10000 4.51:1",
                                 "1 VisitedLink #FF00FF #B700B7 4.52:1",
                             }));
    QVERIFY(fromOne.blocked.empty());
    const WholeFix fromTwo = planWholeFix(defaultScheme(), Target::AA, Form::Two);
    QCOMPARE(fromTwo.changes.front().form, Form::One);
    QCOMPARE(fromTwo.changes.back().form, Form::Two);
}

void TestSchemeFix::wholeFixMovesTheTextThatBlocksTheLink()
{
    // The text passes against white, but at luminance 0.1 it leaves the
    // link no room: the text moves as little as lets the link pass.
    CheckedScheme scheme;
    const char* form[] = {"FFFFFF", "000000", "0000FF", "FF0000", "FF00FF", "595959"};
    for (Role role : kRoles)
        scheme.printed[0][role] = form[index(role)];
    scheme.formTwoChecked = false;
    const WholeFix fix = planWholeFix(scheme, Target::AA, Form::One);
    QVERIFY(fix.blocked.empty());
    QCOMPARE(fix.changes.front().role, Role::Text);
    CheckedScheme after = scheme;
    for (const ColourChange& change : fix.changes)
        after = withColour(after, change.form, change.role, change.after);
    for (const ContrastCheck& check : checkScheme(after.printed, false))
        QVERIFY2(passes(check, Target::AA), qPrintable(rowName(check)));
    // The text needs 13.5:1 from white for the link to fit between: no
    // darker than that by more than a step of L*.
    const Rgb textColour = fix.changes.front().after;
    QVERIFY(reaches(contrastRatio(textColour, hex("FFFFFF")), 13.5));
    QVERIFY(lchOf(textColour).l > lightnessOf(1.05 / 13.5 - 0.05) - 1.0);
}

void TestSchemeFix::wholeFixAtAaaNamesTheLinkAndText()
{
    const WholeFix fix = planWholeFix(defaultScheme(), Target::AAA, Form::One);
    // What passes is applied: the links reach 7:1 against the background.
    for (const ColourChange& change : fix.changes) {
        QVERIFY(change.role != Role::Text);
        QVERIFY2(change.ratio >= 7.0, qPrintable(text(change.after)));
    }
    QCOMPARE(fix.blocked.size(), std::size_t(2));
    for (const BlockedRole& blocked : fix.blocked) {
        QCOMPARE(blocked.role, Role::Link);
        QCOMPARE(blocked.blocker.obstacle, Obstacle::LinkAndTextAtAaa);
    }
}

void TestSchemeFix::randomSchemes()
{
    std::mt19937 random(18);
    std::uniform_int_distribution<int> level(0, 255);
    std::uniform_int_distribution<int> die(0, 19);
    const auto randomEntry = [&]() -> std::string {
        if (die(random) == 0)
            return "ZZZ";
        return entry({static_cast<std::uint8_t>(level(random)), static_cast<std::uint8_t>(level(random)),
                      static_cast<std::uint8_t>(level(random))});
    };
    SuggestionCache cache;
    CheckedScheme cached;
    int suggestions = 0;
    int partials = 0;
    int blockedRoles = 0;
    for (int n = 0; n < 400; ++n) {
        CheckedScheme scheme;
        for (std::size_t form = 0; form < 2; ++form) {
            for (Role role : kRoles)
                scheme.printed[form][role] = randomEntry();
            scheme.linkShared[form] = die(random) < 5;
            if (scheme.linkShared[form]) {
                scheme.printed[form][Role::ActiveLink] = scheme.printed[form][Role::Link];
                scheme.printed[form][Role::VisitedLink] = scheme.printed[form][Role::Link];
            }
        }
        scheme.formTwoChecked = die(random) != 0;
        const Target target = die(random) < 5 ? Target::AAA : Target::AA;
        const std::vector<ContrastCheck> checks = checkScheme(scheme.printed, scheme.formTwoChecked);
        const std::vector<RowFix> fixes = suggestFixes(scheme, target);
        QCOMPARE(fixes.size(), checks.size());
        // A cache kept from scheme to scheme, whose roles mostly change and
        // sometimes not, gives what solving afresh gives.
        if (die(random) < 10)
            cached.printed[0][kRoles[static_cast<std::size_t>(die(random)) % kRoleCount]] = randomEntry();
        else
            cached = scheme;
        QVERIFY(suggestFixes(cached, target, cache) == suggestFixes(cached, target));
        for (std::size_t i = 0; i < checks.size(); ++i) {
            const RowFix& fix = fixes[i];
            if (!checks[i].rating || passes(checks[i], target)) {
                QVERIFY(!fix.suggestion);
                continue;
            }
            if (!fix.suggestion)
                continue;
            const Form form = checks[i].form;
            const ColourSet& before = scheme.printed[static_cast<std::size_t>(form)];
            QVERIFY(*fix.suggestion != *ratableColour(before[fix.moved]));
            if (fix.partial) {
                ++partials;
                QVERIFY(fix.blocker);
                continue;
            }
            ++suggestions;
            // Every row of the moved role in its form now passes, and a
            // passing link-against-text row still does.
            const CheckedScheme after = withColour(scheme, form, fix.moved, *fix.suggestion);
            const std::vector<ContrastCheck> recheck = checkScheme(after.printed, after.formTwoChecked);
            const std::vector<RowFix> moved = suggestFixes(after, target);
            for (std::size_t j = 0; j < recheck.size(); ++j) {
                if (recheck[j].form != form)
                    continue;
                const bool ofTheRole = moved[j].moved == fix.moved;
                const bool pairKept = recheck[j].againstText && passes(checks[j], target);
                if (ofTheRole || pairKept)
                    QVERIFY2(passes(recheck[j], target),
                             qPrintable(QStringLiteral("scheme %1: %2 after %3 for %4")
                                            .arg(n)
                                            .arg(rowName(recheck[j]), text(*fix.suggestion), rowName(checks[i]))));
            }
        }
        // The whole fix leaves no failing row, or names what blocks it.
        const Form edited = die(random) < 10 ? Form::One : Form::Two;
        const WholeFix whole = planWholeFix(scheme, target, edited);
        CheckedScheme after = scheme;
        for (const ColourChange& change : whole.changes) {
            QVERIFY(change.role != Role::Background);
            after = withColour(after, change.form, change.role, change.after);
        }
        const std::vector<ContrastCheck> recheck = checkScheme(after.printed, after.formTwoChecked);
        const std::vector<RowFix> rows = suggestFixes(after, target);
        for (std::size_t j = 0; j < recheck.size(); ++j) {
            if (passes(recheck[j], target))
                continue;
            const bool named = std::any_of(whole.blocked.begin(), whole.blocked.end(), [&](const BlockedRole& b) {
                return b.form == recheck[j].form && b.role == rows[j].moved;
            });
            QVERIFY2(named,
                     qPrintable(QStringLiteral("scheme %1: %2 fails unnamed").arg(n).arg(rowName(recheck[j]))));
        }
        blockedRoles += static_cast<int>(whole.blocked.size());
    }
    // The sweep reaches every kind of outcome.
    QVERIFY(suggestions > 100);
    QVERIFY(partials > 10);
    QVERIFY(blockedRoles > 10);
}

QTEST_APPLESS_MAIN(TestSchemeFix)
#include "test_scheme_fix.moc"
