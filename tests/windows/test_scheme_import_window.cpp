// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Taking in a scheme through the main window: the clipboard by key and
// button, files dropped anywhere on the window, the import window's table
// and choices, and what "取り込む" and "キャンセル" leave in the forms.
#include "support/form_controls.h"
#include "support/when_shown.h"
#include "support/window_helpers.h"

#include "windows/scheme_import_window.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QUrl>

#include <sys/stat.h>

using namespace testsupport;
using tintbox::Form;
using tintbox::Role;

namespace {

// A style guide's sheet: every role, a custom property, a comment, a
// rule without a role.
const char* const kSheet = "/* 配色 */\n"
                           ":root { --ink: #102030; }\n"
                           "body { background: #F0E0D0 url(paper.png); color: var(--ink) }\n"
                           "a:link { color: rgb(0 64 128) }\n"
                           "a:visited { color: hsl(300 100% 25%) }\n"
                           "a:active { color: #c00 }\n"
                           "h1 { color: rebeccapurple }\n"
                           ".note { color: red }\n";
// What it gives, in role order.
const QStringList kSheetColours = {"F0E0D0", "663399", "004080", "CC0000", "800080", "102030"};

SchemeImportWindow* importWindow()
{
    return qobject_cast<SchemeImportWindow*>(QApplication::activeModalWidget());
}

// Answers the import window when it opens, inside the modal loop that the
// test's own input starts. A window that a failed check left open is
// closed with "キャンセル", so that the test goes on to report it.
struct ImportAnswer {
    explicit ImportAnswer(std::function<void(SchemeImportWindow&)> answer)
        : when([] { return importWindow(); },
               [answer](QWidget* shown) {
                   auto* window = static_cast<SchemeImportWindow*>(shown);
                   answer(*window);
                   if (window->isVisible())
                       window->reject();
               })
    {
    }
    WhenShown when;
};

void pressCtrlShiftV(MainWindow& form)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &form, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
}

QString cell(SchemeImportWindow& window, Role role, int column)
{
    return window.table->item(static_cast<int>(tintbox::index(role)), column)->text();
}

QStringList unusedLines(SchemeImportWindow& window)
{
    QStringList lines;
    for (int i = 0; i < window.unusedList->count(); ++i)
        lines << window.unusedList->item(i)->text();
    return lines;
}

QByteArray bytesOf(Cp932Edit* edit)
{
    return QByteArray::fromStdString(edit->bytes());
}

// A file as a file manager drags it: its address, and its path as text.
// The drag enters the control, then drops there.
bool dropFile(QWidget* target, const QString& path)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    mime.setText(path);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir::current().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// The settings file's six entries of a form, as a save wrote them.
QStringList savedEntries(WindowFixture& fixture, const QString& section)
{
    const QStringList lines = fixture.iniText().split(QStringLiteral("\r\n"));
    QStringList out;
    const qsizetype start = lines.indexOf('[' + section + ']');
    for (const char* key : {"BackGround=", "TITLE=", "LINK=", "ALINK=", "VLINK=", "Document="}) {
        for (qsizetype i = start + 1; start >= 0 && i < lines.size() && !lines[i].startsWith('['); ++i) {
            if (lines[i].startsWith(QLatin1String(key)))
                out << lines[i].mid(qsizetype(qstrlen(key)));
        }
    }
    return out;
}

} // namespace

class TestSchemeImportWindow : public QObject {
    Q_OBJECT

private slots:
    void pasteIntoTheOtherForm();
    void cancelLeavesEverything_data();
    void cancelLeavesEverything();
    void sharedLinksOfTheTargetForm();
    void sameColoursLeaveOnlyFormOne();
    void openedFromAnywhere_data();
    void openedFromAnywhere();
    void lastTabStop();
    void droppedFiles_data();
    void droppedFiles();
    void refusedFiles_data();
    void refusedFiles();
    void aSaveSeesAllOrNothing();
};

void TestSchemeImportWindow::pasteIntoTheOtherForm()
{
    QByteArray imported;
    {
        WindowFixture fixture;
        MainWindow& form = fixture.start();
        const LayoutControls c = layoutControls(form);
        const QByteArray formOneBefore = bytesOf(c.Form1TagEdit);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(kSheet));

        bool checked = false;
        ImportAnswer answer([&](SchemeImportWindow& window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("配色の取り込み"));
            QCOMPARE(window.textBox->toPlainText(), QString::fromUtf8(kSheet));
            QVERIFY(window.formOneButton->isChecked());
            QVERIFY(window.formTwoButton->isEnabled());
            for (Role role : tintbox::kRoles) {
                QCOMPARE(cell(window, role, 0), form.controlsOf(role).button->text());
                QCOMPARE(cell(window, role, 1), '#' + kSheetColours[int(tintbox::index(role))]);
            }
            QCOMPARE(cell(window, Role::Background, 2), QStringLiteral("body { background } (3行目)"));
            QCOMPARE(cell(window, Role::VisitedLink, 2), QStringLiteral("a:visited { color } (5行目)"));
            QCOMPARE(unusedLines(window), QStringList{QStringLiteral("8行目 .note: 役割のないセレクタの規則")});
            clickMark(window.formTwoButton);
            checked = true;
            click(window.importButton);
        });
        pressCtrlShiftV(form);
        QVERIFY(answer.when.done);
        QVERIFY(checked);

        QCOMPARE(form.editedForm(), Form::Two);
        QCOMPARE(boxTexts(form), kSheetColours);
        QCOMPARE(bytesOf(c.Form1TagEdit), formOneBefore);
        imported = bytesOf(c.Form2TagEdit);
    }

    // The same colours typed into form 2's boxes.
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    clickMark(layoutControls(form).RadioGroup1->item(1));
    for (Role role : tintbox::kRoles)
        commitTyped(boxOf(form, role), kSheetColours[int(tintbox::index(role))]);
    QCOMPARE(imported, bytesOf(layoutControls(form).Form2TagEdit));
}

void TestSchemeImportWindow::cancelLeavesEverything_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("キャンセル") << false;
    QTest::newRow("Escape") << true;
}

void TestSchemeImportWindow::cancelLeavesEverything()
{
    QFETCH(bool, escape);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    const LayoutControls c = layoutControls(form);
    const QByteArray formOne = bytesOf(c.Form1TagEdit);
    const QByteArray formTwo = bytesOf(c.Form2TagEdit);
    const QStringList boxes = boxTexts(form);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(kSheet));

    ImportAnswer answer([&](SchemeImportWindow& window) {
        // The table follows each edit of the text at once.
        window.textBox->moveCursor(QTextCursor::End);
        QTest::keyClicks(window.textBox, "a:link{color:#00000");
        QCOMPARE(cell(window, Role::Link, 1), QStringLiteral("#004080")); // five digits are no colour
        QTest::keyClick(window.textBox, Qt::Key_1);
        QCOMPARE(cell(window, Role::Link, 1), QStringLiteral("#000001"));
        QCOMPARE(cell(window, Role::Link, 2), QStringLiteral("a:link { color } (9行目)"));
        clickMark(window.formTwoButton);
        if (escape)
            QTest::keyClick(window.textBox, Qt::Key_Escape);
        else
            click(window.cancelButton);
    });
    click(c.BtnSchemeImport);
    QVERIFY(answer.when.done);

    QCOMPARE(bytesOf(c.Form1TagEdit), formOne);
    QCOMPARE(bytesOf(c.Form2TagEdit), formTwo);
    QCOMPARE(boxTexts(form), boxes);
    QCOMPARE(form.editedForm(), Form::One);
}

void TestSchemeImportWindow::sharedLinksOfTheTargetForm()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    const LayoutControls c = layoutControls(form);
    // Form 2 shares its link colour; form 1, edited, does not.
    clickMark(c.RadioGroup1->item(1));
    clickCaption(c.CbxSameLinkClr);
    clickMark(c.RadioGroup1->item(0));
    QGuiApplication::clipboard()->setText(QString::fromUtf8(kSheet));

    ImportAnswer answer([&](SchemeImportWindow& window) {
        QCOMPARE(cell(window, Role::ActiveLink, 1), QStringLiteral("#CC0000"));
        clickMark(window.formTwoButton);
        // The table follows the choice of form.
        QCOMPARE(cell(window, Role::ActiveLink, 1), QStringLiteral("リンク共有中"));
        QCOMPARE(cell(window, Role::VisitedLink, 1), QStringLiteral("リンク共有中"));
        QCOMPARE(cell(window, Role::Link, 1), QStringLiteral("#004080"));
        click(window.importButton);
    });
    click(c.BtnSchemeImport);
    QVERIFY(answer.when.done);

    QCOMPARE(form.editedForm(), Form::Two);
    const QString output = c.Form2TagEdit->text();
    QVERIFY2(output.contains(QStringLiteral("LINK=\"#004080\" ALINK=\"#004080\" VLINK=\"#004080\"")),
             qPrintable(output));
    QCOMPARE(boxOf(form, Role::Text)->text(), QStringLiteral("102030"));
}

void TestSchemeImportWindow::sameColoursLeaveOnlyFormOne()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    clickCaption(layoutControls(form).CbxSameFormClr);
    QGuiApplication::clipboard()->setText(
        QStringLiteral("body { color: #010203 }\na { color: windowtext }\nh1 { color: Canvas }"));

    ImportAnswer answer([&](SchemeImportWindow& window) {
        QVERIFY(window.formOneButton->isChecked());
        QVERIFY(!window.formTwoButton->isEnabled());
        QCOMPARE(cell(window, Role::Title, 1), QStringLiteral("（指定なし）"));
        QCOMPARE(cell(window, Role::Link, 1), QStringLiteral("（指定なし）"));
        // System colours are named with their meaning, never as unknown names.
        QCOMPARE(unusedLines(window),
                 (QStringList{QStringLiteral("2行目 a { color }: システム色 WindowText（文書の文字、CanvasText "
                                             "と同じで非推奨）: 色は閲覧者の環境が決める"),
                              QStringLiteral("3行目 h1 { color }: システム色 Canvas（文書の背景）: "
                                             "色は閲覧者の環境が決める")}));
        click(window.importButton);
    });
    pressCtrlShiftV(form);
    QVERIFY(answer.when.done);
    QCOMPARE(boxOf(form, Role::Text)->text(), QStringLiteral("010203"));
    // A role the text does not give keeps its colour.
    QCOMPARE(boxOf(form, Role::Title)->text(), QStringLiteral("000000"));
}

void TestSchemeImportWindow::openedFromAnywhere_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("role box") << "PnlLinkClr";
    QTest::newRow("title box") << "Edt1TitleDisp";
    QTest::newRow("output box") << "Form2TagEdit";
    QTest::newRow("bar") << "TrackBarGreen";
    QTest::newRow("value box") << "RedBarEdit";
}

void TestSchemeImportWindow::openedFromAnywhere()
{
    QFETCH(QString, focus);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    QWidget* target = controlNamed(form, focus);
    QVERIFY(target);
    click(target);
    auto* edit = qobject_cast<QLineEdit*>(target);
    const QString before = edit ? edit->text() : QString();
    QGuiApplication::clipboard()->setText(QStringLiteral("a { color: red }"));

    ImportAnswer answer([&](SchemeImportWindow& window) {
        QCOMPARE(window.textBox->toPlainText(), QStringLiteral("a { color: red }"));
        click(window.cancelButton);
    });
    pressCtrlShiftV(form);
    QVERIFY(answer.when.done);
    // The key pasted nothing into the box.
    if (edit)
        QCOMPARE(edit->text(), before);
}

void TestSchemeImportWindow::lastTabStop()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    QPushButton* button = layoutControls(form).BtnSchemeImport;
    QCOMPARE(button->text(), QStringLiteral("取り込み…"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), button);

    ImportAnswer answer([](SchemeImportWindow& window) { click(window.cancelButton); });
    QTest::keyClick(button, Qt::Key_Return);
    QVERIFY(answer.when.done);
}

void TestSchemeImportWindow::droppedFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("target");

    const QByteArray utf8 = QByteArray(kSheet);
    const QByteArray cp932 = QByteArray::fromStdString(cp932::fromUtf8Literal(kSheet));
    QVERIFY(cp932 != utf8);
    QTest::newRow("UTF-8 on the preview") << utf8 << "Pnl1DocDisp";
    QTest::newRow("UTF-8 with a mark on the window") << "\xEF\xBB\xBF" + utf8 << "Form1";
    QTest::newRow("code page 932 on the preview") << cp932 << "Pnl2LinkDisp";
    QTest::newRow("UTF-8 on a role box") << utf8 << "PnlBckClr";
    QTest::newRow("code page 932 on a role box") << cp932 << "PnlDocClr";
    QTest::newRow("on an output box") << utf8 << "Form1TagEdit";
}

void TestSchemeImportWindow::droppedFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, target);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    const QString path = writeFile(QStringLiteral("配色.css"), file);
    QVERIFY(!path.isEmpty());
    QWidget* widget = target == QLatin1String("Form1") ? &form : controlNamed(form, target);
    QVERIFY(widget);
    auto* edit = qobject_cast<QLineEdit*>(widget);
    const QString before = edit ? edit->text() : QString();

    ImportAnswer answer([&](SchemeImportWindow& window) {
        QCOMPARE(window.textBox->toPlainText(), QString::fromUtf8(kSheet));
        // Nothing of the file went into the box it was dropped on.
        if (edit)
            QCOMPARE(edit->text(), before);
        click(window.importButton);
    });
    QVERIFY(dropFile(widget, path));
    QVERIFY(answer.when.done);
    QCOMPARE(boxTexts(form), kSheetColours);
    QVERIFY(fixture.watcher().messages().empty());
}

void TestSchemeImportWindow::refusedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("folder") << "folder"
                            << "「box」はふつうのファイルではないため、読みません。";
    QTest::newRow("pipe") << "pipe"
                          << "「box」はふつうのファイルではないため、読みません。";
    QTest::newRow("over 1 MiB") << "large"
                                << "「box」は 1 MiB を超えるため、読みません。";
}

void TestSchemeImportWindow::refusedFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    const QString path = QDir::current().filePath(QStringLiteral("box"));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir::current().mkdir(QStringLiteral("box")));
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(!writeFile(QStringLiteral("box"), "body{color:red}" + QByteArray(1024 * 1024, ' ')).isEmpty());
    const QStringList boxes = boxTexts(form);

    // A pipe would hold the program forever if it were opened.
    QVERIFY(dropFile(layoutControls(form).PnlBckClr, path));
    QVERIFY(!importWindow());
    QCOMPARE(fixture.watcher().messages(), std::vector<QString>{message});
    QCOMPARE(fixture.watcher().messageTitles(), std::vector<QString>{QStringLiteral("Tintbox")});
    QCOMPARE(boxTexts(form), boxes);
}

void TestSchemeImportWindow::aSaveSeesAllOrNothing()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    QVERIFY(form.saveUnattended());
    const QStringList before = savedEntries(fixture, QStringLiteral("Panel2"));
    QGuiApplication::clipboard()->setText(QString::fromUtf8(kSheet));

    ImportAnswer answer([&](SchemeImportWindow& window) {
        // A save while the window is open, as the session's end may ask.
        QVERIFY(form.saveUnattended());
        QCOMPARE(savedEntries(fixture, QStringLiteral("Panel2")), before);
        clickMark(window.formTwoButton);
        click(window.importButton);
    });
    click(layoutControls(form).BtnSchemeImport);
    QVERIFY(answer.when.done);
    QVERIFY(form.saveUnattended());
    QCOMPARE(savedEntries(fixture, QStringLiteral("Panel2")), kSheetColours);
}

QTEST_MAIN(TestSchemeImportWindow)
#include "test_scheme_import_window.moc"
