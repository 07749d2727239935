// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The floor of Tintbox's start-up: the same window written as a plain Qt
// program. The same controls where the layout table puts them, with the
// same texts, fonts and starting colours, but none of Tintbox's own
// controls, handlers, settings file or dialog. It leaves at the window's
// first paint, as probe_tintbox does with "--first-paint".
#include "core/default_colours.h"
#include "core/main_window_layout.h"
#include "core/tag_text.h"
#include "cp932/cp932.h"
#include "widgets/fonts.h"

#include "first_paint.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <map>
#include <string>

namespace {

using tintbox::Form;
using tintbox::Role;

enum class Kind { Label, OwnColourLabel, Panel, FramedPanel, Edit, TitleEdit, Radio, Check, Bar, Button, Group };

// One control: its kind, text, font and the colour it starts with.
struct Control {
    const char* name;
    Kind kind;
    QString text;
    int pixels = 12;
    bool bold = false;
    bool underline = false;
    QColor colour = QColor();
};

QColor colourOf(std::string_view text)
{
    return QColor(QString::fromLatin1("#")
                  + QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

QColor defaultOf(Form form, Role role)
{
    return colourOf(tintbox::defaultColour(form, role));
}

QString defaultText(Role role)
{
    return cp932::toUnicode(std::string(tintbox::defaultColour(Form::One, role)));
}

QString startupTagText(Form form)
{
    tintbox::ColourSet set;
    for (Role role : tintbox::kRoles)
        set[role] = std::string(tintbox::defaultColour(form, role));
    return cp932::toUnicode(tintbox::buildTagText(set, tintbox::OutputFormat::BodyTag, false));
}

// The background's components, where the bars start.
QString component(int i)
{
    return defaultText(Role::Background).mid(2 * i, 2);
}

std::vector<Control> controls()
{
    const QColor red(0xFF, 0, 0);
    const QColor green(0, 0x80, 0);
    const QColor blue(0, 0, 0xFF);
    return {
        {"Label15", Kind::Label, QStringLiteral("<BODY>タグ"), 16},
        {"Label16", Kind::Label, QStringLiteral("フォーム１"), 16},
        {"Label17", Kind::Label, QStringLiteral("フォーム２"), 16},
        {"Panel1", Kind::Panel, {}, 12, false, false, defaultOf(Form::One, Role::Background)},
        {"Form1TagEdit", Kind::Edit, startupTagText(Form::One), 11},
        {"Panel4", Kind::FramedPanel, {}},
        {"Form2TagEdit", Kind::Edit, startupTagText(Form::Two), 11},
        {"BtnForm1Copy", Kind::Button, QStringLiteral("Copy")},
        {"BtnForm2Copy", Kind::Button, QStringLiteral("Copy")},
        {"CbxStyleOut", Kind::Check, QStringLiteral("スタイルシート出力")},
        {"Panel5", Kind::Panel, {}},
        {"Pnl1LinkDisp", Kind::Label, QStringLiteral("リンク（未訪問）"), 16, false, true,
         defaultOf(Form::One, Role::Link)},
        {"Pnl1AlinkDisp", Kind::Label, QStringLiteral("リンク（選択中）"), 16, false, true,
         defaultOf(Form::One, Role::ActiveLink)},
        {"Pnl1VlinkDisp", Kind::Label, QStringLiteral("リンク（訪問済）"), 16, false, true,
         defaultOf(Form::One, Role::VisitedLink)},
        {"Pnl1DocDisp", Kind::Label, QStringLiteral("文字色"), 16, false, false, defaultOf(Form::One, Role::Text)},
        {"Label1", Kind::OwnColourLabel, QStringLiteral("フォーム１"), 16},
        {"Panel2", Kind::Panel, {}, 12, false, false, defaultOf(Form::Two, Role::Background)},
        {"Edt1TitleDisp", Kind::TitleEdit, QStringLiteral("タイトル"), 32, true, false,
         defaultOf(Form::One, Role::Title)},
        {"Pnl2TitleDisp", Kind::Label, QStringLiteral("タイトル"), 32, true, false,
         defaultOf(Form::Two, Role::Title)},
        {"Pnl2LinkDisp", Kind::Label, QStringLiteral("リンク（未訪問）"), 16, false, true,
         defaultOf(Form::Two, Role::Link)},
        {"Pnl2AlinkDisp", Kind::Label, QStringLiteral("リンク（選択中）"), 16, false, true,
         defaultOf(Form::Two, Role::ActiveLink)},
        {"Pnl2VlinkDisp", Kind::Label, QStringLiteral("リンク（訪問済）"), 16, false, true,
         defaultOf(Form::Two, Role::VisitedLink)},
        {"Pnl2DocDisp", Kind::Label, QStringLiteral("文字色"), 16, false, false, defaultOf(Form::Two, Role::Text)},
        {"Label2", Kind::OwnColourLabel, QStringLiteral("フォーム２"), 16},
        {"RedBarTitle", Kind::Label, QStringLiteral("Red"), 19, true, false, red},
        {"BlueBarTitle", Kind::Label, QStringLiteral("Blue"), 19, true, false, blue},
        {"GreenBarTitle", Kind::Label, QStringLiteral("Green"), 19, true, false, green},
        {"TrackBarRed", Kind::Bar, component(0)},
        {"RedBarEdit", Kind::Edit, component(0), 19, true, false, red},
        {"BlueBarEdit", Kind::Edit, component(2), 19, true, false, blue},
        {"TrackBarBlue", Kind::Bar, component(2)},
        {"GreenBarEdit", Kind::Edit, component(1), 19, true, false, green},
        {"TrackBarGreen", Kind::Bar, component(1)},
        {"CbxHexDec", Kind::Check, QStringLiteral("１０進表示")},
        {"Panel3", Kind::FramedPanel, {}},
        {"RbtBckClr", Kind::Radio, QStringLiteral("背景色"), 16},
        {"RbtTitleClr", Kind::Radio, QStringLiteral("タイトル色"), 16},
        {"RbtLinkClr", Kind::Radio, QStringLiteral("リンク色（未訪問）"), 16},
        {"RbtAlinkClr", Kind::Radio, QStringLiteral("リンク色（選択中）"), 16},
        {"RbtVlinkClr", Kind::Radio, QStringLiteral("リンク色（訪問済）"), 16},
        {"RbtDocClr", Kind::Radio, QStringLiteral("文字色"), 16},
        {"PnlDocClr", Kind::Edit, defaultText(Role::Text), 16},
        {"PnlVlinkClr", Kind::Edit, defaultText(Role::VisitedLink), 16},
        {"PnlAlinkClr", Kind::Edit, defaultText(Role::ActiveLink), 16},
        {"PnlLinkClr", Kind::Edit, defaultText(Role::Link), 16},
        {"PnlTitleClr", Kind::Edit, defaultText(Role::Title), 16},
        {"PnlBckClr", Kind::Edit, defaultText(Role::Background), 16},
        {"RadioGroup1", Kind::Group, QStringLiteral("フォーム切替")},
        {"CbxSameLinkClr", Kind::Check, QStringLiteral("リンクを全て同じ色にする。")},
        {"CbxSameFormClr", Kind::Check, QStringLiteral("フォーム１と２で同じ色を使用する")},
    };
}

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QFont fontOf(const Control& c)
{
    const QString family = c.pixels == 11 ? fonts::narrow() : fonts::gothic();
    return fonts::pixelFont(family, c.pixels, c.bold, c.underline);
}

// A new control in its font, so that its text is laid out once, in that font.
template <typename W>
W* inFont(W* widget, const Control& c)
{
    widget->setFont(fontOf(c));
    return widget;
}

QWidget* make(const Control& c, QWidget* parent)
{
    switch (c.kind) {
    case Kind::Label:
    case Kind::OwnColourLabel: {
        auto* label = inFont(new QLabel(parent), c);
        label->setTextFormat(Qt::PlainText);
        label->setText(c.text);
        if (c.colour.isValid())
            setColour(label, QPalette::WindowText, c.colour);
        // The form captions keep the window's colour on their page.
        if (c.kind == Kind::OwnColourLabel) {
            label->setAutoFillBackground(true);
            setColour(label, QPalette::Window, QApplication::palette().color(QPalette::Window));
        }
        return label;
    }
    case Kind::Panel:
    case Kind::FramedPanel: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle((c.kind == Kind::FramedPanel ? QFrame::Box : QFrame::Panel) | QFrame::Raised);
        frame->setAutoFillBackground(true);
        if (c.colour.isValid())
            setColour(frame, QPalette::Window, c.colour);
        return frame;
    }
    case Kind::Edit:
    case Kind::TitleEdit: {
        auto* edit = inFont(new QLineEdit(parent), c);
        edit->setText(c.text);
        if (c.colour.isValid())
            setColour(edit, QPalette::Text, c.colour);
        // The title is written on its page, without a box.
        if (c.kind == Kind::TitleEdit) {
            edit->setFrame(false);
            setColour(edit, QPalette::Base, Qt::transparent);
        }
        return edit;
    }
    case Kind::Radio:
    case Kind::Check:
    case Kind::Button: {
        QAbstractButton* button = c.kind == Kind::Radio   ? inFont<QAbstractButton>(new QRadioButton(parent), c)
                                  : c.kind == Kind::Check ? inFont<QAbstractButton>(new QCheckBox(parent), c)
                                                          : inFont<QAbstractButton>(new QPushButton(parent), c);
        button->setText(c.text);
        return button;
    }
    case Kind::Bar: {
        auto* bar = new QSlider(Qt::Horizontal, parent);
        bar->setRange(0, 255);
        bar->setTickInterval(16);
        bar->setTickPosition(QSlider::TicksBelow);
        bar->setValue(c.text.toInt(nullptr, 16));
        return bar;
    }
    case Kind::Group: {
        auto* group = inFont(new QGroupBox(parent), c);
        group->setTitle(c.text);
        auto* layout = new QVBoxLayout(group);
        layout->setContentsMargins(8, 2, 8, 2);
        layout->setSpacing(0);
        auto* first = new QRadioButton(QStringLiteral("フォーム１変更"), group);
        first->setChecked(true);
        layout->addWidget(first);
        layout->addWidget(new QRadioButton(QStringLiteral("フォーム２変更"), group));
        return group;
    }
    }
    return nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    const auto started = std::chrono::steady_clock::now();
    QApplication app(argc, argv);
    namespace layout = tintbox::layout;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.setFont(fonts::pixelFont(fonts::gothic(), 12));
    window.resize(layout::kWindow.clientWidth(), layout::kWindow.clientHeight());
    window.move(layout::kWindow.left, layout::kWindow.top);
    std::map<std::string_view, QWidget*> made{{layout::kWindowName, &window}};
    for (const Control& c : controls()) {
        const layout::Place& place = layout::placeOf(c.name);
        QWidget* w = make(c, made.at(place.parent));
        if (place.sizesToText) {
            w->move(place.rect.left, place.rect.top);
            w->adjustSize();
        } else {
            w->setGeometry(place.rect.left, place.rect.top, place.rect.width, place.rect.height);
        }
        made[c.name] = w;
    }
    // The one button outside the layout table, right of the Copy buttons.
    auto* schemeCheck = new QPushButton(QStringLiteral("配色チェック…"), &window);
    schemeCheck->setGeometry(848, 568, 113, 23);
    probe::showAndLeaveAtFirstPaint(window, started);
}
