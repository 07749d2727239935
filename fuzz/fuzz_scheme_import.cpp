// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// importScheme on any text, and on Tintbox's own output of any colours.
//
// Input: a first byte that picks the mode, then
//   "C": 18 bytes for six colours, a byte for the format and one for link
//        sharing; the form's text must read back to the colours it prints,
//        with nothing left unused;
//   anything else: the text itself (any bytes, up to the limit and past it).
// Checked on every text:
//   - a text over the limit is refused and gives nothing; no other is;
//   - every role with a colour names its source, on a line of the text;
//   - the unused items are at most the limit, in the order of their lines,
//     each on a line of the text and with the item it is about;
//   - reading the same text again gives the same result;
//   - a legacy colour value and a CSS colour value of the same text never
//     fail to give a colour for "#" and six hexadecimal digits, and agree.
#include "core/css_colour.h"
#include "core/css_tokens.h"
#include "core/legacy_colour.h"
#include "core/scheme_import.h"
#include "core/tag_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tintbox;

[[noreturn]] void fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "fuzz_scheme_import: %s\n  text (%zu bytes): %.*s\n", what, text.size(),
                 static_cast<int>(std::min<std::size_t>(text.size(), 400)), text.data());
    std::abort();
}

int linesOf(std::string_view text)
{
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\f' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++lines;
    }
    return lines;
}

bool same(const SchemeImport& a, const SchemeImport& b)
{
    if (a.refused != b.refused || a.unusedLeftOut != b.unusedLeftOut || a.unused.size() != b.unused.size())
        return false;
    for (std::size_t i = 0; i < kRoleCount; ++i) {
        if (a.roles[i].colour != b.roles[i].colour || a.roles[i].source != b.roles[i].source
            || a.roles[i].line != b.roles[i].line)
            return false;
    }
    for (std::size_t i = 0; i < a.unused.size(); ++i) {
        const UnusedItem& x = a.unused[i];
        const UnusedItem& y = b.unused[i];
        if (x.reason != y.reason || x.item != y.item || x.detail != y.detail || x.line != y.line)
            return false;
    }
    return true;
}

void checkText(std::string_view text)
{
    const SchemeImport result = importScheme(text);
    if (result.refused != (text.size() > kImportLimit))
        fail(result.refused ? "a text within the limit was refused" : "a text over the limit was read", text);
    if (result.refused) {
        if (!result.unused.empty()
            || std::any_of(result.roles.begin(), result.roles.end(),
                           [](const ImportedRole& r) { return r.colour.has_value(); }))
            fail("a refused text gave something", text);
        return;
    }
    const int lines = linesOf(text);
    for (const ImportedRole& role : result.roles) {
        if (role.colour && (role.source.empty() || role.line < 1 || role.line > lines))
            fail("a role's source or line is wrong", text);
    }
    if (result.unused.size() > kMaxUnusedItems)
        fail("too many unused items", text);
    int previous = 0;
    for (const UnusedItem& u : result.unused) {
        if (u.line < previous || u.line > lines || u.line < 1 || u.item.empty())
            fail("an unused item's line or item is wrong", text);
        previous = u.line;
    }
    if (!same(result, importScheme(text)))
        fail("a second reading differs", text);

    const LegacyColour legacy = parseLegacyColour(text);
    const std::vector<CssToken> tokens = tokenizeCss(text);
    const CssColour css = parseCssColour(tokens);
    const bool sixDigits = text.size() == 7 && text[0] == '#'
                           && std::all_of(text.begin() + 1, text.end(), [](char c) {
                                  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                              });
    if (sixDigits
        && (legacy.outcome != LegacyColour::Outcome::Colour || css.outcome != CssColour::Outcome::Colour
            || legacy.colour != css.colour))
        fail("the two readers disagree on six digits", text);
}

void checkRoundTrip(const std::uint8_t* data)
{
    ColourSet set;
    for (std::size_t i = 0; i < kRoleCount; ++i) {
        const Rgb rgb{data[3 * i], data[3 * i + 1], data[3 * i + 2]};
        std::string entry = hashText(rgb).substr(1);
        // Either case, as a form may hold it.
        if (data[18] & (1u << i))
            std::transform(entry.begin(), entry.end(), entry.begin(),
                           [](char c) { return char(std::tolower(c)); });
        set[kRoles[i]] = entry;
    }
    const OutputFormat format = data[18] & 0x80 ? OutputFormat::StyleSheet : OutputFormat::BodyTag;
    const bool linkShared = data[19] & 1;
    const std::string text = buildTagText(set, format, linkShared);
    const SchemeImport result = importScheme(text);
    const ColourSet printed = printedEntries(set, linkShared);
    for (Role role : kRoles) {
        const ImportedRole& r = result.roles[index(role)];
        std::string expected = printed[role];
        std::transform(expected.begin(), expected.end(), expected.begin(),
                       [](char c) { return char(std::toupper(c)); });
        if (!r.colour || hashText(*r.colour) != "#" + expected)
            fail("Tintbox's own text did not read back", text);
    }
    if (!result.unused.empty())
        fail("Tintbox's own text left something unused", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] == 'C' && size >= 21) {
        checkRoundTrip(data + 1);
        return 0;
    }
    checkText(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
