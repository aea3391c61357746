#include "core/clock.h"
#include "platform/systemclock.h"
#include "support/fakeclock.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTest>
#include <QTimer>

using namespace Chirpwise;

namespace {

// Counts how often a wait had to wake up; a spinning wait wakes up thousands of times.
class CountingClock : public SystemClock
{
public:
    void waitForEvents(qint64 deadlineMs) override
    {
        ++wakeUps;
        SystemClock::waitForEvents(deadlineMs);
    }
    int wakeUps = 0;
};

} // namespace

class ClockTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void waitSecondsBlocksInsteadOfSpinning()
    {
        CountingClock clock;
        QElapsedTimer elapsed;
        elapsed.start();
        WaitSeconds(clock, 0.5);
        QVERIFY(elapsed.elapsed() >= 500);
        QVERIFY2(clock.wakeUps < 20, qPrintable(QString::number(clock.wakeUps)));
    }

    void waitWakesForAnEventBeforeItsDeadline()
    {
        SystemClock clock;
        bool fired = false;
        QObject context;
        clock.singleShot(50, &context, [&] { fired = true; });
        const qint64 start = clock.monotonicMs();
        while (!fired)
            clock.waitForEvents(start + 10000);
        QVERIFY(clock.monotonicMs() - start < 5000);
    }

    void waitWithPassedDeadlineReturnsAtOnce()
    {
        SystemClock clock;
        QElapsedTimer elapsed;
        elapsed.start();
        clock.waitForEvents(clock.monotonicMs() - 1);
        QVERIFY(elapsed.elapsed() < 1000);
    }

    void systemTimeOfDayHasWholeSeconds()
    {
        SystemClock clock;
        QCOMPARE(clock.timeOfDay().msec(), 0);
        const double seconds = clock.secondsClock();
        QVERIFY(seconds >= 0 && seconds < 86400);
    }

    void fakeClockWaitsAnHourWithoutRealTime()
    {
        FakeClock clock(QTime(23, 30));
        QElapsedTimer elapsed;
        elapsed.start();
        for (int i = 0; i < 3600; ++i)
            WaitSeconds(clock, 1.0);
        QCOMPARE(clock.monotonicMs(), 3600 * 1000LL);
        QCOMPARE(clock.timeOfDay(), QTime(0, 30));
        QVERIFY(elapsed.elapsed() < 10000);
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
        clock.waitForEvents(Clock::NoDeadline);
        QCOMPARE(ran, (QStringList{QStringLiteral("100@100"), QStringLiteral("100b@100")}));
        clock.advance(1000);
        QCOMPARE(ran.last(), QStringLiteral("300@300"));
        QCOMPARE(clock.monotonicMs(), 1100);
    }

    void fakeClockWaitStopsAtItsDeadline()
    {
        FakeClock clock;
        QObject context;
        bool fired = false;
        clock.singleShot(5000, &context, [&] { fired = true; });
        clock.waitForEvents(2000);
        QVERIFY(!fired);
        QCOMPARE(clock.monotonicMs(), 2000);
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
        clock.advance(1500);
        QCOMPARE(clock.secondsClock(), 0.5);
        QCOMPARE(clock.timeOfDay(), QTime(0, 0, 0));
        clock.setTimeOfDay(QTime(7, 15));
        QCOMPARE(clock.monotonicMs(), 1500);
        QCOMPARE(clock.timeOfDay(), QTime(7, 15));
    }
};

QTEST_GUILESS_MAIN(ClockTest)
#include "tst_clock.moc"
