// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/diary/diaryrecords.h"

#include <QTest>

namespace Chirpwise {

// The diary's records in words, for the test log when a comparison fails.

inline QString DateTimeText(const QDateTime& at)
{
    // A null date and time shows as "-", so an unset start or end stays visible and is not
    // confused with a real moment; any other shows in ISO form with milliseconds.
    return at.isNull() ? QStringLiteral("-") : at.toString(Qt::ISODateWithMs);
}

// QCOMPARE finds these overloads by argument lookup in the records' namespace and prints their
// text when two records differ.
inline char* toString(const DiarySession& row)
{
    // Enumerations print as their numbers; the first arg call fills %1 to %3 at once, and each
    // later call fills the lowest marker still left, so the order of the calls fixes where each
    // field shows.
    return QTest::toString(QStringLiteral("session %1 file %2 name %3 kind %4 %5..%6 end %7")
                               .arg(row.key, row.file, row.name)
                               .arg(int(row.startKind))
                               .arg(DateTimeText(row.started), DateTimeText(row.ended))
                               .arg(int(row.endReason)));
}

inline char* toString(const DiarySubject& row)
{
    // The session key leads, so a subject filed under the wrong session is seen at once.
    return QTest::toString(QStringLiteral("subject of %1: %2 %3 heard %4 %5..%6 played %7 %8")
                               .arg(row.sessionKey, row.name, row.soundFile)
                               .arg(row.repetitionsHeard)
                               .arg(DateTimeText(row.started), DateTimeText(row.ended))
                               .arg(row.played)
                               .arg(row.notPlayedReason));
}

inline char* toString(const DiaryProblem& row)
{
    // The text is quoted so that an empty text, or one with spaces at its ends, can still be seen.
    return QTest::toString(QStringLiteral("problem of %1: kind %2 %3 %4 \"%5\" %6..%7")
                               .arg(row.sessionKey)
                               .arg(int(row.kind))
                               .arg(row.subjectName, row.soundFile, row.text, DateTimeText(row.at),
                                    DateTimeText(row.until)));
}

inline char* toString(const DiaryDay& row)
{
    // The day alone, without a time, in ISO form.
    return QTest::toString(QStringLiteral("day %1 minutes %2 subjects %3 problems %4")
                               .arg(row.day.toString(Qt::ISODate))
                               .arg(row.minutes)
                               .arg(row.subjects)
                               .arg(row.problems));
}

inline char* toString(const DiarySubjectTotal& row)
{
    // A subject never played has a null last time and so shows "-".
    return QTest::toString(QStringLiteral("total %1 %2 repetitions %3 days %4 last %5")
                               .arg(row.name, row.soundFile)
                               .arg(row.repetitions)
                               .arg(row.days)
                               .arg(DateTimeText(row.lastPlayed)));
}

} // namespace Chirpwise
