// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The scheme-check window driven with real input: opening it with Ctrl+K
// from anywhere, the report after edits, the colour-vision simulation in
// the preview's pixels, and picking a colour in the real colour dialog.
#include "support/form_controls.h"
#include "support/when_shown.h"
#include "support/window_helpers.h"

#include "windows/scheme_check_window.h"
#include "windows/tool_window_place.h"

#include <QAccessible>
#include <QScreen>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QToolTip>
#include <QWindow>

#include <functional>

using namespace testsupport;
using tintbox::Form;
using tintbox::Role;

namespace {

// The report for the default colours: a failing row ends in its
// suggestion at AA.
const QStringList kDefaultReport = {
    "フォーム１\tタイトル色\t#000000\t#00FFFF\t16.74:1\tAAA",
    "フォーム１\tリンク色（未訪問）\t#0000FF\t#00FFFF\t6.85:1\tAA",
    "フォーム１\tリンク色（選択中）\t#FF0000\t#00FFFF\t3.18:1\t不適合\t#D10000 4.51:1",
    "フォーム１\tリンク色（訪問済）\t#FF00FF\t#00FFFF\t2.50:1\t不適合\t#B700B7 4.52:1",
    "フォーム１\t文字色\t#000000\t#00FFFF\t16.74:1\tAAA",
    "フォーム１\tリンク色（未訪問）／文字色\t#0000FF\t#000000\t2.44:1\t不適合\t#4926FF 3.00:1",
    "フォーム２\tタイトル色\t#000000\t#FFFFFF\t21.00:1\tAAA",
    "フォーム２\tリンク色（未訪問）\t#0000FF\t#FFFFFF\t8.59:1\tAAA",
    "フォーム２\tリンク色（選択中）\t#FF0000\t#FFFFFF\t3.99:1\t不適合\t#EE0000 4.53:1",
    "フォーム２\tリンク色（訪問済）\t#FF00FF\t#FFFFFF\t3.13:1\t不適合\t#D100D1 4.53:1",
    "フォーム２\t文字色\t#000000\t#FFFFFF\t21.00:1\tAAA",
    "フォーム２\tリンク色（未訪問）／文字色\t#0000FF\t#000000\t2.44:1\t不適合\t#4926FF 3.00:1",
};

void pressCtrl(QWidget* widget, Qt::Key key)
{
    QTest::keyClick(widget, key, Qt::ControlModifier);
}

// Whether the window system has given the window the focus. Not
// isActiveWindow(): a tool window counts as active while its main window is.
bool becomesActive(QWidget* window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, kActivationTimeoutMs);
}

// Asks the window system for the focus, as a click on the window's title
// would: QApplication::setActiveWindow() alone would leave the X server's
// focus elsewhere, and its late focus events would take the window back.
bool activate(QWidget* window)
{
    window->activateWindow();
    return becomesActive(window);
}

SchemeCheckWindow* openWithCtrlK(MainWindow& form)
{
    QWidget* focus = QApplication::focusWidget();
    pressCtrl(focus ? focus : &form, Qt::Key_K);
    SchemeCheckWindow* window = form.schemeCheckWindow();
    if (window && becomesActive(window))
        QApplication::processEvents();
    return window;
}

QString clipboardAfter(const std::function<void()>& copy)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    copy();
    return QGuiApplication::clipboard()->text();
}

// Answers the colour dialog: types hex into its HTML box and presses OK,
// or presses Cancel when hex is empty. Records the colour it opened with.
struct ColourDialogAnswer {
    explicit ColourDialogAnswer(const QString& hex)
        : when([] { return qobject_cast<QColorDialog*>(QApplication::activeModalWidget()); },
               [this, hex](QWidget* shown) {
                   auto* dialog = static_cast<QColorDialog*>(shown);
                   seed = dialog->currentColor();
                   auto* buttons = dialog->findChild<QDialogButtonBox*>();
                   if (hex.isEmpty()) {
                       click(buttons->button(QDialogButtonBox::Cancel));
                       return;
                   }
                   for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
                       if (edit->text().startsWith(QLatin1Char('#')))
                           retype(edit, hex);
                   }
                   click(buttons->button(QDialogButtonBox::Ok));
               })
    {
    }
    QColor seed;
    WhenShown when;
};

QWidget* openMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Chooses "色の選択…" with the keyboard.
void choosePickColour(QWidget* shown)
{
    auto* menu = static_cast<QMenu*>(shown);
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("色の選択…"))
            menu->setActiveAction(action);
    }
    QTest::keyClick(menu, Qt::Key_Return);
}

// Opens box's context menu as a right click does, while answer handles it.
bool answerContextMenu(QWidget* box, const std::function<void(QWidget*)>& answer)
{
    WhenShown menu(openMenu, answer);
    const QPoint at = box->rect().center();
    QTest::mousePress(box, Qt::RightButton, {}, at);
    // The context menu event the desktop sends for the press.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &request);
    QTest::mouseRelease(box, Qt::RightButton, {}, at);
    // The menu opens without blocking; the answer comes from the loop.
    return QTest::qWaitFor([&menu] { return menu.done; });
}

QColor pixelAt(QWidget* widget, QPoint at)
{
    return widget->grab().toImage().pixelColor(at);
}

// Where the user asks for the colour dialog.
enum class PickFrom { BoxMenu, DoubleClick };

// The texts of the table as the screen shows them, one TAB-joined line a row.
// The rows as the report writes them: six cells, and the suggestion
// where there is one.
QStringList tableLines(const QTableWidget* table)
{
    QStringList lines;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 6; ++column)
            cells << table->item(row, column)->text();
        if (const QString suggestion = table->item(row, 6)->text(); !suggestion.isEmpty())
            cells << suggestion;
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines;
}

// The pixels of a cell as the table paints it.
QImage cellImage(QTableWidget* table, int row, int column)
{
    table->scrollToItem(table->item(row, column));
    return table->viewport()->grab(table->visualItemRect(table->item(row, column))).toImage();
}

// The tooltip the table shows for a cell, asked as the mouse resting there asks.
QString toolTipAt(QTableWidget* table, int row, int column)
{
    // The tip before fades out; its text would still be read.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
        return QStringLiteral("(the tip before stayed)");
    const QPoint at = table->visualItemRect(table->item(row, column)).center();
    QHelpEvent help(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
    QApplication::sendEvent(table->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

Q_DECLARE_METATYPE(PickFrom)

class TestSchemeCheck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void ctrlKOpensItFromAnywhere_data();
    void ctrlKOpensItFromAnywhere();
    void reportFollowsTheEdits_data();
    void reportFollowsTheEdits();
    void simulationPaintsOnlyThePreview_data();
    void simulationPaintsOnlyThePreview();
    void simulationAndPlaceAreKeptOutsideTheSettingsFile();
    void outOfRangeDialogBlocksIt();
    void colourDialogCommitsOrChangesNothing_data();
    void colourDialogCommitsOrChangesNothing();
    void roleBoxMenuPastesByTheBoxsRules();
    void titleBoxDoubleClickSelectsAWord_data();
    void titleBoxDoubleClickSelectsAWord();
    void formTwoTitlePicksItsColour();
    void returnPressesTheButton_data();
    void returnPressesTheButton();
    void captionsAreTheWindowsOwn();
    void rowsRateWhatTheOutputPrints_data();
    void rowsRateWhatTheOutputPrints();
    void toolWindowOfTheMainWindow();
    void placeBesideOrHidingTheLeast_data();
    void placeBesideOrHidingTheLeast();
    void swatchesAreFramed();
    void gridIsTheTablesOwn();
    void changedCellsReachTheScreen();
    void toolTipsSayHowRowsAreJudged();
    void simulationNamesKeepTheStoredChoice();

private:
    QTemporaryDir config_;
};

void TestSchemeCheck::initTestCase()
{
    // The window keeps its choice in the user's configuration folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
}

void TestSchemeCheck::init()
{
    QSettings(QStringLiteral("tintbox"), QStringLiteral("tintbox")).clear();
}

void TestSchemeCheck::ctrlKOpensItFromAnywhere_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("role box") << "PnlLinkClr";
    QTest::newRow("title box") << "Edt1TitleDisp";
    QTest::newRow("tag box") << "Form1TagEdit";
    QTest::newRow("bar") << "TrackBarGreen";
    QTest::newRow("scheme button") << "BtnSchemeCheck";
}

void TestSchemeCheck::ctrlKOpensItFromAnywhere()
{
    QFETCH(QString, focus);
    // On X11 the desktop's keys make Ctrl+K an edit box's own key.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QVERIFY(
            QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).contains(QKeySequence(Qt::CTRL | Qt::Key_K)));
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    QWidget* target = controlNamed(form, focus);
    QVERIFY(target);
    target->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    auto* edit = qobject_cast<QLineEdit*>(target);
    if (edit)
        edit->setCursorPosition(0);
    const QString textBefore = edit ? edit->text() : QString();
    const QStringList boxesBefore = boxTexts(form);

    SchemeCheckWindow* window = openWithCtrlK(form);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("配色チェック"));
    QCOMPARE(QApplication::focusWidget(), window->simulationBox);
    // The key did not delete to the end of the line.
    if (edit)
        QCOMPARE(edit->text(), textBefore);
    QCOMPARE(boxTexts(form), boxesBefore);

    // Again from the main window, and by its button: the same window.
    QVERIFY(activate(&form));
    click(layoutControls(form).BtnSchemeCheck);
    QVERIFY(becomesActive(window));
    QCOMPARE(form.schemeCheckWindow(), window);

    // Closing the main window closes it too.
    QVERIFY(fixture.close());
    QVERIFY(!window->isVisible());
}

void TestSchemeCheck::reportFollowsTheEdits_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("copyBy"); // 0: Ctrl+C in the table, 1: Copy button, 2: Ctrl+C on the choice
    QTest::addColumn<QStringList>("report");

    QTest::newRow("defaults") << 0 << 0 << kDefaultReport;

    QStringList text = kDefaultReport;
    text[4] = "フォーム１\t文字色\t#777777\t#00FFFF\t3.57:1\t不適合\t#676767 4.51:1";
    text[5] = "フォーム１\tリンク色（未訪問）／文字色\t#0000FF\t#777777\t1.91:1\t不適合\t#0000A7 3.00:1";
    QTest::newRow("text colour typed and Return") << 1 << 1 << text;

    QStringList shared = kDefaultReport;
    shared[2] = "フォーム１\tリンク色（選択中）\t#0000FF\t#00FFFF\t6.85:1\tAA";
    shared[3] = "フォーム１\tリンク色（訪問済）\t#0000FF\t#00FFFF\t6.85:1\tAA";
    QTest::newRow("links shared") << 2 << 2 << shared;

    QStringList dark = kDefaultReport;
    dark[6] = "フォーム２\tタイトル色\t#000000\t#000000\t1.00:1\t不適合\t#5A5A5A 3.04:1";
    dark[7] = "フォーム２\tリンク色（未訪問）\t#0000FF\t#000000\t2.44:1\t不適合\t#7E51FF 4.50:1";
    dark[8] = "フォーム２\tリンク色（選択中）\t#FF0000\t#000000\t5.25:1\tAA";
    dark[9] = "フォーム２\tリンク色（訪問済）\t#FF00FF\t#000000\t6.69:1\tAA";
    dark[10] = "フォーム２\t文字色\t#000000\t#000000\t1.00:1\t不適合\t#757575 4.55:1";
    // The link's one suggestion keeps both of its rows.
    dark[11] = "フォーム２\tリンク色（未訪問）／文字色\t#0000FF\t#000000\t2.44:1\t不適合\t#7E51FF 4.50:1";
    QTest::newRow("form 2 background on its bar") << 3 << 0 << dark;

    QTest::newRow("same colours: form 2 left out") << 4 << 1 << kDefaultReport.mid(0, 6);
}

void TestSchemeCheck::reportFollowsTheEdits()
{
    QFETCH(int, edit);
    QFETCH(int, copyBy);
    QFETCH(QStringList, report);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    SchemeCheckWindow* window = openWithCtrlK(form);
    QVERIFY(window);

    // The edits happen with the window open: it follows them live.
    QVERIFY(activate(&form));
    switch (edit) {
    case 1: commitTyped(layoutControls(form).PnlDocClr, QStringLiteral("777777")); break;
    case 2: clickCaption(layoutControls(form).CbxSameLinkClr); break;
    case 3:
        clickMark(layoutControls(form).RadioGroup1->item(1));
        // Green 255 -> 0 then blue 255 -> 0 with the keyboard: white to black.
        layoutControls(form).TrackBarRed->setFocus(Qt::TabFocusReason);
        for (RuledTrackBar* bar : {layoutControls(form).TrackBarRed, layoutControls(form).TrackBarGreen,
                                   layoutControls(form).TrackBarBlue}) {
            bar->setFocus(Qt::TabFocusReason);
            QTest::keyClick(bar, Qt::Key_Home);
        }
        break;
    case 4: clickCaption(layoutControls(form).CbxSameFormClr); break;
    default: break;
    }
    // The table follows once the event loop turns, before anything repaints.
    QApplication::processEvents();
    QVERIFY(activate(window));

    QWidget* copier = copyBy == 2 ? static_cast<QWidget*>(window->simulationBox) : window->table;
    copier->setFocus(Qt::TabFocusReason);
    const QString copied = clipboardAfter([&] {
        if (copyBy == 1)
            click(window->copyButton);
        else
            pressCtrl(copier, Qt::Key_C);
    });
    QCOMPARE(copied.split(QLatin1Char('\n')), report + QStringList{QString()});
    QCOMPARE(window->table->rowCount(), report.size());

    // Each row reads out whole.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window->table);
    QVERIFY(table && table->tableInterface());
    for (int row = 0; row < report.size(); ++row) {
        const QStringList f = report[row].split(QLatin1Char('\t'));
        QString spoken = f[0] + ' ' + f[1] + ' ' + QString(f[4]).replace(":", " 対 ") + ' ' + f[5];
        if (f.size() > 6)
            spoken += ' ' + QString(f[6]).replace(":", " 対 ");
        for (int column = 0; column < 6; ++column)
            QCOMPARE(table->tableInterface()->cellAt(row, column)->text(QAccessible::Name), spoken);
    }
}

void TestSchemeCheck::simulationPaintsOnlyThePreview_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("page");  // form 1's cyan page as seen
    QTest::addColumn<QString>("frame"); // form 2's white frame as seen
    QTest::addColumn<QString>("link");  // form 2's blue link as seen

    QTest::newRow("Down: protan") << QList<int>{Qt::Key_Down} << 1 << "EDF2FF"
                                  << "FFFFFF"
                                  << "0059FF";
    QTest::newRow("Down Down: deutan") << QList<int>{Qt::Key_Down, Qt::Key_Down} << 2 << "D0DDFF"
                                       << "FFFFFF"
                                       << "003DFB";
    QTest::newRow("End Up: tritan") << QList<int>{Qt::Key_End, Qt::Key_Up} << 3 << "00FFFE"
                                    << "FFFFFF"
                                    << "006B96";
    QTest::newRow("End: achromat") << QList<int>{Qt::Key_End} << 4 << "E5E5E5"
                                   << "FFFFFF"
                                   << "4C4C4C";
    QTest::newRow("End Home: as it is") << QList<int>{Qt::Key_End, Qt::Key_Home} << 0 << "00FFFF"
                                        << "FFFFFF"
                                        << "0000FF";
}

void TestSchemeCheck::simulationPaintsOnlyThePreview()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, chosen);
    QFETCH(QString, page);
    QFETCH(QString, frame);
    QFETCH(QString, link);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    const QString tagBefore = layoutControls(form).Form1TagEdit->text()
                              + layoutControls(form).Form2TagEdit->text();
    const QStringList boxesBefore = boxTexts(form);
    const QList<int> barsBefore = bars(form);
    const QList<QColor> elementsBefore = elements(form, Form::One) + elements(form, Form::Two);
    SchemeCheckWindow* window = openWithCtrlK(form);
    QVERIFY(window);
    const QString reportBefore = window->reportText();

    for (int key : keys)
        QTest::keyClick(window->simulationBox, static_cast<Qt::Key>(key));
    QCOMPARE(window->simulationBox->currentIndex(), chosen);
    QApplication::processEvents();

    // Beside the title, below the top bevel: the page itself.
    QCOMPARE(pixelAt(layoutControls(form).Panel1, {120, 120}), rgb(page));
    QCOMPARE(pixelAt(layoutControls(form).Panel2, {300, 40}), rgb(frame));
    // The underline of form 2's link runs along the label's lower part.
    const QImage label = layoutControls(form).Pnl2LinkDisp->grab().toImage();
    bool linkSeen = false;
    for (int y = 0; y < label.height() && !linkSeen; ++y)
        linkSeen = label.pixelColor(2, y) == rgb(link);
    QVERIFY2(linkSeen, qPrintable("no pixel of #" + link + " on form 2's link label"));

    // The real colours stay everywhere else.
    QCOMPARE(layoutControls(form).Form1TagEdit->text() + layoutControls(form).Form2TagEdit->text(), tagBefore);
    QCOMPARE(boxTexts(form), boxesBefore);
    QCOMPARE(bars(form), barsBefore);
    QCOMPARE(elements(form, Form::One) + elements(form, Form::Two), elementsBefore);
    QCOMPARE(window->reportText(), reportBefore);

    // A commit under the simulation: the report takes the real colour.
    QVERIFY(activate(&form));
    commitTyped(layoutControls(form).PnlTitleClr, QStringLiteral("336699"));
    QVERIFY(window->reportText().startsWith("フォーム１\tタイトル色\t#336699\t#00FFFF\t4.78:1\tAAA\n"));
    QCOMPARE(form.elementColour(Form::One, Role::Title), rgb("336699"));

    // Closed, the preview shows the real colours again.
    window->close();
    QCOMPARE(pixelAt(layoutControls(form).Panel1, {120, 120}), rgb("00FFFF"));
}

void TestSchemeCheck::simulationAndPlaceAreKeptOutsideTheSettingsFile()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    SchemeCheckWindow* window = openWithCtrlK(form);
    QVERIFY(window);
    QTest::keyClick(window->simulationBox, Qt::Key_End);
    window->move(QPoint(37, 23));
    const QPoint place = window->pos();
    QVERIFY(fixture.close());
    QVERIFY(!fixture.iniText().isEmpty());
    QVERIFY(!fixture.iniText().contains(QStringLiteral("SchemeCheck")));

    MainWindow& again = fixture.restart();
    window = openWithCtrlK(again);
    QVERIFY(window);
    QCOMPARE(window->simulationBox->currentIndex(), 4);
    QCOMPARE(window->pos(), place);
    QCOMPARE(pixelAt(layoutControls(again).Panel1, {120, 120}), rgb("E5E5E5"));
}

void TestSchemeCheck::outOfRangeDialogBlocksIt()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    SchemeCheckWindow* window = openWithCtrlK(form);
    QVERIFY(window);
    // Through the window system, as the desktop delivers input, so that a
    // modal dialog can hold it back.
    const auto clickCopy = [&] {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          window->copyButton->mapTo(window, window->copyButton->rect().center()));
        return QGuiApplication::clipboard()->text();
    };
    QVERIFY(activate(&form));

    QString copiedMeanwhile;
    fixture.watcher().onReport = [&](OutOfRangeDialog& report) {
        copiedMeanwhile = clickCopy();
        click(report.okButton);
    };
    commitTyped(layoutControls(form).PnlDocClr, QStringLiteral("ZZ"));
    QCOMPARE(reportsOf(fixture), QStringList{"ZZ"});
    QCOMPARE(copiedMeanwhile, QStringLiteral("before"));

    // Once it is closed, the same click copies, with the white the
    // rejected text became.
    QApplication::processEvents();
    QVERIFY(clickCopy().contains("フォーム１\t文字色\t#FFFFFF\t#00FFFF\t1.25:1\t不適合\t"));
}

void TestSchemeCheck::colourDialogCommitsOrChangesNothing_data()
{
    QTest::addColumn<PickFrom>("from");
    QTest::addColumn<QString>("element"); // the sample double-clicked
    QTest::addColumn<QPoint>("at");       // where on it; none: its centre
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("answer"); // empty: Cancel
    QTest::addColumn<QString>("seed");

    // The page's centre lies under form 2's frame.
    QTest::newRow("page, OK") << PickFrom::DoubleClick << "Panel1" << QPoint(120, 120) << 0 << "#336699"
                              << "00FFFF";
    QTest::newRow("title box menu, OK") << PickFrom::BoxMenu << "" << QPoint() << 1 << "#A0B0C0"
                                        << "000000";
    QTest::newRow("visited link, Cancel") << PickFrom::DoubleClick << "Pnl1VlinkDisp" << QPoint() << 4 << ""
                                          << "FF00FF";
    QTest::newRow("text box menu, OK") << PickFrom::BoxMenu << "" << QPoint() << 5 << "#123456"
                                       << "000000";
    QTest::newRow("link box menu, Cancel") << PickFrom::BoxMenu << "" << QPoint() << 2 << ""
                                           << "0000FF";
}

void TestSchemeCheck::colourDialogCommitsOrChangesNothing()
{
    QFETCH(PickFrom, from);
    QFETCH(QString, element);
    QFETCH(QPoint, at);
    QFETCH(int, role);
    QFETCH(QString, answer);
    QFETCH(QString, seed);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    const Role r = roleAt(role);
    Cp932Edit* box = boxOf(form, r);
    SchemeCheckWindow* window = openWithCtrlK(form);
    QVERIFY(window);
    QVERIFY(activate(&form));

    ColourDialogAnswer dialog(answer);
    switch (from) {
    case PickFrom::BoxMenu: QVERIFY(answerContextMenu(box, choosePickColour)); break;
    case PickFrom::DoubleClick: {
        QWidget* sample = controlNamed(form, element);
        QVERIFY(sample);
        QTest::mouseDClick(sample, Qt::LeftButton, {}, at.isNull() ? sample->rect().center() : at);
        break;
    }
    }
    QVERIFY(dialog.when.done);
    QCOMPARE(dialog.seed, rgb(seed));
    // The role is selected either way, as its button would select it.
    QCOMPARE(checkedRoles(form), QList<int>{role});
    QCOMPARE(form.focusRules().focused(), box);

    const QString expected = answer.isEmpty() ? seed : answer.mid(1);
    QCOMPARE(box->text(), expected);
    QCOMPARE(str(form.store().editedSet[r]), expected);
    QCOMPARE(form.elementColour(Form::One, r), rgb(expected));
    QCOMPARE(bars(form), (QList<int>{rgb(expected).red(), rgb(expected).green(), rgb(expected).blue()}));
    QVERIFY(layoutControls(form).Form1TagEdit->text().contains("\"#" + expected + "\""));
    QVERIFY(window->reportText().contains("#" + expected));
}

void TestSchemeCheck::roleBoxMenuPastesByTheBoxsRules()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    Cp932Edit* box = boxOf(form, Role::Link);
    typeInto(box, QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("12345678"));

    QStringList entries;
    QVERIFY(answerContextMenu(box, [&entries](QWidget* shown) {
        auto* menu = static_cast<QMenu*>(shown);
        for (QAction* action : menu->actions()) {
            entries << action->text();
            if (action->objectName() == QLatin1String("edit-paste"))
                menu->setActiveAction(action);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    }));

    QVERIFY(entries.contains(QStringLiteral("色の選択…")));
    // What fits a role box, as a paste by key gives.
    QCOMPARE(box->text(), QStringLiteral("123456"));
}

void TestSchemeCheck::titleBoxDoubleClickSelectsAWord_data()
{
    QTest::addColumn<int>("item"); // of the form switch
    QTest::newRow("form 1 edited") << 0;
    QTest::newRow("form 2 edited") << 1;
}

void TestSchemeCheck::titleBoxDoubleClickSelectsAWord()
{
    QFETCH(int, item);
    WindowFixture fixture("[Panel1]\nTitleName=My Page\n");
    MainWindow& form = fixture.start();
    clickMark(layoutControls(form).RadioGroup1->item(item));
    const QList<int> selected = checkedRoles(form);
    Cp932Edit* title = layoutControls(form).Edt1TitleDisp;
    // The text starts at the box's left edge: "M" ends inside the first word.
    const QPoint inFirstWord(title->fontMetrics().horizontalAdvance(QStringLiteral("M")), title->height() / 2);

    // A dialog that opened would be cancelled, and seen.
    ColourDialogAnswer dialog{QString()};
    QTest::mouseDClick(title, Qt::LeftButton, {}, inFirstWord);
    QApplication::processEvents();

    QVERIFY(!dialog.when.done);
    QCOMPARE(title->selectedText(), QStringLiteral("My"));
    QCOMPARE(checkedRoles(form), selected);
}

void TestSchemeCheck::formTwoTitlePicksItsColour()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    clickMark(layoutControls(form).RadioGroup1->item(1));

    ColourDialogAnswer dialog(QStringLiteral("#A0B0C0"));
    QTest::mouseDClick(layoutControls(form).Pnl2TitleDisp, Qt::LeftButton);

    QVERIFY(dialog.when.done);
    QCOMPARE(dialog.seed, rgb("000000"));
    QCOMPARE(checkedRoles(form), QList<int>{1});
    QCOMPARE(layoutControls(form).PnlTitleClr->text(), QStringLiteral("A0B0C0"));
    QCOMPARE(form.elementColour(Form::Two, Role::Title), rgb("A0B0C0"));
    QVERIFY(layoutControls(form).Form2TagEdit->text().contains("\"#A0B0C0\""));
}

void TestSchemeCheck::returnPressesTheButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestSchemeCheck::returnPressesTheButton()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    QPushButton* button = layoutControls(form).BtnSchemeCheck;
    // The last tab stop but one: Shift+Tab twice from the first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), layoutControls(form).BtnSchemeImport);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), button);

    QTest::keyClick(button, static_cast<Qt::Key>(key), modifiers);

    QVERIFY(form.schemeCheckWindow());
    QVERIFY(form.schemeCheckWindow()->isVisible());
}

namespace {

// The title the window system shows for a window: Qt may add to it.
QString titleOnScreen(QWidget* window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return window->windowHandle()->title();
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("getwindowname"), QString::number(window->windowHandle()->winId())});
    if (!xdotool.waitForFinished(10000))
        return QStringLiteral("<xdotool did not answer>");
    return QString::fromUtf8(xdotool.readAllStandardOutput()).chopped(1);
}

} // namespace

void TestSchemeCheck::captionsAreTheWindowsOwn()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    QCOMPARE(form.windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(titleOnScreen(&form), QStringLiteral("Form1"));

    QString reportTitle;
    fixture.watcher().onReport = [&](OutOfRangeDialog& report) {
        reportTitle = titleOnScreen(&report);
        click(report.okButton);
    };
    commitTyped(layoutControls(form).PnlDocClr, QStringLiteral("ZZ"));
    QCOMPARE(reportsOf(fixture), QStringList{"ZZ"});
    QCOMPARE(reportTitle, QStringLiteral("色指定エラー"));

    click(layoutControls(form).BtnSchemeCheck);
    SchemeCheckWindow* window = form.schemeCheckWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(titleOnScreen(window), QStringLiteral("配色チェック"));
}

void TestSchemeCheck::rowsRateWhatTheOutputPrints_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("edit"); // 0: none, 1: same colours unchecked, 2: title 00FFFF committed unpainted
    QTest::addColumn<QStringList>("report");

    // Unchecking walks into form 2: its background commit moves no bar,
    // so the frame keeps form 1's 804020 while form 2's output prints
    // white text on white.
    QStringList unshared = kDefaultReport;
    unshared[0] = "フォーム１\tタイトル色\t#000000\t#804020\t2.67:1\t不適合\t#A0A0A0 3.00:1";
    unshared[1] = "フォーム１\tリンク色（未訪問）\t#0000FF\t#804020\t1.09:1\t不適合\t#D3B8FF 4.51:1";
    unshared[2] = "フォーム１\tリンク色（選択中）\t#FF0000\t#804020\t1.96:1\t不適合\t#FFB19D 4.50:1";
    unshared[3] = "フォーム１\tリンク色（訪問済）\t#FF00FF\t#804020\t2.50:1\t不適合\t#FFA6F9 4.51:1";
    unshared[4] = "フォーム１\t文字色\t#000000\t#804020\t2.67:1\t不適合\t#C4C4C4 4.50:1";
    unshared[5] = "フォーム１\tリンク色（未訪問）／文字色\t#0000FF\t#000000\t2.44:1\t不適合\t#D3B8FF 12.06:1";
    // The text cannot pass against white and keep 3:1 from the link:
    // only a partial suggestion.
    unshared[10] = "フォーム２\t文字色\t#FFFFFF\t#FFFFFF\t1.00:1\t不適合\t#767676 4.54:1 部分";
    unshared[11] = "フォーム２\tリンク色（未訪問）／文字色\t#0000FF\t#FFFFFF\t8.59:1\tAA";
    QTest::newRow("same colours unchecked, form 2 white on white")
        << "[SETUP]\nフォーム１と２で色を同じに0>しない、1>する=1\n[Panel1]\nBackGround=804020\n"
           "[Panel2]\nDocument=FFFFFF\n"
        << 1 << unshared;

    // The bars already stand at the background's 00FFFF when the title's
    // 00FFFF is committed: nothing repaints, the title on the page stays
    // black, the output prints 00FFFF, and the table follows it.
    QStringList unpainted = kDefaultReport;
    unpainted[0] = "フォーム１\tタイトル色\t#00FFFF\t#00FFFF\t1.00:1\t不適合\t#009292 3.03:1";
    QTest::newRow("title committed without a bar moving") << QString() << 2 << unpainted;

    // Entries that are not six digits print as stored and are not rated.
    QStringList stored = kDefaultReport;
    stored[0] = "フォーム１\tタイトル色\t#ZZZ\t#00FFFF\t—\t判定不可";
    stored[4] = "フォーム１\t文字色\t#12\t#00FFFF\t—\t判定不可";
    stored[5] = "フォーム１\tリンク色（未訪問）／文字色\t#0000FF\t#12\t—\t判定不可";
    stored[7] = "フォーム２\tリンク色（未訪問）\t#ZZZ\t#FFFFFF\t—\t判定不可";
    stored[9] = "フォーム２\tリンク色（訪問済）\t#ff00ff\t#FFFFFF\t3.13:1\t不適合\t#D100D1 4.53:1";
    stored[10] = "フォーム２\t文字色\t#12\t#FFFFFF\t—\t判定不可";
    stored[11] = "フォーム２\tリンク色（未訪問）／文字色\t#ZZZ\t#12\t—\t判定不可";
    QTest::newRow("stored ZZZ, 12 and lower case")
        << "[Panel1]\nTITLE=ZZZ\nDocument=12\n[Panel2]\nLINK=ZZZ\nVlink=ff00ff\nDocument=12\n"
        << 0 << stored;
}

void TestSchemeCheck::rowsRateWhatTheOutputPrints()
{
    QFETCH(QString, ini);
    QFETCH(int, edit);
    QFETCH(QStringList, report);
    const QByteArray iniUtf8 = ini.toUtf8();
    WindowFixture fixture(ini.isEmpty() ? nullptr : iniUtf8.constData());
    MainWindow& form = fixture.start();
    SchemeCheckWindow* window = openWithCtrlK(form);
    QVERIFY(window);

    QVERIFY(activate(&form));
    switch (edit) {
    case 1: clickCaption(layoutControls(form).CbxSameFormClr); break;
    case 2:
        // Typed and left uncommitted; the background's commit sets the bars
        // to the same colour; entering the title box again commits it.
        typeInto(layoutControls(form).PnlTitleClr, QStringLiteral("00FFFF"));
        click(layoutControls(form).PnlBckClr);
        QApplication::processEvents();
        click(layoutControls(form).PnlTitleClr);
        break;
    default: break;
    }
    QApplication::processEvents();

    // Rated as Copy copies each form's output, not as the preview shows it.
    const QString form2Text = layoutControls(form).Form2TagEdit->text();
    QCOMPARE(clipboardAfter([&] { click(window->copyButton); }).split(QLatin1Char('\n')),
             report + QStringList{QString()});
    // The table reads as the report, the forms named alike.
    QCOMPARE(tableLines(window->table), report);
    for (int row = 0; row < report.size(); ++row) {
        const QStringList fields = report[row].split(QLatin1Char('\t'));
        QCOMPARE(fields[0], row < 6 ? QStringLiteral("フォーム１") : QStringLiteral("フォーム２"));
        // Only an entry that stands for a colour has a swatch.
        for (int column : {2, 3}) {
            const QVariant swatch = window->table->item(row, column)->data(Qt::DecorationRole);
            QCOMPARE(swatch.isValid(), fields[4] != QStringLiteral("—") || fields[column].size() == 7);
        }
    }
    if (edit == 1)
        QVERIFY(form2Text.contains("BGCOLOR=\"#FFFFFF\"") && form2Text.contains("TEXT=\"#FFFFFF\""));
}

void TestSchemeCheck::toolWindowOfTheMainWindow()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    SchemeCheckWindow* window = openWithCtrlK(form);
    QVERIFY(window);
    // Above the main window and minimised with it, as the desktop keeps a
    // tool window with the window it belongs to.
    QCOMPARE(window->windowType(), Qt::Tool);
    QCOMPARE(window->parentWidget(), &form);
    QVERIFY(window->windowHandle());
    QCOMPARE(window->windowHandle()->transientParent(), form.windowHandle());

    // Escape closes it wherever its focus is, and the preview shows the
    // real colours again.
    QTest::keyClick(window->simulationBox, Qt::Key_End);
    QCOMPARE(pixelAt(layoutControls(form).Panel1, {120, 120}), rgb("E5E5E5"));
    QTest::keyClick(window->simulationBox, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QCOMPARE(pixelAt(layoutControls(form).Panel1, {120, 120}), rgb("00FFFF"));

    QVERIFY(openWithCtrlK(form) == window);
    window->table->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->table, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(form.isVisible());
}

void TestSchemeCheck::placeBesideOrHidingTheLeast_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QRect>("preview");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("place");

    const QRect wide(0, 0, 1920, 1080);
    QTest::newRow("room on the right") << wide << QRect(100, 100, 1000, 640) << QRect(110, 130, 700, 500)
                                       << QSize(500, 400) << QPoint(1108, 100);
    QTest::newRow("room on the left only")
        << wide << QRect(800, 100, 1000, 640) << QRect(810, 130, 700, 500) << QSize(500, 400) << QPoint(292, 100);
    QTest::newRow("exactly room on the right")
        << wide << QRect(0, 0, 1412, 640) << QRect(10, 30, 700, 500) << QSize(500, 400) << QPoint(1420, 0);
    QTest::newRow("owner low on screen: top kept on screen")
        << wide << QRect(100, 900, 1000, 640) << QRect(110, 930, 700, 500) << QSize(500, 400) << QPoint(1108, 680);
    QTest::newRow("no room beside: over the owner, right of the preview")
        << QRect(0, 0, 1280, 1024) << QRect(100, 50, 1000, 640) << QRect(110, 80, 700, 500) << QSize(400, 500)
        << QPoint(880, 50);
    QTest::newRow("preview as wide as the screen: below it")
        << QRect(0, 0, 1280, 1024) << QRect(0, 0, 1280, 700) << QRect(0, 20, 1280, 600) << QSize(500, 300)
        << QPoint(780, 628);
    QTest::newRow("no place clear of it: the least hidden")
        << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 740) << QRect(0, 0, 1000, 700) << QSize(600, 500)
        << QPoint(424, 268);
    QTest::newRow("second screen to the right")
        << QRect(1920, 0, 1280, 1024) << QRect(2000, 40, 1000, 640) << QRect(2010, 70, 700, 500) << QSize(400, 300)
        << QPoint(2800, 40);
    QTest::newRow("second screen, above the first")
        << QRect(0, -1080, 1920, 1080) << QRect(10, -1000, 1000, 640) << QRect(20, -970, 700, 500)
        << QSize(500, 400) << QPoint(1018, -1000);
}

void TestSchemeCheck::placeBesideOrHidingTheLeast()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, owner);
    QFETCH(QRect, preview);
    QFETCH(QSize, size);
    QFETCH(QPoint, place);
    QCOMPARE(placeBeside(screen, owner, preview, size), place);
}

void TestSchemeCheck::swatchesAreFramed()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    SchemeCheckWindow* window = openWithCtrlK(form);
    QVERIFY(window);
    QTableWidget* table = window->table;
    // The same column: form 1's cyan background, then form 2's white one.
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("#00FFFF"));
    QCOMPARE(table->item(6, 3)->text(), QStringLiteral("#FFFFFF"));
    const QImage cyan = cellImage(table, 0, 3);
    const QImage white = cellImage(table, 6, 3);
    QRect fill;
    for (int y = 0; y < cyan.height(); ++y) {
        for (int x = 0; x < cyan.width(); ++x) {
            if (cyan.pixelColor(x, y) == rgb("00FFFF"))
                fill |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(fill.width() >= 6 && fill.left() > 0 && fill.top() > 0);
    const QColor cell = white.pixelColor(0, white.height() / 2);
    // The white swatch is white inside, and its frame shows on the white cell.
    QCOMPARE(white.pixelColor(fill.center()), QColor(Qt::white));
    for (const QPoint edge :
         {QPoint(fill.left() - 1, fill.center().y()), QPoint(fill.right() + 1, fill.center().y()),
          QPoint(fill.center().x(), fill.top() - 1), QPoint(fill.center().x(), fill.bottom() + 1)})
        QVERIFY2(white.pixelColor(edge) != cell, qPrintable(white.pixelColor(edge).name()));
}

// The cells draw the grid's lines themselves; the table's own lines,
// drawn over them, change no pixel, on a chosen row and a focused cell too.
void TestSchemeCheck::gridIsTheTablesOwn()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    SchemeCheckWindow* window = openWithCtrlK(form);
    QVERIFY(window);
    QTableWidget* table = window->table;
    QVERIFY(activate(window));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(2, 4)).center());
    QTRY_COMPARE(table->currentRow(), 2);

    const QImage cells = table->viewport()->grab().toImage();
    table->setGridStyle(Qt::SolidLine);
    const QImage withTablesLines = table->viewport()->grab().toImage();
    table->setGridStyle(Qt::NoPen);
    QCOMPARE(cells, withTablesLines);
    // The lines are there: below a cell and right of it, not the cell's colour.
    const QRect cell = table->visualItemRect(table->item(0, 1));
    const QColor inside = cells.pixelColor(cell.center().x(), cell.bottom());
    QVERIFY(cells.pixelColor(cell.center().x(), cell.bottom() + 1) != inside);
    QVERIFY(cells.pixelColor(cell.right() + 1, cell.center().y()) != inside);
}

// A commit repaints what the screen shows of the cells it changed, which
// the table hears of only from the window, once per refresh; a cell read
// out afterwards says the new values.
void TestSchemeCheck::changedCellsReachTheScreen()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    SchemeCheckWindow* window = openWithCtrlK(form);
    QVERIFY(window);
    QTableWidget* table = window->table;
    QVERIFY(activate(&form));
    // Form 1's link: its row against the background and against the text.
    commitTyped(layoutControls(form).PnlLinkClr, QStringLiteral("C4D5E6"));
    QTRY_COMPARE(table->item(1, 2)->text(), QStringLiteral("#C4D5E6"));
    QCOMPARE(table->item(5, 2)->text(), QStringLiteral("#C4D5E6"));
    QCOMPARE(table->item(5, 4)->text(), QStringLiteral("14.00:1"));

    const QRect rows = table->visualItemRect(table->item(1, 0)) | table->visualItemRect(table->item(5, 8));
    const QPoint at = table->viewport()->mapTo(window, rows.topLeft());
    const QImage painted = table->viewport()->grab(rows).toImage().convertToFormat(QImage::Format_RGB32);
    const auto onScreen = [&] {
        return window->screen()
            ->grabWindow(window->winId(), at.x(), at.y(), rows.width(), rows.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    QTRY_COMPARE(onScreen(), painted);

    QAccessibleInterface* cells = QAccessible::queryAccessibleInterface(table);
    QVERIFY(cells && cells->tableInterface());
    QVERIFY(cells->tableInterface()->cellAt(5, 2)->text(QAccessible::Name).contains(QStringLiteral("14.00 対 1")));
}

void TestSchemeCheck::toolTipsSayHowRowsAreJudged()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    SchemeCheckWindow* window = openWithCtrlK(form);
    QVERIFY(window);
    QTableWidget* table = window->table;
    for (int row : {0, 6}) {
        for (int column : {1, 4}) {
            const QString tip = toolTipAt(table, row, column);
            QVERIFY2(tip.contains(QStringLiteral("大きな文字")), qPrintable(tip));
        }
    }
    for (int row : {5, 11}) {
        const QString tip = toolTipAt(table, row, 5);
        QVERIFY2(tip.contains(QStringLiteral("3:1")) && tip.contains(QStringLiteral("文字色")), qPrintable(tip));
    }
    QCOMPARE(toolTipAt(table, 1, 4), QString());
}

void TestSchemeCheck::simulationNamesKeepTheStoredChoice()
{
    // Stored by an earlier version, when the last choice read "1色覚（全色盲）".
    QSettings(QStringLiteral("tintbox"), QStringLiteral("tintbox")).setValue("SchemeCheck/simulation", 4);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    SchemeCheckWindow* window = openWithCtrlK(form);
    QVERIFY(window);
    QStringList names;
    for (int i = 0; i < window->simulationBox->count(); ++i)
        names << window->simulationBox->itemText(i);
    QCOMPARE(names, (QStringList{"通常", "1型色覚（P型）", "2型色覚（D型）", "3型色覚（T型）", "1色覚"}));
    QCOMPARE(window->simulationBox->currentText(), QStringLiteral("1色覚"));
    QCOMPARE(pixelAt(layoutControls(form).Panel1, {120, 120}), rgb("E5E5E5"));
}

QTEST_MAIN(TestSchemeCheck)
#include "test_scheme_check.moc"
