// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "core/css_tokens.h"

#include "core/utf8_text.h"

#include <charconv>
#include <cmath>

namespace tintbox {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isNewline(char c)
{
    return c == '\n' || c == '\r' || c == '\f';
}

bool isWhitespace(char c)
{
    return isNewline(c) || c == ' ' || c == '\t';
}

// Every byte of a non-ASCII character may start or continue a name.
bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80
           || c == '\0';
}

bool isName(char c)
{
    return isNameStart(c) || isDigit(c) || c == '-';
}

class Tokenizer {
public:
    Tokenizer(std::string_view source, int firstLine) : s_(source), line_(firstLine) {}

    std::vector<CssToken> run()
    {
        // Hardly any text has more tokens than every other byte; sized
        // once, the list is not copied as it grows.
        std::vector<CssToken> tokens;
        tokens.reserve(s_.size() / 2 + 1);
        while (true) {
            skipComments();
            if (pos_ >= s_.size())
                break;
            CssToken t;
            const std::size_t start = pos_;
            t.line = line_;
            consumeToken(t);
            t.raw = s_.substr(start, pos_ - start);
            tokens.push_back(std::move(t));
        }
        return tokens;
    }

private:
    char at(std::size_t ahead) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\x7F'; }
    bool atEnd(std::size_t ahead = 0) const { return pos_ + ahead >= s_.size(); }

    // Moves one byte on, counting lines; CR LF is one line break. At the
    // end it stays there.
    void advance()
    {
        if (atEnd())
            return;
        const char c = s_[pos_++];
        if (c == '\n' || c == '\f' || (c == '\r' && (atEnd() || s_[pos_] != '\n')))
            ++line_;
    }

    void advance(std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i)
            advance();
    }

    void skipComments()
    {
        while (!atEnd(1) && s_[pos_] == '/' && s_[pos_ + 1] == '*') {
            advance(2);
            while (!atEnd() && !(s_[pos_] == '*' && !atEnd(1) && s_[pos_ + 1] == '/'))
                advance();
            advance(2);
        }
    }

    bool validEscape(std::size_t ahead) const
    {
        return !atEnd(ahead) && at(ahead) == '\\' && !isNewline(at(ahead + 1));
    }

    bool startsIdent(std::size_t ahead) const
    {
        if (atEnd(ahead))
            return false;
        const char c = at(ahead);
        if (c == '-')
            return (!atEnd(ahead + 1) && (isNameStart(at(ahead + 1)) || at(ahead + 1) == '-'))
                   || validEscape(ahead + 1);
        if (c == '\\')
            return validEscape(ahead);
        return isNameStart(c);
    }

    bool startsNumber() const
    {
        const char c = at(0);
        if (atEnd())
            return false;
        if (c == '+' || c == '-') {
            if (isDigit(at(1)) && !atEnd(1))
                return true;
            return at(1) == '.' && !atEnd(2) && isDigit(at(2));
        }
        if (c == '.')
            return !atEnd(1) && isDigit(at(1));
        return isDigit(c);
    }

    // After the backslash.
    void consumeEscape(std::string& out)
    {
        if (atEnd()) {
            utf8::append(out, utf8::kReplacement);
            return;
        }
        if (isHexDigit(s_[pos_])) {
            char32_t value = 0;
            for (int i = 0; i < 6 && !atEnd() && isHexDigit(s_[pos_]); ++i) {
                const char c = s_[pos_];
                value = value * 16 + static_cast<char32_t>(isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
                advance();
            }
            if (!atEnd() && isWhitespace(s_[pos_])) {
                const bool crlf = s_[pos_] == '\r' && !atEnd(1) && s_[pos_ + 1] == '\n';
                advance(crlf ? 2 : 1);
            }
            utf8::append(out, value == 0 ? utf8::kReplacement : value);
            return;
        }
        const std::size_t start = pos_;
        std::size_t end = pos_;
        utf8::next(s_, end);
        out.append(s_.substr(start, end - start));
        advance(end - start);
    }

    std::string consumeName()
    {
        std::string name;
        while (!atEnd()) {
            const char c = s_[pos_];
            if (c == '\\' && validEscape(0)) {
                advance();
                consumeEscape(name);
            } else if (c == '\0') {
                utf8::append(name, utf8::kReplacement);
                advance();
            } else if (isName(c)) {
                name += c;
                advance();
            } else {
                break;
            }
        }
        return name;
    }

    double consumeNumber()
    {
        const std::size_t start = pos_;
        if (at(0) == '+' || at(0) == '-')
            advance();
        while (!atEnd() && isDigit(s_[pos_]))
            advance();
        if (!atEnd(1) && s_[pos_] == '.' && isDigit(s_[pos_ + 1])) {
            advance();
            while (!atEnd() && isDigit(s_[pos_]))
                advance();
        }
        if (!atEnd(1) && (s_[pos_] == 'e' || s_[pos_] == 'E')
            && (isDigit(s_[pos_ + 1])
                || ((s_[pos_ + 1] == '+' || s_[pos_ + 1] == '-') && !atEnd(2) && isDigit(at(2))))) {
            advance(2);
            while (!atEnd() && isDigit(s_[pos_]))
                advance();
        }
        std::string_view text = s_.substr(start, pos_ - start);
        if (!text.empty() && text[0] == '+')
            text.remove_prefix(1);
        double value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        // A number too large for a double is as large as one can be.
        if (result.ec == std::errc::result_out_of_range)
            value = std::isinf(value) || std::abs(value) >= 1 ? (text[0] == '-' ? -1e308 : 1e308) : 0.0;
        return value;
    }

    void consumeNumeric(CssToken& t)
    {
        t.number = consumeNumber();
        if (startsIdent(0)) {
            t.type = CssTokenType::Dimension;
            t.text = consumeName();
        } else if (!atEnd() && s_[pos_] == '%') {
            advance();
            t.type = CssTokenType::Percentage;
        } else {
            t.type = CssTokenType::Number;
        }
    }

    void consumeString(CssToken& t, char quote)
    {
        advance();
        t.type = CssTokenType::String;
        while (!atEnd()) {
            const char c = s_[pos_];
            if (c == quote) {
                advance();
                return;
            }
            if (isNewline(c)) {
                t.type = CssTokenType::BadString;
                return;
            }
            if (c == '\\') {
                if (atEnd(1)) {
                    advance();
                } else if (isNewline(s_[pos_ + 1])) {
                    const bool crlf = s_[pos_ + 1] == '\r' && !atEnd(2) && s_[pos_ + 2] == '\n';
                    advance(crlf ? 3 : 2);
                } else {
                    advance();
                    consumeEscape(t.text);
                }
                continue;
            }
            t.text += c;
            advance();
        }
    }

    void skipWhitespace()
    {
        while (!atEnd() && isWhitespace(s_[pos_]))
            advance();
    }

    void consumeBadUrlRest()
    {
        while (!atEnd() && s_[pos_] != ')') {
            if (validEscape(0)) {
                advance();
                std::string ignored;
                consumeEscape(ignored);
            } else {
                advance();
            }
        }
        advance();
    }

    // After "url(" and the whitespace following it; nothing is fetched.
    void consumeUrl(CssToken& t)
    {
        t.type = CssTokenType::Url;
        skipWhitespace();
        while (!atEnd()) {
            const char c = s_[pos_];
            if (c == ')') {
                advance();
                return;
            }
            if (isWhitespace(c)) {
                skipWhitespace();
                if (atEnd() || s_[pos_] == ')') {
                    advance();
                    return;
                }
                t.type = CssTokenType::BadUrl;
                consumeBadUrlRest();
                return;
            }
            if (c == '"' || c == '\'' || c == '(' || (c == '\\' && !validEscape(0))) {
                t.type = CssTokenType::BadUrl;
                consumeBadUrlRest();
                return;
            }
            if (c == '\\') {
                advance();
                consumeEscape(t.text);
            } else {
                t.text += c;
                advance();
            }
        }
    }

    void consumeIdentLike(CssToken& t)
    {
        t.text = consumeName();
        if (atEnd() || s_[pos_] != '(') {
            t.type = CssTokenType::Ident;
            return;
        }
        advance();
        if (utf8::equalsIgnoringAsciiCase(t.text, "url")) {
            std::size_t ahead = 0;
            while (!atEnd(ahead) && isWhitespace(at(ahead)))
                ++ahead;
            if (atEnd(ahead) || (at(ahead) != '"' && at(ahead) != '\'')) {
                t.text.clear();
                consumeUrl(t);
                return;
            }
        }
        t.type = CssTokenType::Function;
    }

    void single(CssToken& t, CssTokenType type)
    {
        t.type = type;
        advance();
    }

    void consumeToken(CssToken& t)
    {
        const char c = s_[pos_];
        if (isWhitespace(c)) {
            t.type = CssTokenType::Whitespace;
            skipWhitespace();
            return;
        }
        switch (c) {
        case '"':
        case '\'': consumeString(t, c); return;
        case '#':
            if (!atEnd(1) && (isName(s_[pos_ + 1]) || validEscape(1))) {
                advance();
                t.type = CssTokenType::Hash;
                t.text = consumeName();
                return;
            }
            break;
        case '(': single(t, CssTokenType::OpenParen); return;
        case ')': single(t, CssTokenType::CloseParen); return;
        case '[': single(t, CssTokenType::OpenSquare); return;
        case ']': single(t, CssTokenType::CloseSquare); return;
        case '{': single(t, CssTokenType::OpenCurly); return;
        case '}': single(t, CssTokenType::CloseCurly); return;
        case ',': single(t, CssTokenType::Comma); return;
        case ':': single(t, CssTokenType::Colon); return;
        case ';': single(t, CssTokenType::Semicolon); return;
        case '+':
        case '.':
            if (startsNumber()) {
                consumeNumeric(t);
                return;
            }
            break;
        case '-':
            if (startsNumber()) {
                consumeNumeric(t);
                return;
            }
            if (at(1) == '-' && at(2) == '>' && !atEnd(2)) {
                t.type = CssTokenType::Cdc;
                advance(3);
                return;
            }
            if (startsIdent(0)) {
                consumeIdentLike(t);
                return;
            }
            break;
        case '<':
            if (s_.substr(pos_, 4) == "<!--") {
                t.type = CssTokenType::Cdo;
                advance(4);
                return;
            }
            break;
        case '@':
            if (startsIdent(1)) {
                advance();
                t.type = CssTokenType::AtKeyword;
                t.text = consumeName();
                return;
            }
            break;
        case '\\':
            if (validEscape(0)) {
                consumeIdentLike(t);
                return;
            }
            break;
        default:
            if (isDigit(c)) {
                consumeNumeric(t);
                return;
            }
            if (isNameStart(c)) {
                consumeIdentLike(t);
                return;
            }
            break;
        }
        t.type = CssTokenType::Delim;
        const std::size_t start = pos_;
        std::size_t end = pos_;
        utf8::next(s_, end);
        t.text = std::string(s_.substr(start, end - start));
        advance(end - start);
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    int line_;
};

} // namespace

std::vector<CssToken> tokenizeCss(std::string_view source, int firstLine)
{
    return Tokenizer(source, firstLine).run();
}

} // namespace tintbox
