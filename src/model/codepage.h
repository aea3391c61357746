#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Windows-1252, the 8-bit code page of Western European text files. Bytes
// 0x80..0x9F carry typographic characters (€, curly quotes, dashes); the five
// bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for
// the control characters of the same number, as Windows converts them, so every
// byte decodes and decodes back to itself.
QString FromWindows1252(QByteArrayView bytes);
// Nothing when some character has no byte in the code page.
std::optional<QByteArray> ToWindows1252(QStringView text);

// True when the bytes are UTF-8 with no invalid, overlong or cut-off sequence.
bool IsValidUtf8(QByteArrayView bytes);

// The text of a text file: UTF-8 when the bytes are valid UTF-8 (a leading
// byte-order mark is skipped), Windows-1252 otherwise.
QString DecodeFileText(QByteArrayView bytes);
// The bytes of a text file that DecodeFileText() reads back unchanged:
// Windows-1252 when every character fits and the bytes cannot be taken for
// UTF-8, UTF-8 otherwise.
QByteArray EncodeFileText(QStringView text);
