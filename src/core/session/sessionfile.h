// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/atomicsave.h"
#include "core/files/runtimeerror.h"
#include "core/outcome.h"
#include "core/session/trainingsession.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Chirpwise {

// Session files (".chw"): an INI text with a [General] section for the
// session and one [SubjectN] section per subject, numbered from 1 in play order.

// The most characters of a name or a path that the entry fields take and that
// reading keeps, so that what is saved is read back whole.
inline constexpr qsizetype MaxTextLength = 256;

// The most characters of the session's PlayFor, SubjectPause and BreakTime
// that reading keeps: what their entry fields hold, so that the window shows
// and saves such a value as it was read.
inline constexpr qsizetype MaxTypedNumberLength = 64;

// Reads a session file's bytes. Nothing in them is an error: missing or empty
// values take their defaults (the pause and break from `defaults`), and a
// subject without a name or a sound file is left out.
TrainingSession ReadSessionBytes(QByteArrayView bytes, const SessionDefaults& defaults);
// The bytes of a session file: the [General] keys, then every subject's
// section, each line ending in CR LF.
QByteArray SessionFileBytes(const TrainingSession& session);

// Session files are small: the most subjects a file holds take about 5 MB. A
// larger file, or one that is no regular file (a device, a pipe, a folder), is
// refused before it is read, so that it can neither fill the memory nor stall
// the program.
constexpr qint64 MaxSessionFileBytes = qint64(64) << 20;

// Whether the file at `path` may be opened as a session: it fails with why not,
// in a sentence for the user, unless it is a regular file within the limit or no
// file at all (which reads as empty).
Outcome<QString> CheckSessionFile(const QString& path);

// Reads the file at `path` into `session` for the window to open. Fails with why
// not, in a sentence for the user, when CheckSessionFile() refuses the file, it
// cannot be read, or it holds text without a [General] section, which makes it
// some other kind of file. A missing or empty file reads as an empty session.
Outcome<QString> LoadSessionFile(const QString& path, const SessionDefaults& defaults,
                                 TrainingSession& session);
// Reads the file at `path`; a file that does not exist, cannot be read or is
// refused by CheckSessionFile() reads as an empty file.
TrainingSession ReadSessionFile(const QString& path, const SessionDefaults& defaults);
// Writes the session whole beside `path` and then puts it in the old file's
// place, so that a failure leaves the old file exactly as it was. Fails with what
// went wrong. `through` is for tests, as SaveAtomically() says.
Outcome<RunTimeError> WriteSessionFile(const QString& path, const TrainingSession& session,
                                       const WriteThrough& through = {});

} // namespace Chirpwise
