#pragma once

#include "model/colour_store.h"
#include "model/roles.h"

#include <QWidget>

#include <array>
#include <memory>

class Cp932Edit;
class FocusRules;
class ItemRadioGroup;
class QFrame;
class QLabel;
class QPushButton;
class RadioSet;
class RuledCheckBox;
class RuledRadioButton;
class RuledTrackBar;
class TForm2;

// The main window: the preview of both forms, the role boxes and
// buttons, the bars and the output texts.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(TForm2* outOfRangeDialog, QWidget* parent = nullptr);
    ~TForm1() override;

    tintbox::ColourStore& store() { return store_; }
    const tintbox::ColourStore& store() const { return store_; }
    FocusRules& focusRules() { return *focus_; }

    // Controls, named as the layout names them.
    QFrame* Panel1;
    QLabel* Pnl1LinkDisp;
    QLabel* Pnl1AlinkDisp;
    QLabel* Pnl1VlinkDisp;
    QFrame* Panel2;
    QLabel* Pnl1DocDisp;
    QLabel* Label1;
    QLabel* Pnl2TitleDisp;
    QLabel* Pnl2LinkDisp;
    QLabel* Pnl2AlinkDisp;
    QLabel* Pnl2VlinkDisp;
    QLabel* Pnl2DocDisp;
    QLabel* Label2;
    Cp932Edit* Form1TagEdit;
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label17;
    QFrame* Panel4;
    RuledTrackBar* TrackBarRed;
    Cp932Edit* RedBarEdit;
    QLabel* RedBarTitle;
    Cp932Edit* BlueBarEdit;
    RuledTrackBar* TrackBarBlue;
    QLabel* BlueBarTitle;
    Cp932Edit* GreenBarEdit;
    RuledTrackBar* TrackBarGreen;
    Cp932Edit* Form2TagEdit;
    QPushButton* BtnForm1Copy;
    QPushButton* BtnForm2Copy;
    RuledCheckBox* CbxStyleOut;
    RuledCheckBox* CbxHexDec;
    QFrame* Panel5;
    QFrame* Panel3;
    RuledCheckBox* CbxSameLinkClr;
    RuledCheckBox* CbxSameFormClr;
    RuledRadioButton* RbtBckClr;
    RuledRadioButton* RbtTitleClr;
    RuledRadioButton* RbtLinkClr;
    RuledRadioButton* RbtAlinkClr;
    RuledRadioButton* RbtVlinkClr;
    RuledRadioButton* RbtDocClr;
    Cp932Edit* PnlDocClr;
    Cp932Edit* PnlVlinkClr;
    Cp932Edit* PnlAlinkClr;
    Cp932Edit* PnlLinkClr;
    Cp932Edit* PnlTitleClr;
    Cp932Edit* PnlBckClr;
    QLabel* GreenBarTitle;
    ItemRadioGroup* RadioGroup1;
    Cp932Edit* Edt1TitleDisp;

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
    void CommitBckClr() { commit(tintbox::Role::Bck); }
    void CommitTitleClr() { commit(tintbox::Role::Title); }
    void CommitLinkClr() { commit(tintbox::Role::Link); }
    void CommitAlinkClr() { commit(tintbox::Role::Alink); }
    void CommitVlinkClr() { commit(tintbox::Role::Vlink); }
    void CommitDocClr() { commit(tintbox::Role::Doc); }
    void SyncBars();
    void ReadSelectedClr();
    void ApplyWorkClr();
    void MakeTagText();
    void ParseWorkClr();

    // Saves the settings as the close does, without waiting for a person:
    // a rejected colour met on the way is taken as white unreported. For
    // the end of the session; false when a write failed, with the error's
    // text in failure when it is given.
    bool saveUnattended(QString* failure = nullptr);

    // The colour an element of the preview shows now.
    QColor elementColour(tintbox::Form form, tintbox::Role role) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Component { Red, Green, Blue };

    void setupLayout();
    void setupAccessibleNames();
    void bindHandlers();

    void FormCreate();
    void FormClose();
    bool askCloseWithoutSaving();
    // The close's writes, run as a handler; false when one failed. Its error
    // goes to failure when that is given, else to the error box.
    bool writeSettings(QString* failure);

    void commit(tintbox::Role role);
    void roleBoxEnter(tintbox::Role role);
    void roleBoxExit(tintbox::Role role);
    void roleBoxKeyPress(tintbox::Role role, char& key);
    void roleButtonClick(tintbox::Role role);

    void trackBarChange(Component component);
    void CbxHexDecClick();
    void CbxStyleOutClick();
    void BtnFormCopyClick(Cp932Edit* tagEdit);

    void RadioGroup1Click();
    void CbxSameFormClrClick();
    void CbxSameLinkClrClick();
    void reparseLinkRole(tintbox::Role role);

    void paintElement(tintbox::Form form, tintbox::Role role, const QColor& colour);
    // The colour that the platform colour text in WorkClr stands for.
    QColor workColour() const;
    void buildStartupTagTexts();
    Cp932Edit* tagEditOf(tintbox::Form form) const;
    RuledTrackBar* barOf(Component component) const;
    Cp932Edit* valueBoxOf(Component component) const;
    std::string& hexOf(Component component);

    tintbox::ColourStore store_;
    TForm2* form2_;
    bool unattended_ = false;
    FocusRules* focus_;
    std::unique_ptr<RadioSet> roleButtons_;
    std::array<RoleControls, tintbox::kRoleCount> roles_{};
};
