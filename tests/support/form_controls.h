// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// The main window's controls by their layout names, for tables of cases
// that name a control.

#include "platform/controls.h"
#include "ui/Ugamen1.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>

#include <map>

namespace testsupport {

// A control as the layout places it: its parent and its rectangle in the
// parent's client pixels at 96 dpi. A label sizes itself to its text, so
// its size here is only the designed one; those are marked.
struct Placed {
    const char* name;
    const char* parent;
    QRect rect;
    bool label;
};

inline const Placed kLayoutPlaces[] = {
    {"Label15", "Form1", {40, 536, 83, 16}, true},         {"Label16", "Form1", {8, 568, 68, 16}, true},
    {"Label17", "Form1", {8, 592, 68, 16}, true},          {"Panel1", "Form1", {8, 32, 640, 480}, false},
    {"Form1TagEdit", "Form1", {88, 568, 657, 20}, false},  {"Panel4", "Form1", {656, 400, 289, 153}, false},
    {"Form2TagEdit", "Form1", {88, 592, 657, 23}, false},  {"BtnForm1Copy", "Form1", {760, 568, 75, 17}, false},
    {"BtnForm2Copy", "Form1", {760, 592, 75, 17}, false},  {"CbxStyleOut", "Form1", {136, 536, 121, 17}, false},
    {"Panel5", "Form1", {656, 32, 289, 353}, false},

    {"Pnl1LinkDisp", "Panel1", {32, 160, 103, 16}, true},  {"Pnl1AlinkDisp", "Panel1", {32, 208, 103, 16}, true},
    {"Pnl1VlinkDisp", "Panel1", {32, 248, 103, 16}, true}, {"Pnl1DocDisp", "Panel1", {40, 320, 48, 16}, true},
    {"Label1", "Panel1", {24, 448, 68, 16}, true},         {"Panel2", "Panel1", {160, 112, 480, 376}, false},
    {"Edt1TitleDisp", "Panel1", {24, 32, 577, 54}, false},

    {"Pnl2TitleDisp", "Panel2", {16, 24, 109, 33}, true},  {"Pnl2LinkDisp", "Panel2", {24, 88, 103, 16}, true},
    {"Pnl2AlinkDisp", "Panel2", {24, 136, 103, 16}, true}, {"Pnl2VlinkDisp", "Panel2", {24, 176, 103, 16}, true},
    {"Pnl2DocDisp", "Panel2", {32, 248, 48, 16}, true},    {"Label2", "Panel2", {8, 344, 68, 16}, true},

    {"RedBarTitle", "Panel4", {8, 32, 35, 19}, true},      {"BlueBarTitle", "Panel4", {8, 112, 41, 19}, true},
    {"GreenBarTitle", "Panel4", {8, 72, 56, 19}, true},    {"TrackBarRed", "Panel4", {64, 32, 150, 33}, false},
    {"RedBarEdit", "Panel4", {216, 32, 49, 27}, false},    {"BlueBarEdit", "Panel4", {216, 112, 49, 27}, false},
    {"TrackBarBlue", "Panel4", {64, 112, 150, 33}, false}, {"GreenBarEdit", "Panel4", {216, 72, 49, 27}, false},
    {"TrackBarGreen", "Panel4", {64, 72, 150, 33}, false}, {"CbxHexDec", "Panel4", {80, 8, 97, 25}, false},

    {"Panel3", "Panel5", {16, 280, 249, 65}, false},       {"RbtBckClr", "Panel5", {32, 80, 145, 17}, false},
    {"RbtTitleClr", "Panel5", {32, 112, 145, 17}, false},  {"RbtLinkClr", "Panel5", {32, 144, 145, 17}, false},
    {"RbtAlinkClr", "Panel5", {32, 176, 145, 17}, false},  {"RbtVlinkClr", "Panel5", {32, 208, 145, 17}, false},
    {"RbtDocClr", "Panel5", {32, 240, 145, 17}, false},    {"PnlDocClr", "Panel5", {176, 240, 65, 24}, false},
    {"PnlVlinkClr", "Panel5", {176, 208, 65, 24}, false},  {"PnlAlinkClr", "Panel5", {176, 176, 65, 24}, false},
    {"PnlLinkClr", "Panel5", {176, 144, 65, 24}, false},   {"PnlTitleClr", "Panel5", {176, 112, 65, 24}, false},
    {"PnlBckClr", "Panel5", {176, 80, 65, 24}, false},     {"RadioGroup1", "Panel5", {16, 8, 241, 57}, false},

    {"CbxSameLinkClr", "Panel3", {4, 12, 201, 17}, false}, {"CbxSameFormClr", "Panel3", {4, 36, 201, 17}, false},
};

// The layout's client size of the window (977 × 661 outer, less a 4-pixel
// frame and a 23-pixel title bar).
inline const QRect kWindowRect(0, 0, 969, 634);

// The controls that take the focus, by layout name, in the order Tab
// visits them; the form switch's two items stand in for it.
inline const QStringList kTabOrder = {"PnlBckClr", "PnlTitleClr", "PnlLinkClr", "PnlAlinkClr", "PnlVlinkClr",
                                      "PnlDocClr", "RadioGroup1[0]", "RadioGroup1[1]", "CbxSameLinkClr",
                                      "CbxSameFormClr", "RbtBckClr", "RbtTitleClr", "RbtLinkClr", "RbtAlinkClr",
                                      "RbtVlinkClr", "RbtDocClr", "Form1TagEdit", "BtnForm1Copy", "Form2TagEdit",
                                      "BtnForm2Copy", "Edt1TitleDisp", "CbxStyleOut", "TrackBarRed", "RedBarEdit",
                                      "BlueBarEdit", "TrackBarBlue", "GreenBarEdit", "TrackBarGreen", "CbxHexDec",
                                      // Added beside the layout: the scheme check comes last.
                                      "BtnSchemeCheck"};

// Every control of the window by its layout name; the two items of the
// form switch as "RadioGroup1[0]" and "RadioGroup1[1]".
inline std::map<QString, QWidget*> controlsByName(const TForm1& form)
{
    const Form1Controls& f = form.controls();
    return {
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
        {"RadioGroup1[0]", f.RadioGroup1->item(0)},
        {"RadioGroup1[1]", f.RadioGroup1->item(1)},
    };
}

// The control of that layout name; null for a name the layout does not have.
inline QWidget* controlNamed(const TForm1& form, const QString& name)
{
    const std::map<QString, QWidget*> controls = controlsByName(form);
    const auto found = controls.find(name);
    return found == controls.end() ? nullptr : found->second;
}

// The layout name of a control, or its class and object name when it is
// none of the window's controls.
inline QString nameOf(const TForm1& form, const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("<nothing>");
    for (const auto& [name, control] : controlsByName(form)) {
        if (control == widget)
            return name;
    }
    return widget->metaObject()->className() + QStringLiteral(" \"") + widget->objectName() + '"';
}

} // namespace testsupport
