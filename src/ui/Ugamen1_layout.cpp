// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The main window's controls: places and sizes in client pixels at 96 dpi.
#include "ui/Ugamen1.h"

#include "platform/controls.h"
#include "platform/cp932.h"
#include "platform/focus_rules.h"
#include "platform/fonts.h"
#include "ui/named_colours.h"
#include "ui/pasted_colour.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

using fonts::pixelFont;

template <typename W>
W* place(W* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QFrame* panel(QWidget* parent, const char* name, QRect geometry, bool border)
{
    auto* frame = place(new QFrame(parent), name, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    frame->setFrameStyle((border ? QFrame::Box : QFrame::Panel) | QFrame::Raised);
    frame->setLineWidth(1);
    frame->setAutoFillBackground(true);
    return frame;
}

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// A sample text of the preview: no background of its own, so it shows
// its panel's colour and follows it.
QLabel* sample(QWidget* parent, const char* name, const QString& text, QRect geometry, const QFont& font,
               const QColor& colour)
{
    auto* label = place(new QLabel(text, parent), name, geometry.x(), geometry.y(), geometry.width(),
                        geometry.height());
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    // Labels size themselves to their text in whatever face the system has.
    label->adjustSize();
    label->setAutoFillBackground(false);
    if (colour.isValid())
        setColour(label, QPalette::WindowText, colour);
    return label;
}

// A caption label with a background of its own that ignores its panel.
QLabel* ownColourLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, const QFont& font,
                       const QPalette& windowPalette)
{
    auto* label = sample(parent, name, text, geometry, font, QColor());
    label->setAutoFillBackground(true);
    setColour(label, QPalette::Window, windowPalette.color(QPalette::Window));
    return label;
}

Cp932Edit* roleBox(QWidget* parent, const char* name, int top, const char* text)
{
    auto* box = place(new Cp932Edit(parent), name, 176, top, 65, 24);
    box->setFont(pixelFont(fonts::gothic(), 16));
    box->setTypingLimit(6);
    box->setUpperCaseEntry(true);
    box->tidyPaste = pastedColourText;
    box->setBytes(text);
    return box;
}

RuledRadioButton* roleButton(QWidget* parent, const char* name, int top, const QString& caption)
{
    auto* button = place(new RuledRadioButton(caption, parent), name, 32, top, 145, 17);
    button->setFont(pixelFont(fonts::gothic(), 16));
    return button;
}

RuledTrackBar* trackBar(QWidget* parent, const char* name, int top, int position)
{
    auto* bar = place(new RuledTrackBar(parent), name, 64, top, 150, 33);
    bar->setValue(position);
    return bar;
}

Cp932Edit* valueBox(QWidget* parent, const char* name, int top, const char* text, const QColor& colour)
{
    auto* box = place(new Cp932Edit(parent), name, 216, top, 49, 27);
    box->setFont(pixelFont(fonts::gothic(), 19, true));
    setColour(box, QPalette::Text, colour);
    box->setBytes(text);
    return box;
}

QLabel* barTitle(QWidget* parent, const char* name, const QString& text, QRect geometry, const QColor& colour)
{
    auto* label = place(new QLabel(text, parent), name, geometry.x(), geometry.y(), geometry.width(),
                        geometry.height());
    label->setFont(pixelFont(fonts::gothic(), 19, true));
    label->setTextFormat(Qt::PlainText);
    label->adjustSize();
    setColour(label, QPalette::WindowText, colour);
    return label;
}

Cp932Edit* tagBox(QWidget* parent, const char* name, int top, int height)
{
    auto* box = place(new Cp932Edit(parent), name, 88, top, 657, height);
    box->setFont(pixelFont(fonts::narrow(), 11));
    box->setReadOnly(true);
    return box;
}

QPushButton* copyButton(QWidget* parent, const char* name, int top)
{
    auto* button = place(new QPushButton(QStringLiteral("Copy"), parent), name, 760, top, 75, 17);
    // A focused push button takes Return and keypad Enter, also outside a dialog.
    button->setAutoDefault(true);
    return button;
}

} // namespace

void TForm1::setupLayout()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setFont(pixelFont(fonts::gothic(), 12));
    // The designed outer size less a 4-pixel frame and a 23-pixel title bar.
    resize(977 - 8, 661 - 27);
    move(20, 73);
    const QPalette windowPalette = palette();
    const QFont font16 = pixelFont(fonts::gothic(), 16);
    const QFont link16 = pixelFont(fonts::gothic(), 16, false, true);

    Label15 = sample(this, "Label15", QStringLiteral("<BODY>タグ"), {40, 536, 83, 16}, font16, QColor());
    Label16 = sample(this, "Label16", QStringLiteral("フォーム１"), {8, 568, 68, 16}, font16, QColor());
    Label17 = sample(this, "Label17", QStringLiteral("フォーム２"), {8, 592, 68, 16}, font16, QColor());

    Panel1 = panel(this, "Panel1", {8, 32, 640, 480}, false);
    setColour(Panel1, QPalette::Window, kAqua);
    Pnl1LinkDisp = sample(Panel1, "Pnl1LinkDisp", QStringLiteral("リンク（未訪問）"), {32, 160, 103, 16}, link16,
                          kBlue);
    Pnl1AlinkDisp = sample(Panel1, "Pnl1AlinkDisp", QStringLiteral("リンク（選択中）"), {32, 208, 103, 16}, link16,
                           kRed);
    Pnl1VlinkDisp = sample(Panel1, "Pnl1VlinkDisp", QStringLiteral("リンク（訪問済）"), {32, 248, 103, 16}, link16,
                           kFuchsia);
    Pnl1DocDisp = sample(Panel1, "Pnl1DocDisp", QStringLiteral("文字色"), {40, 320, 48, 16}, font16, QColor());
    Label1 = ownColourLabel(Panel1, "Label1", QStringLiteral("フォーム１"), {24, 448, 68, 16}, font16,
                            windowPalette);

    Panel2 = panel(Panel1, "Panel2", {160, 112, 480, 376}, false);
    Panel2->setFrameStyle(QFrame::NoFrame);
    setColour(Panel2, QPalette::Window, kWhite);
    Pnl2TitleDisp = sample(Panel2, "Pnl2TitleDisp", QStringLiteral("タイトル"), {16, 24, 109, 33},
                           pixelFont(fonts::gothic(), 32, true), QColor());
    Pnl2LinkDisp = sample(Panel2, "Pnl2LinkDisp", QStringLiteral("リンク（未訪問）"), {24, 88, 103, 16}, link16,
                          kBlue);
    Pnl2AlinkDisp = sample(Panel2, "Pnl2AlinkDisp", QStringLiteral("リンク（選択中）"), {24, 136, 103, 16}, link16,
                           kRed);
    Pnl2VlinkDisp = sample(Panel2, "Pnl2VlinkDisp", QStringLiteral("リンク（訪問済）"), {24, 176, 103, 16}, link16,
                           kFuchsia);
    Pnl2DocDisp = sample(Panel2, "Pnl2DocDisp", QStringLiteral("文字色"), {32, 248, 48, 16}, font16, QColor());
    Label2 = ownColourLabel(Panel2, "Label2", QStringLiteral("フォーム２"), {8, 344, 68, 16}, font16,
                            windowPalette);

    Edt1TitleDisp = place(new Cp932Edit(Panel1), "Edt1TitleDisp", 24, 32, 577, 54);
    Edt1TitleDisp->setFont(pixelFont(fonts::gothic(), 32, true));
    Edt1TitleDisp->setFrame(false);
    Edt1TitleDisp->setTypingLimit(20);
    // A transparent base lets the panel's colour show and follow.
    setColour(Edt1TitleDisp, QPalette::Base, Qt::transparent);
    Edt1TitleDisp->setBytes(cp932::fromUtf8Literal("タイトル（変更可）"));

    Form1TagEdit = tagBox(this, "Form1TagEdit", 568, 20);
    Form2TagEdit = tagBox(this, "Form2TagEdit", 592, 23);
    BtnForm1Copy = copyButton(this, "BtnForm1Copy", 568);
    BtnForm2Copy = copyButton(this, "BtnForm2Copy", 592);
    CbxStyleOut = place(new RuledCheckBox(QStringLiteral("スタイルシート出力"), this), "CbxStyleOut", 136, 536,
                        121, 17);

    Panel4 = panel(this, "Panel4", {656, 400, 289, 153}, true);
    RedBarTitle = barTitle(Panel4, "RedBarTitle", QStringLiteral("Red"), {8, 32, 35, 19}, kRed);
    BlueBarTitle = barTitle(Panel4, "BlueBarTitle", QStringLiteral("Blue"), {8, 112, 41, 19}, kBlue);
    GreenBarTitle = barTitle(Panel4, "GreenBarTitle", QStringLiteral("Green"), {8, 72, 56, 19}, kGreen);
    TrackBarRed = trackBar(Panel4, "TrackBarRed", 32, 0);
    RedBarEdit = valueBox(Panel4, "RedBarEdit", 32, "00", kRed);
    BlueBarEdit = valueBox(Panel4, "BlueBarEdit", 112, "FF", kBlue);
    TrackBarBlue = trackBar(Panel4, "TrackBarBlue", 112, 255);
    GreenBarEdit = valueBox(Panel4, "GreenBarEdit", 72, "FF", kGreen);
    TrackBarGreen = trackBar(Panel4, "TrackBarGreen", 72, 255);
    CbxHexDec = place(new RuledCheckBox(QStringLiteral("１０進表示"), Panel4), "CbxHexDec", 80, 8, 97, 25);

    Panel5 = panel(this, "Panel5", {656, 32, 289, 353}, false);
    Panel3 = panel(Panel5, "Panel3", {16, 280, 249, 65}, true);
    CbxSameLinkClr = place(new RuledCheckBox(QStringLiteral("リンクを全て同じ色にする。"), Panel3),
                           "CbxSameLinkClr", 4, 12, 201, 17);
    CbxSameFormClr = place(new RuledCheckBox(QStringLiteral("フォーム１と２で同じ色を使用する"), Panel3),
                           "CbxSameFormClr", 4, 36, 201, 17);
    RbtBckClr = roleButton(Panel5, "RbtBckClr", 80, QStringLiteral("背景色"));
    RbtTitleClr = roleButton(Panel5, "RbtTitleClr", 112, QStringLiteral("タイトル色"));
    RbtLinkClr = roleButton(Panel5, "RbtLinkClr", 144, QStringLiteral("リンク色（未訪問）"));
    RbtAlinkClr = roleButton(Panel5, "RbtAlinkClr", 176, QStringLiteral("リンク色（選択中）"));
    RbtVlinkClr = roleButton(Panel5, "RbtVlinkClr", 208, QStringLiteral("リンク色（訪問済）"));
    RbtDocClr = roleButton(Panel5, "RbtDocClr", 240, QStringLiteral("文字色"));
    PnlDocClr = roleBox(Panel5, "PnlDocClr", 240, "000000");
    PnlVlinkClr = roleBox(Panel5, "PnlVlinkClr", 208, "FF00FF");
    PnlAlinkClr = roleBox(Panel5, "PnlAlinkClr", 176, "FF0000");
    PnlLinkClr = roleBox(Panel5, "PnlLinkClr", 144, "0000FF");
    PnlTitleClr = roleBox(Panel5, "PnlTitleClr", 112, "000000");
    PnlBckClr = roleBox(Panel5, "PnlBckClr", 80, "00FFFF");
    RadioGroup1 = place(new ItemRadioGroup(QStringLiteral("フォーム切替"),
                                           {QStringLiteral("フォーム１変更"), QStringLiteral("フォーム２変更")},
                                           Panel5),
                        "RadioGroup1", 16, 8, 241, 57);

    for (QWidget* w : std::initializer_list<QWidget*>{CbxStyleOut, BtnForm1Copy, BtnForm2Copy, CbxHexDec,
                                                      CbxSameLinkClr, CbxSameFormClr, RadioGroup1})
        w->setFont(pixelFont(fonts::gothic(), 12));

    roles_ = {{
        {PnlBckClr, RbtBckClr, {Panel1, Panel2}},
        {PnlTitleClr, RbtTitleClr, {Edt1TitleDisp, Pnl2TitleDisp}},
        {PnlLinkClr, RbtLinkClr, {Pnl1LinkDisp, Pnl2LinkDisp}},
        {PnlAlinkClr, RbtAlinkClr, {Pnl1AlinkDisp, Pnl2AlinkDisp}},
        {PnlVlinkClr, RbtVlinkClr, {Pnl1VlinkDisp, Pnl2VlinkDisp}},
        {PnlDocClr, RbtDocClr, {Pnl1DocDisp, Pnl2DocDisp}},
    }};
    components_ = {{
        {TrackBarRed, RedBarEdit, &tintbox::ColourStore::RedHex, RedBarTitle, Qt::Key_R},
        {TrackBarGreen, GreenBarEdit, &tintbox::ColourStore::GreenHex, GreenBarTitle, Qt::Key_G},
        {TrackBarBlue, BlueBarEdit, &tintbox::ColourStore::BlueHex, BlueBarTitle, Qt::Key_B},
    }};
    roleButtons_ = std::make_unique<RadioSet>();
    for (const RoleControls& role : roles_)
        roleButtons_->add(role.button);

    // Tab order: the role panel, the tag boxes and buttons, the preview,
    // the style-sheet option, the bar panel.
    const std::initializer_list<QWidget*> tabOrder = {
        PnlBckClr,     PnlTitleClr,          PnlLinkClr,           PnlAlinkClr,    PnlVlinkClr,
        PnlDocClr,     RadioGroup1->item(0), RadioGroup1->item(1), CbxSameLinkClr, CbxSameFormClr,
        RbtBckClr,     RbtTitleClr,          RbtLinkClr,           RbtAlinkClr,    RbtVlinkClr,
        RbtDocClr,     Form1TagEdit,         BtnForm1Copy,         Form2TagEdit,   BtnForm2Copy,
        Edt1TitleDisp, CbxStyleOut,          TrackBarRed,          RedBarEdit,     BlueBarEdit,
        TrackBarBlue,  GreenBarEdit,         TrackBarGreen,        CbxHexDec};
    QWidget* previous = nullptr;
    for (QWidget* w : tabOrder) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}
