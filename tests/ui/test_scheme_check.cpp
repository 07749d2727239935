// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The scheme-check window driven with real input: opening it with Ctrl+K
// from anywhere, the report after edits, the colour-vision simulation in
// the preview's pixels, and picking a colour in the real colour dialog.
#include "support/form_controls.h"
#include "support/window_helpers.h"

#include "ui/scheme_check_window.h"

#include <QAccessible>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>

#include <functional>

using namespace testsupport;
using tintbox::Form;
using tintbox::Role;

namespace {

// The report for the default colours.
const QStringList kDefaultReport = {
    "フォーム１\tタイトル色\t#000000\t#00FFFF\t16.74:1\tAAA",
    "フォーム１\tリンク色（未訪問）\t#0000FF\t#00FFFF\t6.85:1\tAA",
    "フォーム１\tリンク色（選択中）\t#FF0000\t#00FFFF\t3.18:1\t不適合",
    "フォーム１\tリンク色（訪問済）\t#FF00FF\t#00FFFF\t2.50:1\t不適合",
    "フォーム１\t文字色\t#000000\t#00FFFF\t16.74:1\tAAA",
    "フォーム１\tリンク色（未訪問）／文字色\t#0000FF\t#000000\t2.44:1\t不適合",
    "フォーム２\tタイトル色\t#000000\t#FFFFFF\t21.00:1\tAAA",
    "フォーム２\tリンク色（未訪問）\t#0000FF\t#FFFFFF\t8.59:1\tAAA",
    "フォーム２\tリンク色（選択中）\t#FF0000\t#FFFFFF\t3.99:1\t不適合",
    "フォーム２\tリンク色（訪問済）\t#FF00FF\t#FFFFFF\t3.13:1\t不適合",
    "フォーム２\t文字色\t#000000\t#FFFFFF\t21.00:1\tAAA",
    "フォーム２\tリンク色（未訪問）／文字色\t#0000FF\t#000000\t2.44:1\t不適合",
};

void pressCtrl(QWidget* widget, Qt::Key key)
{
    QTest::keyClick(widget, key, Qt::ControlModifier);
}

SchemeCheckWindow* openWithCtrlK(TForm1& form)
{
    QWidget* focus = QApplication::focusWidget();
    pressCtrl(focus ? focus : &form, Qt::Key_K);
    SchemeCheckWindow* window = form.schemeCheckWindow();
    if (window && QTest::qWaitForWindowActive(window, kActivationTimeoutMs))
        QApplication::processEvents();
    return window;
}

QString clipboardAfter(const std::function<void()>& copy)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    copy();
    return QGuiApplication::clipboard()->text();
}

// Runs answer once with the widget that find returns, as soon as there is
// one; polls the event loop every 5 ms for at most 10 s.
class WhenShown : public QObject {
public:
    WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> answer)
        : find_(std::move(find)), answer_(std::move(answer))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* shown = find_();
            if (++polls_ > 2000 || (shown && shown->isVisible()))
                timer_.stop();
            if (shown && shown->isVisible() && !done) {
                done = true;
                answer_(shown);
            }
        });
        timer_.start(5);
    }
    bool done = false;

private:
    std::function<QWidget*()> find_;
    std::function<void(QWidget*)> answer_;
    QTimer timer_;
    int polls_ = 0;
};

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
    TForm1& form = fixture.start();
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
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form, kActivationTimeoutMs));
    click(form.controls().BtnSchemeCheck);
    QVERIFY(QTest::qWaitForWindowActive(window, kActivationTimeoutMs));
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
    text[4] = "フォーム１\t文字色\t#777777\t#00FFFF\t3.57:1\t不適合";
    text[5] = "フォーム１\tリンク色（未訪問）／文字色\t#0000FF\t#777777\t1.91:1\t不適合";
    QTest::newRow("text colour typed and Return") << 1 << 1 << text;

    QStringList shared = kDefaultReport;
    shared[2] = "フォーム１\tリンク色（選択中）\t#0000FF\t#00FFFF\t6.85:1\tAA";
    shared[3] = "フォーム１\tリンク色（訪問済）\t#0000FF\t#00FFFF\t6.85:1\tAA";
    QTest::newRow("links shared") << 2 << 2 << shared;

    QStringList dark = kDefaultReport;
    dark[6] = "フォーム２\tタイトル色\t#000000\t#000000\t1.00:1\t不適合";
    dark[7] = "フォーム２\tリンク色（未訪問）\t#0000FF\t#000000\t2.44:1\t不適合";
    dark[8] = "フォーム２\tリンク色（選択中）\t#FF0000\t#000000\t5.25:1\tAA";
    dark[9] = "フォーム２\tリンク色（訪問済）\t#FF00FF\t#000000\t6.69:1\tAA";
    dark[10] = "フォーム２\t文字色\t#000000\t#000000\t1.00:1\t不適合";
    QTest::newRow("form 2 background on its bar") << 3 << 0 << dark;

    QTest::newRow("same colours: form 2 left out") << 4 << 1 << kDefaultReport.mid(0, 6);
}

void TestSchemeCheck::reportFollowsTheEdits()
{
    QFETCH(int, edit);
    QFETCH(int, copyBy);
    QFETCH(QStringList, report);
    WindowFixture fixture;
    TForm1& form = fixture.start();
    SchemeCheckWindow* window = openWithCtrlK(form);
    QVERIFY(window);

    // The edits happen with the window open: it follows them live.
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form, kActivationTimeoutMs));
    switch (edit) {
    case 1: commitTyped(form.controls().PnlDocClr, QStringLiteral("777777")); break;
    case 2: clickCaption(form.controls().CbxSameLinkClr); break;
    case 3:
        clickMark(form.controls().RadioGroup1->item(1));
        // Green 255 -> 0 then blue 255 -> 0 with the keyboard: white to black.
        form.controls().TrackBarRed->setFocus(Qt::TabFocusReason);
        for (RuledTrackBar* bar :
             {form.controls().TrackBarRed, form.controls().TrackBarGreen, form.controls().TrackBarBlue}) {
            bar->setFocus(Qt::TabFocusReason);
            QTest::keyClick(bar, Qt::Key_Home);
        }
        break;
    case 4: clickCaption(form.controls().CbxSameFormClr); break;
    default: break;
    }
    // The table follows once the event loop turns, before anything repaints.
    QApplication::processEvents();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window, kActivationTimeoutMs));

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
        const QString spoken = f[0] + ' ' + f[1] + ' ' + QString(f[4]).replace(":", " 対 ") + ' ' + f[5];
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
    TForm1& form = fixture.start();
    const QString tagBefore = form.controls().Form1TagEdit->text() + form.controls().Form2TagEdit->text();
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
    QCOMPARE(pixelAt(form.controls().Panel1, {120, 120}), rgb(page));
    QCOMPARE(pixelAt(form.controls().Panel2, {300, 40}), rgb(frame));
    // The underline of form 2's link runs along the label's lower part.
    const QImage label = form.controls().Pnl2LinkDisp->grab().toImage();
    bool linkSeen = false;
    for (int y = 0; y < label.height() && !linkSeen; ++y)
        linkSeen = label.pixelColor(2, y) == rgb(link);
    QVERIFY2(linkSeen, qPrintable("no pixel of #" + link + " on form 2's link label"));

    // The real colours stay everywhere else.
    QCOMPARE(form.controls().Form1TagEdit->text() + form.controls().Form2TagEdit->text(), tagBefore);
    QCOMPARE(boxTexts(form), boxesBefore);
    QCOMPARE(bars(form), barsBefore);
    QCOMPARE(elements(form, Form::One) + elements(form, Form::Two), elementsBefore);
    QCOMPARE(window->reportText(), reportBefore);

    // A commit under the simulation: the report takes the real colour.
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form, kActivationTimeoutMs));
    commitTyped(form.controls().PnlTitleClr, QStringLiteral("336699"));
    QVERIFY(window->reportText().startsWith("フォーム１\tタイトル色\t#336699\t#00FFFF\t4.78:1\tAAA\n"));
    QCOMPARE(form.elementColour(Form::One, Role::Title), rgb("336699"));

    // Closed, the preview shows the real colours again.
    window->close();
    QCOMPARE(pixelAt(form.controls().Panel1, {120, 120}), rgb("00FFFF"));
}

void TestSchemeCheck::simulationAndPlaceAreKeptOutsideTheSettingsFile()
{
    WindowFixture fixture;
    TForm1& form = fixture.start();
    SchemeCheckWindow* window = openWithCtrlK(form);
    QVERIFY(window);
    QTest::keyClick(window->simulationBox, Qt::Key_End);
    window->move(QPoint(37, 23));
    const QPoint place = window->pos();
    QVERIFY(fixture.close());
    QVERIFY(!fixture.iniText().isEmpty());
    QVERIFY(!fixture.iniText().contains(QStringLiteral("SchemeCheck")));

    TForm1& again = fixture.restart();
    window = openWithCtrlK(again);
    QVERIFY(window);
    QCOMPARE(window->simulationBox->currentIndex(), 4);
    QCOMPARE(window->pos(), place);
    QCOMPARE(pixelAt(again.controls().Panel1, {120, 120}), rgb("E5E5E5"));
}

void TestSchemeCheck::outOfRangeDialogBlocksIt()
{
    WindowFixture fixture;
    TForm1& form = fixture.start();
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
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form, kActivationTimeoutMs));

    QString copiedMeanwhile;
    fixture.watcher().onReport = [&](TForm2& report) {
        copiedMeanwhile = clickCopy();
        click(report.BitBtn1);
    };
    commitTyped(form.controls().PnlDocClr, QStringLiteral("ZZ"));
    QCOMPARE(reportsOf(fixture), QStringList{"ZZ"});
    QCOMPARE(copiedMeanwhile, QStringLiteral("before"));

    // Once it is closed, the same click copies, with the white the
    // rejected text became.
    QApplication::processEvents();
    QVERIFY(clickCopy().contains("フォーム１\t文字色\t#FFFFFF\t#00FFFF\t1.25:1\t不適合\n"));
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
    TForm1& form = fixture.start();
    const Role r = roleAt(role);
    Cp932Edit* box = boxOf(form, r);
    SchemeCheckWindow* window = openWithCtrlK(form);
    QVERIFY(window);
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form, kActivationTimeoutMs));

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
    QCOMPARE(str(form.store().CurSet[r]), expected);
    QCOMPARE(form.elementColour(Form::One, r), rgb(expected));
    QCOMPARE(bars(form), (QList<int>{rgb(expected).red(), rgb(expected).green(), rgb(expected).blue()}));
    QVERIFY(form.controls().Form1TagEdit->text().contains("\"#" + expected + "\""));
    QVERIFY(window->reportText().contains("#" + expected));
}

void TestSchemeCheck::roleBoxMenuPastesByTheBoxsRules()
{
    WindowFixture fixture;
    TForm1& form = fixture.start();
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
    TForm1& form = fixture.start();
    clickMark(form.controls().RadioGroup1->item(item));
    const QList<int> selected = checkedRoles(form);
    Cp932Edit* title = form.controls().Edt1TitleDisp;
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
    TForm1& form = fixture.start();
    clickMark(form.controls().RadioGroup1->item(1));

    ColourDialogAnswer dialog(QStringLiteral("#A0B0C0"));
    QTest::mouseDClick(form.controls().Pnl2TitleDisp, Qt::LeftButton);

    QVERIFY(dialog.when.done);
    QCOMPARE(dialog.seed, rgb("000000"));
    QCOMPARE(checkedRoles(form), QList<int>{1});
    QCOMPARE(form.controls().PnlTitleClr->text(), QStringLiteral("A0B0C0"));
    QCOMPARE(form.elementColour(Form::Two, Role::Title), rgb("A0B0C0"));
    QVERIFY(form.controls().Form2TagEdit->text().contains("\"#A0B0C0\""));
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
    TForm1& form = fixture.start();
    QPushButton* button = form.controls().BtnSchemeCheck;
    // The last tab stop: Shift+Tab from the first.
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
    TForm1& form = fixture.start();
    QCOMPARE(form.windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(titleOnScreen(&form), QStringLiteral("Form1"));

    QString reportTitle;
    fixture.watcher().onReport = [&](TForm2& report) {
        reportTitle = titleOnScreen(&report);
        click(report.BitBtn1);
    };
    commitTyped(form.controls().PnlDocClr, QStringLiteral("ZZ"));
    QCOMPARE(reportsOf(fixture), QStringList{"ZZ"});
    QCOMPARE(reportTitle, QStringLiteral("色指定エラー"));

    click(form.controls().BtnSchemeCheck);
    SchemeCheckWindow* window = form.schemeCheckWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(titleOnScreen(window), QStringLiteral("配色チェック"));
}

QTEST_MAIN(TestSchemeCheck)
#include "test_scheme_check.moc"
