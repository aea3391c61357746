// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>

namespace Chirpwise {

// Checks of a WAVE file's chunk structure that the decoder does not make.

// Whether the file's data chunk holds under nine tenths of the bytes its header
// gives it. The decoder quietly takes what is there; a header that gives no size
// (0, or the most there is, as a stream being written leaves it) proves nothing.
bool IsCutShort(QIODevice& file);

// Whether a list of text chunks (LIST, or a bare INFO) claims more bytes than the
// file or its list holds. libsndfile 1.2 adds such sizes up in 32 bits and, once
// the sum wraps round, reads the same chunks for ever: such a file is refused
// before it is handed to the decoder.
bool HasOversizedTextChunks(QIODevice& file);

} // namespace Chirpwise
