// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/html_tags.h"

#include "core/utf8_text.h"

#include <algorithm>
#include <set>

namespace tintbox {
namespace {

bool isAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// Lines of positions asked for in increasing order, counted as style
// sheets count them: LF, FF, and CR not followed by LF each end one.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text_(text) {}

    int lineAt(std::size_t pos)
    {
        for (; done_ < pos && done_ < text_.size(); ++done_) {
            const char c = text_[done_];
            if (c == '\n' || c == '\f' || (c == '\r' && (done_ + 1 >= text_.size() || text_[done_ + 1] != '\n')))
                ++line_;
        }
        return line_;
    }

private:
    std::string_view text_;
    std::size_t done_ = 0;
    int line_ = 1;
};

void appendReference(std::string& out, std::string_view text, std::size_t& i)
{
    // At "&": a numeric reference, or one of the few names colour values
    // might hold; anything else stays as written.
    if (i + 1 < text.size() && text[i + 1] == '#') {
        std::size_t k = i + 2;
        const bool hex = k < text.size() && (text[k] == 'x' || text[k] == 'X');
        if (hex)
            ++k;
        const std::size_t digitsStart = k;
        char32_t value = 0;
        for (; k < text.size(); ++k) {
            const char c = text[k];
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'))
                d = (c | 0x20) - 'a' + 10;
            if (d < 0)
                break;
            value = std::min<char32_t>(value * (hex ? 16 : 10) + static_cast<char32_t>(d), 0x110000);
        }
        if (k == digitsStart) {
            out += '&';
            ++i;
            return;
        }
        if (k < text.size() && text[k] == ';')
            ++k;
        utf8::append(out, value == 0 ? utf8::kReplacement : value);
        i = k;
        return;
    }
    static constexpr std::pair<std::string_view, std::string_view> names[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", "\xC2\xA0"},
    };
    for (const auto& [name, replacement] : names) {
        if (text.substr(i, name.size()) == name) {
            out += replacement;
            i += name.size();
            return;
        }
    }
    out += '&';
    ++i;
}

std::string decodeReferences(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '&')
            appendReference(out, text, i);
        else
            out += text[i++];
    }
    return out;
}

class HtmlReader {
public:
    HtmlReader(std::string_view html, const std::vector<std::string_view>& names)
        : s_(html), names_(names), lines_(html)
    {
    }

    HtmlTags run()
    {
        while (pos_ < s_.size()) {
            const std::size_t lt = s_.find('<', pos_);
            if (lt == std::string_view::npos || lt + 1 >= s_.size())
                break;
            pos_ = lt + 1;
            const char c = s_[pos_];
            if (c == '!' || c == '?')
                skipComment();
            else if (c == '/' && pos_ + 1 < s_.size() && isAlpha(s_[pos_ + 1]))
                readTag(true, lt);
            else if (c == '/')
                skipTo(">");
            else if (isAlpha(c))
                readTag(false, lt);
        }
        return std::move(out_);
    }

private:
    void skipTo(std::string_view end)
    {
        const std::size_t found = s_.find(end, pos_);
        pos_ = found == std::string_view::npos ? s_.size() : found + end.size();
    }

    void skipComment()
    {
        if (s_.substr(pos_, 3) == "!--") {
            pos_ += 3;
            // "<!-->" and "<!--->" end at once.
            if (s_.substr(pos_, 1) == ">" || s_.substr(pos_, 2) == "->") {
                skipTo(">");
                return;
            }
            skipTo("-->");
        } else {
            skipTo(">");
        }
    }

    std::string readName()
    {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && !isSpace(s_[pos_]) && s_[pos_] != '/' && s_[pos_] != '>')
            ++pos_;
        return utf8::asciiLower(s_.substr(start, pos_ - start));
    }

    void skipSpaces()
    {
        while (pos_ < s_.size() && isSpace(s_[pos_]))
            ++pos_;
    }

    // An attribute from its name; false at the tag's end.
    bool readAttribute(HtmlTag& tag)
    {
        while (pos_ < s_.size() && (isSpace(s_[pos_]) || s_[pos_] == '/'))
            ++pos_;
        if (pos_ >= s_.size())
            return false;
        if (s_[pos_] == '>') {
            ++pos_;
            return false;
        }
        HtmlAttribute a;
        a.line = lines_.lineAt(pos_);
        const std::size_t start = pos_++; // a leading "=" belongs to the name
        while (pos_ < s_.size() && !isSpace(s_[pos_]) && s_[pos_] != '/' && s_[pos_] != '>' && s_[pos_] != '=')
            ++pos_;
        a.name = utf8::asciiLower(s_.substr(start, pos_ - start));
        skipSpaces();
        if (pos_ < s_.size() && s_[pos_] == '=') {
            ++pos_;
            skipSpaces();
            std::size_t valueStart = pos_;
            std::size_t valueEnd = pos_;
            if (pos_ < s_.size() && (s_[pos_] == '"' || s_[pos_] == '\'')) {
                const std::size_t close = s_.find(s_[pos_], pos_ + 1);
                valueStart = pos_ + 1;
                valueEnd = close == std::string_view::npos ? s_.size() : close;
                pos_ = close == std::string_view::npos ? s_.size() : close + 1;
            } else {
                while (pos_ < s_.size() && !isSpace(s_[pos_]) && s_[pos_] != '>')
                    ++pos_;
                valueEnd = pos_;
            }
            a.value = decodeReferences(s_.substr(valueStart, valueEnd - valueStart));
        }
        // Only the tags asked for keep their attributes; of equal names the first counts.
        if (keep_ && seen_.insert(a.name).second)
            tag.attributes.push_back(std::move(a));
        return true;
    }

    bool wanted(const std::string& name) const
    {
        return std::find(names_.begin(), names_.end(), name) != names_.end();
    }

    // The text of an element whose content is not markup, up to its end tag.
    std::string_view rawText(const std::string& name)
    {
        const std::size_t start = pos_;
        while (pos_ < s_.size()) {
            const std::size_t lt = s_.find("</", pos_);
            if (lt == std::string_view::npos)
                break;
            const std::size_t after = lt + 2 + name.size();
            if (utf8::equalsIgnoringAsciiCase(s_.substr(lt + 2, name.size()), name)
                && (after >= s_.size() || isSpace(s_[after]) || s_[after] == '/' || s_[after] == '>')) {
                pos_ = lt;
                return s_.substr(start, lt - start);
            }
            pos_ = lt + 2;
        }
        pos_ = s_.size();
        return s_.substr(start);
    }

    void readTag(bool end, std::size_t lt)
    {
        HtmlTag tag;
        tag.end = end;
        tag.line = lines_.lineAt(lt);
        if (end)
            ++pos_;
        tag.name = readName();
        keep_ = !end && wanted(tag.name);
        seen_.clear();
        while (readAttribute(tag)) {
        }
        if (!end
            && (tag.name == "style" || tag.name == "script" || tag.name == "textarea" || tag.name == "title"
                || tag.name == "xmp" || tag.name == "noembed" || tag.name == "noframes" || tag.name == "iframe")) {
            const int line = lines_.lineAt(pos_);
            const std::string_view text = rawText(tag.name);
            if (tag.name == "style")
                out_.styles.push_back({text, line});
        }
        if (wanted(tag.name))
            out_.tags.push_back(std::move(tag));
    }

    std::string_view s_;
    const std::vector<std::string_view>& names_;
    LineCounter lines_;
    std::size_t pos_ = 0;
    bool keep_ = false;
    std::set<std::string> seen_;
    HtmlTags out_;
};

} // namespace

const HtmlAttribute* HtmlTag::attribute(std::string_view attributeName) const
{
    for (const HtmlAttribute& a : attributes) {
        if (a.name == attributeName)
            return &a;
    }
    return nullptr;
}

HtmlTags readHtmlTags(std::string_view html, const std::vector<std::string_view>& names)
{
    return HtmlReader(html, names).run();
}

bool looksLikeHtml(std::string_view text)
{
    // Past blanks and style-sheet comments, a style sheet never starts with "<".
    std::size_t i = 0;
    while (i < text.size()) {
        if (isSpace(text[i])) {
            ++i;
        } else if (text.substr(i, 2) == "/*") {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 2;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '<')
        return true;
    // Nor does it hold the tags a page's colours are read from, which a
    // text with some words before its markup does.
    const std::string lower = utf8::asciiLower(text);
    for (const std::string_view tag : {"<html", "<body", "<head", "<style", "<h1", "<font", "<!doctype"}) {
        for (std::size_t at = lower.find(tag); at != std::string::npos; at = lower.find(tag, at + 1)) {
            const std::size_t after = at + tag.size();
            if (after >= lower.size() || isSpace(lower[after]) || lower[after] == '>' || lower[after] == '/')
                return true;
        }
    }
    return false;
}

} // namespace tintbox
