// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Input at the limits of the program's controls, through the real X
// server: a paste longer than a role box holds, a bar key at the end of
// the bar's range, and a scheme taken in from the clipboard.
#include "e2e/desktop_test.h"

#include <QTest>

using namespace e2e;
using tintbox::Role;

class TestEndToEndInput : public DesktopTest {
    Q_OBJECT
private slots:
    void pasteKeepsWhatFits();
    void barKeyAtTheEndOfItsRange();
    void schemeFromTheClipboard();
};

void TestEndToEndInput::pasteKeepsWhatFits()
{
    E2E_STEP(scenario().start());
    // xclip holds the clipboard until another owner takes it.
    QProcess* holder = desktop().spawn(QStringLiteral("xclip"),
                                       {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                        QStringLiteral("clipboard"), QStringLiteral("-i")},
                                       false);
    QVERIFY(holder->waitForStarted());
    holder->write("12345678");
    holder->closeWriteChannel();
    pollUntil([&] { return scenario().clipboard() == "12345678"; });
    QCOMPARE(scenario().clipboard(), QByteArray("12345678"));

    QVERIFY(program().click("PnlLinkClr"));
    QVERIFY(program().keys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace"), QStringLiteral("ctrl+v"),
                            QStringLiteral("Return")}));
    scenario().expectCopiedAndSaved(Role::Link, "123456");
    desktop().end(holder);
}

void TestEndToEndInput::barKeyAtTheEndOfItsRange()
{
    E2E_STEP(scenario().start());
    // The text colour 000000 puts the red bar at 0; the typed text is not
    // committed, but the bar's key reads it.
    QVERIFY(program().click("PnlDocClr"));
    QVERIFY(program().retype(QStringLiteral("123456")));
    QVERIFY(program().click("RedBarEdit"));
    QVERIFY(program().keys({QStringLiteral("shift+Tab"), QStringLiteral("Home")}));
    scenario().expectCopiedAndSaved(Role::Text, "003456");
}

void TestEndToEndInput::schemeFromTheClipboard()
{
    E2E_STEP(scenario().start());
    const QByteArray sheet = "/* from the style guide */\na:link { color: #654321 }\n";
    QProcess* holder = desktop().spawn(QStringLiteral("xclip"),
                                       {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                        QStringLiteral("clipboard"), QStringLiteral("-i")},
                                       false);
    QVERIFY(holder->waitForStarted());
    holder->write(sheet);
    holder->closeWriteChannel();
    QVERIFY(pollUntil([&] { return scenario().clipboard() == sheet; }));

    // From a role box, whose own paste key is Ctrl+V.
    QVERIFY(program().click("PnlTitleClr"));
    QVERIFY(program().keys({QStringLiteral("ctrl+shift+v")}));
    QVERIFY(pollUntil([&] { return !program().windowsTitled(QStringLiteral("配色の取り込み")).isEmpty(); }));
    // The text box has the focus; back past "キャンセル" to "取り込む".
    QVERIFY(program().keys({QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("Return")}));
    QVERIFY(pollUntil([&] { return program().windowsTitled(QStringLiteral("配色の取り込み")).isEmpty(); }));
    scenario().expectCopiedAndSaved(Role::Link, "654321");
    desktop().end(holder);
}

QTEST_GUILESS_MAIN(TestEndToEndInput)
#include "test_end_to_end_input.moc"
