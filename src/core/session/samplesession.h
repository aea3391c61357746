// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Chirpwise {

class DataFolders;

// The name of the sample session that comes with the program.
QString SampleSessionName();

// Gives the user a sample session of their own on the first run: copies the
// shipped sample and every sound and picture it names by a bare name into the
// user's data folder, each only where the user has no file of that name yet, so
// nothing of the user's is ever replaced and the shipped data is only read.
// Returns the path of the user's sample session, or nothing when no sample is
// shipped or it could not be copied. A sound or picture that cannot be copied is
// left out; the session names it still and the usual check of its files reports it.
QString CopySampleSession(const DataFolders& folders);

} // namespace Chirpwise
