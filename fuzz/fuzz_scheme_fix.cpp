// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The scheme check's suggestions and whole-scheme fix on any scheme: both
// forms' entries (some not colours at all), link sharing, form 2 checked
// or not, either target. They end, one suggestion stands per row, none
// for a row that passes, a full one passes its own row, a partial one
// comes with its reason, and the whole fix moves no background.
#include "core/scheme_fix.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace tintbox;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_scheme_fix: %s\n", what);
    std::abort();
}

std::string entryOf(FuzzedDataProvider& data)
{
    if (data.ConsumeIntegralInRange(0, 15) == 0)
        return data.ConsumeRandomLengthString(8);
    const auto colour = data.ConsumeIntegralInRange<std::uint32_t>(0, 0xFFFFFF);
    return hashText({static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                     static_cast<std::uint8_t>(colour)})
        .substr(1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    CheckedScheme scheme;
    for (std::size_t form = 0; form < 2; ++form) {
        for (Role role : kRoles)
            scheme.printed[form][role] = entryOf(data);
        scheme.linkShared[form] = data.ConsumeBool();
        // As the output prints a form with shared links.
        if (scheme.linkShared[form]) {
            scheme.printed[form][Role::ActiveLink] = scheme.printed[form][Role::Link];
            scheme.printed[form][Role::VisitedLink] = scheme.printed[form][Role::Link];
        }
    }
    scheme.formTwoChecked = data.ConsumeBool();
    const Target target = data.ConsumeBool() ? Target::AAA : Target::AA;
    const Form edited = data.ConsumeBool() ? Form::Two : Form::One;

    const std::vector<ContrastCheck> checks = checkScheme(scheme.printed, scheme.formTwoChecked);
    const std::vector<RowFix> fixes = suggestFixes(scheme, target);
    if (fixes.size() != checks.size())
        fail("not one suggestion per row");
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const RowFix& fix = fixes[i];
        if (passes(checks[i], target) && (fix.suggestion || fix.blocker))
            fail("a passing row is moved");
        if (fix.partial && (!fix.suggestion || !fix.blocker))
            fail("a partial suggestion without its reason");
        if (fix.suggestion && !fix.partial) {
            const double ratio = contrastRatio(*fix.suggestion, *ratableColour(checks[i].background));
            if (!reaches(ratio, thresholdOf(kindOf(checks[i]), target)))
                fail("a full suggestion fails its own row");
        }
    }
    for (const ColourChange& change : planWholeFix(scheme, target, edited).changes) {
        if (change.role == Role::Background || change.before == change.after)
            fail("the whole fix moves a background or changes nothing");
        if (change.form == Form::Two && !scheme.formTwoChecked)
            fail("the whole fix moves form 2 while it is not checked");
    }
    return 0;
}
