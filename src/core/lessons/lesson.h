// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTime>

namespace Chirpwise {

// What a lesson's start is measured from.
enum class LessonStart
{
    // A time of day.
    ClockTime,
    // Sunrise at the timetable's place, moved by the lesson's sun offset.
    Sunrise,
    // Sunset at the timetable's place, moved by the lesson's sun offset.
    Sunset,
};

// How a lesson's end is given.
enum class LessonEnd
{
    // A number of minutes after the start.
    Length,
    // A time of day; one at or before the start is on the next day.
    EndTime,
};

// One lesson of the weekly timetable: a session file played on chosen days
// from a start for a length. A plain value; the timetable checks it.
struct Lesson
{
    // Shown in the status and the lists; when empty the session file's name
    // without its folder and ".chw" stands for it.
    QString name;
    // The session played, as a path. The file is only read, never written.
    QString sessionFile;
    // Bit (day - 1) for each Qt::DayOfWeek the lesson plays on: bit 0 Monday,
    // bit 6 Sunday.
    quint8 days = 0;
    LessonStart start = LessonStart::ClockTime;
    // The start for LessonStart::ClockTime.
    QTime startTime = QTime(7, 0);
    // Minutes added to sunrise or sunset: positive is later, negative earlier,
    // so "sunset − 30 minutes" is -30.
    int sunOffsetMinutes = 0;
    LessonEnd end = LessonEnd::Length;
    // For LessonEnd::Length.
    int lengthMinutes = 20;
    // For LessonEnd::EndTime.
    QTime endTime = QTime(7, 20);
    bool enabled = true;
    // Seconds over which the first repetitions rise to full volume; 0 for none.
    int fadeInSeconds = 0;

    friend bool operator==(const Lesson&, const Lesson&) = default;
};

// The bit of `days` for a Qt::DayOfWeek (1 Monday to 7 Sunday).
constexpr quint8 DayBit(int dayOfWeek)
{
    return quint8(1U << (dayOfWeek - 1));
}
inline constexpr quint8 Weekdays = 0x1f;
inline constexpr quint8 Weekend = 0x60;
inline constexpr quint8 EveryDay = 0x7f;

// The name the lesson is shown by.
QString LessonName(const Lesson& lesson);

} // namespace Chirpwise
