// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QTime>
#include <QtGlobal>
#include <functional>

class QObject;

namespace Chirpwise {

// The clocks the program reads and its timers.
//
// Durations are measured on the monotonic clock, so a wait that spans midnight
// still ends; a wait for a time of day is checked against the date and time.
class Clock
{
public:
    virtual ~Clock() = default;

    // The time of day to the whole second.
    virtual QTime timeOfDay() const = 0;
    // Seconds since midnight, with fractions.
    virtual double secondsClock() const = 0;
    // The date and time of day, to the millisecond. Unlike the monotonic clock it
    // jumps when the computer resumes from a suspend or its clock is set.
    virtual QDateTime currentDateTime() const = 0;
    // Milliseconds on a clock that never goes back and ignores changes of the time of day.
    virtual qint64 monotonicMs() const = 0;

    // Calls `action` once after `ms` milliseconds on this clock, unless `context` is
    // destroyed first; destroying it cancels the timer.
    virtual void singleShot(int ms, QObject* context, std::function<void()> action) = 0;
};

} // namespace Chirpwise
