// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Qt's own texts in the window (message box buttons, the edit boxes'
// menu) are Japanese once the application is set up, whatever the locale.
#include "support/form_controls.h"
#include "support/window_helpers.h"

#include "app/application.h"

#include <QDir>
#include <QLocale>
#include <QMenu>

using namespace testsupport;

namespace {

// True when text holds a kana or a CJK ideograph.
bool isJapanese(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar ch) {
        const char16_t u = ch.unicode();
        return (u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF);
    });
}

} // namespace

class TestJapaneseTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void messageBoxButtonsAreJapanese();
    void editBoxMenuIsJapanese_data();
    void editBoxMenuIsJapanese();
};

void TestJapaneseTexts::initTestCase()
{
    // A locale whose texts Qt has no translation for stands for any.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setUpApplication();
}

void TestJapaneseTexts::messageBoxButtonsAreJapanese()
{
    WindowFixture fixture;
    // Only a directory in the file's place stops a write made as root.
    QVERIFY(QDir().mkdir(fixture.iniPath()));
    MainWindow& form = fixture.start();
    QStringList buttons;
    fixture.watcher().onMessage = [&](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons())
            buttons << button->text();
    };
    fixture.watcher().answer = QMessageBox::No;

    QVERIFY(!form.close());

    // The error box with OK, then the question with Yes and No.
    QCOMPARE(fixture.watcher().messages().size(), std::size_t(2));
    QCOMPARE(buttons.size(), 3);
    int japanese = 0;
    for (const QString& text : buttons) {
        QVERIFY2(!text.contains(QLatin1String("Yes")) && !text.contains(QLatin1String("No")), qPrintable(text));
        japanese += isJapanese(text) ? 1 : 0;
    }
    // OK is OK in Japanese too; Yes and No are not.
    QVERIFY2(japanese >= 2, qPrintable(buttons.join(QStringLiteral(", "))));
    QVERIFY(QDir().rmdir(fixture.iniPath()));
}

void TestJapaneseTexts::editBoxMenuIsJapanese_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("role box") << QStringLiteral("PnlBckClr");
    QTest::newRow("title box") << QStringLiteral("Edt1TitleDisp");
    QTest::newRow("tag box") << QStringLiteral("Form1TagEdit");
}

void TestJapaneseTexts::editBoxMenuIsJapanese()
{
    QFETCH(QString, box);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    auto* edit = qobject_cast<Cp932Edit*>(controlNamed(form, box));
    QVERIFY(edit);

    const std::unique_ptr<QMenu> menu(edit->createContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            entries << action->text();
    }
    // A read-only box offers Copy and Select All only.
    QVERIFY(entries.size() >= 2);
    for (const QString& entry : std::as_const(entries))
        QVERIFY2(isJapanese(entry), qPrintable(entries.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestJapaneseTexts)
#include "test_japanese_texts.moc"
