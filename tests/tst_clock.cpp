// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock.h"
#include "platform/systemclock.h"
#include "support/fakeclock.h"

#include <QObject>
#include <QTest>

using namespace Chirpwise;

class ClockTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Checks the real clock: a timer whose context object is destroyed before it is due never
    // runs, and one whose context lives fires no earlier than its delay.
    void systemTimersFireOnTimeUnlessTheirContextIsGone()
    {
        SystemClock clock;
        const qint64 start = clock.monotonicMs();
        qint64 firedAt = -1;
        bool cancelledFired = false;
        QObject context;
        {
            // This object is destroyed at the end of the block, well before its 50 ms timer is
            // due, so cancelledFired must stay false.
            QObject gone;
            clock.singleShot(50, &gone, [&] { cancelledFired = true; });
        }
        clock.singleShot(100, &context, [&] { firedAt = clock.monotonicMs(); });
        // QTRY_VERIFY keeps processing events while it polls, which is what lets the 100 ms timer
        // run at all.
        QTRY_VERIFY(firedAt >= 0);
        QVERIFY(firedAt - start >= 100);
        QVERIFY(!cancelledFired);
    }

    void systemTimeOfDayHasWholeSeconds()
    {
        SystemClock clock;
        // timeOfDay drops the milliseconds, so msec() is always zero.
        QCOMPARE(clock.timeOfDay().msec(), 0);
        const double seconds = clock.secondsClock();
        // secondsClock counts seconds since midnight, so it lies in [0, 86400).
        QVERIFY(seconds >= 0 && seconds < 86400);
    }

    void fakeClockRunsActionsInTimeOrder()
    {
        FakeClock clock;
        QObject context;
        QStringList ran;
        clock.singleShot(300, &context, [&] {
            ran << QStringLiteral("300@") + QString::number(clock.monotonicMs());
        });
        clock.singleShot(100, &context, [&] {
            ran << QStringLiteral("100@") + QString::number(clock.monotonicMs());
        });
        clock.singleShot(100, &context, [&] {
            ran << QStringLiteral("100b@") + QString::number(clock.monotonicMs());
        });
        // Advancing 200 ms runs both 100 ms actions in the order they were scheduled, each seeing
        // the clock at its due time, 100; the 300 ms action waits.
        clock.advance(200);
        QCOMPARE(ran, (QStringList{QStringLiteral("100@100"), QStringLiteral("100b@100")}));
        // The next 1000 ms runs the 300 ms action at 300 and leaves the clock at 1200.
        clock.advance(1000);
        QCOMPARE(ran.last(), QStringLiteral("300@300"));
        QCOMPARE(clock.monotonicMs(), 1200);
    }

    void fakeClockDropsActionsOfDestroyedContexts()
    {
        FakeClock clock;
        bool fired = false;
        {
            QObject context;
            clock.singleShot(10, &context, [&] { fired = true; });
        }
        clock.advance(100);
        QVERIFY(!fired);
    }

    void fakeSecondsClockWrapsAtMidnight()
    {
        FakeClock clock(QTime(23, 59, 59));
        QCOMPARE(clock.secondsClock(), 86399.0);
        // 86399 s plus 1.5 s is 86400.5 s, which wraps past midnight to 0.5, shown as 00:00:00
        // once the half second is dropped.
        clock.advance(1500);
        QCOMPARE(clock.secondsClock(), 0.5);
        QCOMPARE(clock.timeOfDay(), QTime(0, 0, 0));
        // Setting the time of day moves only the wall time; monotonicMs stays at 1500.
        clock.setTimeOfDay(QTime(7, 15));
        QCOMPARE(clock.monotonicMs(), 1500);
        QCOMPARE(clock.timeOfDay(), QTime(7, 15));
    }
};

QTEST_GUILESS_MAIN(ClockTest)
#include "tst_clock.moc"
