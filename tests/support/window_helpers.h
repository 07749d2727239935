// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// Small helpers shared by the tests that drive the main window.

#include "support/window_fixture.h"
#include "windows/named_colours.h"

#include <QStyle>
#include <QStyleOptionButton>

#include <initializer_list>

namespace testsupport {

using tintbox::Form;
using tintbox::Role;

inline Role roleAt(int i)
{
    return tintbox::kRoles[static_cast<std::size_t>(i)];
}

inline QString str(const std::string& bytes)
{
    return QString::fromStdString(bytes);
}

inline QColor rgb(const char* hex)
{
    return QColor(QLatin1Char('#') + QLatin1String(hex));
}

inline QColor rgb(const QString& hex)
{
    return QColor(QLatin1Char('#') + hex);
}

inline QColor baseOf(const QWidget* box)
{
    return box->palette().color(QPalette::Base);
}

inline Cp932Edit* boxOf(MainWindow& form, Role role)
{
    return form.controlsOf(role).box;
}

inline void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Clicks a radio button or check box on its mark, which takes the click
// whatever the width of its caption.
inline void clickMark(QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const QRect mark = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, mark.center());
}

// Clicks a check box or radio button where a user does: on its caption.
inline void clickCaption(QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement area = qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonClickRect
                                                                        : QStyle::SE_CheckBoxClickRect;
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                      button->style()->subElementRect(area, &option, button).center());
}

// Replaces the whole text of a box as a user does: select all, delete, type.
inline void retype(QLineEdit* box, const QString& text)
{
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    if (!text.isEmpty())
        QTest::keyClicks(box, text);
}

// Enters a box with a click and replaces its text, leaving it uncommitted.
inline void typeInto(QLineEdit* box, const QString& text)
{
    click(box);
    retype(box, text);
}

// Enters a box, replaces its text and commits it with Return.
inline void commitTyped(QLineEdit* box, const QString& text)
{
    typeInto(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

inline QList<int> bars(const MainWindow& form)
{
    return {layoutControls(form).TrackBarRed->value(), layoutControls(form).TrackBarGreen->value(),
            layoutControls(form).TrackBarBlue->value()};
}

inline QStringList entries(const tintbox::ColourSet& set)
{
    QStringList out;
    for (Role role : tintbox::kRoles)
        out << str(set[role]);
    return out;
}

inline QStringList boxTexts(MainWindow& form)
{
    QStringList out;
    for (Role role : tintbox::kRoles)
        out << boxOf(form, role)->text();
    return out;
}

// The six preview elements of one form, in role order.
inline QList<QColor> elements(const MainWindow& form, Form f)
{
    QList<QColor> out;
    for (Role role : tintbox::kRoles)
        out << form.elementColour(f, role);
    return out;
}

// The role buttons that are checked, by role index.
inline QList<int> checkedRoles(MainWindow& form)
{
    QList<int> out;
    for (Role role : tintbox::kRoles)
        if (form.controlsOf(role).button->isChecked())
            out << static_cast<int>(tintbox::index(role));
    return out;
}

// A table with one column, "role", and a row named after each role given
// by index.
inline void addRoleRows(std::initializer_list<int> roles)
{
    static const char* const names[] = {"background", "title", "link", "active link", "visited link", "text"};
    QTest::addColumn<int>("role");
    for (int role : roles)
        QTest::newRow(names[role]) << role;
}

inline QStringList reportsOf(WindowFixture& fixture)
{
    const std::vector<QString>& reports = fixture.watcher().reports;
    return QStringList(reports.begin(), reports.end());
}

} // namespace testsupport
