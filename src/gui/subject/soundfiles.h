// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/runtimeerror.h"
#include "core/outcome.h"

#include <QString>

namespace Chirpwise {

class DataFolders;

// The files behind a new recording. A recording goes first into a numbered
// temporary file in the cache folder ("~chw_tmp0.wav", "~chw_tmp1.wav", ...),
// and is copied to its own name once the user has chosen one. The temporary files
// stay until a later new recording clears them.

// The temporary file with that number.
QString TemporarySoundPath(const DataFolders& folders, int number);

// Deletes the temporary files from number 0 up to the first one missing, except
// `held`, the one the sound device holds open. A file that cannot be deleted stays.
void ClearTemporarySounds(const DataFolders& folders, const QString& held);

// The lowest number whose temporary file does not exist.
int FreeTemporarySoundNumber(const DataFolders& folders);

// True when `path` is a temporary file of any number: a later new recording would
// delete it, so no sound may be saved there.
bool IsTemporarySound(const DataFolders& folders, const QString& path);

// Copies the sound at `from` to `to`, replacing a file there only once the copy has
// been written whole, so a failed copy leaves both files as they were.
Outcome<RunTimeError> CopySoundFile(const QString& from, const QString& to);

} // namespace Chirpwise
