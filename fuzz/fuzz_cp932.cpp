// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// cp932::decode on any bytes; every text that decodes without loss must
// encode again, and the encoded bytes must decode to the same text. Several
// code page 932 sequences name one character (the duplicated extension
// rows, for one), so the bytes themselves may come back different; how
// often that happens is counted and printed when the run ends.
#include "cp932/cp932.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

unsigned long long losslessInputs = 0;
unsigned long long differentBytes = 0;
std::string firstDifference;

std::string hex(std::string_view bytes)
{
    std::string out;
    char buffer[4];
    for (const char c : bytes.substr(0, 64)) {
        std::snprintf(buffer, sizeof buffer, "%02X ", static_cast<unsigned char>(c));
        out += buffer;
    }
    return bytes.size() > 64 ? out + "..." : out;
}

[[noreturn]] void fail(const char* what, std::string_view bytes, const QString& text)
{
    std::fprintf(stderr, "fuzz_cp932: %s\n  bytes: %s\n  text: %s\n", what, hex(bytes).c_str(),
                 text.toUtf8().toHex(' ').constData());
    std::abort();
}

void printCounts()
{
    std::fprintf(stderr, "fuzz_cp932: %llu lossless inputs, %llu encoded back to other bytes%s%s\n",
                 losslessInputs, differentBytes,
                 firstDifference.empty() ? "" : ", first: ", firstDifference.c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::atexit(printCounts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const cp932::Decoded decoded = cp932::decode(bytes);
    if (!decoded.lossless) {
        if (!decoded.text.contains(QChar(0xFFFD)))
            fail("lossy decode without a replacement character", bytes, decoded.text);
        return 0;
    }
    ++losslessInputs;
    const std::optional<std::string> encoded = cp932::encode(decoded.text);
    if (!encoded)
        fail("decoded text does not encode again", bytes, decoded.text);
    const cp932::Decoded again = cp932::decode(*encoded);
    if (!again.lossless || again.text != decoded.text)
        fail("encoded text decodes to another text", bytes, decoded.text);
    if (*encoded != bytes) {
        if (differentBytes++ == 0)
            firstDifference = hex(bytes) + "-> " + hex(*encoded);
    }
    return 0;
}
