// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "cp932/cp932.h"

#include <QFile>
#include <QStringDecoder>

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace cp932 {
namespace {

// One conversion descriptor per direction and thread; iconv_t is not
// safe to share, and opening one costs more than a conversion.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(::iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { ::iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; stops at the first byte it cannot take
    // and reports how many input bytes were consumed.
    std::size_t convert(std::string_view in, std::string& out)
    {
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        char buffer[4096];
        while (left > 0) {
            char* dst = buffer;
            std::size_t room = sizeof buffer;
            const std::size_t rc = ::iconv(cd_, &src, &left, &dst, &room);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG)
                break;
        }
        return in.size() - left;
    }

private:
    iconv_t cd_;
};

// Code page 932 leaves the 128 ASCII codes as they are, both ways. Nearly
// every text the window converts is a colour's six digits, and iconv's
// set-up for each one cost a commit more than its output text.
bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

Converter& decoder()
{
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

Converter& encoder()
{
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

} // namespace

Decoded decode(std::string_view bytes)
{
    if (isAscii(bytes))
        return {QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())), true};
    Decoded result;
    std::string utf8;
    utf8.reserve(bytes.size() * 3 / 2);
    while (!bytes.empty()) {
        const std::size_t used = decoder().convert(bytes, utf8);
        bytes.remove_prefix(used);
        if (bytes.empty())
            break;
        // Skip one undecodable byte; its trail, if any, gets its own chance.
        utf8 += "\xEF\xBF\xBD";
        bytes.remove_prefix(1);
        result.lossless = false;
    }
    result.text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return result;
}

QString toUnicode(std::string_view bytes)
{
    return decode(bytes).text;
}

std::optional<std::string> encode(const QString& text)
{
    if (isAscii(text))
        return text.toStdString();
    const QByteArray utf8 = text.toUtf8();
    const std::string_view in(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    std::string out;
    if (encoder().convert(in, out) != in.size())
        return std::nullopt;
    return out;
}

std::string fromUtf8Literal(std::string_view utf8)
{
    std::string out;
    if (encoder().convert(utf8, out) != utf8.size())
        throw std::logic_error("literal has no code page 932 form");
    return out;
}

std::string encodeLossy(const QString& text)
{
    if (auto encoded = encode(text))
        return *encoded;
    std::string out;
    for (const char32_t ch : text.toUcs4())
        out += encode(QString::fromUcs4(&ch, 1)).value_or("?");
    return out;
}

QString decodeDroppedText(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.data() + 3, static_cast<qsizetype>(bytes.size() - 3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? toUnicode(bytes) : text;
}

std::string utf8Of(const QString& text)
{
    return text.toUtf8().toStdString();
}

std::string fromFileName(const std::string& nativePath)
{
    return encodeLossy(QFile::decodeName(QByteArray::fromStdString(nativePath)));
}

} // namespace cp932
