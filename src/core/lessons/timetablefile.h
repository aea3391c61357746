// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/datafolders.h"
#include "core/lessons/timetable.h"
#include "core/outcome.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace Chirpwise {

// The timetable file: "lessons.json" in the user's data folder, a JSON object
//
//     {
//       "version": 1,
//       "place": {"latitude": 52.52, "longitude": 13.41},
//       "skipDate": "2026-12-15",
//       "pausedUntil": "2026-12-20T08:00:00",
//       "lessons": [
//         {"name": "Morning words", "session": "/home/me/Words.chw",
//          "days": ["mon", "tue", "wed", "thu", "fri"],
//          "start": "07:30", "length": 20, "enabled": true, "fadeIn": 10},
//         {"name": "", "session": "Evening.chw", "days": ["sat", "sun"],
//          "start": "sunset", "sunOffset": -30, "end": "21:00", "enabled": false}
//       ]
//     }
//
// "start" is "HH:mm", "sunrise" or "sunset" (then "sunOffset" in minutes, later
// when positive); a lesson has "length" in minutes or "end" as "HH:mm". Times
// are local. "place", "skipDate" and "pausedUntil" are left out when not set,
// and keys the program does not know are ignored.

// The file's path in the user's data folder.
QString TimetableFilePath(const DataFolders& folders);

// The timetable in the bytes, as much of it as can be read. `problems` gets a
// sentence for each part that could not be read: with any, the bytes count as
// damaged.
Timetable ReadTimetableBytes(QByteArrayView bytes, QStringList& problems);
QByteArray TimetableBytes(const Timetable& timetable);

// Reads the file into `timetable`; a missing file is an empty timetable. Fails
// with a sentence for the owner when the file is damaged or cannot be read; the
// readable lessons are in `timetable` all the same.
Outcome<QString> ReadTimetableFile(const QString& path, Timetable& timetable);
// Writes the timetable atomically. A file in the way that is damaged is first
// renamed aside (to "lessons-damaged-<date>-<time>.json" beside it) so that it
// is never lost; when that fails, nothing is written. Fails with a sentence
// for the owner.
Outcome<QString> WriteTimetableFile(const QString& path, const Timetable& timetable);

} // namespace Chirpwise
