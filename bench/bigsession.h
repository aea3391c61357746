// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Chirpwise {

// The most subjects a session file can count.
constexpr int BigSessionSubjects = 32767;

// Writes a session of `subjects` subjects into `folder`, with the short WAVE
// sounds and small pictures they name (a few dozen of each, shared between the
// subjects, every other subject with a picture), so that every file the session
// names is there. Returns the session file's path, or nothing when a file could
// not be written.
QString writeBigSession(const QString& folder, int subjects = BigSessionSubjects);

} // namespace Chirpwise
