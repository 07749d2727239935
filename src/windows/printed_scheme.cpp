// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "windows/printed_scheme.h"

using namespace tintbox;

PrintedScheme::PrintedScheme(const std::array<QString, kRoleCount>& roleNames, QObject* parent)
    : QObject(parent), roleNames_(roleNames)
{
}

void PrintedScheme::setPrinted(Form form, const ColourSet& entries)
{
    ColourSet& printed = printed_[static_cast<std::size_t>(form)];
    if (printed == entries)
        return;
    printed = entries;
    emit changed();
}

void PrintedScheme::setFormTwoChecked(bool checked)
{
    if (formTwoChecked_ == checked)
        return;
    formTwoChecked_ = checked;
    emit changed();
}

std::vector<ContrastCheck> PrintedScheme::checks() const
{
    return checkScheme(printed_, formTwoChecked_);
}
