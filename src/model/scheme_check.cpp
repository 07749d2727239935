// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "model/scheme_check.h"

namespace tintbox {
namespace {

ContrastCheck check(Form form, Role role, bool againstText, Rgb foreground, Rgb background)
{
    const CheckKind kind = againstText           ? CheckKind::LinkAgainstText
                           : role == Role::Title ? CheckKind::LargeText
                                                 : CheckKind::NormalText;
    const double ratio = contrastRatio(foreground, background);
    return {form, role, againstText, foreground, background, ratio, levelOf(ratio, kind)};
}

} // namespace

std::vector<ContrastCheck> checkScheme(const SchemeColours& colours, bool formTwoShown)
{
    std::vector<ContrastCheck> out;
    for (Form form : {Form::One, Form::Two}) {
        if (form == Form::Two && !formTwoShown)
            break;
        const Rgb background = colours.at(form, Role::Bck);
        for (Role role : kRoles) {
            if (role != Role::Bck)
                out.push_back(check(form, role, false, colours.at(form, role), background));
        }
        out.push_back(check(form, Role::Link, true, colours.at(form, Role::Link), colours.at(form, Role::Doc)));
    }
    return out;
}

} // namespace tintbox
