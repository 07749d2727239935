// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "settings/settings_file.h"

#include "core/default_colours.h"
#include "core/profile.h"
#include "cp932/cp932.h"
#include "settings/logging.h"
#include "settings/settings_keys.h"

#include <cerrno>
#include <cstring>
#include <limits>

namespace tintbox {
namespace keys = settings_keys;

namespace {

const std::string& cannotWriteSuffix()
{
    static const std::string bytes = cp932::fromUtf8Literal(" に書き込めません");
    return bytes;
}

int hexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

} // namespace

SettingsWriteError::SettingsWriteError(const std::string& path, int error)
    // Without a current directory there is no path; name the file at least.
    : std::runtime_error(cp932::fromFileName(path.empty() ? "tintbox.ini" : path) + cannotWriteSuffix()),
      path_(path), error_(error)
{
}

std::optional<std::int32_t> readWholeNumber(std::string_view text)
{
    if (text.size() > 2 && (text.starts_with("0x") || text.starts_with("0X")))
        text = text.substr(1); // "0x1" reads as "x1", the same as "$1"
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Past the start only the lower-case prefix counts.
    if (text.starts_with("0x"))
        text.remove_prefix(2);
    else if (!text.empty() && (text.front() == '$' || text.front() == 'x' || text.front() == 'X'))
        text.remove_prefix(1);
    else {
        if (text.empty())
            return std::nullopt;
        std::int64_t value = 0;
        for (char ch : text) {
            if (ch < '0' || ch > '9')
                return std::nullopt;
            value = value * 10 + (ch - '0');
            if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
                return std::nullopt;
        }
        if (negative)
            value = -value;
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char ch : text) {
        const int digit = hexDigit(ch);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    if (negative)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}

SettingsFile SettingsFile::snapshot() const
{
    SettingsFile file(path_);
    file.snapshot_ = std::make_shared<const profile::Snapshot>(path_);
    if (const int error = file.snapshot_->error()) {
        qCWarning(lcSettings).noquote() << "cannot read" << cp932::toUnicode(path_) << "(" << std::strerror(error)
                                        << "); the defaults are used";
    }
    return file;
}

std::string SettingsFile::readText(std::string_view section, std::string_view key, std::string_view fallback) const
{
    if (snapshot_)
        return snapshot_->readString(section, key, fallback);
    return profile::readString(path_, section, key, fallback);
}

bool SettingsFile::readOption(std::string_view section, std::string_view key, bool fallback) const
{
    const std::optional<std::int32_t> number = readWholeNumber(readText(section, key, ""));
    return number ? *number != 0 : fallback;
}

void SettingsFile::writeText(std::string_view section, std::string_view key, std::string_view value) const
{
    snapshot_.reset();
    if (!profile::writeString(path_, section, key, value))
        throw SettingsWriteError(path_, errno);
}

void SettingsFile::writeOption(std::string_view section, std::string_view key, bool on) const
{
    writeText(section, key, on ? "1" : "0");
}

void SettingsFile::writeWholeNumber(std::string_view section, std::string_view key, std::int32_t value) const
{
    writeText(section, key, std::to_string(value));
}

std::string SettingsFile::readTitle() const
{
    return readText(keys::kPanel1, keys::kTitleName, keys::titleDefault());
}

std::string SettingsFile::readColour(Form form, Role role) const
{
    return readText(keys::sectionOf(form), keys::colourReadKey(role), defaultColour(form, role));
}

bool SettingsFile::readSameForm() const
{
    return readOption(keys::kSetup, keys::sameFormOption(), false);
}

bool SettingsFile::readDecimal() const
{
    return readOption(keys::kSetup, keys::decimalOption(), false);
}

bool SettingsFile::readStyleSheet() const
{
    return readOption(keys::kSetup, keys::styleSheetOption(), false);
}

std::int32_t SettingsFile::readLinkFlag() const
{
    const std::optional<std::int32_t> number = readWholeNumber(readText(keys::kSetup, keys::linkFlag(), ""));
    return number && *number >= 0 && *number <= 3 ? *number : 0;
}

void SettingsFile::writeSetup(const Setup& setup) const
{
    writeOption(keys::kSetup, keys::sameFormOption(), setup.sameForm);
    writeOption(keys::kSetup, keys::decimalOption(), setup.decimal);
    writeOption(keys::kSetup, keys::styleSheetOption(), setup.styleSheet);
    writeOption(keys::kSetup, keys::sameLinkOption(), setup.sameLink);
    writeWholeNumber(keys::kSetup, keys::linkFlag(), setup.linkFlag);
}

void SettingsFile::writeForm2(const ColourSet& colours) const
{
    for (Role role : kRoles)
        writeText(keys::kPanel2, keys::colourWriteKey(role), colours[role]);
}

void SettingsFile::writeForm1(const ColourSet& colours, std::string_view title) const
{
    for (Role role : kRoles) {
        writeText(keys::kPanel1, keys::colourWriteKey(role), colours[role]);
        if (role == Role::Background)
            writeText(keys::kPanel1, keys::kTitleName, title);
    }
}

} // namespace tintbox
