// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The main window as laid out: places, texts, names, fonts and the tab
// order, the preview's colours and the typing limits of its boxes.
#include "support/byte_helpers.h"
#include "support/form_controls.h"
#include "support/window_fixture.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSet>

#include <map>

using namespace testsupport;
using tintbox::Form;
using tintbox::Role;

namespace {

// The designed places, stated here apart from the layout table that the
// window is built from, so that a wrong figure in either shows: name,
// parent, left, top, width, height, in the parent's client pixels at 96
// dpi. A label sizes itself to its text: its place alone holds.
const char* const kDesignedPlaces[] = {
    "Form1 - 0 0 969 634", // the client area of 977 × 661, less a 4-pixel frame and a 23-pixel title bar
    "Label15 Form1 40 536 83 16 label",
    "Label16 Form1 8 568 68 16 label",
    "Label17 Form1 8 592 68 16 label",
    "Panel1 Form1 8 32 640 480",
    "Form1TagEdit Form1 88 568 657 20",
    "Panel4 Form1 656 400 289 153",
    "Form2TagEdit Form1 88 592 657 23",
    "BtnForm1Copy Form1 760 568 75 17",
    "BtnForm2Copy Form1 760 592 75 17",
    "CbxStyleOut Form1 136 536 121 17",
    "Panel5 Form1 656 32 289 353",
    "Pnl1LinkDisp Panel1 32 160 103 16 label",
    "Pnl1AlinkDisp Panel1 32 208 103 16 label",
    "Pnl1VlinkDisp Panel1 32 248 103 16 label",
    "Pnl1DocDisp Panel1 40 320 48 16 label",
    "Label1 Panel1 24 448 68 16 label",
    "Panel2 Panel1 160 112 480 376",
    "Edt1TitleDisp Panel1 24 32 577 54",
    "Pnl2TitleDisp Panel2 16 24 109 33 label",
    "Pnl2LinkDisp Panel2 24 88 103 16 label",
    "Pnl2AlinkDisp Panel2 24 136 103 16 label",
    "Pnl2VlinkDisp Panel2 24 176 103 16 label",
    "Pnl2DocDisp Panel2 32 248 48 16 label",
    "Label2 Panel2 8 344 68 16 label",
    "RedBarTitle Panel4 8 32 35 19 label",
    "BlueBarTitle Panel4 8 112 41 19 label",
    "GreenBarTitle Panel4 8 72 56 19 label",
    "TrackBarRed Panel4 64 32 150 33",
    "RedBarEdit Panel4 216 32 49 27",
    "BlueBarEdit Panel4 216 112 49 27",
    "TrackBarBlue Panel4 64 112 150 33",
    "GreenBarEdit Panel4 216 72 49 27",
    "TrackBarGreen Panel4 64 72 150 33",
    "CbxHexDec Panel4 80 8 97 25",
    "Panel3 Panel5 16 280 249 65",
    "RbtBckClr Panel5 32 80 145 17",
    "RbtTitleClr Panel5 32 112 145 17",
    "RbtLinkClr Panel5 32 144 145 17",
    "RbtAlinkClr Panel5 32 176 145 17",
    "RbtVlinkClr Panel5 32 208 145 17",
    "RbtDocClr Panel5 32 240 145 17",
    "PnlDocClr Panel5 176 240 65 24",
    "PnlVlinkClr Panel5 176 208 65 24",
    "PnlAlinkClr Panel5 176 176 65 24",
    "PnlLinkClr Panel5 176 144 65 24",
    "PnlTitleClr Panel5 176 112 65 24",
    "PnlBckClr Panel5 176 80 65 24",
    "RadioGroup1 Panel5 16 8 241 57",
    "CbxSameLinkClr Panel3 4 12 201 17",
    "CbxSameFormClr Panel3 4 36 201 17",
};

// The designed tab order; the form switch's two items stand in for it,
// and the scheme check and the import, added beside the layout, come last.
const char kDesignedTabOrder[]
    = "PnlBckClr PnlTitleClr PnlLinkClr PnlAlinkClr PnlVlinkClr PnlDocClr RadioGroup1[0] RadioGroup1[1] "
      "CbxSameLinkClr CbxSameFormClr RbtBckClr RbtTitleClr RbtLinkClr RbtAlinkClr RbtVlinkClr RbtDocClr "
      "Form1TagEdit BtnForm1Copy Form2TagEdit BtnForm2Copy Edt1TitleDisp CbxStyleOut "
      "TrackBarRed RedBarEdit BlueBarEdit TrackBarBlue GreenBarEdit TrackBarGreen CbxHexDec BtnSchemeCheck "
      "BtnSchemeImport";

QStringList words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The text a control shows as its caption.
QString captionOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    return widget->windowTitle();
}

// The colour that covers most of rect: a text's background, whatever
// the glyphs and their smoothing look like.
QColor dominantColour(const QImage& image, const QRect& rect)
{
    std::map<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    }
    const auto best = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return best == counts.end() ? QColor() : QColor(best->first);
}

// The part of widget that shows in the window, in window coordinates.
QRect shownRect(MainWindow& form, QWidget* widget)
{
    return widget->visibleRegion().boundingRect().translated(widget->mapTo(&form, QPoint(0, 0)));
}

// A click where the user clicks a radio button: on its mark and caption.
void clickRadio(QRadioButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect area = button->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, area.center());
}

void selectAllIn(QWidget* box)
{
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
}

} // namespace

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void places_data();
    void places();
    void layoutTableHoldsTheDesignedControls();
    void captions_data();
    void captions();
    void objectNames();
    void fonts_data();
    void fonts();
    void focusChainFollowsTheTabOrder();
    void formTwoFrameIsClippedByThePage();
    void barsDrawTheirTickMarksAlike_data();
    void barsDrawTheirTickMarksAlike();

    void previewFollowsItsPanel_data();
    void previewFollowsItsPanel();
    void titleBoxTypingLimit_data();
    void titleBoxTypingLimit();
    void roleBoxEntry_data();
    void roleBoxEntry();

private:
    // One started window for the checks that only look.
    std::unique_ptr<WindowFixture> shared_;
    MainWindow* form_ = nullptr;
};

void TestLayout::initTestCase()
{
    shared_ = std::make_unique<WindowFixture>();
    form_ = &shared_->start();
}

void TestLayout::cleanupTestCase()
{
    shared_.reset();
}

void TestLayout::places_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("designed");
    QTest::addColumn<bool>("label"); // sizes itself: its place only

    for (const char* line : kDesignedPlaces) {
        const QStringList w = words(line);
        const QRect designed(w[2].toInt(), w[3].toInt(), w[4].toInt(), w[5].toInt());
        QTest::newRow(qPrintable(w[0])) << w[0] << w[1] << designed << (w.size() > 6 && w[6] == "label");
    }
}

// The window stands where the design puts each control, and so does the
// layout table that the tests click and measure from.
void TestLayout::places()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, designed);
    QFETCH(bool, label);

    if (name == QLatin1String("Form1")) {
        QCOMPARE(form_->rect(), designed);
        QCOMPARE(windowRect(), designed);
        return;
    }
    QWidget* control = controlAt(*form_, name);
    QVERIFY(control->parentWidget());
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QVERIFY(control->isVisible());
    if (label)
        QCOMPARE(control->pos(), designed.topLeft());
    else
        QCOMPARE(control->geometry(), designed);

    const tintbox::layout::Place& place = tintbox::layout::placeOf(name.toStdString());
    QCOMPARE(layoutName(place.parent), parent);
    QCOMPARE(qRect(place.rect), designed);
    QCOMPARE(place.sizesToText, label);
    // Where the end-to-end tests click: the control's rectangle in the window.
    QCOMPARE(qRect(tintbox::layout::rectInWindow(name.toStdString())),
             QRect(control->mapTo(form_, QPoint(0, 0)), label ? designed.size() : control->size()));
}

void TestLayout::layoutTableHoldsTheDesignedControls()
{
    QStringList designed;
    for (const char* line : kDesignedPlaces)
        designed << words(line).constFirst();
    designed.removeOne(QStringLiteral("Form1"));
    QStringList table;
    for (const tintbox::layout::Place& place : tintbox::layout::places())
        table << layoutName(place.name);
    QCOMPARE(table, designed);
    QCOMPARE(tabOrder(), words(kDesignedTabOrder));
}

void TestLayout::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption"); // compared as code page 932 bytes

    const auto row = [](const char* name, const char* caption) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(caption);
    };
    row("Label15", "<BODY>タグ");
    row("Label16", "フォーム１");
    row("Label17", "フォーム２");
    row("Pnl1LinkDisp", "リンク（未訪問）");
    row("Pnl1AlinkDisp", "リンク（選択中）");
    row("Pnl1VlinkDisp", "リンク（訪問済）");
    row("Pnl1DocDisp", "文字色");
    row("Label1", "フォーム１");
    row("Pnl2TitleDisp", "タイトル");
    row("Pnl2LinkDisp", "リンク（未訪問）");
    row("Pnl2AlinkDisp", "リンク（選択中）");
    row("Pnl2VlinkDisp", "リンク（訪問済）");
    row("Pnl2DocDisp", "文字色");
    row("Label2", "フォーム２");
    row("RedBarTitle", "Red");
    row("GreenBarTitle", "Green");
    row("BlueBarTitle", "Blue");
    row("BtnForm1Copy", "Copy");
    row("BtnForm2Copy", "Copy");
    row("CbxStyleOut", "スタイルシート出力");
    row("CbxHexDec", "１０進表示");
    row("CbxSameLinkClr", "リンクを全て同じ色にする。");
    row("CbxSameFormClr", "フォーム１と２で同じ色を使用する");
    row("RbtBckClr", "背景色");
    row("RbtTitleClr", "タイトル色");
    row("RbtLinkClr", "リンク色（未訪問）");
    row("RbtAlinkClr", "リンク色（選択中）");
    row("RbtVlinkClr", "リンク色（訪問済）");
    row("RbtDocClr", "文字色");
    row("RadioGroup1", "フォーム切替");
    row("RadioGroup1[0]", "フォーム１変更");
    row("RadioGroup1[1]", "フォーム２変更");
    row("window", "Form1");
}

void TestLayout::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);

    QWidget* control = name == "window" ? form_ : controlAt(*form_, name);
    const QString shown = captionOf(control);
    QCOMPARE(cp932Of(shown), cp932Of(caption));
    QVERIFY(!cp932Of(caption).contains('?'));
    if (auto* label = qobject_cast<QLabel*>(control)) {
        // Shown as written, not read as markup ("<BODY>" would vanish).
        QVERIFY(label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(shown));
    }
}

void TestLayout::objectNames()
{
    // Each control the window keeps is the one of its layout name.
    const LayoutControls f = layoutControls(*form_);
    const std::map<QString, QWidget*> members = {
        {"Panel1", f.Panel1},
        {"Pnl1LinkDisp", f.Pnl1LinkDisp},
        {"Pnl1AlinkDisp", f.Pnl1AlinkDisp},
        {"Pnl1VlinkDisp", f.Pnl1VlinkDisp},
        {"Panel2", f.Panel2},
        {"Pnl1DocDisp", f.Pnl1DocDisp},
        {"Label1", f.Label1},
        {"Pnl2TitleDisp", f.Pnl2TitleDisp},
        {"Pnl2LinkDisp", f.Pnl2LinkDisp},
        {"Pnl2AlinkDisp", f.Pnl2AlinkDisp},
        {"Pnl2VlinkDisp", f.Pnl2VlinkDisp},
        {"Pnl2DocDisp", f.Pnl2DocDisp},
        {"Label2", f.Label2},
        {"Form1TagEdit", f.Form1TagEdit},
        {"Label15", f.Label15},
        {"Label16", f.Label16},
        {"Label17", f.Label17},
        {"Panel4", f.Panel4},
        {"TrackBarRed", f.TrackBarRed},
        {"RedBarEdit", f.RedBarEdit},
        {"RedBarTitle", f.RedBarTitle},
        {"BlueBarEdit", f.BlueBarEdit},
        {"TrackBarBlue", f.TrackBarBlue},
        {"BlueBarTitle", f.BlueBarTitle},
        {"GreenBarEdit", f.GreenBarEdit},
        {"TrackBarGreen", f.TrackBarGreen},
        {"Form2TagEdit", f.Form2TagEdit},
        {"BtnForm1Copy", f.BtnForm1Copy},
        {"BtnForm2Copy", f.BtnForm2Copy},
        {"CbxStyleOut", f.CbxStyleOut},
        {"CbxHexDec", f.CbxHexDec},
        {"Panel5", f.Panel5},
        {"Panel3", f.Panel3},
        {"CbxSameLinkClr", f.CbxSameLinkClr},
        {"CbxSameFormClr", f.CbxSameFormClr},
        {"RbtBckClr", f.RbtBckClr},
        {"RbtTitleClr", f.RbtTitleClr},
        {"RbtLinkClr", f.RbtLinkClr},
        {"RbtAlinkClr", f.RbtAlinkClr},
        {"RbtVlinkClr", f.RbtVlinkClr},
        {"RbtDocClr", f.RbtDocClr},
        {"PnlDocClr", f.PnlDocClr},
        {"PnlVlinkClr", f.PnlVlinkClr},
        {"PnlAlinkClr", f.PnlAlinkClr},
        {"PnlLinkClr", f.PnlLinkClr},
        {"PnlTitleClr", f.PnlTitleClr},
        {"PnlBckClr", f.PnlBckClr},
        {"GreenBarTitle", f.GreenBarTitle},
        {"RadioGroup1", f.RadioGroup1},
        {"Edt1TitleDisp", f.Edt1TitleDisp},
        {"BtnSchemeCheck", f.BtnSchemeCheck},
        {"BtnSchemeImport", f.BtnSchemeImport},
    };
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    for (const auto& [name, control] : members) {
        QCOMPARE(control->objectName(), name);
        QCOMPARE(form_->findChild<QWidget*>(name), control);
        QCOMPARE(controlNamed(*form_, name), control);
        QCOMPARE(nameOf(*form_, control), name);
    }
    for (int i = 0; i < 2; ++i) {
        const QString item = QStringLiteral("RadioGroup1[%1]").arg(i);
        QCOMPARE(controlNamed(*form_, item), f.RadioGroup1->item(i));
        QCOMPARE(nameOf(*form_, f.RadioGroup1->item(i)), item);
    }
    QCOMPARE(controlNamed(*form_, QStringLiteral("RadioGroup1[2]")), nullptr);
    QCOMPARE(controlNamed(*form_, QStringLiteral("NoSuchControl")), nullptr);
}

void TestLayout::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");

    QTest::newRow("window") << QStringLiteral("window") << 12 << false << false;
    QTest::newRow("Label15") << QStringLiteral("Label15") << 16 << false << false;
    QTest::newRow("Pnl1LinkDisp") << QStringLiteral("Pnl1LinkDisp") << 16 << false << true;
    QTest::newRow("Pnl2VlinkDisp") << QStringLiteral("Pnl2VlinkDisp") << 16 << false << true;
    QTest::newRow("Pnl1DocDisp") << QStringLiteral("Pnl1DocDisp") << 16 << false << false;
    QTest::newRow("Edt1TitleDisp") << QStringLiteral("Edt1TitleDisp") << 32 << true << false;
    QTest::newRow("Pnl2TitleDisp") << QStringLiteral("Pnl2TitleDisp") << 32 << true << false;
    QTest::newRow("RedBarTitle") << QStringLiteral("RedBarTitle") << 19 << true << false;
    QTest::newRow("BlueBarEdit") << QStringLiteral("BlueBarEdit") << 19 << true << false;
    QTest::newRow("PnlBckClr") << QStringLiteral("PnlBckClr") << 16 << false << false;
    QTest::newRow("RbtDocClr") << QStringLiteral("RbtDocClr") << 16 << false << false;
    QTest::newRow("Form1TagEdit") << QStringLiteral("Form1TagEdit") << 11 << false << false;
    QTest::newRow("CbxSameFormClr") << QStringLiteral("CbxSameFormClr") << 12 << false << false;
    QTest::newRow("RadioGroup1") << QStringLiteral("RadioGroup1") << 12 << false << false;
}

void TestLayout::fonts()
{
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, underline);

    const QWidget* control = name == "window" ? form_ : controlAt(*form_, name);
    const QFont font = control->font();
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.underline(), underline);
}

void TestLayout::focusChainFollowsTheTabOrder()
{
    // The form switch is one stop, at its selected item.
    QStringList expected = words(kDesignedTabOrder);
    expected.removeOne(QStringLiteral("RadioGroup1[1]"));

    QStringList chain;
    QWidget* widget = layoutControls(*form_).PnlBckClr;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisible()
            && widget->window() == form_)
            chain << nameOf(*form_, widget);
        widget = widget->nextInFocusChain();
    } while (widget != layoutControls(*form_).PnlBckClr && chain.size() <= expected.size());
    QCOMPARE(chain, expected);
}

void TestLayout::formTwoFrameIsClippedByThePage()
{
    // Its lowest 8 pixels lie below the page and do not show.
    QCOMPARE(layoutControls(*form_).Panel2->visibleRegion().boundingRect(), QRect(0, 0, 480, 368));
}

void TestLayout::barsDrawTheirTickMarksAlike_data()
{
    QTest::addColumn<int>("focused"); // -1: the title role box, reached by Tab
    QTest::newRow("after a Tab between role boxes") << -1;
    QTest::newRow("red bar reached by Alt+R") << 0;
    QTest::newRow("green bar reached by Alt+G") << 1;
}

// The tick marks lie below the groove and the thumb; that band of each
// bar must be drawn alike, pixel for pixel, whatever the positions and
// wherever the focus is.
void TestLayout::barsDrawTheirTickMarksAlike()
{
    QFETCH(int, focused);
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    const QList<RuledTrackBar*> bars = {layoutControls(form).TrackBarRed, layoutControls(form).TrackBarGreen,
                                        layoutControls(form).TrackBarBlue};
    // Keyboard use changes how a style draws focus; the red bar stands
    // at 0, the others at 255.
    if (focused >= 0)
        QTest::keyClick(layoutControls(form).PnlBckClr, focused == 0 ? Qt::Key_R : Qt::Key_G, Qt::AltModifier);
    else
        QTest::keyClick(layoutControls(form).PnlBckClr, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(),
             focused < 0 ? static_cast<QWidget*>(layoutControls(form).PnlTitleClr) : bars[focused]);

    QList<QImage> bands;
    for (RuledTrackBar* bar : bars) {
        const QImage picture = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The lowest quarter: below the groove and the thumb.
        bands << picture.copy(0, picture.height() * 3 / 4, picture.width(), picture.height() / 4);
    }
    QSet<QRgb> colours;
    for (int y = 0; y < bands[0].height(); ++y) {
        for (int x = 0; x < bands[0].width(); ++x)
            colours.insert(bands[0].pixel(x, y));
    }
    QVERIFY2(colours.size() >= 2, "no tick marks below the red bar");
    for (int i = 1; i < 3; ++i)
        QVERIFY2(bands[i] == bands[0],
                 qPrintable(bars[i]->objectName() + QStringLiteral(" differs from the red bar")));
}

void TestLayout::previewFollowsItsPanel_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("follows"); // 1: Panel1, 2: Panel2, 0: keeps its own colour

    QTest::newRow("Pnl1LinkDisp") << QStringLiteral("Pnl1LinkDisp") << 1;
    QTest::newRow("Pnl1AlinkDisp") << QStringLiteral("Pnl1AlinkDisp") << 1;
    QTest::newRow("Pnl1VlinkDisp") << QStringLiteral("Pnl1VlinkDisp") << 1;
    QTest::newRow("Pnl1DocDisp") << QStringLiteral("Pnl1DocDisp") << 1;
    QTest::newRow("Edt1TitleDisp") << QStringLiteral("Edt1TitleDisp") << 1;
    QTest::newRow("Label1") << QStringLiteral("Label1") << 0;
    QTest::newRow("Panel2") << QStringLiteral("Panel2") << 2;
    QTest::newRow("Pnl2TitleDisp") << QStringLiteral("Pnl2TitleDisp") << 2;
    QTest::newRow("Pnl2LinkDisp") << QStringLiteral("Pnl2LinkDisp") << 2;
    QTest::newRow("Pnl2AlinkDisp") << QStringLiteral("Pnl2AlinkDisp") << 2;
    QTest::newRow("Pnl2VlinkDisp") << QStringLiteral("Pnl2VlinkDisp") << 2;
    QTest::newRow("Pnl2DocDisp") << QStringLiteral("Pnl2DocDisp") << 2;
    QTest::newRow("Label2") << QStringLiteral("Label2") << 0;
}

void TestLayout::previewFollowsItsPanel()
{
    QFETCH(QString, name);
    QFETCH(int, follows);

    WindowFixture fixture;
    MainWindow& form = fixture.start();
    QWidget* control = controlAt(form, name);
    const QColor before = dominantColour(form.grab().toImage(), shownRect(form, control));

    // Form 1's background through its box, then form 2's.
    typeText(layoutControls(form).PnlBckClr, QStringLiteral("123456"));
    QTest::keyClick(layoutControls(form).PnlBckClr, Qt::Key_Return);
    clickRadio(layoutControls(form).RadioGroup1->item(1));
    QCOMPARE(layoutControls(form).RadioGroup1->itemIndex(), 1);
    QCOMPARE(form.focusRules().focused(), layoutControls(form).PnlBckClr);
    selectAllIn(layoutControls(form).PnlBckClr);
    typeText(layoutControls(form).PnlBckClr, QStringLiteral("654321"));
    QTest::keyClick(layoutControls(form).PnlBckClr, Qt::Key_Return);
    QVERIFY(fixture.watcher().reports.empty());

    const QImage after = form.grab().toImage();
    // Each panel shows its own colour: the page left of the frame, the frame.
    const QRect pageStrip(layoutControls(form).Panel1->mapTo(&form, QPoint(0, 0)),
                          QSize(layoutControls(form).Panel2->x(), layoutControls(form).Panel1->height()));
    QCOMPARE(dominantColour(after, pageStrip), QColor(0x12, 0x34, 0x56));
    QCOMPARE(dominantColour(after, shownRect(form, layoutControls(form).Panel2)), QColor(0x65, 0x43, 0x21));
    const QColor shown = dominantColour(after, shownRect(form, control));
    if (follows == 0) {
        QCOMPARE(shown, before);
        QVERIFY(shown != QColor(0x12, 0x34, 0x56) && shown != QColor(0x65, 0x43, 0x21));
    } else {
        QCOMPARE(shown, follows == 1 ? QColor(0x12, 0x34, 0x56) : QColor(0x65, 0x43, 0x21));
        if (qobject_cast<QLabel*>(control))
            QVERIFY(!control->autoFillBackground());
    }
}

void TestLayout::titleBoxTypingLimit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("single-byte") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY")
                                 << QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    QTest::newRow("double-byte") << QStringLiteral("あいうえおかきくけこさし")
                                 << QStringLiteral("あいうえおかきくけこ");
    // Half-width katakana take one byte each.
    QTest::newRow("half-width katakana")
        << QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆ") << QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ");
    // At 19 bytes a double-byte character no longer fits, a single-byte one does.
    QTest::newRow("one byte left") << QStringLiteral("ABCあいうえおかきくけZ")
                                   << QStringLiteral("ABCあいうえおかきくZ");
}

void TestLayout::titleBoxTypingLimit()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    WindowFixture fixture;
    MainWindow& form = fixture.start();
    QTest::mouseClick(layoutControls(form).Edt1TitleDisp, Qt::LeftButton);
    selectAllIn(layoutControls(form).Edt1TitleDisp);
    QTest::keyClick(layoutControls(form).Edt1TitleDisp, Qt::Key_Delete);
    QCOMPARE(layoutControls(form).Edt1TitleDisp->text(), QString());
    typeText(layoutControls(form).Edt1TitleDisp, typed);
    QCOMPARE(layoutControls(form).Edt1TitleDisp->text(), kept);
    QVERIFY(cp932Of(layoutControls(form).Edt1TitleDisp->text()).size() <= 20);

    // Deleting still works at the limit, and frees room for typing.
    QTest::keyClick(layoutControls(form).Edt1TitleDisp, Qt::Key_Backspace);
    typeText(layoutControls(form).Edt1TitleDisp, QStringLiteral("!"));
    QCOMPARE(layoutControls(form).Edt1TitleDisp->text(), kept.chopped(1) + '!');
}

void TestLayout::roleBoxEntry_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("lower case becomes upper")
        << QStringLiteral("PnlBckClr") << QStringLiteral("abcdef") << QStringLiteral("ABCDEF");
    QTest::newRow("seventh refused") << QStringLiteral("PnlTitleClr") << QStringLiteral("1a2b3c4")
                                     << QStringLiteral("1A2B3C");
    QTest::newRow("link box") << QStringLiteral("PnlLinkClr") << QStringLiteral("ffffff0")
                              << QStringLiteral("FFFFFF");
    QTest::newRow("active link box") << QStringLiteral("PnlAlinkClr") << QStringLiteral("0a0b0c")
                                     << QStringLiteral("0A0B0C");
    QTest::newRow("visited link box") << QStringLiteral("PnlVlinkClr") << QStringLiteral("1234567")
                                      << QStringLiteral("123456");
    QTest::newRow("text box, short") << QStringLiteral("PnlDocClr") << QStringLiteral("de")
                                     << QStringLiteral("DE");
    // Any letter is entered in upper case, not only the hexadecimal ones.
    QTest::newRow("other letters") << QStringLiteral("PnlDocClr") << QStringLiteral("xyz")
                                   << QStringLiteral("XYZ");
    // The limit counts bytes: a double-byte character takes two.
    QTest::newRow("double-byte counts two")
        << QStringLiteral("PnlBckClr") << QStringLiteral("あabcde") << QStringLiteral("あABCD");
}

void TestLayout::roleBoxEntry()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    WindowFixture fixture;
    MainWindow& form = fixture.start();
    QWidget* edit = controlAt(form, box);
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(form.focusRules().focused(), edit);
    selectAllIn(edit);
    typeText(edit, typed);
    QCOMPARE(static_cast<Cp932Edit*>(edit)->text(), shown);
    QVERIFY(fixture.watcher().reports.empty());
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
