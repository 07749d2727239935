// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The main window's controls, each put where the layout table says, with
// their texts, fonts and starting colours.
#include "windows/main_window.h"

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
            link(1, QStringLiteral("リンク（選択中）"), Role::ActiveLink),
            link(2, QStringLiteral("リンク（訪問済）"), Role::VisitedLink)};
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
    return defaultColour(Form::One, Role::Background).substr(static_cast<std::size_t>(2 * component), 2);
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

void MainWindow::setupControls()
{
    using tintbox::layout::kWindow;
    setObjectName(QLatin1String(tintbox::layout::kWindowName));
    setWindowTitle(QStringLiteral("Form1"));
    setFont(pixelFont(fonts::gothic(), 12));
    resize(kWindow.clientWidth(), kWindow.clientHeight());
    move(kWindow.left, kWindow.top);
    const QPalette windowPalette = palette();
    const QFont font16 = pixelFont(fonts::gothic(), 16);

    outputCaption = sample(this, "Label15", QStringLiteral("<BODY>タグ"), font16, QColor());
    formOneOutputCaption = sample(this, "Label16", QStringLiteral("フォーム１"), font16, QColor());
    formTwoOutputCaption = sample(this, "Label17", QStringLiteral("フォーム２"), font16, QColor());

    formOnePanel = panel(this, "Panel1", false);
    setColour(formOnePanel, QPalette::Window, colourOf(defaultColour(Form::One, Role::Background)));
    std::tie(formOneLinkSample, formOneActiveLinkSample, formOneVisitedLinkSample) = linkSamples(
        formOnePanel, Form::One, {"Pnl1LinkDisp", "Pnl1AlinkDisp", "Pnl1VlinkDisp"});
    // The text and title samples keep the system's window-text colour, not
    // the stored default 000000 of their roles.
    formOneTextSample = sample(formOnePanel, "Pnl1DocDisp", QStringLiteral("文字色"), font16, QColor());
    formOneCaption = ownColourLabel(formOnePanel, "Label1", QStringLiteral("フォーム１"), font16, windowPalette);

    formTwoPanel = panel(formOnePanel, "Panel2", false);
    formTwoPanel->setFrameStyle(QFrame::NoFrame);
    setColour(formTwoPanel, QPalette::Window, colourOf(defaultColour(Form::Two, Role::Background)));
    formTwoTitleSample = sample(formTwoPanel, "Pnl2TitleDisp", QStringLiteral("タイトル"),
                                pixelFont(fonts::gothic(), 32, true), QColor());
    std::tie(formTwoLinkSample, formTwoActiveLinkSample, formTwoVisitedLinkSample) = linkSamples(
        formTwoPanel, Form::Two, {"Pnl2LinkDisp", "Pnl2AlinkDisp", "Pnl2VlinkDisp"});
    formTwoTextSample = sample(formTwoPanel, "Pnl2DocDisp", QStringLiteral("文字色"), font16, QColor());
    formTwoCaption = ownColourLabel(formTwoPanel, "Label2", QStringLiteral("フォーム２"), font16, windowPalette);

    titleEdit = place(new Cp932Edit(formOnePanel), "Edt1TitleDisp");
    titleEdit->setFont(pixelFont(fonts::gothic(), 32, true));
    titleEdit->setFrame(false);
    titleEdit->setTypingLimit(20);
    // A transparent base lets the panel's colour show and follow.
    setColour(titleEdit, QPalette::Base, Qt::transparent);
    // Not the settings file's default title "タイトル": start-up always
    // replaces this text, so it is never seen.
    titleEdit->setBytes(cp932::fromUtf8Literal("タイトル（変更可）"));

    formOneOutput = tagBox(this, "Form1TagEdit");
    formTwoOutput = tagBox(this, "Form2TagEdit");
    formOneCopyButton = copyButton(this, "BtnForm1Copy");
    formTwoCopyButton = copyButton(this, "BtnForm2Copy");
    styleSheetOption = place(new RuledCheckBox(QStringLiteral("スタイルシート出力"), this), "CbxStyleOut");

    barPanel = panel(this, "Panel4", true);
    redBarTitle = barTitle(barPanel, "RedBarTitle", QStringLiteral("Red"), kRed);
    blueBarTitle = barTitle(barPanel, "BlueBarTitle", QStringLiteral("Blue"), kBlue);
    greenBarTitle = barTitle(barPanel, "GreenBarTitle", QStringLiteral("Green"), kGreen);
    redBar = trackBar(barPanel, "TrackBarRed", 0);
    redValueBox = valueBox(barPanel, "RedBarEdit", 0, kRed);
    blueValueBox = valueBox(barPanel, "BlueBarEdit", 2, kBlue);
    blueBar = trackBar(barPanel, "TrackBarBlue", 2);
    greenValueBox = valueBox(barPanel, "GreenBarEdit", 1, kGreen);
    greenBar = trackBar(barPanel, "TrackBarGreen", 1);
    decimalOption = place(new RuledCheckBox(QStringLiteral("１０進表示"), barPanel), "CbxHexDec");

    rolePanel = panel(this, "Panel5", false);
    sharingPanel = panel(rolePanel, "Panel3", true);
    linkSharingOption = place(new RuledCheckBox(QStringLiteral("リンクを全て同じ色にする。"), sharingPanel),
                              "CbxSameLinkClr");
    sameFormColoursOption = place(
        new RuledCheckBox(QStringLiteral("フォーム１と２で同じ色を使用する"), sharingPanel), "CbxSameFormClr");
    backgroundButton = roleButton(rolePanel, "RbtBckClr", QStringLiteral("背景色"));
    titleButton = roleButton(rolePanel, "RbtTitleClr", QStringLiteral("タイトル色"));
    linkButton = roleButton(rolePanel, "RbtLinkClr", QStringLiteral("リンク色（未訪問）"));
    activeLinkButton = roleButton(rolePanel, "RbtAlinkClr", QStringLiteral("リンク色（選択中）"));
    visitedLinkButton = roleButton(rolePanel, "RbtVlinkClr", QStringLiteral("リンク色（訪問済）"));
    textButton = roleButton(rolePanel, "RbtDocClr", QStringLiteral("文字色"));
    textBox = roleBox(rolePanel, "PnlDocClr", Role::Text);
    visitedLinkBox = roleBox(rolePanel, "PnlVlinkClr", Role::VisitedLink);
    activeLinkBox = roleBox(rolePanel, "PnlAlinkClr", Role::ActiveLink);
    linkBox = roleBox(rolePanel, "PnlLinkClr", Role::Link);
    titleBox = roleBox(rolePanel, "PnlTitleClr", Role::Title);
    backgroundBox = roleBox(rolePanel, "PnlBckClr", Role::Background);
    formSwitch = place(new ItemRadioGroup(QStringLiteral("フォーム切替"),
                                          {QStringLiteral("フォーム１変更"), QStringLiteral("フォーム２変更")},
                                          rolePanel),
                       "RadioGroup1");

    for (QWidget* w :
         std::initializer_list<QWidget*>{styleSheetOption, formOneCopyButton, formTwoCopyButton, decimalOption,
                                         linkSharingOption, sameFormColoursOption, formSwitch})
        w->setFont(pixelFont(fonts::gothic(), 12));

    roles_ = {{
        {backgroundBox, backgroundButton, {formOnePanel, formTwoPanel}},
        {titleBox, titleButton, {titleEdit, formTwoTitleSample}},
        {linkBox, linkButton, {formOneLinkSample, formTwoLinkSample}},
        {activeLinkBox, activeLinkButton, {formOneActiveLinkSample, formTwoActiveLinkSample}},
        {visitedLinkBox, visitedLinkButton, {formOneVisitedLinkSample, formTwoVisitedLinkSample}},
        {textBox, textButton, {formOneTextSample, formTwoTextSample}},
    }};
    components_ = {{
        {redBar, redValueBox, &tintbox::ColourStore::redHex, redBarTitle, Qt::Key_R},
        {greenBar, greenValueBox, &tintbox::ColourStore::greenHex, greenBarTitle, Qt::Key_G},
        {blueBar, blueValueBox, &tintbox::ColourStore::blueHex, blueBarTitle, Qt::Key_B},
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
