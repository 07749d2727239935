// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// The main window's controls found by their objectName()s, which are the
// layout's names, so a test reads as the layout does and never depends on
// the window's own member names.

#include "widgets/controls.h"
#include "windows/main_window.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <stdexcept>
#include <string>

namespace testsupport {

class LayoutControls {
public:
    explicit LayoutControls(const MainWindow& window) : window_(window) {}

private:
    // Throws, which fails the test, when no control of that name and kind exists.
    template <typename T>
    T* named(const char* name) const
    {
        T* control = window_.findChild<T*>(QLatin1String(name));
        if (!control)
            throw std::out_of_range(std::string("the window has no control named ") + name);
        return control;
    }

    const MainWindow& window_;

public:
    QFrame* Panel1 = named<QFrame>("Panel1");
    QLabel* Pnl1LinkDisp = named<QLabel>("Pnl1LinkDisp");
    QLabel* Pnl1AlinkDisp = named<QLabel>("Pnl1AlinkDisp");
    QLabel* Pnl1VlinkDisp = named<QLabel>("Pnl1VlinkDisp");
    QFrame* Panel2 = named<QFrame>("Panel2");
    QLabel* Pnl1DocDisp = named<QLabel>("Pnl1DocDisp");
    QLabel* Label1 = named<QLabel>("Label1");
    QLabel* Pnl2TitleDisp = named<QLabel>("Pnl2TitleDisp");
    QLabel* Pnl2LinkDisp = named<QLabel>("Pnl2LinkDisp");
    QLabel* Pnl2AlinkDisp = named<QLabel>("Pnl2AlinkDisp");
    QLabel* Pnl2VlinkDisp = named<QLabel>("Pnl2VlinkDisp");
    QLabel* Pnl2DocDisp = named<QLabel>("Pnl2DocDisp");
    QLabel* Label2 = named<QLabel>("Label2");
    Cp932Edit* Form1TagEdit = named<Cp932Edit>("Form1TagEdit");
    QLabel* Label15 = named<QLabel>("Label15");
    QLabel* Label16 = named<QLabel>("Label16");
    QLabel* Label17 = named<QLabel>("Label17");
    QFrame* Panel4 = named<QFrame>("Panel4");
    RuledTrackBar* TrackBarRed = named<RuledTrackBar>("TrackBarRed");
    Cp932Edit* RedBarEdit = named<Cp932Edit>("RedBarEdit");
    QLabel* RedBarTitle = named<QLabel>("RedBarTitle");
    Cp932Edit* BlueBarEdit = named<Cp932Edit>("BlueBarEdit");
    RuledTrackBar* TrackBarBlue = named<RuledTrackBar>("TrackBarBlue");
    QLabel* BlueBarTitle = named<QLabel>("BlueBarTitle");
    Cp932Edit* GreenBarEdit = named<Cp932Edit>("GreenBarEdit");
    RuledTrackBar* TrackBarGreen = named<RuledTrackBar>("TrackBarGreen");
    Cp932Edit* Form2TagEdit = named<Cp932Edit>("Form2TagEdit");
    QPushButton* BtnForm1Copy = named<QPushButton>("BtnForm1Copy");
    QPushButton* BtnForm2Copy = named<QPushButton>("BtnForm2Copy");
    RuledCheckBox* CbxStyleOut = named<RuledCheckBox>("CbxStyleOut");
    RuledCheckBox* CbxHexDec = named<RuledCheckBox>("CbxHexDec");
    QFrame* Panel5 = named<QFrame>("Panel5");
    QFrame* Panel3 = named<QFrame>("Panel3");
    RuledCheckBox* CbxSameLinkClr = named<RuledCheckBox>("CbxSameLinkClr");
    RuledCheckBox* CbxSameFormClr = named<RuledCheckBox>("CbxSameFormClr");
    RuledRadioButton* RbtBckClr = named<RuledRadioButton>("RbtBckClr");
    RuledRadioButton* RbtTitleClr = named<RuledRadioButton>("RbtTitleClr");
    RuledRadioButton* RbtLinkClr = named<RuledRadioButton>("RbtLinkClr");
    RuledRadioButton* RbtAlinkClr = named<RuledRadioButton>("RbtAlinkClr");
    RuledRadioButton* RbtVlinkClr = named<RuledRadioButton>("RbtVlinkClr");
    RuledRadioButton* RbtDocClr = named<RuledRadioButton>("RbtDocClr");
    Cp932Edit* PnlDocClr = named<Cp932Edit>("PnlDocClr");
    Cp932Edit* PnlVlinkClr = named<Cp932Edit>("PnlVlinkClr");
    Cp932Edit* PnlAlinkClr = named<Cp932Edit>("PnlAlinkClr");
    Cp932Edit* PnlLinkClr = named<Cp932Edit>("PnlLinkClr");
    Cp932Edit* PnlTitleClr = named<Cp932Edit>("PnlTitleClr");
    Cp932Edit* PnlBckClr = named<Cp932Edit>("PnlBckClr");
    QLabel* GreenBarTitle = named<QLabel>("GreenBarTitle");
    ItemRadioGroup* RadioGroup1 = named<ItemRadioGroup>("RadioGroup1");
    Cp932Edit* Edt1TitleDisp = named<Cp932Edit>("Edt1TitleDisp");
    QPushButton* BtnSchemeCheck = named<QPushButton>("BtnSchemeCheck");
    QPushButton* BtnSchemeImport = named<QPushButton>("BtnSchemeImport");
};

inline LayoutControls layoutControls(const MainWindow& window)
{
    return LayoutControls(window);
}

} // namespace testsupport
