// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// The main window's controls by their layout names, which are their
// objectName()s, for tables of cases that name a control. Where they lie
// is the layout table's (layout/main_window_layout.h).

#include "core/main_window_layout.h"
#include "widgets/controls.h"
#include "windows/main_window.h"
#include "windows/layout_control.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <string_view>

namespace testsupport {

inline QString layoutName(std::string_view name)
{
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

inline QRect qRect(const tintbox::layout::Rect& r)
{
    return {r.left, r.top, r.width, r.height};
}

// The window's client area as laid out.
inline QRect windowRect()
{
    return {0, 0, tintbox::layout::kWindow.clientWidth(), tintbox::layout::kWindow.clientHeight()};
}

// The controls that take the focus, by layout name, in the order Tab
// visits them; the form switch's two items stand in for it.
inline QStringList tabOrder()
{
    QStringList names;
    for (std::string_view name : tintbox::layout::tabOrder())
        names << layoutName(name);
    // Added beside the layout: the scheme check, then the import last.
    names << QStringLiteral("BtnSchemeCheck") << QStringLiteral("BtnSchemeImport");
    return names;
}

// The control of that layout name; the two items of the form switch as
// "RadioGroup1[0]" and "RadioGroup1[1]". Null for a name the window does
// not have.
inline QWidget* controlNamed(const MainWindow& form, const QString& name)
{
    const QByteArray latin1 = name.toLatin1();
    return layoutControl(&form, std::string_view(latin1.constData(), static_cast<std::size_t>(latin1.size())));
}

// The control of that layout name; throws std::out_of_range, which fails
// the test, for a name the window does not have.
inline QWidget* controlAt(const MainWindow& form, const QString& name)
{
    QWidget* control = controlNamed(form, name);
    if (!control)
        throw std::out_of_range("the window has no control named " + name.toStdString());
    return control;
}

// The layout name of a control, or its class and object name when it is
// none of the window's controls.
inline QString nameOf(const MainWindow& form, const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("<nothing>");
    if (auto* group = qobject_cast<const ItemRadioGroup*>(widget->parentWidget())) {
        const QString item = group->objectName() + QStringLiteral("[%1]");
        for (int i = 0; const QWidget* candidate = controlNamed(form, item.arg(i)); ++i) {
            if (candidate == widget)
                return item.arg(i);
        }
    }
    if (!widget->objectName().isEmpty() && controlNamed(form, widget->objectName()) == widget)
        return widget->objectName();
    return widget->metaObject()->className() + QStringLiteral(" \"") + widget->objectName() + '"';
}

} // namespace testsupport
