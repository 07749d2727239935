// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "windows/layout_control.h"

#include "widgets/controls.h"

#include <QString>

QWidget* layoutControl(const QWidget* window, std::string_view name)
{
    const QString wanted = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    const qsizetype bracket = wanted.indexOf(QLatin1Char('['));
    if (bracket < 0)
        return window->findChild<QWidget*>(wanted);
    const auto* group = window->findChild<ItemRadioGroup*>(wanted.left(bracket));
    bool isIndex = false;
    const int index = wanted.mid(bracket + 1).chopped(1).toInt(&isIndex);
    const auto items = group ? group->findChildren<RuledRadioButton*>(Qt::FindDirectChildrenOnly)
                             : QList<RuledRadioButton*>();
    if (!isIndex || index < 0 || index >= items.size())
        return nullptr;
    return group->item(index);
}
