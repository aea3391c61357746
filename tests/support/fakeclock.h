#pragma once

#include "core/clock.h"

#include <QPointer>
#include <vector>

namespace Chirpwise {

// A clock that moves only when told to or when the code under test waits: a wait
// jumps straight to the next scheduled action or to its deadline, so an hour of
// pauses takes no real time and every time in a trace is exact.
class FakeClock : public Clock
{
public:
    explicit FakeClock(QTime timeOfDay = QTime(9, 0));

    QTime timeOfDay() const override;
    double secondsClock() const override;
    qint64 monotonicMs() const override;
    void waitForEvents(qint64 deadlineMs) override;
    void singleShot(int ms, QObject* context, std::function<void()> action) override;

    // Moves time on by `ms`, running the actions that fall due, in order.
    void advance(qint64 ms);
    // Sets the time of day from now on; the monotonic clock does not jump.
    void setTimeOfDay(QTime time);
    // Number of waits so far.
    int waits() const { return m_waits; }

private:
    struct Action
    {
        qint64 at;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> run;
    };

    qint64 msSinceMidnight() const;
    // Runs the earliest action due at or before `limit`; false when there is none.
    bool runNextDue(qint64 limit);

    qint64 m_nowMs = 0;
    qint64 m_midnightOffsetMs;
    quint64 m_nextOrder = 0;
    int m_waits = 0;
    std::vector<Action> m_actions;
};

} // namespace Chirpwise
