// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/scheme_import.h"
#include "core/tag_text.h"

#include <QTest>

#include <algorithm>
#include <memory>
#include <random>

using namespace tintbox;

Q_DECLARE_METATYPE(tintbox::OutputFormat)

namespace {

QString reasonName(UnusedItem::Reason reason)
{
    using R = UnusedItem::Reason;
    switch (reason) {
    case R::UnknownName: return "unknown";
    case R::UndefinedVariable: return "undefined";
    case R::VariableCycle: return "cycle";
    case R::VariableTooLong: return "too long";
    case R::Translucent: return "translucent";
    case R::Transparent: return "transparent";
    case R::SystemColour: return "system";
    case R::Keyword: return "keyword";
    case R::Unsupported: return "unsupported";
    case R::Invalid: return "invalid";
    case R::EmptyValue: return "empty";
    case R::SelectorWithoutRole: return "no role";
    case R::AtRule: return "at-rule";
    case R::NestedRule: return "nested";
    }
    return {};
}

// The six roles in role order, each "RRGGBB" or "-".
QString colours(const SchemeImport& result)
{
    QStringList out;
    for (const ImportedRole& role : result.roles)
        out << (role.colour ? QString::fromStdString(hashText(*role.colour)).mid(1) : QString("-"));
    return out.join(' ');
}

// Each unused item as "line reason: item [detail]".
QStringList unused(const SchemeImport& result)
{
    QStringList out;
    for (const UnusedItem& u : result.unused) {
        QString line = QString("%1 %2: %3").arg(u.line).arg(reasonName(u.reason), QString::fromStdString(u.item));
        if (!u.detail.empty())
            line += " [" + QString::fromStdString(u.detail) + "]";
        if (!u.sameAs.empty())
            line += " = " + QString::fromStdString(u.sameAs);
        out << line;
    }
    return out;
}

SchemeImport import(const QByteArray& text)
{
    return importScheme(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

} // namespace

class TestSchemeImport : public QObject {
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void sources_data();
    void sources();
    void roundTrip_data();
    void roundTrip();
    void sizeLimit();
    void hostileTexts_data();
    void hostileTexts();
    void unusedListIsBounded();
    void everyPrefix();
};

void TestSchemeImport::text_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("colours"); // background, title, link, active, visited, text
    QTest::addColumn<QStringList>("unused");

    // HTML attributes.
    QTest::newRow("body tag, quoted") << QByteArray(
        "<body bgcolor=\"#102030\" text=\"#405060\" link=\"#708090\" vlink=\"#A0B0C0\" "
        "alink=\"#D0E0F0\">") << "102030 - 708090 D0E0F0 A0B0C0 405060"
                                      << QStringList();
    QTest::newRow("upper-case tags, unquoted attributes") << QByteArray(
        "<HTML><BODY BGCOLOR=#102030 TEXT='#405060' LINK = 708090>\n<H1><FONT COLOR=red>T</FONT></H1>")
                                                          << "102030 FF0000 708090 - - 405060" << QStringList();
    QTest::newRow("legacy values") << QByteArray(
        "<body bgcolor=\"ff0000\" text=\"#ff000080\" link=\"rgb(255,0,0)\" vlink=\"chucknorris\" "
        "alink=\"transparent\">") << "FF0000 - 002500 - C00000 FF0080"
                                   << QStringList{"1 transparent: BODY ALINK"};
    QTest::newRow("empty attribute") << QByteArray("<body bgcolor=\"\" text=\"  \">") << "- - - - - 000000"
                                     << QStringList{"1 empty: BODY BGCOLOR"};
    QTest::newRow("first of equal attributes counts")
        << QByteArray("<body text=\"#111111\" TEXT=\"#222222\">") << "- - - - - 111111" << QStringList();
    QTest::newRow("second body only adds")
        << QByteArray("<body text=\"#111111\">\n<body text=\"#222222\" bgcolor=\"#333333\">")
        << "333333 - - - - 111111" << QStringList();
    QTest::newRow("character references") << QByteArray("<body bgcolor=\"&#x23;ff0000\" text=\"&#35;00ff00\">")
                                          << "FF0000 - - - - 00FF00" << QStringList();
    QTest::newRow("tags in comments and scripts are not read")
        << QByteArray("<!-- <body bgcolor=\"#111111\"> -->\n<script>\"<body bgcolor='#222222'>\"</script>\n"
                      "<body bgcolor=\"#333333\">")
        << "333333 - - - - -" << QStringList();

    QTest::newRow("words before the markup")
        << QByteArray("My page is\n<BODY TEXT=#010203>") << "- - - - - 010203" << QStringList();
    QTest::newRow("markup in a style sheet's comment")
        << QByteArray("/* <b>bold</b> */ body { color: #010203 }") << "- - - - - 010203" << QStringList();

    // The title.
    QTest::newRow("font colour in the first h1")
        << QByteArray("<h1><b><font size=3 color=\"#123456\">T</font></b></h1><h1><font color=red>U</font></h1>")
        << "- 123456 - - - -" << QStringList();
    QTest::newRow("a font after the first h1 is not the title")
        << QByteArray("<h1>T</h1><font color=red>U</font>") << "- - - - - -" << QStringList();
    QTest::newRow("h1 style attribute")
        << QByteArray("<h1 style=\"color: #123456\">T</h1>") << "- 123456 - - - -" << QStringList();
    QTest::newRow("h1 rule") << QByteArray("<style>h1 { color: #123456 }</style><h1>T</h1>") << "- 123456 - - - -"
                             << QStringList();
    QTest::newRow("font colour beats an important h1 rule")
        << QByteArray("<style>h1 { color: blue !important }</style><h1 style=\"color: green\"><font "
                      "color=\"#123456\">T</font></h1>")
        << "- 123456 - - - -" << QStringList();

    // CSS in HTML, and against the attributes.
    QTest::newRow("author CSS beats body attributes")
        << QByteArray("<style>\nbody { background: #010101 }\na { color: #020202 }\n</style>\n"
                      "<body bgcolor=\"#111111\" link=\"#222222\" text=\"#333333\">")
        << "010101 - 020202 020202 020202 333333" << QStringList();
    QTest::newRow("body style attribute beats rules")
        << QByteArray("<style>body { color: #010101 !important; background-color: #020202 }</style>\n"
                      "<body style=\"color: #111111; background-color: #121212\">")
        << "121212 - - - - 010101" << QStringList();
    QTest::newRow("important style attribute beats important rules")
        << QByteArray("<style>body { color: #010101 !important }</style>\n"
                      "<body style=\"color: #111111 ! IMPORTANT\">")
        << "- - - - - 111111" << QStringList();

    // Style sheets: the rules that give roles.
    QTest::newRow("body rule") << QByteArray("body { background-color: #010203; color: #040506 }")
                               << "010203 - - - - 040506" << QStringList();
    QTest::newRow("html rule") << QByteArray("html { background-color: #010203; color: #040506 }")
                               << "010203 - - - - 040506" << QStringList();
    QTest::newRow("the root's background paints the canvas")
        << QByteArray("html { background: #111111 }\nbody { background: #222222; }") << "111111 - - - - -"
        << QStringList();
    QTest::newRow("body colour beats the root's")
        << QByteArray(":root { color: #111111 }\nbody { color: #222222; }") << "- - - - - 222222" << QStringList();
    QTest::newRow("background shorthand")
        << QByteArray("body { background: url(\"x.png\") #123456 no-repeat top left }") << "123456 - - - - -"
        << QStringList();
    QTest::newRow("background shorthand, colour of the last layer")
        << QByteArray("body { background: url(a.png), rgb(1 2 3) url(b.png) }") << "010203 - - - - -"
        << QStringList();
    QTest::newRow("background shorthand without colour sets none")
        << QByteArray("body { background-color: #123456 }\nbody { background: url(x.png) repeat-x }")
        << "123456 - - - - -" << QStringList();
    QTest::newRow("link rules") << QByteArray(
        "a:link { color: #010101 }\na:visited { color: #020202 }\na:active { color: #030303 }")
                                << "- - 010101 030303 020202 -" << QStringList();
    QTest::newRow("a gives all three links")
        << QByteArray("a { color: #010101 }") << "- - 010101 010101 010101 -" << QStringList();
    QTest::newRow("selector list") << QByteArray(
        "a:link, a:visited { color: #010101 }\nH1, Body { color: #020202 }")
                                   << "- 020202 010101 - 010101 020202" << QStringList();
    QTest::newRow("ancestors and upper case")
        << QByteArray("HTML BODY A:VISITED { color: #010101 }\nbody > a:active { color: #020202 }")
        << "- - - 020202 010101 -" << QStringList();
    QTest::newRow("selectors without a role")
        << QByteArray("p { color: red }\na:hover, a:link { color: #010101 }\n.x a { color: blue }\n"
                      "div { margin: 0 }")
        << "- - 010101 - - -" << QStringList{"1 no role: p", "2 no role: a:hover", "3 no role: .x a"};
    QTest::newRow("an empty selector voids the rule")
        << QByteArray("a:link, { color: #010101 }\n{ color: #020202 }\nbody { color: #030303 }")
        << "- - - - - 030303" << QStringList{"1 no role: a:link, { }", "2 no role: { }"};

    // The cascade.
    QTest::newRow("a:link is more specific than a")
        << QByteArray("a:link { color: #010101 }\na { color: #020202 }") << "- - 010101 020202 020202 -"
        << QStringList();
    QTest::newRow("the later of equal specificity")
        << QByteArray("a:link { color: #010101 }\n:link { color: #030303 }\na:link { color: #020202 }")
        << "- - 020202 - - -" << QStringList();
    QTest::newRow("important beats order")
        << QByteArray("a:link { color: #010101 !important }\na:link { color: #020202 }") << "- - 010101 - - -"
        << QStringList();
    QTest::newRow("important beats specificity")
        << QByteArray("a { color: #010101 ! important }\nhtml body a:link { color: #020202 }")
        << "- - 010101 010101 010101 -" << QStringList();
    QTest::newRow("a dropped declaration leaves the one before")
        << QByteArray("a:link { color: #010101; color: blurple }") << "- - 010101 - - -"
        << QStringList{"1 unknown: a:link { color } [blurple]"};
    QTest::newRow("a translucent colour wins but is not used")
        << QByteArray("a:link { color: #010101 }\na:link { color: rgb(0 0 0 / 50%) }") << "- - - - - -"
        << QStringList{"2 translucent: a:link { color }"};

    // Comments, at-rules and odd syntax.
    QTest::newRow("comment inside a value")
        << QByteArray("body { color: #01/* x */0203; background-color: rgb(1,/* two */2,3) }")
        << "010203 - - - - -" << QStringList{"1 invalid: body { color }"};
    QTest::newRow("at-rules are not used")
        << QByteArray("@import url(x.css);\n@media print {\n  body { color: black }\n}\nbody { color: #010203 }")
        << "- - - - - 010203" << QStringList{"1 at-rule: @import", "2 at-rule: @media"};
    QTest::newRow("nested rules are not used")
        << QByteArray("body { color: #010203;\n  &:hover { color: red }\n  color: #040506 }") << "- - - - - 040506"
        << QStringList{"2 nested: &:hover { }"};
    QTest::newRow("unclosed rule at the end")
        << QByteArray("body { color: #010203") << "- - - - - 010203" << QStringList();
    QTest::newRow("malformed declaration is skipped")
        << QByteArray("body { color #111111; color: #010203 }") << "- - - - - 010203" << QStringList();
    QTest::newRow("a block in a value swallows the rest")
        << QByteArray("body { color: rgb(1 2 3 }\nh1 { color: red }") << "- - - - - -"
        << QStringList{"1 invalid: body { color } [rgb()]"};
    QTest::newRow("escaped names") << QByteArray("\\62 ody { \\63olor: r\\65 d }") << "- - - - - FF0000"
                                   << QStringList();

    // Custom properties.
    QTest::newRow("var()") << QByteArray(":root { --ink: #010203 }\nbody { color: var(--ink) }")
                           << "- - - - - 010203" << QStringList();
    QTest::newRow("var() chain") << QByteArray(
        ":root { --a: var(--b); --b: var( --c ); --c: #010203 }\nbody { color: var(--a) }")
                                 << "- - - - - 010203" << QStringList();
    QTest::newRow("var() fallback") << QByteArray("a { color: var(--none, var(--also-none, #010203)) }")
                                    << "- - 010203 010203 010203 -" << QStringList();
    QTest::newRow("var() undefined") << QByteArray("body { color: #111111; color: var(--nothing) }")
                                     << "- - - - - -" << QStringList{"1 undefined: body { color } [--nothing]"};
    QTest::newRow("var() cycle") << QByteArray(
        ":root {\n  --a: var(--b);\n  --b: var(--a);\n}\nbody { color: var(--a) }")
                                 << "- - - - - -" << QStringList{"5 cycle: body { color } [--a -> --b -> --a]"};
    QTest::newRow("body's custom property beats the root's") << QByteArray(
        ":root { --c: #111111 }\nbody { --c: #010203 }\na { color: var(--c) }\nhtml { color: var(--c) }")
                                                             << "- - 010203 010203 010203 111111" << QStringList();
    QTest::newRow("custom property names keep their case")
        << QByteArray(":root { --Ink: #111111; --ink: #010203 }\nbody { color: var(--ink) }") << "- - - - - 010203"
        << QStringList();
    QTest::newRow("var() in a background shorthand")
        << QByteArray("html { --bg: #010203 }\nbody { background: var(--bg) url(x.png) }") << "010203 - - - - -"
        << QStringList();

    // Colours that cannot be used.
    QTest::newRow("transparent") << QByteArray("body { background-color: transparent }") << "- - - - - -"
                                 << QStringList{"1 transparent: body { background-color } [transparent]"};
    QTest::newRow("system colours") << QByteArray("body { color: CanvasText }\na { color: windowtext }")
                                    << "- - - - - -"
                                    << QStringList{"1 system: body { color } [CanvasText]",
                                                   "2 system: a { color } [WindowText] = CanvasText"};
    QTest::newRow("currentcolor") << QByteArray("a { color: currentcolor }") << "- - - - - -"
                                  << QStringList{"1 keyword: a { color } [currentcolor]"};
    QTest::newRow("colour functions") << QByteArray(
        "body { color: hsl(0.25turn 100% 50%); background: oklch(70% 0.1 200) }")
                                      << "40B1B7 - - - - 80FF00" << QStringList();
}

void TestSchemeImport::text()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, colours);
    QFETCH(QStringList, unused);

    const SchemeImport result = import(text);
    QVERIFY(!result.refused);
    QCOMPARE(::colours(result), colours);
    QCOMPARE(::unused(result), unused);
}

void TestSchemeImport::sources_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("line");

    const QByteArray sheet = "a:link { color: #010101 }\r\n"
                             "a:active {\n"
                             "  color: #020202 ! important;\n"
                             "}\n"
                             "a:link, a:visited { color: #030303 }\r"
                             "body { background: #040404 }";
    QTest::newRow("rule and property") << sheet << int(Role::Link) << "a:link { color }" << 5;
    QTest::newRow("the selector of a list") << sheet << int(Role::VisitedLink) << "a:visited { color }" << 5;
    QTest::newRow("important") << sheet << int(Role::ActiveLink) << "a:active { color !important }" << 3;
    QTest::newRow("after a lone CR") << sheet << int(Role::Background) << "body { background }" << 6;

    const QByteArray html = "<html>\n<body\n  bgcolor=\"#010101\" style=\"color: red\">\n"
                            "<h1>\n<font color=\"#020202\">T</font>";
    QTest::newRow("attribute") << html << int(Role::Background) << "BODY BGCOLOR" << 3;
    QTest::newRow("style attribute") << html << int(Role::Text) << "BODY style { color }" << 3;
    QTest::newRow("font colour") << html << int(Role::Title) << "H1 FONT COLOR" << 5;
    QTest::newRow("style element") << QByteArray("<head>\n<style>\n\nh1 { color: red }</style>")
                                   << int(Role::Title) << "h1 { color }" << 4;
}

void TestSchemeImport::sources()
{
    QFETCH(QByteArray, text);
    QFETCH(int, role);
    QFETCH(QString, source);
    QFETCH(int, line);

    const SchemeImport result = import(text);
    const ImportedRole& r = result.roles[static_cast<std::size_t>(role)];
    QVERIFY(r.colour);
    QCOMPARE(QString::fromStdString(r.source), source);
    QCOMPARE(r.line, line);
}

void TestSchemeImport::roundTrip_data()
{
    QTest::addColumn<OutputFormat>("format");
    QTest::addColumn<bool>("linkShared");

    QTest::newRow("body tag") << OutputFormat::BodyTag << false;
    QTest::newRow("body tag, links shared") << OutputFormat::BodyTag << true;
    QTest::newRow("style sheet") << OutputFormat::StyleSheet << false;
    QTest::newRow("style sheet, links shared") << OutputFormat::StyleSheet << true;
}

void TestSchemeImport::roundTrip()
{
    QFETCH(OutputFormat, format);
    QFETCH(bool, linkShared);

    // Entries of six hexadecimal digits in either case, as a form holds them.
    std::mt19937 random(20261216);
    const std::string digits = "0123456789ABCDEFabcdef";
    std::uniform_int_distribution<std::size_t> digit(0, digits.size() - 1);
    for (int run = 0; run < 500; ++run) {
        ColourSet set;
        for (Role role : kRoles) {
            for (int i = 0; i < 6; ++i)
                set[role] += digits[digit(random)];
        }
        const std::string text = buildTagText(set, format, linkShared);
        const SchemeImport result = importScheme(text);
        const ColourSet printed = printedEntries(set, linkShared);
        for (Role role : kRoles) {
            const ImportedRole& r = result.roles[index(role)];
            QVERIFY2(r.colour, text.c_str());
            QCOMPARE(QString::fromStdString(hashText(*r.colour)),
                     "#" + QString::fromStdString(printed[role]).toUpper());
        }
        QVERIFY2(result.unused.empty(), text.c_str());
    }
}

void TestSchemeImport::sizeLimit()
{
    QByteArray text = "body { color: #010203 }";
    text += QByteArray(static_cast<qsizetype>(kImportLimit) - text.size(), ' ');
    const SchemeImport atLimit = import(text);
    QVERIFY(!atLimit.refused);
    QCOMPARE(colours(atLimit), QString("- - - - - 010203"));

    const SchemeImport over = import(text + " ");
    QVERIFY(over.refused);
    QCOMPARE(colours(over), QString("- - - - - -"));
}

void TestSchemeImport::hostileTexts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("colours");

    const qsizetype big = 1000 * 1000;
    QTest::newRow("open parentheses") << "body { color: #010203 }" + QByteArray(big, '(') << "- - - - - 010203";
    QTest::newRow("open braces") << "body { color: #010203 }" + QByteArray(big, '{') << "- - - - - 010203";
    QTest::newRow("open brackets in a selector")
        << "body { color: #010203 }\n" + QByteArray(big, '[') << "- - - - - 010203";
    QTest::newRow("a tag cut off by the end") << QByteArray("<body text=red><textarea") << "- - - - - FF0000";
    QTest::newRow("open tags") << QByteArray(big, '<') + "<body text=red>"
                               << "- - - - - FF0000";
    QTest::newRow("unclosed comment") << "body { color: red }/*" + QByteArray(big, '*') << "- - - - - FF0000";
    QTest::newRow("unclosed string") << "body { color: red; x: \"" + QByteArray(big, 'x') << "- - - - - FF0000";
    QTest::newRow("escapes") << "body { color: red; x: " + QByteArray(big, '\\') << "- - - - - FF0000";
    QTest::newRow("bytes that are not UTF-8")
        << "body { color: red }\n" + QByteArray(big, '\xFF') << "- - - - - FF0000";
    QTest::newRow("one attribute over and over")
        << "<body" + QByteArray(big / 10, ' ').replace(" ", " a=1") + " text=red>"
        << "- - - - - FF0000";

    QByteArray nested = ":root { --a: ";
    for (int i = 0; i < 50000; ++i)
        nested += "var(--x,";
    QTest::newRow("nested fallbacks") << nested + "red" + QByteArray(50000, ')') + " }\nbody { color: var(--a) }"
                                      << "- - - - - -";

    // Each property refers twice to the next: unchecked, 2^40 tokens.
    QByteArray doubling = ":root { --p40: red;";
    for (int i = 39; i >= 0; --i)
        doubling += QByteArray(" --p%1: var(--p%2) var(--p%2);")
                        .replace("%1", QByteArray::number(i))
                        .replace("%2", QByteArray::number(i + 1));
    QTest::newRow("references that double") << doubling + " }\nbody { color: var(--p0) }"
                                            << "- - - - - -";

    QByteArray chain = ":root {";
    for (int i = 0; i < 20000; ++i)
        chain += " --c" + QByteArray::number(i) + ": var(--c" + QByteArray::number(i + 1) + ");";
    QTest::newRow("a long chain") << chain + " --c20000: red }\nbody { color: var(--c0) }"
                                  << "- - - - - -";

    QTest::newRow("many selectors, many declarations")
        << "a" + QByteArray(200000, ',').replace(",", ",a") + " {"
               + QByteArray(30000, ';').replace(";", " color: #010203;") + "}"
        << "- - 010203 010203 010203 -";

    QByteArray rules;
    while (rules.size() < big)
        rules += "a:link { color: #010203; color: var(--x, blue) } ";
    QTest::newRow("many rules") << rules << "- - 0000FF - - -";
}

void TestSchemeImport::hostileTexts()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, colours);

    QVERIFY(text.size() <= qsizetype(kImportLimit));
    const SchemeImport result = import(text);
    QCOMPARE(::colours(result), colours);
    QVERIFY(result.unused.size() <= kMaxUnusedItems);
}

void TestSchemeImport::unusedListIsBounded()
{
    QByteArray text;
    for (int i = 0; i < 600; ++i)
        text += "p { color: red }\n";
    const SchemeImport result = import(text);
    QCOMPARE(result.unused.size(), kMaxUnusedItems);
    QCOMPARE(result.unusedLeftOut, 600 - kMaxUnusedItems);
    QCOMPARE(QString::fromStdString(result.unused.back().item), QString("p"));
    QCOMPARE(result.unused.back().line, int(kMaxUnusedItems));
}

// Texts cut off anywhere, each in a buffer of exactly its length, so that
// the sanitizers see any read past the end.
void TestSchemeImport::everyPrefix()
{
    const QByteArray texts[] = {
        "<!DOCTYPE html><html><head><style>\nbody { background: url( \"a b\" ) #fff } a:link { color: r\\65 d }\n"
        "a { color: var(--x, #123) } h1 { color: \"x\\\n y\" }</style><script>x</script><!-- c --></head>\n"
        "<body bgcolor=&#x23;ff0000 text='#000' link=\"blue\" style=\"color: rgb(1 2 3 / 1)\"><h1 style=color:red>"
        "<font color=#123456>T</font></h1><textarea>t</textarea></body>",
        "@media x { a { b: c } } :root { --a: var(--b, url(x y)); --b: 'str\\'ing' } body { color: #0a0b0c; "
        "background: url(a b) url(c\\) u\\rl(d) } a:link { color: hsl(0.5turn 1e1% 5E+1%) } /* end",
        "a{color:url(a",
        "a{color:url(  ",
        "a{color:url(\\",
        "a{color:\\",
        "<body text=\"red",
        "<body text=red/><!--",
        "<style>a{color:red}</sty",
    };
    for (const QByteArray& text : texts) {
        for (qsizetype n = 0; n <= text.size(); ++n) {
            const auto buffer = std::make_unique<char[]>(static_cast<std::size_t>(n));
            std::copy(text.begin(), text.begin() + n, buffer.get());
            const SchemeImport result = importScheme(std::string_view(buffer.get(), static_cast<std::size_t>(n)));
            for (const UnusedItem& u : result.unused)
                QVERIFY(u.line >= 1 && !u.item.empty());
        }
    }
}

QTEST_APPLESS_MAIN(TestSchemeImport)
#include "test_scheme_import.moc"
