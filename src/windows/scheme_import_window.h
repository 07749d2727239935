// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/roles.h"
#include "core/scheme_import.h"

#include <QDialog>

#include <array>
#include <optional>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "配色の取り込み": a scheme pasted or dropped as text (a BODY tag or CSS
// rules), read again at every edit, with what it gives for each role and
// where from, and what it holds that cannot be used. Accepting it leaves
// the colours to apply and the form to apply them to; the main window
// applies them.
class SchemeImportWindow : public QDialog {
    Q_OBJECT
public:
    // What the main window knows of its forms when the window opens.
    struct Forms {
        tintbox::Form edited = tintbox::Form::One;
        bool formTwoAvailable = true;                    // off while both forms share colours
        std::array<bool, 2> linkShared = {false, false}; // per form
        std::array<QString, tintbox::kRoleCount> roleNames;
    };

    SchemeImportWindow(const QString& text, const Forms& forms, QWidget* parent);

    tintbox::Form targetForm() const;
    // Per role, in role order, the colour that "取り込む" applies: none for
    // a role the text does not give, or that the target form's link
    // sharing covers.
    std::array<std::optional<tintbox::Rgb>, tintbox::kRoleCount> coloursToApply() const;

    QPlainTextEdit* textBox;
    QRadioButton* formOneButton;
    QRadioButton* formTwoButton;
    QTableWidget* table;
    QListWidget* unusedList;
    QPushButton* importButton;
    QPushButton* cancelButton;

private:
    void reread();
    void showResult();
    bool coveredBySharing(tintbox::Role role) const;

    Forms forms_;
    tintbox::SchemeImport result_;
};
