// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/diary/diaryrecords.h"

namespace Chirpwise {

// The training diary: what was played, when, and what went wrong.
//
// Each write is one short transaction and returns false when it could not be
// written (a full disk, a database another program holds locked): nothing of it
// is kept then, and the writer may try the same record again later. Writing a
// session again with the same key replaces it. Reads cover the local days from
// `since` on; a null date reads everything.
class Diary
{
public:
    virtual ~Diary() = default;

    virtual bool writeSession(const DiarySession& session) = 0;
    virtual bool addSubject(const DiarySubject& subject) = 0;
    virtual bool addProblem(const DiaryProblem& problem) = 0;

    // In the order they started.
    virtual QList<DiarySession> sessions(QDate since) const = 0;
    virtual QList<DiarySubject> subjects(QDate since) const = 0;
    virtual QList<DiaryProblem> problems(QDate since) const = 0;

    // Each day with a session, a subject or a problem, in date order.
    virtual QList<DiaryDay> days(QDate since) const = 0;
    // Each subject played or tried, by name and then sound file.
    virtual QList<DiarySubjectTotal> subjectTotals(QDate since) const = 0;
};

} // namespace Chirpwise
