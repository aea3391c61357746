// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/lessons/lesson.h"
#include "core/lessons/suntimes.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace Chirpwise {

// The weekly timetable: its lessons, the place their sun times are computed
// for, and the owner's "skip today" and "pause until" wishes.
struct Timetable
{
    QList<Lesson> lessons;
    Place place;
    // The lessons that start on this date do not play (from the moment it was set).
    QDate skipDate;
    // No lesson that starts before this local date and time plays.
    QDateTime pausedUntil;

    friend bool operator==(const Timetable&, const Timetable&) = default;
};

// One lesson on one date: from its start to its end in local time. The date is
// the one its start belongs to; the end may be on the next day.
struct LessonWindow
{
    int lesson = -1;
    QDate date;
    QDateTime start;
    QDateTime end;
    qint64 startMs = 0;
    qint64 endMs = 0;

    qint64 lengthMs() const { return endMs - startMs; }
};

// The local date and time `time` on `date`. A time that the change to summer
// time skips is the first moment after the change (02:30 on that day is 03:00);
// one that the change back repeats is its first occurrence, so it comes once.
QDateTime LocalStart(QDate date, QTime time);

// The lesson's window on `date`: none when it does not play on that weekday,
// when its start is measured from a sunrise or sunset the date does not have,
// or when its end would not come after its start. The switch is not looked at.
std::optional<LessonWindow> WindowOn(const Lesson& lesson, int index, QDate date,
                                     const Place& place);

// The windows of the switched-on lessons on the dates from `from` to `to`,
// sorted by start.
std::vector<LessonWindow> WindowsBetween(const Timetable& timetable, QDate from, QDate to);

// Why the lesson cannot be set, in a sentence for the owner; none when it can.
std::optional<QString> LessonProblem(const Lesson& lesson, const Place& place);
// Why the place cannot be set; none when it can.
std::optional<QString> PlaceProblem(const Place& place);
// Why the timetable cannot be set: a lesson's or the place's problem, or two
// switched-on lessons whose windows overlap on a day of the year from `from`
// (a sun-based start moves with the seasons, so every day of the year is
// compared, not only every weekday).
std::optional<QString> TimetableProblem(const Timetable& timetable, QDate from);

// "Tuesday 07:30" as a lesson's start is shown.
QString LessonStartText(const QDateTime& start);

} // namespace Chirpwise
