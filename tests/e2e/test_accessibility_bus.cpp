// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The running program as a screen reader meets it: its accessibility
// tree read over the AT-SPI bus of its session, names and roles of the
// controls a user works with, and a commit showing in the tree.
#include "e2e/atspi_client.h"
#include "e2e/desktop.h"
#include "e2e/scenario.h"

#include <QTest>

using namespace e2e;

namespace {

const QString kRoleBoxRole = QStringLiteral("text");

// The element named name with the given role in the main window, or null.
const AccessibleElement* find(const QList<AccessibleElement>& tree, const QString& name, const QString& role)
{
    for (const AccessibleElement& e : tree) {
        if (e.name == name && e.role == role && e.window.startsWith(QStringLiteral("Form1")))
            return &e;
    }
    return nullptr;
}

} // namespace

class TestAccessibilityBus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void controlsByNameAndRole_data();
    void controlsByNameAndRole();
    void treeFollowsACommit();

private:
    QList<AccessibleElement> tree() const;

    Desktop desktop_;
    AtspiClient reader_;
    std::unique_ptr<Scenario> scenario_;
};

void TestAccessibilityBus::initTestCase()
{
    if (programBinary().isEmpty())
        QSKIP("set TINTBOX_BIN to the program (ctest does)");
    QString error = desktop_.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    scenario_ = std::make_unique<Scenario>(desktop_);
    scenario_->start();
    if (QTest::currentTestFailed())
        return;
    error = reader_.connectTo(desktop_.sessionBus());
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The bridge publishes the tree shortly after the window shows.
    QVERIFY2(
        pollUntil([&] { return find(tree(), QStringLiteral("Copy フォーム２"), QStringLiteral("push button")); }),
        "the window's tree never appeared on the accessibility bus");
}

void TestAccessibilityBus::cleanupTestCase()
{
    scenario_.reset();
    desktop_.stop();
}

QList<AccessibleElement> TestAccessibilityBus::tree() const
{
    return reader_.elementsOf(scenario_ ? scenario_->program().pid() : 0).value_or(QList<AccessibleElement>());
}

void TestAccessibilityBus::controlsByNameAndRole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("role");
    const QString captions[] = {QStringLiteral("背景色"),
                                QStringLiteral("タイトル色"),
                                QStringLiteral("リンク色（未訪問）"),
                                QStringLiteral("リンク色（選択中）"),
                                QStringLiteral("リンク色（訪問済）"),
                                QStringLiteral("文字色")};
    for (const QString& caption : captions) {
        QTest::addRow("role box %s", qPrintable(caption)) << caption << kRoleBoxRole;
        QTest::addRow("role button %s", qPrintable(caption)) << caption << QStringLiteral("radio button");
    }
    for (const char* bar : {"Red", "Green", "Blue"})
        QTest::addRow("bar %s", bar) << QString::fromLatin1(bar) << QStringLiteral("slider");
    for (const QString& box :
         {QStringLiteral("スタイルシート出力"), QStringLiteral("１０進表示"),
          QStringLiteral("リンクを全て同じ色にする。"), QStringLiteral("フォーム１と２で同じ色を使用する")})
        QTest::addRow("check box %s", qPrintable(box)) << box << QStringLiteral("check box");
    for (const QString& copy : {QStringLiteral("Copy フォーム１"), QStringLiteral("Copy フォーム２")})
        QTest::addRow("%s", qPrintable(copy)) << copy << QStringLiteral("push button");
}

void TestAccessibilityBus::controlsByNameAndRole()
{
    QFETCH(QString, name);
    QFETCH(QString, role);
    const QList<AccessibleElement> all = tree();
    QStringList seen;
    for (const AccessibleElement& e : all)
        seen << e.role + QLatin1Char(':') + e.name;
    QVERIFY2(find(all, name, role),
             qPrintable(QStringLiteral("not in the tree; it holds ") + seen.join(QStringLiteral(", "))));
}

void TestAccessibilityBus::treeFollowsACommit()
{
    // The link box, then the value boxes of the bars, which only a commit moves.
    const QStringList boxes = {QStringLiteral("リンク色（未訪問）"), QStringLiteral("Red（値）"),
                               QStringLiteral("Green（値）"), QStringLiteral("Blue（値）")};
    const auto texts = [&] {
        const QList<AccessibleElement> all = tree();
        QStringList out;
        for (const QString& name : boxes) {
            const AccessibleElement* box = find(all, name, kRoleBoxRole);
            out << (box ? box->text : QStringLiteral("<no %1>").arg(name));
        }
        return out;
    };
    QVERIFY(scenario_->program().click("PnlLinkClr"));
    const QStringList before = {QStringLiteral("0000FF"), QStringLiteral("00"), QStringLiteral("00"),
                                QStringLiteral("FF")};
    pollUntil([&] { return texts() == before; });
    QCOMPARE(texts(), before);

    E2E_STEP(scenario_->commit("PnlLinkClr", QStringLiteral("336699")));
    const QStringList after = {QStringLiteral("336699"), QStringLiteral("33"), QStringLiteral("66"),
                               QStringLiteral("99")};
    pollUntil([&] { return texts() == after; });
    QCOMPARE(texts(), after);
}

QTEST_GUILESS_MAIN(TestAccessibilityBus)
#include "test_accessibility_bus.moc"
