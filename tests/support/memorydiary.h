// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/diary/diary.h"

namespace Chirpwise {

// A diary in memory that keeps its rows as written, for tests. It can be told
// to refuse writes, as a full disk would.
class MemoryDiary : public Diary
{
public:
    bool writeSession(const DiarySession& session) override;
    bool addSubject(const DiarySubject& subject) override;
    bool addProblem(const DiaryProblem& problem) override;

    QList<DiarySession> sessions(QDate since) const override;
    QList<DiarySubject> subjects(QDate since) const override;
    QList<DiaryProblem> problems(QDate since) const override;
    QList<DiaryDay> days(QDate since) const override;
    QList<DiarySubjectTotal> subjectTotals(QDate since) const override;

    // While true every write fails and keeps nothing.
    void setRefusing(bool refusing) { m_refusing = refusing; }
    // Writes tried so far, failed ones included.
    int writesTried() const { return m_writesTried; }

private:
    bool accept();

    QList<DiarySession> m_sessions;
    QList<DiarySubject> m_subjects;
    QList<DiaryProblem> m_problems;
    bool m_refusing = false;
    int m_writesTried = 0;
};

} // namespace Chirpwise
