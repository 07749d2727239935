// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// profile::readString and profile::writeString on an arbitrary file and a
// short sequence of calls.
//
// Input, decoded with FuzzedDataProvider (strings come from the front of
// the input, numbers from its back):
//   a flag: whether the file exists at all; the file's bytes;
//   up to 8 calls, each a kind (read, write, write of a value longer than
//   the read limit, read with a fallback longer than it), a section name,
//   a key name and the value or fallback.
// The file bytes are anything. The names are built from a small alphabet
// that can always be found again (letters, digits, code page 932
// double-byte characters, some with trail bytes that look like "[", "\"
// or "]"), spelled in varying case and wrapped in blanks; a name holding
// "=" or "]", or starting with "[", cannot be written and read back.
//
// Checked after every call:
//   - a read returns at most 2047 bytes and leaves the file as it was;
//     without a file it returns the fallback;
//   - a value holding CR or LF is refused with EINVAL and the file (or its
//     absence) stays exactly as it was;
//   - any other write succeeds and changes the file in one place only:
//     one line replaced by the entry, or the entry inserted after some
//     line, or a new section header and the entry added at the end; an
//     unterminated last line may gain a CR LF; no temporary file remains;
//   - a read of a section and key written earlier in the run returns the
//     written value as the reading rules make it: blanks (space, TAB, CR,
//     LF, VT, FF, 0x1A) trimmed at both ends, then one pair of matching
//     quotes around the whole value removed, then cut to 2047 bytes without
//     splitting a double-byte character.
#include "core/profile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kMaxRead = 2047;

std::string dir;  // one per process, so parallel fuzzing jobs never meet
std::string path; // the profile file inside it

void removeDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

// --- the reading rules, restated as plainly as possible ---------------------

bool isLead(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The text as code page 932 characters; a lead byte at the end stands alone.
std::vector<std::string_view> characters(std::string_view s)
{
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = isLead(s[i]) && i + 1 < s.size() ? 2 : 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

bool isBlankChar(std::string_view c)
{
    return c.size() == 1 && std::strchr(" \t\r\n\v\f\x1A", c[0]) != nullptr && c[0] != '\0';
}

std::string cut(const std::vector<std::string_view>& chars, std::size_t first, std::size_t last)
{
    std::string out;
    for (std::size_t i = first; i < last && out.size() + chars[i].size() <= kMaxRead; ++i)
        out += chars[i];
    return out;
}

std::string expectedRead(std::string_view value)
{
    const std::vector<std::string_view> c = characters(value);
    std::size_t first = 0, last = c.size();
    while (first < last && isBlankChar(c[first]))
        ++first;
    while (last > first && isBlankChar(c[last - 1]))
        --last;
    if (last - first >= 2 && (c[first] == "\"" || c[first] == "'") && c[last - 1] == c[first]) {
        ++first;
        --last;
    }
    return cut(c, first, last);
}

std::string expectedFallback(std::string_view fallback)
{
    const std::vector<std::string_view> c = characters(fallback);
    return cut(c, 0, c.size());
}

// --- names --------------------------------------------------------------------

struct Token {
    std::string_view bytes;
    bool ascii; // only ASCII letters take another case
};

constexpr Token kTokens[] = {
    {"a", true},
    {"B", true},
    {"k", true},
    {"Z", true},
    {"0", true},
    {"7", true},
    {"_", true},
    {".", true},
    {"SETUP", true},
    {"Panel1", true},
    {"Panel2", true},
    {"BackGround", true},
    {"Vlink", true},
    {"TitleName", true},
    {"\x82\xA0", false}, // HIRAGANA A
    {"\x83\x5B", false}, // KATAKANA ZE, trail byte "["
    {"\x83\x5C", false}, // KATAKANA SO, trail byte "\"
    {"\x83\x5D", false}, // KATAKANA ZO, trail byte "]"
    {"\x88\x9F", false}, // a kanji whose trail byte is also a lead byte
    {"\xB1", false},     // half-width katakana, one byte
    // "link colour flag", with trail bytes "N", "F" and "O" that must not fold
    {"\x83\x8A\x83\x93\x83\x4E\x90\x46\x83\x74\x83\x89\x83\x4F", false},
};
constexpr std::size_t kTokenCount = sizeof kTokens / sizeof kTokens[0];

constexpr std::string_view kPads[] = {"", " ", "\t", " \v\x1A"};

struct Name {
    std::string spelled;   // as written to the file
    std::string canonical; // equal for names the file treats as one
    std::string argument;  // as passed, with blanks around it
};

char fold(char c, bool upper)
{
    if (upper && c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return c;
}

Name consumeName(FuzzedDataProvider& in)
{
    Name name;
    const int count = in.ConsumeIntegralInRange<int>(0, 4);
    const auto form = in.ConsumeIntegral<std::uint8_t>();
    const int caseMode = form & 3; // 0 and 3 as the token is, 1 upper, 2 lower
    for (int i = 0; i < count; ++i) {
        const Token& t = kTokens[in.ConsumeIntegralInRange<std::size_t>(0, kTokenCount - 1)];
        for (const char c : t.bytes) {
            name.spelled += t.ascii && (caseMode == 1 || caseMode == 2) ? fold(c, caseMode == 1) : c;
            name.canonical += t.ascii ? fold(c, false) : c;
        }
    }
    const std::string_view pad = kPads[(form >> 2) & 3];
    name.argument = std::string(pad) + name.spelled + std::string(pad);
    return name;
}

// --- files ------------------------------------------------------------------------

std::optional<std::string> fileBytes()
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return std::nullopt;
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        out.append(buffer, n);
    std::fclose(f);
    return out;
}

void putFile(const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
        std::perror("fuzz_profile: cannot prepare the file");
        std::abort();
    }
}

bool onlyTheFileInDir()
{
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return false;
    bool only = true;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view n = e->d_name;
        if (n != "." && n != ".." && n != "tintbox.ini")
            only = false;
    }
    ::closedir(d);
    return only;
}

// --- reporting ------------------------------------------------------------------

std::string show(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes.substr(0, 120)) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out += c;
        } else {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02X", b);
            out += esc;
        }
    }
    return bytes.size() > 120 ? out + "...(" + std::to_string(bytes.size()) + " bytes)" : out;
}

struct Call {
    const char* kind;
    const Name* section;
    const Name* key;
    std::string_view text; // value or fallback
    const std::optional<std::string>* before = nullptr;
    const std::optional<std::string>* after = nullptr;
};

[[noreturn]] void fail(const std::string& what, const Call& call)
{
    std::fprintf(stderr, "fuzz_profile: %s\n  %s section \"%s\" key \"%s\" value/fallback \"%s\"\n", what.c_str(),
                 call.kind, show(call.section->argument).c_str(), show(call.key->argument).c_str(),
                 show(call.text).c_str());
    if (call.before)
        std::fprintf(stderr, "  file before: %s\n",
                     *call.before ? ("\"" + show(**call.before) + "\"").c_str() : "(none)");
    if (call.after)
        std::fprintf(stderr, "  file after:  %s\n",
                     *call.after ? ("\"" + show(**call.after) + "\"").c_str() : "(none)");
    removeDir();
    std::abort();
}

// --- the shape of a write ---------------------------------------------------------

// Lines with their line break: CR LF, CR or LF; the last may have none.
std::vector<std::string_view> lines(std::string_view t)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '\r' && t[i] != '\n')
            continue;
        const std::size_t end = t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n' ? i + 2 : i + 1;
        out.push_back(t.substr(start, end - start));
        start = end;
        i = end - 1;
    }
    if (start < t.size())
        out.push_back(t.substr(start));
    return out;
}

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i], false) != fold(b[i], false))
            return false;
    return true;
}

// Empty when the new file is the old one changed as a write may change it.
std::string wrongShape(std::string_view old, std::string_view now, const std::string& section,
                       const std::string& key, std::string_view value)
{
    const std::vector<std::string_view> o = lines(old), n = lines(now);
    std::size_t p = 0;
    while (p < o.size() && p < n.size() && o[p] == n[p])
        ++p;
    std::size_t s = 0;
    while (s < o.size() - p && s < n.size() - p && o[o.size() - 1 - s] == n[n.size() - 1 - s])
        ++s;
    std::vector<std::string_view> removed(o.begin() + static_cast<std::ptrdiff_t>(p),
                                          o.end() - static_cast<std::ptrdiff_t>(s));
    std::vector<std::string_view> added(n.begin() + static_cast<std::ptrdiff_t>(p),
                                        n.end() - static_cast<std::ptrdiff_t>(s));
    if (removed.empty() && added.empty())
        return {}; // the entry already held this value

    // An unterminated last line that only gained its line break.
    bool terminated = false;
    if (removed.size() == 1 && s == 0 && added.size() >= 2 && added[0].size() == removed[0].size() + 2
        && added[0].substr(0, removed[0].size()) == removed[0] && added[0].substr(removed[0].size()) == "\r\n"
        && removed[0].back() != '\r' && removed[0].back() != '\n') {
        removed.clear();
        added.erase(added.begin());
        terminated = true;
    }

    const std::string entry = key + "=" + std::string(value) + "\r\n";
    if (removed.size() == 1) {
        if (added.size() != 1)
            return "one line became " + std::to_string(added.size());
        const std::string_view line = added[0];
        if (line.size() != entry.size() || !sameIgnoringAsciiCase(line.substr(0, key.size()), key)
            || line.substr(key.size()) != std::string_view(entry).substr(key.size()))
            return "the replaced line is not the entry";
        return {};
    }
    if (!removed.empty())
        return std::to_string(removed.size()) + " old lines changed";
    if (added.size() == 1) {
        if (added[0] != entry)
            return "the inserted line is not the entry";
        if (p == 0 && !terminated)
            return "the entry was inserted before every line";
        return {};
    }
    if (added.size() == 2) {
        if (s != 0)
            return "a new section was inserted before the end";
        if (added[0] != "[" + section + "]\r\n" || added[1] != entry)
            return "the added lines are not the section header and the entry";
        return {};
    }
    return std::to_string(added.size()) + " lines were added";
}

std::string repeatTo(std::string piece, std::size_t length)
{
    if (piece.empty())
        piece = "x";
    std::string out;
    while (out.size() < length)
        out += piece;
    out.resize(length);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_profile.XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("fuzz_profile: mkdtemp");
        std::abort();
    }
    dir = pattern;
    path = dir + "/tintbox.ini";
    std::atexit(removeDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    ::unlink(path.c_str());
    const bool exists = in.ConsumeBool();
    const std::string file = in.ConsumeRandomLengthString(1 << 16);
    if (exists)
        putFile(file);

    // What each section and key written in this run must read as.
    std::map<std::pair<std::string, std::string>, std::string> written;
    const int calls = in.ConsumeIntegralInRange<int>(0, 8);
    for (int i = 0; i < calls && in.remaining_bytes() > 0; ++i) {
        const int kind = in.ConsumeIntegralInRange<int>(0, 3);
        const Name section = consumeName(in);
        const Name key = consumeName(in);
        const std::pair<std::string, std::string> id{section.canonical, key.canonical};
        std::string text;
        if (kind >= 2) {
            const std::string piece = in.ConsumeRandomLengthString(8);
            text = repeatTo(piece, kMaxRead - 7 + in.ConsumeIntegralInRange<std::size_t>(0, 20));
        } else {
            text = in.ConsumeRandomLengthString(kind == 1 ? 64 : 16);
        }
        const std::optional<std::string> before = fileBytes();

        if (kind == 0 || kind == 3) { // reads; 1 and 2 are writes
            const std::string got = profile::readString(path, section.argument, key.argument, text);
            const std::optional<std::string> after = fileBytes();
            const Call call{"read", &section, &key, text, &before, &after};
            if (after != before)
                fail("a read changed the file", call);
            if (got.size() > kMaxRead)
                fail("a read returned " + std::to_string(got.size()) + " bytes", call);
            const auto w = written.find(id);
            if (w != written.end() && got != w->second)
                fail("read \"" + show(got) + "\" where the written value reads \"" + show(w->second) + "\"", call);
            if (!before && got != expectedFallback(text))
                fail("without a file the read gave \"" + show(got) + "\", not the fallback", call);
            continue;
        }

        errno = 0;
        const bool ok = profile::writeString(path, section.argument, key.argument, text);
        const int error = errno;
        const std::optional<std::string> after = fileBytes();
        const Call call{"write", &section, &key, text, &before, &after};
        if (!onlyTheFileInDir())
            fail("a write left another file in the folder", call);
        if (text.find_first_of("\r\n") != std::string::npos) {
            if (ok || error != EINVAL)
                fail(std::string("a value with a line break was not refused with EINVAL: ")
                         + (ok ? "accepted" : std::strerror(error)),
                     call);
            if (after != before)
                fail("a refused write changed the file", call);
            continue;
        }
        if (!ok)
            fail(std::string("the write failed: ") + std::strerror(error), call);
        if (!after)
            fail("the write left no file", call);
        const std::string shape = wrongShape(before.value_or(""), *after, section.spelled, key.spelled, text);
        if (!shape.empty())
            fail("the write changed the file wrongly: " + shape, call);
        written[id] = expectedRead(text);

        const std::string back = profile::readString(path, section.argument, key.argument, "\x01 not found");
        if (back != written[id])
            fail("read back \"" + show(back) + "\" where \"" + show(written[id]) + "\" was expected", call);
    }
    return 0;
}
