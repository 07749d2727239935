// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/scheme_check.h"

namespace tintbox {
namespace {

std::optional<std::uint8_t> hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint8_t>(c - 'a' + 10);
    return std::nullopt;
}

std::optional<std::uint8_t> component(std::string_view entry, std::size_t at)
{
    const std::optional<std::uint8_t> high = hexDigit(entry[at]);
    const std::optional<std::uint8_t> low = hexDigit(entry[at + 1]);
    if (!high || !low)
        return std::nullopt;
    return static_cast<std::uint8_t>(*high << 4 | *low);
}

ContrastCheck check(Form form, Role role, bool againstText, const std::string& foreground,
                    const std::string& background)
{
    ContrastCheck out{form, role, againstText, foreground, background, std::nullopt};
    const std::optional<Rgb> fore = ratableColour(foreground);
    const std::optional<Rgb> back = ratableColour(background);
    if (!fore || !back)
        return out;
    const double ratio = contrastRatio(*fore, *back);
    out.rating = Rating{ratio, levelOf(ratio, kindOf(out))};
    return out;
}

} // namespace

std::optional<Rgb> ratableColour(std::string_view entry)
{
    if (entry.size() != 6)
        return std::nullopt;
    const std::optional<std::uint8_t> r = component(entry, 0);
    const std::optional<std::uint8_t> g = component(entry, 2);
    const std::optional<std::uint8_t> b = component(entry, 4);
    if (!r || !g || !b)
        return std::nullopt;
    return Rgb{*r, *g, *b};
}

CheckKind kindOf(const ContrastCheck& check)
{
    return check.againstText           ? CheckKind::LinkAgainstText
           : check.role == Role::Title ? CheckKind::LargeText
                                       : CheckKind::NormalText;
}

std::vector<ContrastCheck> checkScheme(const PrintedSets& printed, bool formTwoChecked)
{
    std::vector<ContrastCheck> out;
    for (Form form : {Form::One, Form::Two}) {
        if (form == Form::Two && !formTwoChecked)
            break;
        const ColourSet& set = printed[static_cast<std::size_t>(form)];
        for (Role role : kRoles) {
            if (role != Role::Background)
                out.push_back(check(form, role, false, set[role], set[Role::Background]));
        }
        out.push_back(check(form, Role::Link, true, set[Role::Link], set[Role::Text]));
    }
    return out;
}

} // namespace tintbox
