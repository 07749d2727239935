// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/colour_vision.h"

#include <array>

namespace tintbox {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0.
constexpr Matrix kProtan = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeutan = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritan = {
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
// Every channel takes the relative luminance.
constexpr Matrix kAchromat = {{{0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}}};

const Matrix* matrixOf(Deficiency deficiency)
{
    switch (deficiency) {
    case Deficiency::None: break;
    case Deficiency::Protan: return &kProtan;
    case Deficiency::Deutan: return &kDeutan;
    case Deficiency::Tritan: return &kTritan;
    case Deficiency::Achromat: return &kAchromat;
    }
    return nullptr;
}

} // namespace

Rgb simulate(Rgb colour, Deficiency deficiency)
{
    const Matrix* m = matrixOf(deficiency);
    if (!m)
        return colour;
    const std::array<double, 3> in = {linearFromSrgb(colour.r), linearFromSrgb(colour.g),
                                      linearFromSrgb(colour.b)};
    std::array<std::uint8_t, 3> out{};
    for (std::size_t row = 0; row < 3; ++row) {
        const auto& k = (*m)[row];
        out[row] = srgbFromLinear(k[0] * in[0] + k[1] * in[1] + k[2] * in[2]);
    }
    return {out[0], out[1], out[2]};
}

} // namespace tintbox
