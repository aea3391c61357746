// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace Chirpwise {

// How a session came to play.
enum class DiaryStartKind
{
    ByHand = 1,
    Lesson = 2,
    ReplayAtStartup = 3,
    // Played without a window from the command line.
    CommandLine = 4,
};

// Why a session ended. A session the diary holds no end for was still playing,
// or the program was killed while it played.
enum class DiaryEndReason
{
    TimeOver = 1,
    StoppedByUser = 2,
    ProgramClosed = 3,
    // Not one of the subjects it tried could be heard.
    Failed = 4,
};

enum class DiaryProblemKind
{
    UnreadableSound = 1,
    UnreadablePicture = 2,
    // From `at` until `until`, or to the end of the session when `until` is null.
    OutputLost = 3,
};

// Date-times are kept as the clock gave them: the instant and the local offset
// from UTC at that moment, so that a day is the day the owner saw.
struct DiarySession
{
    // Unique across diaries, so that a row written again after a failed write
    // replaces the first rather than doubling it.
    QString key;
    QString file;
    QString name;
    DiaryStartKind startKind = DiaryStartKind::ByHand;
    QDateTime started;
    // Null while the session plays.
    QDateTime ended;
    DiaryEndReason endReason = DiaryEndReason::TimeOver;

    friend bool operator==(const DiarySession&, const DiarySession&) = default;
};

// One subject played in a session, from the start of its first repetition (or
// the attempt to load its sound) to the end of its last.
struct DiarySubject
{
    QString sessionKey;
    QString name;
    QString soundFile;
    int repetitionsHeard = 0;
    QDateTime started;
    QDateTime ended;
    bool played = true;
    // Why it was not played, in words; empty when it was.
    QString notPlayedReason;

    friend bool operator==(const DiarySubject&, const DiarySubject&) = default;
};

struct DiaryProblem
{
    QString sessionKey;
    DiaryProblemKind kind = DiaryProblemKind::UnreadableSound;
    // The subject being played, if any.
    QString subjectName;
    QString soundFile;
    // What the user was told, in words.
    QString text;
    QDateTime at;
    QDateTime until;

    friend bool operator==(const DiaryProblem&, const DiaryProblem&) = default;
};

// A local day's training: the minutes of the sessions that started on it, the
// different subjects played on it, and the problems met.
struct DiaryDay
{
    QDate day;
    double minutes = 0;
    int subjects = 0;
    int problems = 0;

    friend bool operator==(const DiaryDay&, const DiaryDay&) = default;
};

// A subject's training over all its sessions; a subject is its name and sound file.
struct DiarySubjectTotal
{
    QString name;
    QString soundFile;
    qint64 repetitions = 0;
    int days = 0;
    QDateTime lastPlayed;

    friend bool operator==(const DiarySubjectTotal&, const DiarySubjectTotal&) = default;
};

} // namespace Chirpwise
