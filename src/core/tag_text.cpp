// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/tag_text.h"

namespace tintbox {

ColourSet printedEntries(const ColourSet& set, bool linkShared)
{
    ColourSet printed = set;
    if (linkShared) {
        printed[Role::ActiveLink] = set[Role::Link];
        printed[Role::VisitedLink] = set[Role::Link];
    }
    return printed;
}

std::string buildTagText(const ColourSet& set, OutputFormat format, bool linkShared)
{
    const ColourSet printed = printedEntries(set, linkShared);
    const std::string& b = printed[Role::Background];
    const std::string& t = printed[Role::Title];
    const std::string& l = printed[Role::Link];
    const std::string& a = printed[Role::ActiveLink];
    const std::string& v = printed[Role::VisitedLink];
    const std::string& d = printed[Role::Text];

    // Intended: each entry is printed as the set holds it, also a stored
    // or typed text that was never normalised, and an empty one as nothing.
    // Laid out as the texts read, one output line to a source line.
    // clang-format off
    if (format == OutputFormat::StyleSheet) {
        return "a:link   {color : #" + l + ";}\n"
               "a:visited{color : #" + v + "}\n"
               "a:active {color : #" + a + "}\n"
               "BODY{background-color : #" + b + ";\n"
               "     color            : #" + d + ";}\n"
               "H1{  color            : #" + t + ";}\n";
    }
    return "<BODY BGCOLOR=\"#" + b + "\" LINK=\"#" + l + "\" ALINK=\"#" + a +
           "\" VLINK=\"#" + v + "\" TEXT=\"#" + d + "\">\n"
           "<H1><FONT COLOR=\"#" + t + "\">TITLE</FONT>\n";
    // clang-format on
}

} // namespace tintbox
