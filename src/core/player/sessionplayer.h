// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/datafolders.h"
#include "core/generation.h"
#include "core/session/trainingsession.h"

#include <QDateTime>
#include <QObject>
#include <QTime>

namespace Chirpwise {

class Clock;
class SleepGuard;
class SoundOutput;

// Whole percent of a pass of `lengthSeconds` gone by since `passStart`, both on
// the seconds clock; 0 for a session without length. Not clamped.
int PassPercent(qint32 lengthSeconds, qint32 passStart, double secondsClock);

// Plays a training session on its schedule: pass after pass over the enabled
// subjects, each sound repeated with its pause, a second and the pause between
// subjects after each subject, and the break before the list starts again, until
// the play time is over or the user ends the session.
//
// Every wait is a timer on the clock, so `start()` and `stop()` return at once
// and the player reports through its signals. It knows no window: the rows it
// names are indexes into the session's subjects. No timer runs while it is idle.
class SessionPlayer : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        Idle,
        // A session between two times waits for its start time.
        WaitingForStart,
        // A subject's repetition is heard.
        Playing,
        PauseAfterRepetition,
        // The second after a subject and the pause between subjects.
        PauseBetweenSubjects,
        // The break after the list, or the wait for the next whole second when a
        // pass played nothing and has no break.
        Break,
    };
    Q_ENUM(State)

    // The computer is kept awake through `sleepGuard` while a session plays or
    // waits for its start.
    SessionPlayer(Clock& clock, SoundOutput& output, SleepGuard& sleepGuard,
                  const DataFolders& folders, QObject* parent = nullptr);

    // Starts playing `session`, which is kept as it is until the session ends.
    // Does nothing while a session plays.
    void start(const TrainingSession& session);
    // The user ends the session. It ends at once, or after the second that
    // follows a subject.
    void stop();

    State state() const { return m_state; }
    bool isPlaying() const { return m_state != State::Idle; }
    // The session playing, or the last one played.
    const TrainingSession& session() const { return m_session; }

public Q_SLOTS:
    // Shows a problem met while playing, such as an unreadable picture, in the
    // status line; the session goes on. Ignored while idle.
    void reportProblem(const QString& text);

Q_SIGNALS:
    void stateChanged(Chirpwise::SessionPlayer::State state);
    // The status line's text and the percent of the pass for its progress bar.
    void statusChanged(const QString& text, int percent);
    // A pass begins: no subject is marked as played any more, and the first row
    // is the current one.
    void passStarted();
    // The pass reached `row`, enabled or not: it is the current row and the one
    // being played, showing its `repetitions`.
    void subjectStarted(int row, int repetitions);
    // The row being played has `count` repetitions left to hear.
    void repetitionsLeft(int row, int count);
    // Repetition `repetition` (from 1) of `row` is heard to start, the moment to
    // show its picture.
    void repetitionStarted(int row, int repetition);
    // The row's repetitions are over (or were cut short by the end of the
    // session): it is marked as played and shows its repetitions again.
    void subjectPlayed(int row);
    // The row's sound could not be heard, or not to its end, for `reason`, a
    // sentence of its own: the row is not marked as played.
    void subjectNotPlayed(int row, const QString& reason);
    // A problem met while playing, such as an unreadable picture, in words.
    void problemReported(const QString& text);
    // The output went away while the row played, or is back.
    void outputLost();
    void outputRestored();
    // The user asked the session to end; sessionEnded() follows.
    void stopRequested();
    // The session is over and the player idle: no row is being played, none is
    // marked as played, and the first row is the current one.
    void sessionEnded();

private:
    using Step = void (SessionPlayer::*)();

    void setState(State state);
    void showStatus(const QString& text, int percent);
    int percent() const;

    // Runs `step` after `ms` on the clock, unless the timers are cancelled first.
    void after(qint64 ms, Step step);
    void cancelTimers();
    // Waits until the monotonic `deadline`, then runs `next`. The wait ends early
    // when the session is to end or the user stops it.
    void waitUntil(qint64 deadline, Step next);
    void checkWait();
    void finishWait();
    // Milliseconds until the end of the session should next be looked at.
    qint64 msToEndCheck() const;

    void waitForStartTime();
    void checkStartTime();
    // Starts a pass, or ends the session when its time is over.
    void nextPass();
    void beginPass();
    // Plays the rows from the current one on until an enabled one takes time.
    void playRows();
    void playSubject();
    void watchForEnd();
    void checkEnd();
    void onRepetitionStarted(int repetition);
    void onRepetitionEnded(int repetition);
    void onFinished();
    void onOutputLost();
    void onOutputRestored();
    void onFailed(const QString& reason);
    // The row's sound could not be heard, for `reason`: said in the status line,
    // and the row is not marked as played.
    void notPlayed(const QString& reason);
    void pauseOver(int repetition);
    // The subject's sound is over, heard to its end or cut short.
    void soundOver(bool played);
    void subjectSecondOver();
    void subjectPauseOver();
    void rowDone();
    void startBreak();
    void breakTick();
    void breakOver();
    void nextSecondOver();
    void passOver();
    void end();

    // A session between two times whose end is earlier than its start runs from
    // the start time to the end time the next day.
    bool crossesMidnight() const;
    // Whether a session between two times plays at the time of day `now`, rather
    // than wait for its start.
    bool withinPlayTime(QTime now) const;
    bool continueTest() const;
    bool endTimePassed() const;
    bool stopOrEndTest() const;
    QString playingText() const;

    Clock& m_clock;
    SoundOutput& m_output;
    SleepGuard& m_sleepGuard;
    DataFolders m_folders;
    // Parent of the timers that are pending; replaced to drop them from the clock.
    QObject* m_timers;
    // Each cancel starts a run; a timer of an earlier run that still fires does nothing.
    Generation m_timerRuns;

    TrainingSession m_session;
    qint32 m_lengthSeconds = 0;
    State m_state = State::Idle;
    bool m_stopRequested = false;
    QTime m_startTime;
    QTime m_endTime;
    QDateTime m_startAt;
    qint64 m_endTickMs = 0;
    qint32 m_passStart = 0;

    int m_row = 0;
    bool m_playedAny = false;
    // While the output plays the row's repetitions.
    bool m_soundActive = false;
    int m_repetitionsDone = 0;

    qint64 m_waitDeadline = 0;
    Step m_afterWait = nullptr;
    qint64 m_breakEnd = 0;
    QString m_breakShown;
};

} // namespace Chirpwise
