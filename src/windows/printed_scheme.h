// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/roles.h"
#include "core/scheme_check.h"
#include "core/scheme_fix.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <string>
#include <vector>

// What the scheme check rates: the colour entries both forms' outputs
// print, fed by the main window wherever it sets an output text, and the
// names of the roles. The check window reads it and nothing else of the
// main window, and changes a colour only through commit().
class PrintedScheme : public QObject {
    Q_OBJECT
public:
    // A role's new six digits, for the main window to take as typed into
    // the role's box of that form and committed with Return.
    struct Entry {
        tintbox::Form form;
        tintbox::Role role;
        std::string digits;
    };
    using Committer = std::function<void(const std::vector<Entry>&)>;

    PrintedScheme(const std::array<QString, tintbox::kRoleCount>& roleNames, QObject* parent);

    // A form's output text was set from these entries, link sharing applied.
    void setPrinted(tintbox::Form form, const tintbox::ColourSet& entries, bool linkShared);
    // False while both forms share form 1's colours: form 2's output then
    // stands aside and is not checked.
    void setFormTwoChecked(bool checked);
    // The form being edited; no change of what is rated.
    void setEditedForm(tintbox::Form form) { editedForm_ = form; }
    void setCommitter(Committer committer) { committer_ = std::move(committer); }

    QString roleName(tintbox::Role role) const { return roleNames_[tintbox::index(role)]; }
    std::vector<tintbox::ContrastCheck> checks() const;
    const tintbox::CheckedScheme& scheme() const { return scheme_; }
    tintbox::Form editedForm() const { return editedForm_; }

    // Commits the entries in order, as one step of the main window's.
    void commit(const std::vector<Entry>& entries) const;

signals:
    // Something that the checks read changed; never for the same again.
    void changed();

private:
    std::array<QString, tintbox::kRoleCount> roleNames_;
    tintbox::CheckedScheme scheme_;
    tintbox::Form editedForm_ = tintbox::Form::One;
    Committer committer_;
};
