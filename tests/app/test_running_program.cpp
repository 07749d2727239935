// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The program run as main() runs it: its event loop, with errors of the
// handlers reaching the user while the window is open, and a close that
// cannot save leaving a window that still works.
#include "support/settings_text.h"
#include "support/window_helpers.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

using namespace testsupport;

namespace {

const QString kQuestion = QStringLiteral("設定を保存できませんでした。保存せずに終了しますか？");

// Runs steps as one event of the program's loop, then ends the loop if
// they failed, so a failure does not wait for the loop's time limit.
void postSteps(QObject* context, const std::function<void()>& steps)
{
    QMetaObject::invokeMethod(
        context,
        [steps] {
            steps();
            if (QTest::currentTestFailed())
                QCoreApplication::exit(1);
        },
        Qt::QueuedConnection);
}

} // namespace

class TestRunningProgram : public QObject {
    Q_OBJECT

private slots:
    void failedCloseLeavesAWorkingWindow();
    void closeThatSavesEndsTheLoop();
    void windowsCarryTheProgramsIcon();
};

void TestRunningProgram::failedCloseLeavesAWorkingWindow()
{
    WindowFixture fixture;
    // Tests may run as root, so a folder in the file's place stops the write.
    QVERIFY(QDir().mkdir(fixture.iniPath()));
    MainWindow& form = fixture.start();
    DialogWatcher& watcher = fixture.watcher(); // answers the question with No
    const std::vector<QString> failedClose{
        QFileInfo(fixture.iniPath()).absoluteFilePath() + QStringLiteral(" に書き込めません."), kQuestion};

    postSteps(&form, [&] {
        // The close box, from inside the program's loop: the error first,
        // then the question, while the window is still open.
        QVERIFY(!form.close());
        QCOMPARE(watcher.messages(), failedClose);
        QVERIFY(form.isVisible());
        // The boxes hand the activation back before the user goes on.
        QVERIFY(QTest::qWaitForWindowActive(&form));

        commitTyped(layoutControls(form).PnlLinkClr, QStringLiteral("336699"));
        QVERIFY(layoutControls(form).RbtLinkClr->isChecked());
        QCOMPARE(form.elementColour(Form::One, Role::Link), rgb("336699"));
        QCOMPARE(bars(form), (QList<int>{0x33, 0x66, 0x99}));
        QVERIFY(layoutControls(form).Form1TagEdit->text().contains(QStringLiteral("LINK=\"#336699\"")));

        clickCaption(layoutControls(form).RbtDocClr);
        QVERIFY(layoutControls(form).RbtDocClr->isChecked());
        QCOMPARE(bars(form), (QList<int>{0, 0, 0}));

        clickCaption(layoutControls(form).RadioGroup1->item(1));
        QCOMPARE(form.editedForm(), Form::Two);
        QCOMPARE(layoutControls(form).PnlBckClr->text(), QStringLiteral("FFFFFF"));
        clickCaption(layoutControls(form).RadioGroup1->item(0));
        QCOMPARE(form.editedForm(), Form::One);
        QCOMPARE(layoutControls(form).PnlLinkClr->text(), QStringLiteral("336699"));

        click(layoutControls(form).BtnForm1Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), layoutControls(form).Form1TagEdit->text());

        // No late box: nothing came since the close.
        QCOMPARE(watcher.messages(), failedClose);
        QVERIFY(watcher.reports.empty());
        QVERIFY(form.isVisible());

        // Once the file can be written the next close saves and ends the loop.
        QVERIFY(QDir().rmdir(fixture.iniPath()));
        QVERIFY(form.close());
    });
    QVERIFY(fixture.runEventLoop());
    QVERIFY(!QTest::currentTestFailed());

    QCOMPARE(watcher.messages(), failedClose);
    QString expected = QString::fromUtf8(kDefaultsFile);
    expected.replace(QStringLiteral("TitleName=タイトル\r\nTITLE=000000\r\nLINK=0000FF"),
                     QStringLiteral("TitleName=タイトル\r\nTITLE=000000\r\nLINK=336699"));
    QCOMPARE(fixture.iniText(), expected);
}

void TestRunningProgram::closeThatSavesEndsTheLoop()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    postSteps(&form, [&] { QVERIFY(form.close()); });
    QVERIFY(fixture.runEventLoop());
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(fixture.watcher().messages().empty());
    QCOMPARE(fixture.iniText(), QString::fromUtf8(kDefaultsFile));
}

void TestRunningProgram::windowsCarryTheProgramsIcon()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    for (QWidget* window : {static_cast<QWidget*>(&form), static_cast<QWidget*>(&fixture.dialog())}) {
        const QIcon icon = window->windowIcon();
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(48, 48)});
        const QImage image = icon.pixmap(QSize(48, 48)).toImage();
        QCOMPARE(image.size(), QSize(48, 48));
        // A picture, not an empty square.
        QVERIFY(image.pixelColor(24, 24).alpha() > 0);
    }
}

QTEST_MAIN(TestRunningProgram)
#include "test_running_program.moc"
