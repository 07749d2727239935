// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The colour parse and the tag text, as every commit and bar move runs
// them, the scheme check's suggestions, which it works out on every
// change it follows, and the reading of a pasted scheme, which the import
// window runs on every edit of its text. Google Benchmark fits here: plain
// functions, no event loop.
#include "core/colour_codec.h"
#include "core/default_colours.h"
#include "core/scheme_fix.h"
#include "core/scheme_import.h"
#include "core/tag_text.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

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

// A site's style sheet of about `kib` KiB: custom properties, the rules
// that give roles, and many more that do not (classes, states, media
// queries), with comments, shorthands and colour functions of every kind.
std::string styleSheet(std::size_t kib)
{
    std::string css
        = "/* site colours */\n:root {\n  --paper: #fdfcf8;\n  --ink: oklch(30% 0.05 250);\n"
          "  --accent: hsl(210deg 80% 40%);\n  --muted: var(--ink);\n}\n"
          "html { background: var(--paper) url(\"bg.png\") repeat-x top left; }\n"
          "body { margin: 0; font: 16px/1.5 sans-serif; color: var(--ink); }\n"
          "a { color: var(--accent); text-decoration: none }\n"
          "a:visited { color: color(srgb 0.4 0.2 0.6) }\na:active { color: lab(50% 60 40) !important }\n"
          "h1 { color: rebeccapurple; font-size: 2em }\n";
    const char* colours[] = {"#336699", "rgb(12 34 56 / 80%)", "hsl(120, 40%, 30%)",
                             "navy",    "oklch(60% 0.2 30)",   "var(--muted)",
                             "#abc",    "hwb(200 10% 20%)"};
    for (int i = 0;; ++i) {
        const std::string n = std::to_string(i);
        std::string rule = ".block-" + n + " > .item:hover, .block-" + n + " a:link {\n  color: " + colours[i % 8]
                           + ";\n  border: 1px solid " + colours[(i + 3) % 8]
                           + ";\n  padding: " + std::to_string(i % 9) + "px 4px; /* spacing */\n}\n";
        if (i % 10 == 0)
            rule += "@media (max-width: " + std::to_string(600 + i) + "px) { .block-" + n
                    + " { display: none } }\n";
        if (css.size() + rule.size() > kib * 1024)
            break;
        css += rule;
    }
    return css;
}

void BM_ImportScheme(benchmark::State& state)
{
    const std::string css = styleSheet(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        SchemeImport result = importScheme(css);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(css.size()));
}
BENCHMARK(BM_ImportScheme)->Arg(5)->Arg(100)->Arg(1024)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
