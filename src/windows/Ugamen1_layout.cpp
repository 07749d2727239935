// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The main window's controls, each put where the layout table says, with
// their texts, fonts and starting colours.
#include "windows/Ugamen1.h"

#include "core/colour_codec.h"
#include "core/default_colours.h"
#include "core/main_window_layout.h"
#include "cp932/cp932.h"
#include "widgets/controls.h"
#include "widgets/focus_rules.h"
#include "widgets/fonts.h"
#include "windows/layout_control.h"
#include "windows/named_colours.h"
#include "windows/pasted_colour.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <tuple>

namespace {

using fonts::pixelFont;
using tintbox::defaultColour;
using tintbox::Form;
using tintbox::Role;

// Names the control as the layout does and puts it where the layout says.
template <typename W>
W* place(W* widget, const char* name)
{
    const tintbox::layout::Rect rect = tintbox::layout::placeOf(name).rect;
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
    return widget;
}

QFrame* panel(QWidget* parent, const char* name, bool border)
{
    auto* frame = place(new QFrame(parent), name);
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

// A colour text of six digits as the screen shows it.
QColor colourOf(std::string_view text)
{
    return QColor(tintbox::componentValue(text.substr(0, 2)), tintbox::componentValue(text.substr(2, 2)),
                  tintbox::componentValue(text.substr(4, 2)));
}

// A sample text of the preview: no background of its own, so it shows
// its panel's colour and follows it.
QLabel* sample(QWidget* parent, const char* name, const QString& text, const QFont& font, const QColor& colour)
{
    auto* label = place(new QLabel(text, parent), name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    // Labels size themselves to their text in whatever face the system has.
    label->adjustSize();
    label->setAutoFillBackground(false);
    if (colour.isValid())
        setColour(label, QPalette::WindowText, colour);
    return label;
}

// The three link samples of a form's preview, unvisited, active and
// visited, each in the form's default colour for its role.
std::tuple<QLabel*, QLabel*, QLabel*> linkSamples(QWidget* page, Form form,
                                                  const std::array<const char*, 3>& names)
{
    const QFont font = pixelFont(fonts::gothic(), 16, false, true);
    const auto link = [&](std::size_t i, const QString& text, Role role) {
        return sample(page, names[i], text, font, colourOf(defaultColour(form, role)));
    };
    return {link(0, QStringLiteral("リンク（未訪問）"), Role::Link),
            link(1, QStringLiteral("リンク（選択中）"), Role::Alink),
            link(2, QStringLiteral("リンク（訪問済）"), Role::Vlink)};
}

// A caption label with a background of its own that ignores its panel.
QLabel* ownColourLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                       const QPalette& windowPalette)
{
    auto* label = sample(parent, name, text, font, QColor());
    label->setAutoFillBackground(true);
    setColour(label, QPalette::Window, windowPalette.color(QPalette::Window));
    return label;
}

// A role box starts with form 1's default colour text, the colour the
// window starts editing.
Cp932Edit* roleBox(QWidget* parent, const char* name, Role role)
{
    auto* box = place(new Cp932Edit(parent), name);
    box->setFont(pixelFont(fonts::gothic(), 16));
    box->setTypingLimit(6);
    box->setUpperCaseEntry(true);
    box->tidyPaste = pastedColourText;
    box->setBytes(std::string(defaultColour(Form::One, role)));
    return box;
}

RuledRadioButton* roleButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = place(new RuledRadioButton(caption, parent), name);
    button->setFont(pixelFont(fonts::gothic(), 16));
    return button;
}

// A bar and its value box start at their component of form 1's default
// background, the role box that takes the first focus.
std::string_view defaultComponent(int component)
{
    return defaultColour(Form::One, Role::Bck).substr(static_cast<std::size_t>(2 * component), 2);
}

RuledTrackBar* trackBar(QWidget* parent, const char* name, int component)
{
    auto* bar = place(new RuledTrackBar(parent), name);
    bar->setValue(tintbox::componentValue(defaultComponent(component)));
    return bar;
}

Cp932Edit* valueBox(QWidget* parent, const char* name, int component, const QColor& colour)
{
    auto* box = place(new Cp932Edit(parent), name);
    box->setFont(pixelFont(fonts::gothic(), 19, true));
    setColour(box, QPalette::Text, colour);
    box->setBytes(std::string(defaultComponent(component)));
    return box;
}

QLabel* barTitle(QWidget* parent, const char* name, const QString& text, const QColor& colour)
{
    auto* label = place(new QLabel(text, parent), name);
    label->setFont(pixelFont(fonts::gothic(), 19, true));
    label->setTextFormat(Qt::PlainText);
    label->adjustSize();
    setColour(label, QPalette::WindowText, colour);
    return label;
}

Cp932Edit* tagBox(QWidget* parent, const char* name)
{
    auto* box = place(new Cp932Edit(parent), name);
    box->setFont(pixelFont(fonts::narrow(), 11));
    box->setReadOnly(true);
    return box;
}

QPushButton* copyButton(QWidget* parent, const char* name)
{
    auto* button = place(new QPushButton(QStringLiteral("Copy"), parent), name);
    // A focused push button takes Return and keypad Enter, also outside a dialog.
    button->setAutoDefault(true);
    return button;
}

} // namespace

void TForm1::setupLayout()
{
    using tintbox::layout::kWindow;
    setObjectName(QLatin1String(tintbox::layout::kWindowName));
    setWindowTitle(QStringLiteral("Form1"));
    setFont(pixelFont(fonts::gothic(), 12));
    resize(kWindow.clientWidth(), kWindow.clientHeight());
    move(kWindow.left, kWindow.top);
    const QPalette windowPalette = palette();
    const QFont font16 = pixelFont(fonts::gothic(), 16);

    Label15 = sample(this, "Label15", QStringLiteral("<BODY>タグ"), font16, QColor());
    Label16 = sample(this, "Label16", QStringLiteral("フォーム１"), font16, QColor());
    Label17 = sample(this, "Label17", QStringLiteral("フォーム２"), font16, QColor());

    Panel1 = panel(this, "Panel1", false);
    setColour(Panel1, QPalette::Window, colourOf(defaultColour(Form::One, Role::Bck)));
    std::tie(Pnl1LinkDisp, Pnl1AlinkDisp, Pnl1VlinkDisp) = linkSamples(
        Panel1, Form::One, {"Pnl1LinkDisp", "Pnl1AlinkDisp", "Pnl1VlinkDisp"});
    // The text and title samples keep the system's window-text colour, not
    // the stored default 000000 of their roles.
    Pnl1DocDisp = sample(Panel1, "Pnl1DocDisp", QStringLiteral("文字色"), font16, QColor());
    Label1 = ownColourLabel(Panel1, "Label1", QStringLiteral("フォーム１"), font16, windowPalette);

    Panel2 = panel(Panel1, "Panel2", false);
    Panel2->setFrameStyle(QFrame::NoFrame);
    setColour(Panel2, QPalette::Window, colourOf(defaultColour(Form::Two, Role::Bck)));
    Pnl2TitleDisp = sample(Panel2, "Pnl2TitleDisp", QStringLiteral("タイトル"),
                           pixelFont(fonts::gothic(), 32, true), QColor());
    std::tie(Pnl2LinkDisp, Pnl2AlinkDisp, Pnl2VlinkDisp) = linkSamples(
        Panel2, Form::Two, {"Pnl2LinkDisp", "Pnl2AlinkDisp", "Pnl2VlinkDisp"});
    Pnl2DocDisp = sample(Panel2, "Pnl2DocDisp", QStringLiteral("文字色"), font16, QColor());
    Label2 = ownColourLabel(Panel2, "Label2", QStringLiteral("フォーム２"), font16, windowPalette);

    Edt1TitleDisp = place(new Cp932Edit(Panel1), "Edt1TitleDisp");
    Edt1TitleDisp->setFont(pixelFont(fonts::gothic(), 32, true));
    Edt1TitleDisp->setFrame(false);
    Edt1TitleDisp->setTypingLimit(20);
    // A transparent base lets the panel's colour show and follow.
    setColour(Edt1TitleDisp, QPalette::Base, Qt::transparent);
    // Not the settings file's default title "タイトル": start-up always
    // replaces this text, so it is never seen.
    Edt1TitleDisp->setBytes(cp932::fromUtf8Literal("タイトル（変更可）"));

    Form1TagEdit = tagBox(this, "Form1TagEdit");
    Form2TagEdit = tagBox(this, "Form2TagEdit");
    BtnForm1Copy = copyButton(this, "BtnForm1Copy");
    BtnForm2Copy = copyButton(this, "BtnForm2Copy");
    CbxStyleOut = place(new RuledCheckBox(QStringLiteral("スタイルシート出力"), this), "CbxStyleOut");

    Panel4 = panel(this, "Panel4", true);
    RedBarTitle = barTitle(Panel4, "RedBarTitle", QStringLiteral("Red"), kRed);
    BlueBarTitle = barTitle(Panel4, "BlueBarTitle", QStringLiteral("Blue"), kBlue);
    GreenBarTitle = barTitle(Panel4, "GreenBarTitle", QStringLiteral("Green"), kGreen);
    TrackBarRed = trackBar(Panel4, "TrackBarRed", 0);
    RedBarEdit = valueBox(Panel4, "RedBarEdit", 0, kRed);
    BlueBarEdit = valueBox(Panel4, "BlueBarEdit", 2, kBlue);
    TrackBarBlue = trackBar(Panel4, "TrackBarBlue", 2);
    GreenBarEdit = valueBox(Panel4, "GreenBarEdit", 1, kGreen);
    TrackBarGreen = trackBar(Panel4, "TrackBarGreen", 1);
    CbxHexDec = place(new RuledCheckBox(QStringLiteral("１０進表示"), Panel4), "CbxHexDec");

    Panel5 = panel(this, "Panel5", false);
    Panel3 = panel(Panel5, "Panel3", true);
    CbxSameLinkClr = place(new RuledCheckBox(QStringLiteral("リンクを全て同じ色にする。"), Panel3),
                           "CbxSameLinkClr");
    CbxSameFormClr = place(new RuledCheckBox(QStringLiteral("フォーム１と２で同じ色を使用する"), Panel3),
                           "CbxSameFormClr");
    RbtBckClr = roleButton(Panel5, "RbtBckClr", QStringLiteral("背景色"));
    RbtTitleClr = roleButton(Panel5, "RbtTitleClr", QStringLiteral("タイトル色"));
    RbtLinkClr = roleButton(Panel5, "RbtLinkClr", QStringLiteral("リンク色（未訪問）"));
    RbtAlinkClr = roleButton(Panel5, "RbtAlinkClr", QStringLiteral("リンク色（選択中）"));
    RbtVlinkClr = roleButton(Panel5, "RbtVlinkClr", QStringLiteral("リンク色（訪問済）"));
    RbtDocClr = roleButton(Panel5, "RbtDocClr", QStringLiteral("文字色"));
    PnlDocClr = roleBox(Panel5, "PnlDocClr", Role::Doc);
    PnlVlinkClr = roleBox(Panel5, "PnlVlinkClr", Role::Vlink);
    PnlAlinkClr = roleBox(Panel5, "PnlAlinkClr", Role::Alink);
    PnlLinkClr = roleBox(Panel5, "PnlLinkClr", Role::Link);
    PnlTitleClr = roleBox(Panel5, "PnlTitleClr", Role::Title);
    PnlBckClr = roleBox(Panel5, "PnlBckClr", Role::Bck);
    RadioGroup1 = place(new ItemRadioGroup(QStringLiteral("フォーム切替"),
                                           {QStringLiteral("フォーム１変更"), QStringLiteral("フォーム２変更")},
                                           Panel5),
                        "RadioGroup1");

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

    QWidget* previous = nullptr;
    for (std::string_view name : tintbox::layout::tabOrder()) {
        QWidget* w = layoutControl(this, name);
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}
