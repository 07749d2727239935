// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "output/tag_text.h"

namespace tintbox {

std::string buildTagText(const ColourSet& set, OutputFormat format, bool linkShared)
{
    const std::string& b = set[Role::Bck];
    const std::string& t = set[Role::Title];
    const std::string& l = set[Role::Link];
    const std::string& a = linkShared ? l : set[Role::Alink];
    const std::string& v = linkShared ? l : set[Role::Vlink];
    const std::string& d = set[Role::Doc];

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
