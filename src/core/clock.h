#pragma once

#include <QDateTime>
#include <QTime>
#include <QtGlobal>
#include <functional>
#include <limits>

class QObject;

namespace Chirpwise {

// The two clocks the program reads and the one way it waits.
//
// Durations are measured on the monotonic clock, so a wait that spans midnight
// still ends. Waiting never spins: it processes what is pending, then blocks
// until the next event or the deadline.
class Clock
{
public:
    static constexpr qint64 NoDeadline = std::numeric_limits<qint64>::max();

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

    // Processes pending events, then blocks until an event arrives or the monotonic
    // deadline passes (NoDeadline: until an event). Returns at once when the deadline
    // has already passed, after processing what was pending.
    virtual void waitForEvents(qint64 deadlineMs) = 0;

    // Calls `action` once after `ms` milliseconds on this clock, unless `context` is
    // destroyed first; destroying it cancels the timer.
    virtual void singleShot(int ms, QObject* context, std::function<void()> action) = 0;
};

// Waits the given seconds, letting the window process its events meanwhile.
// It looks at no stop flag.
void WaitSeconds(Clock& clock, double seconds);

} // namespace Chirpwise
