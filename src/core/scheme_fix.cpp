// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/scheme_fix.h"

#include "core/passing_colour.h"

#include <span>

namespace tintbox {
namespace {

// The colours of one form's roles, where their entries can be rated.
class FormColours {
public:
    explicit FormColours(const ColourSet& set)
    {
        for (Role role : kRoles)
            colours_[index(role)] = ratableColour(set[role]);
    }
    std::optional<Rgb>& operator[](Role r) { return colours_[index(r)]; }
    const std::optional<Rgb>& operator[](Role r) const { return colours_[index(r)]; }

private:
    std::array<std::optional<Rgb>, kRoleCount> colours_;
};

double backgroundThreshold(Role role, Target target)
{
    return thresholdOf(role == Role::Title ? CheckKind::LargeText : CheckKind::NormalText, target);
}

double pairThreshold(Target target)
{
    return thresholdOf(CheckKind::LinkAgainstText, target);
}

// Two colours reach a threshold; a colour that cannot be rated is no
// constraint.
bool reachesOrUnrated(const std::optional<Rgb>& a, const std::optional<Rgb>& b, double threshold)
{
    return !a || !b || reaches(contrastRatio(*a, *b), threshold);
}

bool pairPasses(const FormColours& c, Target target)
{
    return c[Role::Link] && c[Role::Text]
           && reaches(contrastRatio(*c[Role::Link], *c[Role::Text]), pairThreshold(target));
}

// Every row the role's colour is rated in passes.
bool rolePasses(const FormColours& c, Role role, Target target)
{
    if (!reachesOrUnrated(c[role], c[Role::Background], backgroundThreshold(role, target)))
        return false;
    return role != Role::Link || reachesOrUnrated(c[Role::Link], c[Role::Text], pairThreshold(target));
}

// The other colour of the link-against-text pair.
Role partnerOf(Role role)
{
    return role == Role::Link ? Role::Text : Role::Link;
}

// What keeps every row of the role at the target. The text keeps its
// distance from the link only where `keepPair` says the pair is to stay.
std::vector<Constraint> constraintsOf(const FormColours& c, Role role, Target target, bool keepPair)
{
    std::vector<Constraint> out;
    if (c[Role::Background])
        out.push_back({*c[Role::Background], backgroundThreshold(role, target)});
    const bool pairTakesPart = role == Role::Link || (role == Role::Text && keepPair);
    if (pairTakesPart && c[partnerOf(role)])
        out.push_back({*c[partnerOf(role)], pairThreshold(target)});
    return out;
}

Blocker blockerOf(const FormColours& c, Role role, Target target, std::span<const Constraint> constraints)
{
    const double background = backgroundThreshold(role, target);
    if (c[Role::Background] && allowedLuminance(constraints.first(1)).empty())
        return {Obstacle::BackgroundMidTone, Role::Background, background, 0.0};
    if (c[Role::Background] && constraints.size() == 2) {
        const Role other = partnerOf(role);
        const double pair = pairThreshold(target);
        // With the other colour at AAA against the background, the pair
        // needs the background white and the text black, and a link of
        // exactly 0.1 luminance between them.
        if (target == Target::AAA && rolePasses(c, other, target)
            && reaches(contrastRatio(*c[other], *c[Role::Background]), background))
            return {Obstacle::LinkAndTextAtAaa, other, background, pair};
        if (allowedLuminance(constraints).empty()) {
            const bool darker = relativeLuminance(*c[other]) < relativeLuminance(*c[Role::Background]);
            return {darker ? Obstacle::TooLight : Obstacle::TooDark, other, background, pair};
        }
        return {Obstacle::NoEightBitColour, Role::Background, background, pair};
    }
    return {Obstacle::NoEightBitColour, Role::Background, background, 0.0};
}

// The nearest colour that passes against the background alone; where none
// can, black or white, whichever stands further from it.
Rgb passingBackgroundAlone(Rgb current, const Constraint& background)
{
    if (std::optional<Rgb> found = nearestPassing(current, std::span(&background, 1), background.reference))
        return *found;
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    return contrastRatio(black, background.reference) >= contrastRatio(white, background.reference) ? black
                                                                                                    : white;
}

// The role's suggestion under these constraints of its rows.
RowFix fixRole(const FormColours& c, Role role, Target target, std::span<const Constraint> constraints)
{
    const Rgb current = *c[role];
    if (constraints.empty())
        return {role, std::nullopt, false, std::nullopt};
    const Rgb background = c[Role::Background] ? *c[Role::Background] : constraints.front().reference;
    if (std::optional<Rgb> found = nearestPassing(current, constraints, background)) {
        if (*found == current)
            return {role, std::nullopt, false, std::nullopt};
        return {role, found, false, std::nullopt};
    }
    RowFix out{role, std::nullopt, false, blockerOf(c, role, target, constraints)};
    if (c[Role::Background]) {
        const Rgb partial = passingBackgroundAlone(current, constraints.front());
        if (partial != current) {
            out.suggestion = partial;
            out.partial = true;
        }
    }
    return out;
}

Role movedRole(const ContrastCheck& check, bool linkShared)
{
    if (check.againstText || (linkShared && (check.role == Role::ActiveLink || check.role == Role::VisitedLink)))
        return Role::Link;
    return check.role;
}

// Moves the text as little as it can so that the link finds a colour
// between it and the background: the text then needs the link's ratio to
// the background times the link's ratio to the text. True when it did.
bool makeRoomForLink(FormColours& work, Target target)
{
    const Rgb background = *work[Role::Background];
    const double linkThreshold = backgroundThreshold(Role::Link, target);
    const double pair = pairThreshold(target);
    constexpr double kWidest = 21.0;
    // A little more room each time, where 8-bit colours are too coarse
    // for the least.
    for (double threshold = linkThreshold * pair; threshold <= kWidest; threshold *= 1.01) {
        const Constraint forText{background, threshold};
        const std::optional<Rgb> text = nearestPassing(*work[Role::Text], std::span(&forText, 1), background);
        if (!text)
            continue;
        const Constraint forLink[] = {{background, linkThreshold}, {*text, pair}};
        if (const std::optional<Rgb> link = nearestPassing(*work[Role::Link], forLink, background)) {
            work[Role::Text] = text;
            work[Role::Link] = link;
            return true;
        }
    }
    return false;
}

void fixForm(Form form, const FormColours& before, bool linkShared, Target target, WholeFix& out)
{
    FormColours work = before;
    std::array<std::optional<Blocker>, kRoleCount> blockers;
    const auto fix = [&](Role role, bool keepPair) {
        if (!work[role] || rolePasses(work, role, target))
            return;
        const RowFix fixed = fixRole(work, role, target, constraintsOf(work, role, target, keepPair));
        if (!fixed.blocker) {
            work[role] = fixed.suggestion.value_or(*work[role]);
            return;
        }
        const Obstacle obstacle = fixed.blocker->obstacle;
        if (role == Role::Link && work[Role::Background] && work[Role::Text]
            && obstacle != Obstacle::LinkAndTextAtAaa && obstacle != Obstacle::BackgroundMidTone
            && makeRoomForLink(work, target))
            return;
        blockers[index(role)] = fixed.blocker;
        // Only what passes: the partial colour, where it reaches the
        // background.
        if (fixed.suggestion
            && reaches(contrastRatio(*fixed.suggestion, *work[Role::Background]),
                       backgroundThreshold(role, target)))
            work[role] = fixed.suggestion;
    };
    // The text keeps its distance from the link only where the link
    // stays as it is.
    fix(Role::Text, pairPasses(work, target) && rolePasses(work, Role::Link, target));
    fix(Role::Title, false);
    fix(Role::Link, false);
    // Shared links print the unvisited link's colour, fixed with it.
    std::vector<Role> roles = {Role::Text, Role::Title, Role::Link};
    if (!linkShared)
        roles.insert(roles.end(), {Role::ActiveLink, Role::VisitedLink});
    for (std::size_t i = 3; i < roles.size(); ++i)
        fix(roles[i], false);
    for (Role role : roles) {
        if (work[role] == before[role])
            continue;
        const std::optional<Rgb>& against = work[Role::Background] ? work[Role::Background]
                                                                   : work[partnerOf(role)];
        out.changes.push_back({form, role, *before[role], *work[role], contrastRatio(*work[role], *against)});
    }
    for (Role role : roles) {
        if (work[role] && !rolePasses(work, role, target)) {
            const Blocker blocker = blockers[index(role)].value_or(
                blockerOf(work, role, target, constraintsOf(work, role, target, false)));
            out.blocked.push_back({form, role, blocker});
        }
    }
}

} // namespace

bool passes(const ContrastCheck& check, Target target)
{
    return !check.rating || reaches(check.rating->ratio, thresholdOf(kindOf(check), target));
}

std::vector<RowFix> suggestFixes(const CheckedScheme& scheme, Target target)
{
    SuggestionCache cache;
    return suggestFixes(scheme, target, cache);
}

std::vector<RowFix> suggestFixes(const CheckedScheme& scheme, Target target, SuggestionCache& cache)
{
    return suggestFixes(scheme, checkScheme(scheme.printed, scheme.formTwoChecked), target, cache);
}

std::vector<RowFix> suggestFixes(const CheckedScheme& scheme, const std::vector<ContrastCheck>& checks,
                                 Target target, SuggestionCache& cache)
{
    const std::array<FormColours, 2> colours = {FormColours(scheme.printed[0]), FormColours(scheme.printed[1])};
    // A role is solved once for all of its rows, and again only when what
    // it was solved from changes.
    std::array<std::array<bool, kRoleCount>, 2> fresh{};
    std::vector<RowFix> out;
    out.reserve(checks.size());
    for (const ContrastCheck& check : checks) {
        const auto form = static_cast<std::size_t>(check.form);
        const Role moved = movedRole(check, scheme.linkShared[form]);
        if (passes(check, target)) {
            out.push_back({moved, std::nullopt, false, std::nullopt});
            continue;
        }
        std::optional<SuggestionCache::Solved>& solved = cache.solved[form][index(moved)];
        if (!fresh[form][index(moved)]) {
            const FormColours& c = colours[form];
            std::vector<Constraint> constraints = constraintsOf(c, moved, target, pairPasses(c, target));
            if (!solved || solved->current != *c[moved] || solved->target != target
                || solved->constraints != constraints) {
                RowFix fix = fixRole(c, moved, target, constraints);
                solved = SuggestionCache::Solved{*c[moved], target, std::move(constraints), std::move(fix)};
            }
            fresh[form][index(moved)] = true;
        }
        out.push_back(solved->fix);
    }
    return out;
}

WholeFix planWholeFix(const CheckedScheme& scheme, Target target, Form edited)
{
    WholeFix out;
    const Form other = edited == Form::One ? Form::Two : Form::One;
    for (Form form : {other, edited}) {
        if (form == Form::Two && !scheme.formTwoChecked)
            continue;
        const auto i = static_cast<std::size_t>(form);
        fixForm(form, FormColours(scheme.printed[i]), scheme.linkShared[i], target, out);
    }
    return out;
}

} // namespace tintbox
