// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The preview: the real colour of each element, painted through the
// chosen colour-vision simulation.
#include "windows/main_window.h"

#include "core/colour_codec.h"
#include "widgets/controls.h"

#include <QLineEdit>

using namespace tintbox;

namespace {

// Which palette entry an element of the preview paints.
QPalette::ColorRole elementPaletteRole(Role role, const QWidget* element)
{
    if (role == Role::Background)
        return QPalette::Window;
    return qobject_cast<const QLineEdit*>(element) ? QPalette::Text : QPalette::WindowText;
}

Rgb rgbOf(const QColor& colour)
{
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

} // namespace

void MainWindow::takeLayoutColours()
{
    for (Form form : {Form::One, Form::Two}) {
        for (Role role : kRoles) {
            const QWidget* element = controlsOf(role).element[static_cast<std::size_t>(form)];
            shown_.at(form, role) = rgbOf(element->palette().color(elementPaletteRole(role, element)));
        }
    }
}

void MainWindow::paintElement(Form form, Role role, const QColor& colour)
{
    shown_.at(form, role) = rgbOf(colour);
    showElement(form, role);
}

// Paints an element's real colour, through the simulation if one is chosen.
void MainWindow::showElement(Form form, Role role)
{
    const Rgb seen = simulate(shown_.at(form, role), simulation_);
    QWidget* element = controlsOf(role).element[static_cast<std::size_t>(form)];
    QPalette palette = element->palette();
    palette.setColor(elementPaletteRole(role, element), QColor(seen.r, seen.g, seen.b));
    element->setPalette(palette);
}

QColor MainWindow::elementColour(Form form, Role role) const
{
    const Rgb colour = shown_.at(form, role);
    return QColor(colour.r, colour.g, colour.b);
}

void MainWindow::setSimulation(Deficiency deficiency)
{
    if (deficiency == simulation_)
        return;
    simulation_ = deficiency;
    for (Form form : {Form::One, Form::Two}) {
        for (Role role : kRoles)
            showElement(form, role);
    }
}

QColor MainWindow::workColour() const
{
    const std::uint32_t value = platformColourValue(store_.workText);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}
