// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lessons/timetable.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Chirpwise {

namespace {

// Upper bound for a lesson's length: 1440 minutes, so a lesson lasts at most 24 hours.
constexpr int MinutesPerDay = 24 * 60;
// Upper bound on a sunrise or sunset offset in either direction: 720 minutes.
constexpr int LargestSunOffsetMinutes = 12 * 60;
constexpr int LargestFadeInSeconds = 120;
// A change of summer time moves the clock by at most this much.
constexpr int LongestGapMinutes = 3 * 60;
// Overlaps are looked for over this many days: a year and the day before.
constexpr int DaysCompared = 367;

QString Quoted(const Lesson& lesson)
{
    return LessonName(lesson);
}

// Hours and minutes in 24-hour form; seconds are dropped, so 07:30:59 reads 07:30.
QString TimeText(const QDateTime& at)
{
    return QLocale().toString(at.time(), QStringLiteral("HH:mm"));
}

bool IsSunBased(const Lesson& lesson)
{
    return lesson.start != LessonStart::ClockTime;
}

// Sun times of one place by date, each worked out once when first asked for.
class SunTimes
{
public:
    explicit SunTimes(const Place& place) : m_place(place) {}

    // Computes the event only on a cache miss; any value but Sunrise is treated as sunset. A day
    // without the event is cached as an empty optional too, so it is not computed again.
    std::optional<QDateTime> event(QDate date, LessonStart which)
    {
        const bool rising = which == LessonStart::Sunrise;
        auto& days = rising ? m_sunrises : m_sunsets;
        auto found = days.find(date);
        if (found == days.end())
            found = days.insert(date, rising ? SunriseOn(date, m_place) : SunsetOn(date, m_place));
        return *found;
    }

private:
    Place m_place;
    QHash<QDate, std::optional<QDateTime>> m_sunrises;
    QHash<QDate, std::optional<QDateTime>> m_sunsets;
};

// Builds one lesson's window on one date; the SunTimes passed in lets repeated calls reuse each
// date's sun times.
std::optional<LessonWindow> Window(const Lesson& lesson, int index, QDate date, SunTimes& sunTimes)
{
    // dayOfWeek gives 1 for Monday to 7 for Sunday; without that bit in the lesson's day mask
    // there is no window.
    if (!(lesson.days & DayBit(date.dayOfWeek())))
        return std::nullopt;
    QDateTime start;
    if (IsSunBased(lesson)) {
        const std::optional<QDateTime> sun = sunTimes.event(date, lesson.start);
        // No such sun event that day, e.g. polar night for a sunrise lesson. Otherwise a sunset at
        // 20:41:17.400 with an offset of -30 starts at 20:11:17.
        if (!sun)
            return std::nullopt;
        // Whole seconds, as the clock's wake-ups and the texts count them.
        start = sun->addMSecs(-sun->time().msec()).addSecs(qint64(lesson.sunOffsetMinutes) * 60);
    } else {
        // A clock time that the change to summer time skips becomes the first valid minute after
        // it.
        start = LocalStart(date, lesson.startTime);
    }
    QDateTime end;
    if (lesson.end == LessonEnd::Length) {
        end = start.addSecs(qint64(lesson.lengthMinutes) * 60);
    } else {
        // An end time at or before the start time of day is on the next day.
        const bool nextDay = IsSunBased(lesson) ? lesson.endTime <= start.time()
                                                : lesson.endTime <= lesson.startTime;
        // A sun-based start is compared by its actual time of day: with an end of 21:00, a start
        // at 20:30 ends that day and one at 21:10 ends the next. A clock lesson from 22:00 to
        // 06:00 ends the next morning.
        end = LocalStart(date.addDays(nextDay ? 1 : 0), lesson.endTime);
    }
    if (!start.isValid() || !end.isValid() || end <= start)
        return std::nullopt;
    return LessonWindow{
        index, date, start, end, start.toMSecsSinceEpoch(), end.toMSecsSinceEpoch()};
}

QString DayText(const LessonWindow& first, const LessonWindow& second, const QList<Lesson>& lessons)
{
    // The overlap begins at the later of the two starts, so that start's date is the one named.
    const QDate date = qMax(first.start, second.start).date();
    // Sun-based starts move with the seasons, so the full date is given; clock lessons repeat
    // every week, so the weekday is enough.
    if (IsSunBased(lessons.at(first.lesson)) || IsSunBased(lessons.at(second.lesson)))
        return QLocale().toString(date, QStringLiteral("dddd d MMMM yyyy"));
    return QLocale().dayName(date.dayOfWeek());
}

} // namespace

QDateTime LocalStart(QDate date, QTime time)
{
    // Taken only when valid and still at the asked time of day; otherwise the time is treated as
    // skipped.
    QDateTime asked(date, time);
    if (asked.isValid() && asked.time() == time)
        return asked;
    // The time falls in the hour the clock skips: the lesson starts when the
    // clock reaches a time of day again.
    for (int minute = 1; minute <= LongestGapMinutes; ++minute) {
        const QTime later = time.addSecs(minute * 60);
        if (later < time)
            break;
        // Seconds are dropped, so 02:30:45 in a skipped hour starts at 03:00.
        QDateTime candidate(date, QTime(later.hour(), later.minute()));
        if (candidate.isValid() && candidate.time() == QTime(later.hour(), later.minute()))
            return candidate;
    }
    // No valid minute within three hours: the first attempt is returned unchanged.
    return asked;
}

std::optional<LessonWindow> WindowOn(const Lesson& lesson, int index, QDate date,
                                     const Place& place)
{
    SunTimes sunTimes(place);
    return Window(lesson, index, date, sunTimes);
}

std::vector<LessonWindow> WindowsBetween(const Timetable& timetable, QDate from, QDate to)
{
    // One cache for all lessons, so each date's sunrise and sunset is computed at most once over
    // the range.
    SunTimes sunTimes(timetable.place);
    std::vector<LessonWindow> windows;
    for (int index = 0; index < timetable.lessons.size(); ++index) {
        const Lesson& lesson = timetable.lessons.at(index);
        if (!lesson.enabled)
            continue;
        for (QDate date = from; date <= to; date = date.addDays(1)) {
            if (auto window = Window(lesson, index, date, sunTimes))
                windows.push_back(*window);
        }
    }
    // Ties on start are broken by lesson index, so the order is the same on every call.
    std::sort(windows.begin(), windows.end(), [](const LessonWindow& a, const LessonWindow& b) {
        return a.startMs != b.startMs ? a.startMs < b.startMs : a.lesson < b.lesson;
    });
    return windows;
}

// Checks run in a fixed order and only the first failing one is reported.
std::optional<QString> LessonProblem(const Lesson& lesson, const Place& place)
{
    const QString name = Quoted(lesson);
    if (lesson.sessionFile.trimmed().isEmpty())
        return QCoreApplication::translate("Timetable",
                                           "Choose the session file that the lesson “%1” plays.")
            .arg(name);
    if ((lesson.days & EveryDay) == 0)
        return QCoreApplication::translate("Timetable",
                                           "Choose at least one day for the lesson “%1”.")
            .arg(name);
    if (!lesson.startTime.isValid() || !lesson.endTime.isValid())
        return QCoreApplication::translate("Timetable", "The lesson “%1” has no valid time of day.")
            .arg(name);
    // A length must be 1 to 1440 minutes. A clock lesson whose end equals its start is refused; a
    // sun-based lesson's end time is not checked here, as its start time of day moves.
    const bool noLength = lesson.end == LessonEnd::Length
                              ? lesson.lengthMinutes < 1 || lesson.lengthMinutes > MinutesPerDay
                              : !IsSunBased(lesson) && lesson.endTime == lesson.startTime;
    if (noLength)
        return QCoreApplication::translate("Timetable",
                                           "The lesson “%1” must last from 1 minute to 24 hours.")
            .arg(name);
    if (lesson.fadeInSeconds < 0 || lesson.fadeInSeconds > LargestFadeInSeconds)
        return QCoreApplication::translate(
                   "Timetable", "The fade-in of the lesson “%1” must be from 0 to 120 seconds.")
            .arg(name);
    if (IsSunBased(lesson)) {
        if (!place.isSet)
            return QCoreApplication::translate(
                       "Timetable", "Set the place for sunrise and sunset before the lesson “%1” "
                                    "starts at sunrise or sunset.")
                .arg(name);
        if (std::abs(lesson.sunOffsetMinutes) > LargestSunOffsetMinutes)
            return QCoreApplication::translate(
                       "Timetable", "The lesson “%1” may start at most 12 hours before or after "
                                    "sunrise or sunset.")
                .arg(name);
    }
    return std::nullopt;
}

std::optional<QString> PlaceProblem(const Place& place)
{
    if (!place.isSet)
        return std::nullopt;
    // Negated <= so that a NaN coordinate, for which every comparison is false, is refused too.
    if (!(std::fabs(place.latitude) <= 90) || !(std::fabs(place.longitude) <= 180))
        return QCoreApplication::translate(
            "Timetable", "The latitude must be from -90 to 90 degrees and the longitude from "
                         "-180 to 180 degrees.");
    return std::nullopt;
}

std::optional<QString> TimetableProblem(const Timetable& timetable, QDate from)
{
    // The place, then each lesson, then overlaps: windows are built only once every lesson has
    // passed its own checks.
    if (auto problem = PlaceProblem(timetable.place))
        return problem;
    for (const Lesson& lesson : timetable.lessons) {
        if (auto problem = LessonProblem(lesson, timetable.place))
            return problem;
    }
    // From the day before `from` to 365 days after it, 367 dates, so a window that starts the
    // evening before and runs past midnight is compared too.
    const std::vector<LessonWindow> windows =
        WindowsBetween(timetable, from.addDays(-1), from.addDays(DaysCompared - 2));
    // Sorted by start, a window overlaps an earlier one exactly when it starts
    // before the latest end so far.
    const LessonWindow* latest = nullptr;
    // `latest` is the window with the latest end so far. Example: A 07:00–08:00 then B
    // 07:30–07:45: B starts before 08:00, so the overlap is reported from 07:30 to 07:45.
    for (const LessonWindow& window : windows) {
        // A lesson longer than a day can meet itself on the day summer time
        // starts; only two different lessons are refused.
        if (latest && window.startMs < latest->endMs && window.lesson != latest->lesson) {
            const QDateTime overlapEnd = qMin(window.end, latest->end);
            return QCoreApplication::translate("Timetable",
                                               "“%1” overlaps “%2” on %3 between %4 and %5.")
                .arg(Quoted(timetable.lessons.at(latest->lesson)),
                     Quoted(timetable.lessons.at(window.lesson)),
                     DayText(*latest, window, timetable.lessons), TimeText(window.start),
                     TimeText(overlapEnd));
        }
        if (!latest || window.endMs > latest->endMs)
            latest = &window;
    }
    return std::nullopt;
}

QString LessonStartText(const QDateTime& start)
{
    return QLocale().dayName(start.date().dayOfWeek()) + QLatin1Char(' ') + TimeText(start);
}

} // namespace Chirpwise
