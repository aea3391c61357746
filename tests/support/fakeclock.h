// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/clock.h"

#include <QPointer>
#include <vector>

namespace Chirpwise {

// A clock that moves only when a test tells it to: it jumps straight to the next
// scheduled action, so an hour of pauses takes no real time and every time in a
// trace is exact.
//
// Its date and time of day start on a fixed date and keep no time zone, so that
// tests do not depend on the machine's.
class FakeClock : public Clock
{
public:
    explicit FakeClock(QTime timeOfDay = QTime(9, 0));

    QTime timeOfDay() const override;
    double secondsClock() const override;
    QDateTime currentDateTime() const override;
    qint64 monotonicMs() const override;
    void singleShot(int ms, QObject* context, std::function<void()> action) override;

    // Moves time on by `ms`, running the actions that fall due, in order.
    void advance(qint64 ms);
    // Runs the scheduled actions in time order, moving the clocks to each, until
    // `done` holds. False when nothing is left to run or `limitMs` went by first.
    bool runUntil(const std::function<bool()>& done, qint64 limitMs = 7LL * 24 * 3600 * 1000);
    // Sets the time of day on the same date from now on; the monotonic clock does
    // not jump, as when the computer's clock is set.
    void setTimeOfDay(QTime time);
    // Sets the date and time from now on (any time zone); the monotonic clock
    // does not jump.
    void setDateTime(const QDateTime& at);
    // Moves the date and time by `ms` (back when negative) while the monotonic
    // clock stands still: a suspend of that long, or the clock set.
    void moveDateTime(qint64 ms);
    // Number of scheduled actions run so far.
    int actionsRun() const { return m_actionsRun; }
    // Scheduled actions still to run whose context is alive.
    int pendingActions() const;

private:
    struct Action
    {
        qint64 at;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> run;
    };

    qint64 msSinceMidnight() const;
    void settle();
    // Runs the earliest action due at or before `limit`; false when there is none.
    bool runNextDue(qint64 limit);

    qint64 m_nowMs = 0;
    // The date and time at monotonic 0, in ms since the start of the fixed date.
    qint64 m_dateTimeOffsetMs;
    quint64 m_nextOrder = 0;
    int m_actionsRun = 0;
    std::vector<Action> m_actions;
};

} // namespace Chirpwise
