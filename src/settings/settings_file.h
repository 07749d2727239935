// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include "core/profile.h"
#include "core/roles.h"
#include "core/setup_options.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tintbox {

// A write of the settings file failed. what() is the code page 932
// message "<path> に書き込めません".
class SettingsWriteError : public std::runtime_error {
public:
    SettingsWriteError(const std::string& path, int error);
    const std::string& path() const { return path_; }
    int error() const { return error_; }

private:
    std::string path_;
    int error_;
};

// The option read rule: leading spaces, an optional sign, then decimal
// digits fitting 32 bits, or up to eight hexadecimal digits after "$",
// "x", "X" or "0x"; the whole text must be used.
std::optional<std::int32_t> readWholeNumber(std::string_view text);

// Access to the settings file at one path. Every call opens, uses and
// leaves the file, unless the reads come from a snapshot.
class SettingsFile {
public:
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    // The same file, whose reads come from one reading of it made now, as
    // start-up reads many values at once. A write through it goes to the
    // file as always and ends the snapshot, so no read returns old values.
    SettingsFile snapshot() const;

    const std::string& path() const { return path_; }

    std::string readText(std::string_view section, std::string_view key, std::string_view fallback) const;
    bool readOption(std::string_view section, std::string_view key, bool fallback) const;

    // Each throws SettingsWriteError when the file cannot be written.
    void writeText(std::string_view section, std::string_view key, std::string_view value) const;
    void writeOption(std::string_view section, std::string_view key, bool on) const;
    void writeWholeNumber(std::string_view section, std::string_view key, std::int32_t value) const;

    // The keys of the file in the order that start-up and close use them.
    std::string readTitle() const;
    std::string readColour(Form form, Role role) const;
    bool readSameForm() const;
    bool readDecimal() const;
    bool readStyleSheet() const;
    // The stored link-sharing flags, 0 to 3; anything else counts as 0.
    std::int32_t readLinkFlag() const;

    using Setup = tintbox::SetupOptions;
    void writeSetup(const Setup& setup) const;
    void writeForm2(const ColourSet& colours) const;
    // Form 1's colours with the title written right after the background.
    void writeForm1(const ColourSet& colours, std::string_view title) const;

private:
    std::string path_;
    mutable std::shared_ptr<const profile::Snapshot> snapshot_;
};

} // namespace tintbox
