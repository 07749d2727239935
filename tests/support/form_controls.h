#pragma once

// The main window's controls by their layout names, for tables of cases
// that name a control.

#include "platform/controls.h"
#include "ui/Ugamen1.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include <map>

namespace testsupport {

// Every control of the window by its layout name; the two items of the
// form switch as "RadioGroup1[0]" and "RadioGroup1[1]".
inline std::map<QString, QWidget*> controlsByName(const TForm1& form)
{
    const Form1Controls& f = form.controls();
    return {
        {"Panel1", f.Panel1}, {"Pnl1LinkDisp", f.Pnl1LinkDisp}, {"Pnl1AlinkDisp", f.Pnl1AlinkDisp},
        {"Pnl1VlinkDisp", f.Pnl1VlinkDisp}, {"Panel2", f.Panel2}, {"Pnl1DocDisp", f.Pnl1DocDisp},
        {"Label1", f.Label1}, {"Pnl2TitleDisp", f.Pnl2TitleDisp}, {"Pnl2LinkDisp", f.Pnl2LinkDisp},
        {"Pnl2AlinkDisp", f.Pnl2AlinkDisp}, {"Pnl2VlinkDisp", f.Pnl2VlinkDisp}, {"Pnl2DocDisp", f.Pnl2DocDisp},
        {"Label2", f.Label2}, {"Form1TagEdit", f.Form1TagEdit}, {"Label15", f.Label15}, {"Label16", f.Label16},
        {"Label17", f.Label17}, {"Panel4", f.Panel4}, {"TrackBarRed", f.TrackBarRed}, {"RedBarEdit", f.RedBarEdit},
        {"RedBarTitle", f.RedBarTitle}, {"BlueBarEdit", f.BlueBarEdit}, {"TrackBarBlue", f.TrackBarBlue},
        {"BlueBarTitle", f.BlueBarTitle}, {"GreenBarEdit", f.GreenBarEdit}, {"TrackBarGreen", f.TrackBarGreen},
        {"Form2TagEdit", f.Form2TagEdit}, {"BtnForm1Copy", f.BtnForm1Copy}, {"BtnForm2Copy", f.BtnForm2Copy},
        {"CbxStyleOut", f.CbxStyleOut}, {"CbxHexDec", f.CbxHexDec}, {"Panel5", f.Panel5}, {"Panel3", f.Panel3},
        {"CbxSameLinkClr", f.CbxSameLinkClr}, {"CbxSameFormClr", f.CbxSameFormClr}, {"RbtBckClr", f.RbtBckClr},
        {"RbtTitleClr", f.RbtTitleClr}, {"RbtLinkClr", f.RbtLinkClr}, {"RbtAlinkClr", f.RbtAlinkClr},
        {"RbtVlinkClr", f.RbtVlinkClr}, {"RbtDocClr", f.RbtDocClr}, {"PnlDocClr", f.PnlDocClr},
        {"PnlVlinkClr", f.PnlVlinkClr}, {"PnlAlinkClr", f.PnlAlinkClr}, {"PnlLinkClr", f.PnlLinkClr},
        {"PnlTitleClr", f.PnlTitleClr}, {"PnlBckClr", f.PnlBckClr}, {"GreenBarTitle", f.GreenBarTitle},
        {"RadioGroup1", f.RadioGroup1}, {"Edt1TitleDisp", f.Edt1TitleDisp}, {"BtnSchemeCheck", f.BtnSchemeCheck},
        {"RadioGroup1[0]", f.RadioGroup1->item(0)}, {"RadioGroup1[1]", f.RadioGroup1->item(1)},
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
