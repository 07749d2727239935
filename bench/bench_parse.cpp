// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The colour parse and the tag text, as every commit and bar move runs
// them, and the scheme check's suggestions, which it works out on every
// change it follows. Google Benchmark fits here: plain functions, no event
// loop.
#include "core/colour_codec.h"
#include "core/default_colours.h"
#include "core/scheme_fix.h"
#include "core/tag_text.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tintbox;

ColourStore startingStore()
{
    ColourStore store;
    for (Role role : kRoles)
        store.editedSet[role] = defaultColour(Form::One, role);
    return store;
}

// What a commit does with the models: parse the typed text, store the
// colour of its role, build the form's text.
void BM_ParseAndTagText(benchmark::State& state)
{
    ColourStore store = startingStore();
    const OutOfRangeReport report = [] {};
    const std::string colours[] = {"1A2B3C", "C4D5E6"};
    const auto format = static_cast<OutputFormat>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        store.workText = colours[i++ & 1];
        parseWorkingColour(store, report);
        store.editedSet[Role::Link] = colourTextOfComponents(store);
        std::string text = buildTagText(store.editedSet, format, false);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ParseAndTagText)
    ->Arg(static_cast<int>(OutputFormat::BodyTag))
    ->Arg(static_cast<int>(OutputFormat::StyleSheet));

void BM_Parse(benchmark::State& state)
{
    ColourStore store;
    const OutOfRangeReport report = [] {};
    const std::string colours[] = {"1A2B3C", "C4D5E6"};
    std::size_t i = 0;
    for (auto _ : state) {
        store.workText = colours[i++ & 1];
        parseWorkingColour(store, report);
        benchmark::DoNotOptimize(store.workText);
    }
}
BENCHMARK(BM_Parse);

void BM_TagText(benchmark::State& state)
{
    const ColourStore store = startingStore();
    for (auto _ : state) {
        std::string text = buildTagText(store.editedSet, OutputFormat::BodyTag, false);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_TagText);

// Every row of both forms solved, with the default colours: six rows fail
// at AA; at AAA the links find only partial suggestions.
void BM_SolveAllRows(benchmark::State& state)
{
    CheckedScheme scheme;
    for (Form form : {Form::One, Form::Two}) {
        for (Role role : kRoles)
            scheme.printed[static_cast<std::size_t>(form)][role] = std::string(defaultColour(form, role));
    }
    const auto target = static_cast<Target>(state.range(0));
    for (auto _ : state) {
        std::vector<RowFix> fixes = suggestFixes(scheme, target);
        benchmark::DoNotOptimize(fixes);
    }
}
BENCHMARK(BM_SolveAllRows)->Arg(static_cast<int>(Target::AA))->Arg(static_cast<int>(Target::AAA));

} // namespace

BENCHMARK_MAIN();
