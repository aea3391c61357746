// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/datafolders.h"
#include "core/generation.h"
#include "core/lessons/timetable.h"
#include "core/outcome.h"
#include "core/session/trainingsession.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <optional>
#include <vector>

namespace Chirpwise {

class Clock;
class SessionPlayer;

// A lesson that did not play: the computer slept or was off through its
// window, or it waited for a hand-started session until its end.
struct MissedLesson
{
    Lesson lesson;
    QDateTime start;
};

// Plays the timetable's lessons on the player, at their times in the local
// time zone, for as long as the program runs.
//
// One timer on the clock wakes it: at the next lesson's start, at a playing
// lesson's end, and at least once a minute, each time looking at the date and
// time rather than counting down, so that a suspend or a clock set meanwhile
// is noticed within a minute. Nothing else wakes it while no lesson is due.
//
// A lesson plays its session file, read as the window reads it, as a "Play for"
// session of its remaining minutes rounded up; at its end time the scheduler
// stops the player, so the end is the end time on the clock, after the second
// that follows a subject at the latest.
//
// The scheduler shares the player with sessions started by hand and watches its
// state: a lesson that falls due while a hand-started session plays waits for
// it, up to the lesson's end, when it counts as missed; a session started by
// hand through startByHand() while a lesson plays waits for the lesson's end.
//
// A lesson whose window is still open when the scheduler starts or wakes
// (after a suspend) plays for the rest of its window. One whose window closed
// since the scheduler started (or since the time given to start()) without it
// playing is missed. Lessons skipped with "skip today" or paused are neither.
class LessonScheduler : public QObject
{
    Q_OBJECT

public:
    // The timetable is kept in `timetableFile`; relative session paths are
    // taken from the user's data folder of `folders`.
    LessonScheduler(Clock& clock, SessionPlayer& player, const DataFolders& folders,
                    const SessionDefaults& defaults, const QString& timetableFile,
                    QObject* parent = nullptr);

    // Reads the timetable file and begins. A lesson whose window closed after
    // `missedSince` (now when not given) without playing counts as missed. A
    // damaged file is reported through problem() and what could be read is used.
    void start(const QDateTime& missedSince = {});

    const Timetable& timetable() const { return m_timetable; }
    // Sets and saves the timetable, unless TimetableProblem() refuses it or it
    // cannot be saved: then it fails with why, and nothing changes.
    Outcome<QString> setTimetable(const Timetable& timetable);
    // The lessons that start later today do not play; a playing one plays on.
    void skipToday();
    // No lesson that starts before `until` plays.
    void pauseUntil(const QDateTime& until);
    // Undoes skipToday() and pauseUntil().
    void resumeTimetable();

    // Plays `session` now, or after the playing lesson when one plays.
    void startByHand(const TrainingSession& session);

    bool isLessonPlaying() const { return m_playing.has_value(); }
    // The next lesson that will start, if one does within the coming week.
    std::optional<LessonWindow> nextLesson() const { return m_next; }
    QString nextLessonText() const { return m_nextText; }
    // The lessons missed so far, the latest MissedKept of them.
    const QList<MissedLesson>& missedLessons() const { return m_missed; }

    static constexpr int MissedKept = 100;

Q_SIGNALS:
    // "Next lesson: Tuesday 07:30, Morning words, 20 minutes", or an empty
    // text when no lesson is due in the coming week.
    void nextLessonChanged(const QString& text);
    void lessonStarted(const Chirpwise::Lesson& lesson, const QDateTime& start,
                       const QDateTime& end);
    void lessonEnded(const Chirpwise::Lesson& lesson, const QDateTime& at);
    void lessonMissed(const Chirpwise::Lesson& lesson, const QDateTime& start);
    // The lesson could not play, for `reason`; it counts as not played.
    void lessonFailed(const Chirpwise::Lesson& lesson, const QString& reason);
    // Why a lesson or session waits, or what plays.
    void statusChanged(const QString& text);
    // The timetable file could not be read or saved.
    void problem(const QString& text);

private:
    struct PlayingLesson
    {
        LessonWindow window;
        Lesson lesson;
    };
    struct Occurrence
    {
        LessonWindow window;
        bool handled = false;
    };

    // Looks at the date and time and does what is due, then sets the timer.
    void check();
    // Plays, misses or skips the lessons whose start has come; the first that
    // waits for the player, if one does.
    std::optional<LessonWindow> playDue(qint64 nowMs);
    void showWaiting(const std::optional<LessonWindow>& waiting);
    void arm(qint64 ms);
    // Checks now, or right after the check under way.
    void recheck();
    void checkSoon();
    // The windows from the day before `today` on cover the coming week.
    void coverDays(QDate today, bool rebuild = false);
    void handle(Occurrence& occurrence);
    bool skipped(const LessonWindow& window) const;
    void startLesson(Occurrence& occurrence, qint64 nowMs);
    void endLesson();
    void miss(const LessonWindow& window);
    void updateNext(qint64 nowMs);
    void save();
    void onPlayerStateChanged();
    QString sessionPath(const Lesson& lesson) const;

    Clock& m_clock;
    SessionPlayer& m_player;
    DataFolders m_folders;
    SessionDefaults m_defaults;
    QString m_file;
    Timetable m_timetable;
    bool m_started = false;
    // A check is under way; the occurrences are to be worked out again.
    bool m_checking = false;
    bool m_rebuild = false;

    std::vector<Occurrence> m_occurrences;
    // The occurrences before this one are all handled.
    size_t m_firstOpen = 0;
    QDate m_coveredFrom;
    QDate m_coveredTo;
    // The lessons' occurrences already played, missed, skipped or failed, by
    // session file and times, so that they stay handled when the days covered
    // move on or the timetable is edited.
    QSet<QString> m_handled;
    qint64 m_missedSinceMs = 0;

    std::optional<PlayingLesson> m_playing;
    bool m_stopping = false;
    std::optional<LessonWindow> m_waiting;
    std::optional<TrainingSession> m_handSession;
    std::optional<LessonWindow> m_next;
    QString m_nextText;
    QList<MissedLesson> m_missed;

    // Parent of the pending timer; replaced to drop it.
    QObject* m_timers;
    Generation m_timerRuns;
    bool m_armed = false;
};

} // namespace Chirpwise
