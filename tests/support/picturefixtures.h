// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class QImage;

namespace Chirpwise {

// The bytes of a file holding `picture` in `format` ("JPEG", "PNG", ...).
QByteArray EncodedPicture(const QImage& picture, const char* format);

// A JPEG file whose header reads well, size included, but whose picture cannot
// be decoded: its scan names a Huffman table the file never defines. (A JPEG cut
// short past its header is no such file: the decoder fills in the missing part.)
QByteArray TornJpeg();

// Every picture decode started so far has ended and its result has reached the
// window that asked for it.
void SettleDecodes();

} // namespace Chirpwise
