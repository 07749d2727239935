// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "windows/printed_scheme.h"

using namespace tintbox;

PrintedScheme::PrintedScheme(const std::array<QString, kRoleCount>& roleNames, QObject* parent)
    : QObject(parent), roleNames_(roleNames)
{
}

void PrintedScheme::setPrinted(Form form, const ColourSet& entries, bool linkShared)
{
    const auto i = static_cast<std::size_t>(form);
    if (scheme_.printed[i] == entries && scheme_.linkShared[i] == linkShared)
        return;
    scheme_.printed[i] = entries;
    scheme_.linkShared[i] = linkShared;
    emit changed();
}

void PrintedScheme::setFormTwoChecked(bool checked)
{
    if (scheme_.formTwoChecked == checked)
        return;
    scheme_.formTwoChecked = checked;
    emit changed();
}

std::vector<ContrastCheck> PrintedScheme::checks() const
{
    return checkScheme(scheme_.printed, scheme_.formTwoChecked);
}

void PrintedScheme::commit(const std::vector<Entry>& entries) const
{
    if (committer_)
        committer_(entries);
}
