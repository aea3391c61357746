// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/player/sessionplayer.h"

#include "core/clock.h"
#include "core/player/sleepguard.h"
#include "core/session/filenames.h"
#include "core/session/numbertext.h"
#include "core/session/timetext.h"
#include "core/sound/soundoutput.h"

#include <climits>
#include <cmath>
#include <limits>

namespace Chirpwise {

namespace {

constexpr qint64 MsPerDay = 24LL * 60 * 60 * 1000;
// A session between two times looks at the time of day at least this often, so
// that a suspend or a clock set meanwhile is noticed within a minute.
constexpr qint64 TimeOfDayCheckMs = 60LL * 1000;

qint64 Ms(double seconds)
{
    return std::llround(seconds * 1000.0);
}

// The monotonic deadline `seconds` after `now`. A wait longer than the clock can
// count to ends at the clock's last millisecond rather than wrapping round to
// the past; no wait ends before `now`.
qint64 DeadlineAfter(qint64 now, double seconds)
{
    const qint64 longest = std::numeric_limits<qint64>::max() - now;
    const double ms = seconds * 1000.0;
    if (!(ms > 0))
        return now;
    if (ms >= double(longest))
        return now + longest;
    return now + qMin(std::llround(ms), longest);
}

// Milliseconds from the time of day `now` (with fractions) until `time` next
// comes round; 0 when it is now.
qint64 MsUntil(double nowSeconds, QTime time)
{
    const qint64 now = Ms(nowSeconds);
    return ((time.msecsSinceStartOfDay() - now) % MsPerDay + MsPerDay) % MsPerDay;
}

} // namespace

int PassPercent(qint32 lengthSeconds, qint32 passStart, double secondsClock)
{
    if (lengthSeconds <= 0)
        return 0;
    return int(std::floor((secondsClock - passStart) / lengthSeconds * 100.0));
}

SessionPlayer::SessionPlayer(Clock& clock, SoundOutput& output, SleepGuard& sleepGuard,
                             const DataFolders& folders, QObject* parent)
    : QObject(parent), m_clock(clock), m_output(output), m_sleepGuard(sleepGuard),
      m_folders(folders), m_timers(new QObject(this))
{
    connect(&output, &SoundOutput::repetitionStarted, this, &SessionPlayer::onRepetitionStarted);
    connect(&output, &SoundOutput::repetitionEnded, this, &SessionPlayer::onRepetitionEnded);
    connect(&output, &SoundOutput::finished, this, &SessionPlayer::onFinished);
    connect(&output, &SoundOutput::outputLost, this, &SessionPlayer::onOutputLost);
    connect(&output, &SoundOutput::outputRestored, this, &SessionPlayer::onOutputRestored);
    connect(&output, &SoundOutput::failed, this, &SessionPlayer::onFailed);
}

void SessionPlayer::start(const TrainingSession& session)
{
    if (isPlaying())
        return;
    m_session = session;
    m_lengthSeconds = SessionLengthWholeSeconds(session);
    m_stopRequested = false;
    m_passStart = 0;
    const Schedule& schedule = session.schedule;
    Q_EMIT passStarted();
    if (schedule.mode == PlayMode::Between) {
        m_startTime = ParseTimeText(schedule.start).value_or(QTime(0, 0));
        m_endTime = ParseTimeText(schedule.end).value_or(QTime(0, 0));
        if (!withinPlayTime(m_clock.timeOfDay())) {
            waitForStartTime();
            return;
        }
    } else {
        m_endTickMs = DeadlineAfter(m_clock.monotonicMs(), LeadingNumber(schedule.playFor) * 60.0);
    }
    setState(State::Playing);
    nextPass();
}

void SessionPlayer::stop()
{
    if (!isPlaying())
        return;
    showStatus(tr("User ended session."), 0);
    m_stopRequested = true;
    Q_EMIT stopRequested();
    if (m_soundActive) {
        soundOver(true);
    } else if (m_afterWait) {
        finishWait();
    } else if (m_state == State::WaitingForStart) {
        cancelTimers();
        nextPass();
    }
    // Otherwise the second after a subject runs on, and the session ends after it.
}

void SessionPlayer::reportProblem(const QString& text)
{
    if (!isPlaying())
        return;
    showStatus(text, percent());
    Q_EMIT problemReported(text);
}

void SessionPlayer::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (state == State::Idle)
        m_sleepGuard.release();
    else
        m_sleepGuard.inhibit(tr("Playing a training session"));
    Q_EMIT stateChanged(state);
}

void SessionPlayer::showStatus(const QString& text, int percent)
{
    Q_EMIT statusChanged(text, percent);
}

int SessionPlayer::percent() const
{
    return PassPercent(m_lengthSeconds, m_passStart, m_clock.secondsClock());
}

void SessionPlayer::after(qint64 ms, Step step)
{
    m_clock.singleShot(int(qBound(qint64(0), ms, qint64(INT_MAX))), m_timers,
                       [this, run = m_timerRuns.current(), step] {
                           if (m_timerRuns.isCurrent(run))
                               (this->*step)();
                       });
}

void SessionPlayer::cancelTimers()
{
    m_timerRuns.next();
    m_timers->deleteLater();
    m_timers = new QObject(this);
}

void SessionPlayer::waitUntil(qint64 deadline, Step next)
{
    m_waitDeadline = deadline;
    m_afterWait = next;
    checkWait();
}

void SessionPlayer::checkWait()
{
    const qint64 now = m_clock.monotonicMs();
    if (now >= m_waitDeadline || stopOrEndTest())
        finishWait();
    else
        after(qMin(m_waitDeadline - now, msToEndCheck()), &SessionPlayer::checkWait);
}

void SessionPlayer::finishWait()
{
    cancelTimers();
    const Step next = m_afterWait;
    m_afterWait = nullptr;
    (this->*next)();
}

qint64 SessionPlayer::msToEndCheck() const
{
    if (m_session.schedule.mode != PlayMode::Between)
        return qMax<qint64>(0, m_endTickMs - m_clock.monotonicMs());
    return qMin(TimeOfDayCheckMs, MsUntil(m_clock.secondsClock(), m_endTime));
}

void SessionPlayer::waitForStartTime()
{
    setState(State::WaitingForStart);
    showStatus(tr("Session will start at %1").arg(m_session.schedule.start), 0);
    // The start is the next moment the date and time reach the start time of day.
    // Checking the date and time at every wake-up, rather than counting down on
    // the monotonic clock, starts on time after a suspend or a change of the clock.
    const QDateTime now = m_clock.currentDateTime();
    m_startAt = now;
    m_startAt.setTime(m_startTime);
    if (m_startAt < now)
        m_startAt = m_startAt.addDays(1);
    checkStartTime();
}

void SessionPlayer::checkStartTime()
{
    const qint64 left = m_clock.currentDateTime().msecsTo(m_startAt);
    if (left > 0) {
        after(qMin(left, TimeOfDayCheckMs), &SessionPlayer::checkStartTime);
        return;
    }
    setState(State::Playing);
    nextPass();
}

void SessionPlayer::nextPass()
{
    if (continueTest() && !stopOrEndTest())
        beginPass();
    else
        end();
}

void SessionPlayer::beginPass()
{
    m_passStart = qint32(std::lround(m_clock.secondsClock()));
    showStatus(QString(), 0);
    m_row = 0;
    m_playedAny = false;
    playRows();
}

void SessionPlayer::playRows()
{
    for (; m_row < m_session.subjects.size(); ++m_row) {
        const Subject& subject = m_session.subjects.at(m_row);
        Q_EMIT subjectStarted(m_row, subject.repetitions);
        if (subject.enabled) {
            m_playedAny = true;
            playSubject();
            return;
        }
    }
    if (stopOrEndTest())
        end();
    else
        startBreak();
}

void SessionPlayer::playSubject()
{
    const Subject& subject = m_session.subjects.at(m_row);
    setState(State::Playing);
    showStatus(playingText(), percent());
    if (subject.repetitions <= 0) {
        soundOver(true);
        return;
    }
    // Unattended play never stops on a question: a sound that cannot be read is
    // reported in the status line, and the session goes on after the subject.
    if (const Outcome<QString> loaded =
            m_output.load(m_folders.resolve(WithoutTrailingBlanks(subject.soundFile)));
        loaded.failed()) {
        notPlayed(loaded.reason());
        return;
    }
    m_repetitionsDone = 0;
    m_soundActive = true;
    watchForEnd();
    m_output.play(subject.repetitions, qMax<qint64>(0, subject.pauseSeconds * 1000LL));
}

void SessionPlayer::watchForEnd()
{
    after(msToEndCheck(), &SessionPlayer::checkEnd);
}

void SessionPlayer::checkEnd()
{
    if (stopOrEndTest())
        soundOver(true);
    else
        watchForEnd();
}

void SessionPlayer::onRepetitionStarted(int repetition)
{
    if (!m_soundActive)
        return;
    // The start of a repetition is the end of the pause before it. After a lost
    // output the cut-off repetition starts again; its pause was not over.
    if (repetition - 1 > m_repetitionsDone)
        pauseOver(repetition - 1);
    setState(State::Playing);
    Q_EMIT repetitionStarted(m_row, repetition);
}

void SessionPlayer::onRepetitionEnded(int)
{
    if (m_soundActive)
        setState(State::PauseAfterRepetition);
}

void SessionPlayer::onFinished()
{
    if (!m_soundActive)
        return;
    pauseOver(m_session.subjects.at(m_row).repetitions);
    soundOver(true);
}

void SessionPlayer::onOutputLost()
{
    if (!m_soundActive)
        return;
    showStatus(tr("Waiting for a sound device…"), percent());
    Q_EMIT outputLost();
}

void SessionPlayer::onOutputRestored()
{
    if (!m_soundActive)
        return;
    showStatus(playingText(), percent());
    Q_EMIT outputRestored();
}

void SessionPlayer::onFailed(const QString& reason)
{
    if (m_soundActive)
        notPlayed(reason);
}

void SessionPlayer::notPlayed(const QString& reason)
{
    //: %1 is the subject's name, %2 the reason, a sentence of its own.
    showStatus(tr("%1 was not played. %2")
                   .arg(WithoutTrailingBlanks(m_session.subjects.at(m_row).name), reason),
               percent());
    Q_EMIT subjectNotPlayed(m_row, reason);
    soundOver(false);
}

void SessionPlayer::pauseOver(int repetition)
{
    m_repetitionsDone = repetition;
    showStatus(playingText(), percent());
    Q_EMIT repetitionsLeft(m_row, m_session.subjects.at(m_row).repetitions - repetition);
}

void SessionPlayer::soundOver(bool played)
{
    m_soundActive = false;
    cancelTimers();
    if (m_output.state() != SoundOutput::State::Closed)
        m_output.close();
    if (played)
        Q_EMIT subjectPlayed(m_row);
    setState(State::PauseBetweenSubjects);
    // A second of silence follows every subject; not even a stop cuts it short.
    after(1000, &SessionPlayer::subjectSecondOver);
}

void SessionPlayer::subjectSecondOver()
{
    if (m_row < m_session.subjects.size() - 1) {
        showStatus(tr("Pausing between subjects."), percent());
        waitUntil(DeadlineAfter(m_clock.monotonicMs(), LeadingNumber(m_session.subjectPause)),
                  &SessionPlayer::subjectPauseOver);
    } else {
        rowDone();
    }
}

void SessionPlayer::subjectPauseOver()
{
    showStatus(QString(), percent());
    rowDone();
}

void SessionPlayer::rowDone()
{
    if (stopOrEndTest()) {
        end();
        return;
    }
    ++m_row;
    playRows();
}

void SessionPlayer::startBreak()
{
    setState(State::Break);
    const qint64 now = m_clock.monotonicMs();
    m_breakEnd = DeadlineAfter(now, LeadingNumber(m_session.breakTime) * 60.0);
    m_breakShown = OneDecimalText(0);
    if (now < m_breakEnd && !stopOrEndTest())
        waitUntil(qMin(m_breakEnd, now + 1000), &SessionPlayer::breakTick);
    else
        breakOver();
}

void SessionPlayer::breakTick()
{
    // The count changes every six seconds; looking once a second is enough.
    const qint64 now = m_clock.monotonicMs();
    const QString shown = OneDecimalText((m_breakEnd - now) / 60000.0);
    if (shown != m_breakShown) {
        m_breakShown = shown;
        showStatus(tr("Break between subject list.  [%1 minute(s) remaining.]").arg(shown),
                   percent());
    }
    if (now < m_breakEnd && !stopOrEndTest())
        waitUntil(qMin(m_breakEnd, now + 1000), &SessionPlayer::breakTick);
    else
        breakOver();
}

void SessionPlayer::breakOver()
{
    if (stopOrEndTest()) {
        end();
        return;
    }
    // Without a subject that played or a break that waits, the next pass would
    // follow at once, over and over: let the clock reach its next whole second.
    const bool breakWaits = DeadlineAfter(0, LeadingNumber(m_session.breakTime) * 60.0) > 0;
    if (!m_playedAny && !breakWaits) {
        const qint64 intoSecond = Ms(m_clock.secondsClock()) % 1000;
        waitUntil(m_clock.monotonicMs() + 1000 - intoSecond, &SessionPlayer::nextSecondOver);
        return;
    }
    passOver();
}

void SessionPlayer::nextSecondOver()
{
    if (stopOrEndTest())
        end();
    else
        passOver();
}

void SessionPlayer::passOver()
{
    Q_EMIT passStarted();
    nextPass();
}

void SessionPlayer::end()
{
    cancelTimers();
    m_soundActive = false;
    m_afterWait = nullptr;
    if (m_output.state() != SoundOutput::State::Closed)
        m_output.close();
    showStatus(QString(), 0);
    if (endTimePassed())
        showStatus(tr("Session ended."), 0);
    m_stopRequested = false;
    setState(State::Idle);
    Q_EMIT sessionEnded();
}

bool SessionPlayer::crossesMidnight() const
{
    return m_endTime < m_startTime;
}

bool SessionPlayer::withinPlayTime(QTime now) const
{
    if (crossesMidnight())
        return now >= m_startTime || now <= m_endTime;
    return now >= m_startTime && now <= m_endTime;
}

bool SessionPlayer::continueTest() const
{
    if (m_session.schedule.mode == PlayMode::Between) {
        const QTime now = m_clock.timeOfDay();
        // Across midnight the evening before the end belongs to the session too.
        return now < m_endTime || (crossesMidnight() && now >= m_startTime);
    }
    return m_clock.monotonicMs() < m_endTickMs;
}

bool SessionPlayer::endTimePassed() const
{
    // Reaching the end counts as passing it, so that a session the continue test
    // has just ended is reported as over.
    if (m_session.schedule.mode == PlayMode::Between)
        return !continueTest();
    return m_clock.monotonicMs() >= m_endTickMs;
}

bool SessionPlayer::stopOrEndTest() const
{
    return m_stopRequested || endTimePassed();
}

QString SessionPlayer::playingText() const
{
    return tr("Playing %1").arg(WithoutTrailingBlanks(m_session.subjects.at(m_row).name));
}

} // namespace Chirpwise
