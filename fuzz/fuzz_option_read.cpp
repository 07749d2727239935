// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// readWholeNumber on any text, checked against a second, deliberately
// plain reading of the option-read rule written from its wording:
//   - a text longer than two characters that begins with "0x" or "0X" has
//     those two replaced by "$";
//   - then leading spaces, one optional "+" or "-", then either decimal
//     digits fitting a 32-bit signed integer, or 1 to 8 hexadecimal digits
//     (either case) after "$", "x", "X" or "0x";
//   - the whole text must be used.
// Both must accept the same texts and give the same numbers.
#include "settings/settings_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

int digitValue(char c, int base)
{
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    return d < base ? d : -1;
}

std::optional<std::int32_t> referenceRead(std::string t)
{
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
        t = "$" + t.substr(2);
    std::size_t i = t.find_first_not_of(' ');
    if (i == std::string::npos)
        return std::nullopt;
    bool negative = false;
    if (t[i] == '+' || t[i] == '-')
        negative = t[i++] == '-';
    const std::string rest = t.substr(i);

    std::size_t prefix = 0;
    if (rest.rfind("0x", 0) == 0)
        prefix = 2;
    else if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X'))
        prefix = 1;
    const std::string digits = rest.substr(prefix);
    const int base = prefix ? 16 : 10;
    if (digits.empty() || (base == 16 && digits.size() > 8))
        return std::nullopt;

    std::int64_t value = 0;
    for (const char c : digits) {
        const int d = digitValue(c, base);
        if (d < 0)
            return std::nullopt;
        value = value * base + d;
        if (value > (std::int64_t{1} << 32))
            return std::nullopt; // already too large for either form
    }
    if (negative)
        value = -value;
    if (base == 10)
        return value >= INT32_MIN && value <= INT32_MAX ? std::optional<std::int32_t>(value) : std::nullopt;
    // Eight hexadecimal digits fill all 32 bits; the sign then wraps.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

void print(const char* label, const std::optional<std::int32_t>& v)
{
    if (v)
        std::fprintf(stderr, "  %s %d\n", label, static_cast<int>(*v));
    else
        std::fprintf(stderr, "  %s not a number\n", label);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> got = tintbox::readWholeNumber(text);
    const std::optional<std::int32_t> want = referenceRead(text);
    if (got != want) {
        std::fprintf(stderr, "fuzz_option_read: readWholeNumber disagrees with the rule for \"%s\"\n",
                     text.c_str());
        print("readWholeNumber:", got);
        print("rule:", want);
        std::abort();
    }
    return 0;
}
