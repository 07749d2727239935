// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/roles.h"
#include "core/scheme_check.h"

#include <QObject>
#include <QString>

#include <array>
#include <vector>

// What the scheme check rates: the colour entries both forms' outputs
// print, fed by the main window wherever it sets an output text, and the
// names of the roles. The check window reads it and nothing else of the
// main window.
class PrintedScheme : public QObject {
    Q_OBJECT
public:
    PrintedScheme(const std::array<QString, tintbox::kRoleCount>& roleNames, QObject* parent);

    // A form's output text was set from these entries, link sharing applied.
    void setPrinted(tintbox::Form form, const tintbox::ColourSet& entries);
    // False while both forms share form 1's colours: form 2's output then
    // stands aside and is not checked.
    void setFormTwoChecked(bool checked);

    QString roleName(tintbox::Role role) const { return roleNames_[tintbox::index(role)]; }
    std::vector<tintbox::ContrastCheck> checks() const;

signals:
    // Something that the checks read changed; never for the same again.
    void changed();

private:
    std::array<QString, tintbox::kRoleCount> roleNames_;
    tintbox::PrintedSets printed_;
    bool formTwoChecked_ = true;
};
