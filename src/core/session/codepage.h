// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace Chirpwise {

// Windows-1252, the 8-bit code page of Western European text files. Bytes
// 0x80..0x9F carry typographic characters (€, curly quotes, dashes); the five
// bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for
// the control characters of the same number, as Windows converts them, so every
// byte decodes and decodes back to itself.
QString FromWindows1252(QByteArrayView bytes);
// Writes the text's bytes at `out`, one per character, and moves `out` past
// them; false when some character has no byte in the code page.
bool WriteWindows1252(QStringView text, char*& out);

// True when the bytes are UTF-8 with no invalid, overlong or cut-off sequence.
bool IsValidUtf8(QByteArrayView bytes);

// The text of a text file: UTF-8 when the bytes are valid UTF-8 (a leading
// byte-order mark is skipped), Windows-1252 otherwise.
QString DecodeFileText(QByteArrayView bytes);
// True when DecodeFileText() reads these Windows-1252 bytes back as they were
// written: when they are ASCII or cannot be taken for UTF-8 ("Ã©" is the UTF-8
// of "é"). Text whose bytes fail this is written as UTF-8 instead.
bool ReadsAsWindows1252(QByteArrayView bytes);

} // namespace Chirpwise
