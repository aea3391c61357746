// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lessons/lessonscheduler.h"

#include "core/clock.h"
#include "core/lessons/timetablefile.h"
#include "core/player/sessionplayer.h"
#include "core/session/sessionfile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace Chirpwise {

namespace {

// While nothing is due the date and time are looked at this often.
constexpr qint64 CheckEveryMs = 60LL * 1000;
constexpr qint64 MsPerMinute = 60LL * 1000;
// The days covered by the windows worked out at once: the day before today
// (its lessons may run past midnight) to two weeks on, worked out again when
// less than a week is left.
constexpr int DaysBefore = 1;
// The windows are worked out on day D for D−1 to D+14. They are reused while today+7 ≤ D+14, so
// they are worked out again on day D+8.
constexpr int DaysCovered = 14;
constexpr int DaysAheadNeeded = 7;

// The key is the window's start and end times plus the session file, not the lesson's index.
// Reordering or editing lessons therefore keeps an occurrence handled. Two lessons with the same
// file and times share one key.
QString HandledKey(const LessonWindow& window, const Lesson& lesson)
{
    return QString::number(window.startMs) + QLatin1Char('|') + QString::number(window.endMs) +
           QLatin1Char('|') + lesson.sessionFile;
}

QString ClockText(const QDateTime& at)
{
    return QLocale().toString(at.time(), QStringLiteral("HH:mm"));
}

// An empty subject list, or one with every subject off, gives false.
bool HasSubjectToPlay(const TrainingSession& session)
{
    return std::any_of(session.subjects.begin(), session.subjects.end(),
                       [](const Subject& subject) { return subject.enabled; });
}

} // namespace

// The player's state reports are what end a lesson and let waiting sessions start.
LessonScheduler::LessonScheduler(Clock& clock, SessionPlayer& player, const DataFolders& folders,
                                 const SessionDefaults& defaults, const QString& timetableFile,
                                 QObject* parent)
    : QObject(parent), m_clock(clock), m_player(player), m_folders(folders), m_defaults(defaults),
      m_file(timetableFile), m_timers(new QObject(this))
{
    connect(&player, &SessionPlayer::stateChanged, this, &LessonScheduler::onPlayerStateChanged);
}

void LessonScheduler::start(const QDateTime& missedSince)
{
    if (!m_file.isEmpty()) {
        // A damaged or unreadable file is reported, but the start goes on with whatever was read
        // into m_timetable.
        if (const auto read = ReadTimetableFile(m_file, m_timetable); read.failed())
            Q_EMIT problem(read.reason());
    }
    const QDateTime now = m_clock.currentDateTime();
    // With no time given, nothing that closed before now counts as missed.
    m_missedSinceMs = (missedSince.isValid() ? missedSince : now).toMSecsSinceEpoch();
    m_started = true;
    // Forces coverDays() to work out windows from the timetable just read.
    m_rebuild = true;
    check();
}

Outcome<QString> LessonScheduler::setTimetable(const Timetable& timetable)
{
    // The timetable is checked, then saved, and only then adopted, so a refusal or a failed save
    // returns before m_timetable is touched.
    const QDate today = m_clock.currentDateTime().toLocalTime().date();
    if (const auto refused = TimetableProblem(timetable, today))
        return *refused;
    if (!m_file.isEmpty()) {
        if (const auto saved = WriteTimetableFile(m_file, timetable); saved.failed())
            return saved.reason();
    }
    m_timetable = timetable;
    m_rebuild = true;
    recheck();
    return {};
}

void LessonScheduler::skipToday()
{
    // A failed save is reported through problem(), but the skip still holds in memory.
    m_timetable.skipDate = m_clock.currentDateTime().toLocalTime().date();
    save();
    recheck();
}

void LessonScheduler::pauseUntil(const QDateTime& until)
{
    m_timetable.pausedUntil = until.toLocalTime();
    save();
    recheck();
}

void LessonScheduler::resumeTimetable()
{
    m_timetable.skipDate = {};
    m_timetable.pausedUntil = {};
    save();
    recheck();
}

void LessonScheduler::startByHand(const TrainingSession& session)
{
    if (!m_playing) {
        m_player.start(session);
        return;
    }
    // A later call replaces a session already waiting. check() starts it once no lesson plays and
    // the player is idle.
    m_handSession = session;
    Q_EMIT statusChanged(tr("The session “%1” waits until the lesson “%2” has ended.")
                             .arg(session.name, LessonName(m_playing->lesson)));
}

void LessonScheduler::check()
{
    const QDateTime now = m_clock.currentDateTime().toLocalTime();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    m_checking = true;
    // m_rebuild is cleared before the work. A report during this check that changes the timetable
    // sets it again, and the flag is tested below.
    coverDays(now.date(), std::exchange(m_rebuild, false));
    // m_stopping keeps stop() from being asked again at every check while the player winds down.
    if (m_playing && !m_stopping && nowMs >= m_playing->window.endMs)
        endLesson();
    // The waiting hand-started session goes before playDue(). A lesson due at the same moment then
    // finds the player busy and waits behind it.
    if (m_handSession && !m_playing && !m_player.isPlaying()) {
        const TrainingSession session = *m_handSession;
        m_handSession.reset();
        m_player.start(session);
    }

    const std::optional<LessonWindow> waiting = playDue(nowMs);
    if (m_rebuild) {
        // A report changed the timetable: the occurrences are out of date.
        m_checking = false;
        arm(0);
        return;
    }
    showWaiting(waiting);
    while (m_firstOpen < m_occurrences.size() && m_occurrences[m_firstOpen].handled)
        ++m_firstOpen;
    updateNext(nowMs);

    // The timer aims at the nearest of these: a minute, the next start, the playing lesson's end,
    // or the end of the waiting lesson, when it becomes missed. At 07:29:30 with a lesson at
    // 07:30, it waits 30 s. A time already past gives 0.
    qint64 wait = CheckEveryMs;
    if (m_next)
        wait = qMin(wait, m_next->startMs - nowMs);
    if (m_playing && !m_stopping)
        wait = qMin(wait, m_playing->window.endMs - nowMs);
    if (m_waiting)
        wait = qMin(wait, m_waiting->endMs - nowMs);
    m_checking = false;
    arm(qMax<qint64>(wait, 0));
}

std::optional<LessonWindow> LessonScheduler::playDue(qint64 nowMs)
{
    std::optional<LessonWindow> waiting;
    // The loop stops at the first window not yet started, so it relies on m_occurrences being in
    // start order.
    for (size_t index = m_firstOpen; index < m_occurrences.size(); ++index) {
        // A report changed the timetable: the occurrences are out of date.
        if (m_rebuild)
            break;
        Occurrence& occurrence = m_occurrences[index];
        const LessonWindow& window = occurrence.window;
        if (occurrence.handled)
            continue;
        if (window.startMs > nowMs)
            break;
        if (window.endMs <= nowMs) {
            handle(occurrence);
            // For example, after start() with missedSince 08:00, a window from 07:00 to 07:20 is
            // handled silently, while one from 07:50 to 08:10 is missed.
            if (!skipped(window) && window.endMs > m_missedSinceMs)
                miss(window);
        } else if (skipped(window)) {
            handle(occurrence);
        } else if (m_player.isPlaying()) {
            if (!waiting)
                waiting = window;
        } else {
            startLesson(occurrence, nowMs);
        }
    }
    return waiting;
}

void LessonScheduler::showWaiting(const std::optional<LessonWindow>& waiting)
{
    // Only a different waiting window (a new start or a new lesson index) raises the status, so
    // the same wait is not announced every minute.
    const bool newWait = waiting && !m_playing &&
                         (!m_waiting || m_waiting->startMs != waiting->startMs ||
                          m_waiting->lesson != waiting->lesson);
    m_waiting = waiting;
    if (newWait) {
        Q_EMIT statusChanged(tr("The lesson “%1” waits until the session that plays now has ended.")
                                 .arg(LessonName(m_timetable.lessons.at(waiting->lesson))));
    }
}

void LessonScheduler::arm(qint64 ms)
{
    // The token check covers a callback of the dropped timer that is already on its way.
    if (m_armed) {
        // Dropped from the clock: the timer that is due is not this one's caller.
        m_timerRuns.next();
        delete m_timers;
        m_timers = new QObject(this);
    }
    m_armed = true;
    // The clock takes whole milliseconds as an int, so longer waits are cut to INT_MAX.
    m_clock.singleShot(int(qMin<qint64>(ms, INT_MAX)), m_timers,
                       [this, run = m_timerRuns.current()] {
                           if (!m_timerRuns.isCurrent(run))
                               return;
                           // Cleared before check(), whose own arm() would otherwise delete
                           // m_timers, the context of this very callback.
                           m_armed = false;
                           check();
                       });
}

void LessonScheduler::recheck()
{
    // Before start() changes are only stored; start() works out the windows anew.
    if (!m_started)
        return;
    // Asked from a report of the check under way: the check after it sees
    // the change, rather than one inside it.
    if (m_checking)
        checkSoon();
    else
        check();
}

void LessonScheduler::checkSoon()
{
    if (m_started)
        arm(0);
}

void LessonScheduler::coverDays(QDate today, bool rebuild)
{
    // Outside a rebuild the windows are kept while yesterday and the coming week both lie inside
    // the covered days.
    if (!rebuild && m_coveredFrom.isValid() && today.addDays(-DaysBefore) >= m_coveredFrom &&
        today.addDays(DaysAheadNeeded) <= m_coveredTo)
        return;
    m_coveredFrom = today.addDays(-DaysBefore);
    m_coveredTo = today.addDays(DaysCovered);
    QSet<QString> handled;
    m_occurrences.clear();
    for (const LessonWindow& window : WindowsBetween(m_timetable, m_coveredFrom, m_coveredTo)) {
        const QString key = HandledKey(window, m_timetable.lessons.at(window.lesson));
        const bool done = m_handled.contains(key);
        if (done)
            handled.insert(key);
        m_occurrences.push_back({window, done});
    }
    // What lies before the days covered is never looked at again.
    m_handled = handled;
    m_firstOpen = 0;
}

void LessonScheduler::handle(Occurrence& occurrence)
{
    occurrence.handled = true;
    m_handled.insert(
        HandledKey(occurrence.window, m_timetable.lessons.at(occurrence.window.lesson)));
}

bool LessonScheduler::skipped(const LessonWindow& window) const
{
    // "Skip today" compares the window's own date, so last night's lesson running past midnight
    // still plays. A pause compares the start, so a window that starts before `until` is skipped
    // even when it ends after.
    return (m_timetable.skipDate.isValid() && window.date == m_timetable.skipDate) ||
           (m_timetable.pausedUntil.isValid() &&
            window.startMs < m_timetable.pausedUntil.toMSecsSinceEpoch());
}

void LessonScheduler::startLesson(Occurrence& occurrence, qint64 nowMs)
{
    // Marked handled before loading, so a failed lesson is not tried again at the next check.
    handle(occurrence);
    const LessonWindow window = occurrence.window;
    // Copied, since a signal emitted below may lead to the timetable being replaced.
    const Lesson lesson = m_timetable.lessons.at(window.lesson);
    const QString name = LessonName(lesson);
    const QString path = sessionPath(lesson);
    TrainingSession session;
    QString failure;
    if (!IsOrdinaryFile(path)) {
        failure = tr("The lesson “%1” could not play: its session file “%2” is missing.")
                      .arg(name, QDir::toNativeSeparators(path));
    } else if (const auto loaded = LoadSessionFile(path, m_defaults, session); loaded.failed()) {
        failure = tr("The lesson “%1” could not play: %2").arg(name, loaded.reason());
    } else if (!HasSubjectToPlay(session)) {
        failure = tr("The lesson “%1” could not play: its session “%2” has no subject to play.")
                      .arg(name, QDir::toNativeSeparators(path));
    }
    if (!failure.isEmpty()) {
        Q_EMIT lessonFailed(lesson, failure);
        Q_EMIT statusChanged(failure);
        return;
    }
    // The player counts whole minutes on the monotonic clock; the lesson's end
    // on the date and time stops it before they are over.
    const qint64 minutes = (window.endMs - nowMs + MsPerMinute - 1) / MsPerMinute;
    session.schedule = {PlayMode::PlayFor, QString::number(minutes), session.schedule.start,
                        session.schedule.end};
    // Set before the player starts, so its state reports from the start already find the lesson
    // playing.
    m_playing = PlayingLesson{window, lesson};
    m_stopping = false;
    m_waiting.reset();
    Q_EMIT lessonStarted(lesson, window.start, window.end);
    Q_EMIT statusChanged(tr("The lesson “%1” plays until %2.").arg(name, ClockText(window.end)));
    m_player.start(session);
}

void LessonScheduler::endLesson()
{
    // m_playing stays set until the player reports idle.
    m_stopping = true;
    // The player ends at once or after the second that follows a subject; its
    // going idle ends the lesson.
    m_player.stop();
}

void LessonScheduler::miss(const LessonWindow& window)
{
    const Lesson& lesson = m_timetable.lessons.at(window.lesson);
    m_missed.append({lesson, window.start});
    // The 101st miss drops the oldest one.
    if (m_missed.size() > MissedKept)
        m_missed.removeFirst();
    Q_EMIT lessonMissed(lesson, window.start);
}

void LessonScheduler::updateNext(qint64 nowMs)
{
    std::optional<LessonWindow> next;
    // The first unhandled, unskipped window that starts after now. Only the covered days, at least
    // a week ahead, are searched.
    for (size_t index = m_firstOpen; index < m_occurrences.size(); ++index) {
        const Occurrence& occurrence = m_occurrences[index];
        if (!occurrence.handled && occurrence.window.startMs > nowMs &&
            !skipped(occurrence.window)) {
            next = occurrence.window;
            break;
        }
    }
    m_next = next;
    QString text;
    if (next) {
        // Rounded to the nearest minute: 19 min 40 s shows as 20 minutes.
        const int minutes = int(std::lround(double(next->lengthMs()) / MsPerMinute));
        const QString start = LessonStartText(next->start);
        const QString name = LessonName(m_timetable.lessons.at(next->lesson));
        text = minutes == 1 ? tr("Next lesson: %1, %2, 1 minute").arg(start, name)
                            : tr("Next lesson: %1, %2, %3 minutes").arg(start, name).arg(minutes);
    }
    // Emitted only on a change, so the minute checks stay quiet.
    if (text != m_nextText) {
        m_nextText = text;
        Q_EMIT nextLessonChanged(text);
    }
}

void LessonScheduler::save()
{
    // With no file the timetable lives only in memory.
    if (m_file.isEmpty())
        return;
    if (const auto saved = WriteTimetableFile(m_file, m_timetable); saved.failed())
        Q_EMIT problem(saved.reason());
}

void LessonScheduler::onPlayerStateChanged()
{
    if (m_player.state() != SessionPlayer::State::Idle)
        return;
    if (m_playing) {
        const Lesson lesson = m_playing->lesson;
        m_playing.reset();
        m_stopping = false;
        // The end time given is when the player went idle, which may be after the window's end.
        Q_EMIT lessonEnded(lesson, m_clock.currentDateTime().toLocalTime());
    }
    // A waiting lesson or session may start now; not from inside the player's
    // own report, which goes on after this.
    checkSoon();
}

QString LessonScheduler::sessionPath(const Lesson& lesson) const
{
    QString path = lesson.sessionFile;
    // A relative path is taken from the user's data folder, and an absolute one is used as it
    // stands.
    if (QFileInfo(path).isRelative())
        return QDir(m_folders.userData()).filePath(path);
    return path;
}

} // namespace Chirpwise
