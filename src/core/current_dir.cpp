// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/current_dir.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace tintbox {

std::optional<std::string> currentDirectory()
{
    std::vector<char> buffer(256);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return std::nullopt;
        buffer.resize(buffer.size() * 2);
    }
    std::string dir(buffer.data());
    // Linux reports an unreachable or deleted directory with this prefix.
    if (dir.empty() || dir.front() != '/')
        return std::nullopt;
    return dir;
}

std::string settingsPathIn(const std::optional<std::string>& dir)
{
    if (!dir)
        return {};
    // The separator is always added, except at the root where the
    // directory text already ends in one.
    return *dir + (dir->ends_with('/') ? "" : "/") + "tintbox.ini";
}

} // namespace tintbox
