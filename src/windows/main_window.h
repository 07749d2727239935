// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/close_writes.h"
#include "core/colour_store.h"
#include "core/colour_vision.h"
#include "core/preview_colours.h"
#include "core/roles.h"
#include "core/srgb.h"
#include "windows/printed_scheme.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
class SchemeCheckWindow;
class OutOfRangeDialog;
namespace handler_guard {
class OutermostStartWatch;
}

// The main window's controls; each one's objectName() is its name in the
// layout table, which docs/HACKING.md's glossary maps to these names.
struct MainWindowControls {
    // The preview: form 1's page holds form 2's frame.
    QFrame* formOnePanel = nullptr;
    Cp932Edit* titleEdit = nullptr;
    QLabel* formOneLinkSample = nullptr;
    QLabel* formOneActiveLinkSample = nullptr;
    QLabel* formOneVisitedLinkSample = nullptr;
    QLabel* formOneTextSample = nullptr;
    QLabel* formOneCaption = nullptr;
    QFrame* formTwoPanel = nullptr;
    QLabel* formTwoTitleSample = nullptr;
    QLabel* formTwoLinkSample = nullptr;
    QLabel* formTwoActiveLinkSample = nullptr;
    QLabel* formTwoVisitedLinkSample = nullptr;
    QLabel* formTwoTextSample = nullptr;
    QLabel* formTwoCaption = nullptr;

    // The output texts and their Copy buttons.
    QLabel* outputCaption = nullptr;
    QLabel* formOneOutputCaption = nullptr;
    QLabel* formTwoOutputCaption = nullptr;
    Cp932Edit* formOneOutput = nullptr;
    Cp932Edit* formTwoOutput = nullptr;
    QPushButton* formOneCopyButton = nullptr;
    QPushButton* formTwoCopyButton = nullptr;
    RuledCheckBox* styleSheetOption = nullptr;

    // The bars and their value boxes.
    QFrame* barPanel = nullptr;
    QLabel* redBarTitle = nullptr;
    QLabel* greenBarTitle = nullptr;
    QLabel* blueBarTitle = nullptr;
    RuledTrackBar* redBar = nullptr;
    RuledTrackBar* greenBar = nullptr;
    RuledTrackBar* blueBar = nullptr;
    Cp932Edit* redValueBox = nullptr;
    Cp932Edit* greenValueBox = nullptr;
    Cp932Edit* blueValueBox = nullptr;
    RuledCheckBox* decimalOption = nullptr;

    // The roles, the sharing options and the form switch.
    QFrame* rolePanel = nullptr;
    QFrame* sharingPanel = nullptr;
    RuledCheckBox* linkSharingOption = nullptr;
    RuledCheckBox* sameFormColoursOption = nullptr;
    RuledRadioButton* backgroundButton = nullptr;
    RuledRadioButton* titleButton = nullptr;
    RuledRadioButton* linkButton = nullptr;
    RuledRadioButton* activeLinkButton = nullptr;
    RuledRadioButton* visitedLinkButton = nullptr;
    RuledRadioButton* textButton = nullptr;
    Cp932Edit* backgroundBox = nullptr;
    Cp932Edit* titleBox = nullptr;
    Cp932Edit* linkBox = nullptr;
    Cp932Edit* activeLinkBox = nullptr;
    Cp932Edit* visitedLinkBox = nullptr;
    Cp932Edit* textBox = nullptr;
    ItemRadioGroup* formSwitch = nullptr;

    // Beside the layout: opens the scheme check ("配色チェック…"), as Ctrl+K does.
    QPushButton* schemeCheckButton = nullptr;
    // Beside the layout: opens the import window ("取り込み…"), as Ctrl+Shift+V does.
    QPushButton* schemeImportButton = nullptr;
};

// The main window: the preview of both forms, the role boxes and
// buttons, the bars and the output texts. Its code is split by job, one
// file each (main_window_<job>.cpp), as the groups below show.
class MainWindow : public QWidget, private MainWindowControls {
    Q_OBJECT
public:
    // outOfRangeDialog reaches the dialog that reports a rejected colour
    // text; it may build it there, on the first report.
    explicit MainWindow(std::function<OutOfRangeDialog&()> outOfRangeDialog, QWidget* parent = nullptr);
    ~MainWindow() override;

    tintbox::ColourStore& store() { return store_; }
    const tintbox::ColourStore& store() const { return store_; }
    FocusRules& focusRules() { return *focus_; }

    // The controls of one role, and what shows it in each form.
    struct RoleControls {
        Cp932Edit* box;
        RuledRadioButton* button;
        std::array<QWidget*, 2> element; // form 1, form 2
    };
    const RoleControls& controlsOf(tintbox::Role role) const { return roles_[tintbox::index(role)]; }
    tintbox::Form editedForm() const;

    // The commit (commit).
    // The checked role button's role; false when none is checked.
    bool selectedRole(tintbox::Role& role) const;
    void clearRoleSelection();
    // Parses workText into the components, reporting a rejected text.
    void parseWorkingColour();

    // The bars (bars).
    // Moves the value boxes and bars to the parsed components.
    void syncBars();
    // workText from the selected role's box, typed text included.
    void readSelectedColour();
    // Paints and stores the bars' colour as the selected role's.
    void applyWorkingColour();

    // The output texts (output).
    // Rebuilds the edited form's output from editedSet and keeps the set.
    void buildOutputText();

    // The state the close writes (state) and the saves (settings).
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
    // The option check boxes and linkFlag, as the close writes them.
    tintbox::SetupOptions setupOptions() const;
    // The close's question after a failed save; true for Yes.
    bool askCloseWithoutSaving();

    // The preview (preview).
    // The real colour of an element of the preview, also while the
    // preview shows it through a colour-vision simulation.
    QColor elementColour(tintbox::Form form, tintbox::Role role) const;
    // Repaints the preview as seen with the deficiency; the real colours stay.
    void setSimulation(tintbox::Deficiency deficiency);

    // Beside the layout: the scheme check (scheme_check) and the colour
    // dialog (colour_pick).
    // Opens the scheme-check window or brings it to the front.
    void openSchemeCheck();
    SchemeCheckWindow* schemeCheckWindow() const { return schemeCheck_; }
    // Selects the role of the edited form as a click on its role button
    // does, then lets the user pick its colour in the colour dialog; OK
    // commits it as typing its digits and Return would.
    void pickColour(tintbox::Role role);
    // Focuses the role's box of the edited form, sets its text and commits
    // it with Return, as the user would.
    void commitTyped(tintbox::Role role, const std::string& digits);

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

    // Construction (main_window, controls, accessibility).
    void setupControls();
    void setupAccessibleNames();
    void bindHandlers();
    void setupSchemeCheck();
    // The scheme check's changes: each form switched to as needed and
    // each role's digits committed as typed.
    void commitEntries(const std::vector<PrintedScheme::Entry>& entries);
    void setupSchemeImport();
    void setupColourPicking();
    // Alt+R, Alt+G and Alt+B reach the bars.
    void setupBarKeys();
    void takeLayoutColours();
    void watchHandlerStarts();

    // The stored settings (settings, state).
    void loadSettings();
    void writeSettingsFile();
    // The close's writes, run as a handler; false when one failed, whose
    // error the error box has shown.
    bool saveSettings();
    // The state a save outside the close writes; none before the first
    // focus has been handled.
    std::optional<tintbox::EditorState> stateToSave() const;

    // The commit (commit).
    void commit(tintbox::Role role);
    void roleBoxEnter(tintbox::Role role);
    void roleBoxExit(tintbox::Role role);
    void roleBoxKeyPress(tintbox::Role role, char& key);
    void roleButtonClick(tintbox::Role role);

    // The bars (bars).
    void onBarMoved(const ComponentControls& component);
    void onDecimalToggled();

    // The form switch (form_switch) and the sharing options (sharing).
    void switchForm();
    void onSameFormColoursToggled();
    void onLinkSharingToggled();
    // Disables the active and visited links' controls and paints the
    // form's two samples in its link colour.
    void shareLinks(tintbox::Form form);
    void setActiveAndVisitedEnabled(bool enabled);
    // Form 1's stored link sharing, after the first activation's commit.
    void restoreFormOneLinkSharing();
    void reparseLinkRole(tintbox::Role role);

    // Taking in a scheme (scheme_import): the clipboard's text or a dropped
    // file's, read in the import window, applied to the form it chose.
    void importClipboard();
    void importFile(const QString& path);
    void openSchemeImport(const QString& text);
    void applyImport(tintbox::Form target,
                     const std::array<std::optional<tintbox::Rgb>, tintbox::kRoleCount>& colours);

    // The preview (preview).
    void paintElement(tintbox::Form form, tintbox::Role role, const QColor& colour);
    void showElement(tintbox::Form form, tintbox::Role role);
    // The colour that the platform colour text in workText stands for.
    QColor workColour() const;

    // The output texts (output).
    void onStyleSheetToggled();
    void copyOutput(Cp932Edit* output);
    // The start-up output of a form, from its stored set.
    void buildStartupOutput(tintbox::Form form);
    // Where every output text is set; the scheme check rates what it prints.
    void setOutput(tintbox::Form form, const tintbox::ColourSet& set, bool linkShared);
    Cp932Edit* outputOf(tintbox::Form form) const;

    tintbox::ColourStore store_;
    std::function<OutOfRangeDialog&()> outOfRangeDialog_;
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
