// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/memorydiary.h"

#include <QSet>
#include <algorithm>
#include <map>

namespace Chirpwise {

namespace {

bool From(const QDateTime& at, QDate since)
{
    // A null date means no lower bound; otherwise only the date part is compared, so any time on
    // the day itself counts.
    return since.isNull() || at.date() >= since;
}

template <typename Row, typename When>
QList<Row> Since(const QList<Row>& rows, QDate since, When when)
{
    QList<Row> result;
    // The rows keep their order; when picks the timestamp each kind of row is filtered by.
    std::ranges::copy_if(rows, std::back_inserter(result),
                         [&](const Row& row) { return From(when(row), since); });
    return result;
}

QString SubjectKey(const QString& name, const QString& soundFile)
{
    // Name and sound file are joined with a separator character, so "ab" with "c" and "a" with
    // "bc" give different keys.
    return name + QChar(0x1f) + soundFile;
}

} // namespace

bool MemoryDiary::accept()
{
    // Every write counts, refused ones too; while refusing nothing is stored.
    ++m_writesTried;
    return !m_refusing;
}

bool MemoryDiary::writeSession(const DiarySession& session)
{
    if (!accept())
        return false;
    // A session with an existing key replaces that row in place; subjects and problems are always
    // appended, duplicates included.
    const auto same = std::ranges::find(m_sessions, session.key, &DiarySession::key);
    if (same != m_sessions.end())
        *same = session;
    else
        m_sessions.append(session);
    return true;
}

bool MemoryDiary::addSubject(const DiarySubject& subject)
{
    if (!accept())
        return false;
    m_subjects.append(subject);
    return true;
}

bool MemoryDiary::addProblem(const DiaryProblem& problem)
{
    if (!accept())
        return false;
    m_problems.append(problem);
    return true;
}

QList<DiarySession> MemoryDiary::sessions(QDate since) const
{
    return Since(m_sessions, since, [](const DiarySession& row) { return row.started; });
}

QList<DiarySubject> MemoryDiary::subjects(QDate since) const
{
    return Since(m_subjects, since, [](const DiarySubject& row) { return row.started; });
}

QList<DiaryProblem> MemoryDiary::problems(QDate since) const
{
    return Since(m_problems, since, [](const DiaryProblem& row) { return row.at; });
}

QList<DiaryDay> MemoryDiary::days(QDate since) const
{
    std::map<QDate, DiaryDay> days;
    // The entry is made on first use with its date set, so a day with only problems or unplayed
    // subjects still appears, with zero counts.
    const auto day = [&days](const QDateTime& at) -> DiaryDay& {
        DiaryDay& entry = days[at.date()];
        entry.day = at.date();
        return entry;
    };
    for (const DiarySession& session : sessions(since)) {
        DiaryDay& entry = day(session.started);
        // An unfinished session adds no minutes; one from 9:00 to 9:30 adds 30.0, all to the day
        // it started.
        if (!session.ended.isNull())
            entry.minutes += session.started.msecsTo(session.ended) / 60000.0;
    }
    std::map<QDate, QSet<QString>> played;
    for (const DiarySubject& subject : subjects(since)) {
        // Called only to make sure the day exists.
        day(subject.started);
        // Each name and file pair played on a day counts once, however many rows it has.
        if (subject.played)
            played[subject.started.date()].insert(SubjectKey(subject.name, subject.soundFile));
    }
    for (const auto& [date, names] : played)
        days[date].subjects = int(names.size());
    for (const DiaryProblem& problem : problems(since))
        ++day(problem.at).problems;
    QList<DiaryDay> result;
    // std::map keeps dates ascending, so the result is in date order.
    for (const auto& [date, entry] : days)
        result.append(entry);
    return result;
}

QList<DiarySubjectTotal> MemoryDiary::subjectTotals(QDate since) const
{
    std::map<std::pair<QString, QString>, DiarySubjectTotal> totals;
    std::map<std::pair<QString, QString>, QSet<QDate>> days;
    for (const DiarySubject& subject : subjects(since)) {
        const std::pair key(subject.name, subject.soundFile);
        DiarySubjectTotal& total = totals[key];
        total.name = subject.name;
        total.soundFile = subject.soundFile;
        // Repetitions add up over every row, played or not; days and lastPlayed count only played
        // rows.
        total.repetitions += subject.repetitionsHeard;
        if (subject.played) {
            days[key].insert(subject.started.date());
            // lastPlayed ends as the latest end time among played rows.
            if (total.lastPlayed.isNull() || subject.ended > total.lastPlayed)
                total.lastPlayed = subject.ended;
        }
    }
    QList<DiarySubjectTotal> result;
    for (auto& [key, total] : totals) {
        // Indexing makes an empty set for subjects never played, giving them zero days; the map
        // orders results by name, then sound file.
        total.days = int(days[key].size());
        result.append(total);
    }
    return result;
}

} // namespace Chirpwise
