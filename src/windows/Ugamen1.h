// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/close_writes.h"
#include "core/colour_store.h"
#include "core/colour_vision.h"
#include "core/preview_colours.h"
#include "core/roles.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class Cp932Edit;
class FocusRules;
class ItemRadioGroup;
class PrintedScheme;
class QFrame;
class QLabel;
class QPushButton;
class RadioSet;
class RuledCheckBox;
class RuledRadioButton;
class RuledTrackBar;
class SchemeCheckWindow;
class TForm2;
namespace handler_guard {
class OutermostStartWatch;
}

// The main window's controls, named as the layout names them.
struct Form1Controls {
    QFrame* Panel1 = nullptr;
    QLabel* Pnl1LinkDisp = nullptr;
    QLabel* Pnl1AlinkDisp = nullptr;
    QLabel* Pnl1VlinkDisp = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Pnl1DocDisp = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Pnl2TitleDisp = nullptr;
    QLabel* Pnl2LinkDisp = nullptr;
    QLabel* Pnl2AlinkDisp = nullptr;
    QLabel* Pnl2VlinkDisp = nullptr;
    QLabel* Pnl2DocDisp = nullptr;
    QLabel* Label2 = nullptr;
    Cp932Edit* Form1TagEdit = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QFrame* Panel4 = nullptr;
    RuledTrackBar* TrackBarRed = nullptr;
    Cp932Edit* RedBarEdit = nullptr;
    QLabel* RedBarTitle = nullptr;
    Cp932Edit* BlueBarEdit = nullptr;
    RuledTrackBar* TrackBarBlue = nullptr;
    QLabel* BlueBarTitle = nullptr;
    Cp932Edit* GreenBarEdit = nullptr;
    RuledTrackBar* TrackBarGreen = nullptr;
    Cp932Edit* Form2TagEdit = nullptr;
    QPushButton* BtnForm1Copy = nullptr;
    QPushButton* BtnForm2Copy = nullptr;
    RuledCheckBox* CbxStyleOut = nullptr;
    RuledCheckBox* CbxHexDec = nullptr;
    QFrame* Panel5 = nullptr;
    QFrame* Panel3 = nullptr;
    RuledCheckBox* CbxSameLinkClr = nullptr;
    RuledCheckBox* CbxSameFormClr = nullptr;
    RuledRadioButton* RbtBckClr = nullptr;
    RuledRadioButton* RbtTitleClr = nullptr;
    RuledRadioButton* RbtLinkClr = nullptr;
    RuledRadioButton* RbtAlinkClr = nullptr;
    RuledRadioButton* RbtVlinkClr = nullptr;
    RuledRadioButton* RbtDocClr = nullptr;
    Cp932Edit* PnlDocClr = nullptr;
    Cp932Edit* PnlVlinkClr = nullptr;
    Cp932Edit* PnlAlinkClr = nullptr;
    Cp932Edit* PnlLinkClr = nullptr;
    Cp932Edit* PnlTitleClr = nullptr;
    Cp932Edit* PnlBckClr = nullptr;
    QLabel* GreenBarTitle = nullptr;
    ItemRadioGroup* RadioGroup1 = nullptr;
    Cp932Edit* Edt1TitleDisp = nullptr;
    // Opens the scheme check ("配色チェック…"), as Ctrl+K does.
    QPushButton* BtnSchemeCheck = nullptr;
};

// The main window: the preview of both forms, the role boxes and
// buttons, the bars and the output texts.
class TForm1 : public QWidget, private Form1Controls {
    Q_OBJECT
public:
    explicit TForm1(TForm2* outOfRangeDialog, QWidget* parent = nullptr);
    ~TForm1() override;

    tintbox::ColourStore& store() { return store_; }
    const tintbox::ColourStore& store() const { return store_; }
    FocusRules& focusRules() { return *focus_; }
    // The controls by their layout names, to look at and drive; the window
    // alone places them.
    const Form1Controls& controls() const { return *this; }

    // The controls of one role, and what shows it in each form.
    struct RoleControls {
        Cp932Edit* box;
        RuledRadioButton* button;
        std::array<QWidget*, 2> element; // form 1, form 2
    };
    const RoleControls& controlsOf(tintbox::Role role) const { return roles_[tintbox::index(role)]; }

    tintbox::Form editedForm() const;
    // The checked role button's role; false when none is checked.
    bool selectedRole(tintbox::Role& role) const;

    void ClearClrSelection();
    void SyncBars();
    void ReadSelectedClr();
    void ApplyWorkClr();
    void MakeTagText();
    void ParseWorkClr();

    // Writes what the close would write, worked out on a copy of the
    // window's state, so the window stays as it is and no one is asked: a
    // rejected colour met on the way is taken as white unreported. While a
    // handler runs, the state is the one from before the outermost handler
    // began; before the first focus has been handled nothing is written.
    // For the end of the session; false when a write failed, with the
    // error's text in failure when it is given.
    bool saveUnattended(QString* failure = nullptr);
    // What the close reads from the window now.
    tintbox::EditorState editorState() const;
    // The option check boxes and LinkFlag, as the close writes them.
    tintbox::SetupOptions setupOptions() const;

    // The close's question after a failed save; true for Yes.
    bool askCloseWithoutSaving();

    // The real colour of an element of the preview, also while the
    // preview shows it through a colour-vision simulation.
    QColor elementColour(tintbox::Form form, tintbox::Role role) const;
    // Repaints the preview as seen with the deficiency; the real colours stay.
    void setSimulation(tintbox::Deficiency deficiency);

    // Opens the scheme-check window or brings it to the front.
    void openSchemeCheck();
    SchemeCheckWindow* schemeCheckWindow() const { return schemeCheck_; }

    // Selects the role of the edited form as a click on its role button
    // does, then lets the user pick its colour in the colour dialog; OK
    // commits it as typing its digits and Return would.
    void pickColour(tintbox::Role role);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A double-click on a sample of the edited form picks its colour.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls of one colour component, and where the store keeps it.
    struct ComponentControls {
        RuledTrackBar* bar;
        Cp932Edit* valueBox;
        std::string tintbox::ColourStore::*hex;
        QLabel* title;
        Qt::Key shortcutKey; // with Alt, reaches the bar
    };

    void setupLayout();
    void setupAccessibleNames();
    void bindHandlers();
    void setupSchemeCheck();
    void setupColourPicking();
    // Alt+R, Alt+G and Alt+B reach the bars.
    void setupBarKeys();
    void takeLayoutColours();
    void watchHandlerStarts();

    void FormCreate();
    void FormClose();
    // The close's writes, run as a handler; false when one failed, whose
    // error the error box has shown.
    bool writeSettings();
    // The state a save outside the close writes; none before the first
    // focus has been handled.
    std::optional<tintbox::EditorState> stateToSave() const;

    void commit(tintbox::Role role);
    void roleBoxEnter(tintbox::Role role);
    void roleBoxExit(tintbox::Role role);
    void roleBoxKeyPress(tintbox::Role role, char& key);
    void roleButtonClick(tintbox::Role role);

    void trackBarChange(const ComponentControls& component);
    void CbxHexDecClick();
    void CbxStyleOutClick();
    void BtnFormCopyClick(Cp932Edit* tagEdit);

    void RadioGroup1Click();
    void CbxSameFormClrClick();
    void CbxSameLinkClrClick();
    // Disables the active and visited links' controls and paints the
    // form's two samples in its link colour.
    void shareLinks(tintbox::Form form);
    void setActiveAndVisitedEnabled(bool enabled);
    // Form 1's stored link sharing, after the first activation's commit.
    void restoreFormOneLinkSharing();
    void reparseLinkRole(tintbox::Role role);

    void paintElement(tintbox::Form form, tintbox::Role role, const QColor& colour);
    void showElement(tintbox::Form form, tintbox::Role role);
    // The colour that the platform colour text in WorkClr stands for.
    QColor workColour() const;
    // The start-up output of a form, from its stored set.
    void buildStartupTagText(tintbox::Form form);
    // Where every output text is set; the scheme check rates what it prints.
    void setOutput(tintbox::Form form, const tintbox::ColourSet& set, bool linkShared);
    Cp932Edit* tagEditOf(tintbox::Form form) const;

    tintbox::ColourStore store_;
    TForm2* form2_;
    // The state before the outermost running handler began, kept for a
    // save that comes while it runs.
    std::optional<tintbox::EditorState> beforeHandler_;
    std::unique_ptr<handler_guard::OutermostStartWatch> handlerStartWatch_;
    FocusRules* focus_;
    std::unique_ptr<RadioSet> roleButtons_;
    std::array<RoleControls, tintbox::kRoleCount> roles_{};
    std::array<ComponentControls, 3> components_{}; // red, green, blue
    tintbox::PreviewColours shown_;
    tintbox::Deficiency simulation_ = tintbox::Deficiency::None;
    PrintedScheme* printedScheme_ = nullptr;
    SchemeCheckWindow* schemeCheck_ = nullptr;
};
