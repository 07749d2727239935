// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The main window's life: creation with the stored settings, the output
// text, and the close that saves them.
#include "windows/Ugamen1.h"

#include "core/colour_codec.h"
#include "core/current_dir.h"
#include "core/tag_text.h"
#include "settings/settings_file.h"
#include "widgets/controls.h"
#include "widgets/focus_rules.h"
#include "widgets/handler_guard.h"
#include "widgets/modal.h"
#include "windows/Uchkdialog.h"
#include "windows/printed_scheme.h"
#include "windows/scheme_check_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

using namespace tintbox;

namespace {

// Which palette entry an element of the preview paints.
QPalette::ColorRole elementPaletteRole(Role role, const QWidget* element)
{
    if (role == Role::Bck)
        return QPalette::Window;
    return qobject_cast<const QLineEdit*>(element) ? QPalette::Text : QPalette::WindowText;
}

Rgb rgbOf(const QColor& colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

} // namespace

TForm1::TForm1(TForm2* outOfRangeDialog, QWidget* parent)
    : QWidget(parent), form2_(outOfRangeDialog), focus_(new FocusRules(this))
{
    setupLayout();
    takeLayoutColours();
    setupAccessibleNames();
    setupBarKeys();
    bindHandlers();
    setupSchemeCheck();
    setupColourPicking();
    watchHandlerStarts();
    handler_guard::handleEvent([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::bindHandlers()
{
    for (Role role : kRoles) {
        const RoleControls& c = controlsOf(role);
        focus_->setHandlers(
            c.box, [this, role] { roleBoxEnter(role); }, [this, role] { roleBoxExit(role); });
        c.box->onKeyPress = [this, role](char& key) { roleBoxKeyPress(role, key); };
        c.button->onClick = [this, role] { roleButtonClick(role); };
    }
    for (const ComponentControls& c : components_)
        c.bar->onChange = [this, &c] { trackBarChange(c); };
    CbxHexDec->onClick = [this] { CbxHexDecClick(); };
    CbxStyleOut->onClick = [this] { CbxStyleOutClick(); };
    CbxSameFormClr->onClick = [this] { CbxSameFormClrClick(); };
    CbxSameLinkClr->onClick = [this] { CbxSameLinkClrClick(); };
    RadioGroup1->onClick = [this] { RadioGroup1Click(); };
    connect(BtnForm1Copy, &QPushButton::clicked, this,
            [this] { handler_guard::handleEvent([this] { BtnFormCopyClick(Form1TagEdit); }); });
    connect(BtnForm2Copy, &QPushButton::clicked, this,
            [this] { handler_guard::handleEvent([this] { BtnFormCopyClick(Form2TagEdit); }); });
    focus_->setFirstFocus(PnlBckClr);
    focus_->afterFirstActivation = [this] { restoreFormOneLinkSharing(); };
}

void TForm1::FormCreate()
{
    store_.IniPath = settingsPathIn(currentDirectory());
    const SettingsFile settings = SettingsFile(store_.IniPath).snapshot();
    Edt1TitleDisp->setBytes(settings.readTitle());
    for (Role role : kRoles) {
        store_.Form2Set[role] = settings.readColour(Form::Two, role);
        store_.WorkClr = store_.Form2Set[role];
        ParseWorkClr();
        paintElement(Form::Two, role, workColour());
    }
    for (Role role : kRoles) {
        store_.Form1Set[role] = settings.readColour(Form::One, role);
        store_.WorkClr = store_.Form1Set[role];
        // Intended: the box and the set keep the stored text as it is, also
        // one the parse rejects and paints white; the first commit of the
        // box reports it again and makes it "FFFFFF".
        controlsOf(role).box->setBytes(store_.WorkClr);
        ParseWorkClr();
        paintElement(Form::One, role, workColour());
    }
    store_.CurSet = store_.Form1Set;
    CbxStyleOut->setState(settings.readStyleSheet());
    buildStartupTagText(Form::One);
    buildStartupTagText(Form::Two);
    CbxSameFormClr->setState(settings.readSameForm());
    CbxHexDec->setState(settings.readDecimal());
    // Intended: set once more after the other options; it has this state
    // already, so nothing runs.
    CbxStyleOut->setState(settings.readStyleSheet());
    store_.LinkFlag = settings.readLinkFlag();
    // Form 2's stored link sharing shows from the start; form 1's comes
    // back at the first activation.
    if (store_.IsLinkShared(Form::Two)) {
        const QColor link = elementColour(Form::Two, Role::Link);
        paintElement(Form::Two, Role::Alink, link);
        paintElement(Form::Two, Role::Vlink, link);
        buildStartupTagText(Form::Two);
    }
}

void TForm1::FormClose()
{
    const SettingsFile settings(store_.IniPath);
    settings.writeSetup(setupOptions());
    settings.writeForm2(store_.Form2Set);
    RadioGroup1->setItemIndex(static_cast<int>(Form::One));
    ColourSet boxes;
    for (Role role : kRoles)
        boxes[role] = controlsOf(role).box->bytes();
    settings.writeForm1(boxes, Edt1TitleDisp->bytes());
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!writeSettings() && !askCloseWithoutSaving()) {
        event->ignore();
        return;
    }
    event->accept();
    if (schemeCheck_)
        schemeCheck_->close();
}

bool TForm1::askCloseWithoutSaving()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tintbox"),
                    QStringLiteral("設定を保存できませんでした。保存せずに終了しますか？"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    return execModal(box) == QMessageBox::Yes;
}

bool TForm1::writeSettings()
{
    // The close is the outermost handling of its event; its error is shown
    // before the question whether to close all the same.
    return handler_guard::handleEvent([this] { FormClose(); });
}

void TForm1::ParseWorkClr()
{
    tintbox::ParseWorkClr(store_, [this] { form2_->report(store_.InputClr); });
}

void TForm1::MakeTagText()
{
    setOutput(editedForm(), store_.CurSet, CbxSameLinkClr->isChecked());
    store_.SaveCurSet(editedForm());
}

void TForm1::buildStartupTagText(Form form)
{
    setOutput(form, store_.formSet(form), store_.IsLinkShared(form));
}

void TForm1::setOutput(Form form, const ColourSet& set, bool linkShared)
{
    const OutputFormat format = CbxStyleOut->isChecked() ? OutputFormat::StyleSheet : OutputFormat::BodyTag;
    tagEditOf(form)->setBytes(buildTagText(set, format, linkShared));
    printedScheme_->setPrinted(form, printedEntries(set, linkShared));
}

// Intended: only the edited form's output is rebuilt; the other form's
// keeps its format until that form is edited.
void TForm1::CbxStyleOutClick()
{
    MakeTagText();
}

void TForm1::BtnFormCopyClick(Cp932Edit* tagEdit)
{
    tagEdit->selectAll();
    tagEdit->copy();
}

Form TForm1::editedForm() const
{
    return RadioGroup1->itemIndex() == 0 ? Form::One : Form::Two;
}

Cp932Edit* TForm1::tagEditOf(Form form) const
{
    return form == Form::One ? Form1TagEdit : Form2TagEdit;
}

void TForm1::takeLayoutColours()
{
    for (Form form : {Form::One, Form::Two}) {
        for (Role role : kRoles) {
            const QWidget* element = controlsOf(role).element[static_cast<std::size_t>(form)];
            shown_.at(form, role) = rgbOf(element->palette().color(elementPaletteRole(role, element)));
        }
    }
}

void TForm1::paintElement(Form form, Role role, const QColor& colour)
{
    shown_.at(form, role) = rgbOf(colour);
    showElement(form, role);
}

// Paints an element's real colour, through the simulation if one is chosen.
void TForm1::showElement(Form form, Role role)
{
    const Rgb seen = simulate(shown_.at(form, role), simulation_);
    QWidget* element = controlsOf(role).element[static_cast<std::size_t>(form)];
    QPalette palette = element->palette();
    palette.setColor(elementPaletteRole(role, element), QColor(seen.r, seen.g, seen.b));
    element->setPalette(palette);
}

QColor TForm1::elementColour(Form form, Role role) const
{
    const Rgb colour = shown_.at(form, role);
    return QColor(colour.r, colour.g, colour.b);
}

void TForm1::setSimulation(Deficiency deficiency)
{
    if (deficiency == simulation_)
        return;
    simulation_ = deficiency;
    for (Form form : {Form::One, Form::Two}) {
        for (Role role : kRoles)
            showElement(form, role);
    }
}

QColor TForm1::workColour() const
{
    const std::uint32_t value = platformColourValue(store_.WorkClr);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}
