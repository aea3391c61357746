// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/clockdisplay.h"

#include "support/fakeclock.h"

#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QWidget>

using namespace Chirpwise;

namespace {

// A window with the date and time in two labels, on a fake clock at 9:00:30.
struct ClockWindow
{
    ClockWindow()
    {
        window.resize(300, 100);
        // The display is a child of the window, so it is deleted along with the window and the
        // labels.
        display = new ClockDisplay(date, time, &window, clock, &window);
    }

    QString shownTime() const { return time->text(); }
    static QString timeText(QTime at) { return QLocale().toString(at, QLocale::ShortFormat); }

    // Declared first, so it is built before the display is handed it and destroyed last, after the
    // window has deleted the display.
    FakeClock clock{QTime(9, 0, 30)};
    QWidget window;
    QLabel* date = new QLabel(&window);
    QLabel* time = new QLabel(&window);
    ClockDisplay* display;
};

} // namespace

class ClockDisplayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A short time without seconds, so that the time changes once a minute.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void showsTheDateAndTimeBeforeTheWindowShowsWithoutWaiting()
    {
        ClockWindow w;
        // The never-shown window already has both labels filled in, with no wake-up queued.
        QCOMPARE(w.shownTime(), QStringLiteral("9:00 AM"));
        QCOMPARE(w.date->text(), QLocale().toString(QDate(2026, 12, 14), QLocale::ShortFormat));
        QCOMPARE(w.clock.pendingActions(), 0);
    }

    void wakesOnceAMinuteAtTheMinute()
    {
        ClockWindow w;
        w.window.show();
        // From 9:00:30 the next minute is 30 000 ms away: 29 999 ms changes nothing and runs
        // nothing, and the one remaining millisecond runs the single wake-up at 9:01:00.
        w.clock.advance(29'999);
        QCOMPARE(w.shownTime(), QStringLiteral("9:00 AM"));
        QCOMPARE(w.clock.actionsRun(), 0);
        w.clock.advance(1);
        QCOMPARE(w.shownTime(), QStringLiteral("9:01 AM"));
        QCOMPARE(w.clock.actionsRun(), 1);
        // An hour later, exactly one wake-up a minute, and the time is right.
        w.clock.advance(3'600'000);
        QCOMPARE(w.shownTime(), QStringLiteral("10:01 AM"));
        QCOMPARE(w.clock.actionsRun(), 61);
        QCOMPARE(w.clock.pendingActions(), 1);
    }

    void followsTheDateAcrossMidnight()
    {
        ClockWindow w;
        // The time is set before the window shows, so the first wake-up falls one second later, at
        // midnight, when the date moves from the 14th to the 15th.
        w.clock.setTimeOfDay(QTime(23, 59, 59));
        w.window.show();
        w.clock.advance(1000);
        QCOMPARE(w.shownTime(), QStringLiteral("12:00 AM"));
        QCOMPARE(w.date->text(), QLocale().toString(QDate(2026, 12, 15), QLocale::ShortFormat));
    }

    void stopsWhileTheWindowIsAwayAndCatchesUpOnItsReturn_data()
    {
        QTest::addColumn<bool>("minimise");
        QTest::newRow("minimised") << true;
        QTest::newRow("hidden") << false;
    }

    void stopsWhileTheWindowIsAwayAndCatchesUpOnItsReturn()
    {
        QFETCH(bool, minimise);
        ClockWindow w;
        w.window.show();
        if (minimise)
            w.window.setWindowState(Qt::WindowMinimized);
        else
            w.window.hide();
        // While the window is away no wake-up is queued, so two hours pass with nothing run and
        // the old time still shown.
        QCOMPARE(w.clock.pendingActions(), 0);
        w.clock.advance(7'200'000);
        QCOMPARE(w.clock.actionsRun(), 0);
        QCOMPARE(w.shownTime(), QStringLiteral("9:00 AM"));

        if (minimise)
            w.window.setWindowState(Qt::WindowNoState);
        else
            w.window.show();
        // On return the time catches up at once: 9:00:30 plus two hours is 11:00:30, shown as
        // 11:00, and one wake-up is queued for the next minute.
        QCOMPARE(w.shownTime(), QStringLiteral("11:00 AM"));
        QCOMPARE(w.clock.pendingActions(), 1);
        // Back in step with the minute: 30 s remain of this one.
        w.clock.advance(30'000);
        QCOMPARE(w.shownTime(), QStringLiteral("11:01 AM"));
    }
};

QTEST_MAIN(ClockDisplayTest)
#include "tst_clockdisplay.moc"
