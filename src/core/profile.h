// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

#include <string>
#include <string_view>

// Reading and writing single values of an INI-style profile file, one
// complete call per value; nothing is cached or held open between calls.
// Names and values are code page 932 bytes.
namespace profile {

// The value of key in section, at most 2047 bytes; fallback when the file,
// the section or the key is missing, or the entry has no "=".
std::string readString(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view fallback);

// The file as read at one moment, for many reads in a row: each value is
// found as readString would have found it then. The file is read once,
// however large it is and however many values are read.
class Snapshot {
public:
    explicit Snapshot(const std::string& path);

    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;

    // Why a file that is there could not be read (an errno value), or 0.
    // Such a file holds no values, like an empty one.
    int error() const { return error_; }

private:
    std::string text_;
    int error_ = 0;
};

// Stores value under key in section, creating the file, the section or
// the key as needed; a value that reads back the same leaves the file
// untouched. The file is replaced whole by a new one, or, when its folder
// takes no new file, rewritten in place. Returns false with errno set when
// the file cannot be written; a replaced file is then exactly as it was.
bool writeString(const std::string& path, std::string_view section, std::string_view key, std::string_view value);

} // namespace profile
