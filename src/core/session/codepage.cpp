// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/codepage.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace Chirpwise {

namespace {

// The characters of bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes below FirstHigh are ASCII and bytes from FirstLatin1 to 0xFF are Latin-1; both equal their
// code point, so only FirstHigh..FirstLatin1-1 go through HighControlRange.
constexpr char16_t FirstHigh = 0x80;
constexpr char16_t FirstLatin1 = 0xA0;

std::optional<char> toByte(char16_t c)
{
    // A character in 0x80..0x9F does not pass here; it needs the table, so U+0080 has no byte
    // because byte 0x80 holds U+20AC.
    if (c < FirstHigh || (c >= FirstLatin1 && c <= 0xFF))
        return char(c);
    const auto found = std::find(HighControlRange.begin(), HighControlRange.end(), c);
    if (found == HighControlRange.end())
        return std::nullopt;
    // The table position gives the byte: U+20AC at index 0 becomes 0x80.
    return char(FirstHigh + (found - HighControlRange.begin()));
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; });
}

} // namespace

QString FromWindows1252(QByteArrayView bytes)
{
    // Every byte becomes exactly one character, so the uninitialised string is filled completely
    // by the loop.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        const uchar byte = uchar(b);
        const bool high = byte >= FirstHigh && byte < FirstLatin1;
        *out++ = QChar(high ? HighControlRange[byte - FirstHigh] : char16_t(byte));
    }
    return text;
}

bool WriteWindows1252(QStringView text, char*& out)
{
    for (const QChar c : text) {
        const std::optional<char> byte = toByte(c.unicode());
        // On failure `out` has already moved past the bytes written for the characters before this
        // one.
        if (!byte)
            return false;
        *out++ = *byte;
    }
    return true;
}

bool IsValidUtf8(QByteArrayView bytes)
{
    // Stateless: a sequence cut off at the end counts as an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Only the error flag matters; the decoded text is discarded.
    const QString ignored = decoder.decode(bytes);
    return !decoder.hasError();
}

QString DecodeFileText(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Invalid UTF-8 anywhere makes the whole buffer decode as Windows-1252.
    if (decoder.hasError())
        return FromWindows1252(bytes);
    return text;
}

bool ReadsAsWindows1252(QByteArrayView bytes)
{
    // ASCII reads alike either way; non-ASCII bytes that are valid UTF-8 would be taken for UTF-8
    // by DecodeFileText().
    return isAscii(bytes) || !IsValidUtf8(bytes);
}

} // namespace Chirpwise
