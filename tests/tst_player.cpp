// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/player/sessionplayer.h"
#include "support/fakeclock.h"
#include "support/fakesleepguard.h"
#include "support/fakesoundoutput.h"

#include <QTest>

using namespace Chirpwise;

namespace {

// The player on the fake clock and the fake sound output. It writes down, with
// the fake time in milliseconds, every status shown and every other report.
struct PlayerRig
{
    // Members are built in declaration order (clock, output, guard, player), so the player gets a
    // clock and output that already exist. Each connection uses the player as its context, so the
    // lambdas are dropped with the player, and each one stamps its line with the fake monotonic
    // time.
    explicit PlayerRig(QTime timeOfDay = QTime(9, 0))
        : clock(timeOfDay), output(clock), player(clock, output, guard, DataFolders(Folder))
    {
        // The text is kept between double quotes so statusTexts can cut it out again; an empty
        // status shows as `0 "" 0`.
        QObject::connect(&player, &SessionPlayer::statusChanged, &player,
                         [this](const QString& text, int percent) {
                             statuses << stamp(QStringLiteral("\"%1\" %2").arg(text).arg(percent));
                         });
        QObject::connect(
            &player, &SessionPlayer::stateChanged, &player, [this](SessionPlayer::State state) {
                // valueToKey turns the enum into its name, so the expected lists read "Playing" or
                // "Break" instead of numbers.
                states << stamp(QString::fromLatin1(
                    QMetaEnum::fromType<SessionPlayer::State>().valueToKey(int(state))));
            });
        QObject::connect(&player, &SessionPlayer::passStarted, &player,
                         [this] { events << stamp(QStringLiteral("pass")); });
        QObject::connect(
            &player, &SessionPlayer::subjectStarted, &player, [this](int row, int repetitions) {
                events << stamp(QStringLiteral("subject %1 %2").arg(row).arg(repetitions));
            });
        QObject::connect(&player, &SessionPlayer::repetitionsLeft, &player,
                         [this](int row, int count) {
                             events << stamp(QStringLiteral("left %1 %2").arg(row).arg(count));
                         });
        QObject::connect(
            &player, &SessionPlayer::repetitionStarted, &player, [this](int row, int repetition) {
                events << stamp(QStringLiteral("repetition %1 %2").arg(row).arg(repetition));
            });
        QObject::connect(&player, &SessionPlayer::subjectPlayed, &player, [this](int row) {
            events << stamp(QStringLiteral("played %1").arg(row));
        });
        QObject::connect(&player, &SessionPlayer::sessionEnded, &player,
                         [this] { events << stamp(QStringLiteral("ended")); });
    }

    // One folder for both DataFolders and soundPath, so the path the player asks the output for
    // matches the path addSubject registered.
    static inline const QString Folder = QStringLiteral("/sounds");

    // Lines take the form "<ms> <what>", for example "2500 pass"; timeOf and statusesFrom read the
    // number back with section on the first space.
    QString stamp(const QString& what) const
    {
        return QString::number(clock.monotonicMs()) + QLatin1Char(' ') + what;
    }

    // For example "Hello" becomes "/sounds/hello.wav", the folder joined to the same lower-case
    // file name that addSubject stores in the subject.
    static QString soundPath(const QString& name)
    {
        return Folder + QLatin1Char('/') + name.toLower() + QStringLiteral(".wav");
    }

    // A subject whose sound is `soundMs` long; -1: its sound cannot be read.
    void addSubject(const QString& name, int soundMs, int reps, int pause, bool enabled = true)
    {
        // With -1 nothing is registered on the fake output, so loading that subject's file fails.
        if (soundMs >= 0)
            output.addSound(soundPath(name), soundMs);
        // The length field is in seconds: 1500 gives "1.5", and -1 is clamped to 0 so an
        // unreadable sound still has a length of "0".
        session.subjects << Subject{
            name,          name.toLower() + QStringLiteral(".wav"),    QString(), qint16(reps),
            qint16(pause), QString::number(qMax(soundMs, 0) / 1000.0), enabled};
    }

    // "pause|break|minutes" plays for some minutes; "pause|break|start|end"
    // between two times of day.
    void schedule(const QString& fields)
    {
        // For example "3|1|1" gives a three-second pause between subjects, a break of 1 and one
        // minute of play, which ends at 60000 ms. Four fields give Between mode with a fixed "5"
        // in the play-for field and the two times of day.
        const QStringList parts = fields.split(QLatin1Char('|'));
        session.subjectPause = parts.at(0);
        session.breakTime = parts.at(1);
        if (parts.size() == 3)
            session.schedule = {PlayMode::PlayFor, parts.at(2), QString(), QString()};
        else
            session.schedule = {PlayMode::Between, QStringLiteral("5"), parts.at(2), parts.at(3)};
    }

    // The delay counts from the clock's time now. Every test calls this before starting, at time
    // 0, so `ms` is also the stamp the action runs at.
    void at(qint64 ms, const std::function<void()>& action)
    {
        clock.singleShot(int(ms), &player, action);
    }

    // Starts the session and runs the clock until it is over.
    void play()
    {
        // Starting happens at fake time 0, so every stamp in the lists counts from the start.
        player.start(session);
        // If runUntil gives false, QVERIFY returns only from play(): the test is already marked
        // failed, but the caller's next checks still run.
        QVERIFY(clock.runUntil([this] { return !player.isPlaying(); }));
    }

    // For example `0 "Playing Gone" 0` gives "Playing Gone", and an empty status gives an empty
    // string, which keeps the positions of the list.
    QStringList statusTexts() const
    {
        QStringList texts;
        for (const QString& line : statuses)
            texts << line.section(QLatin1Char('"'), 1, 1);
        return texts;
    }

    // The statuses from the first one at `ms` on.
    QStringList statusesFrom(qint64 ms) const
    {
        QStringList from;
        for (const QString& line : statuses) {
            // Stamps never go down in the list, so keeping each line at or after `ms` is the same
            // as keeping everything from the first such line on.
            if (line.section(QLatin1Char(' '), 0, 0).toLongLong() >= ms)
                from << line;
        }
        return from;
    }

    // Works on output trace lines as well, since they share the "<ms> <text>" form, for example
    // "5000 Close".
    qint64 timeOf(const QString& line) const
    {
        return line.section(QLatin1Char(' '), 0, 0).toLongLong();
    }

    // Idle, with nothing left on the clock and the output let go.
    void verifyIdle()
    {
        // Idle alone is not enough: no timer may be left on the clock, the sound output must be
        // closed, the sleep guard released, and "ended" must be the last report.
        QCOMPARE(player.state(), SessionPlayer::State::Idle);
        QCOMPARE(clock.pendingActions(), 0);
        QCOMPARE(output.state(), SoundOutput::State::Closed);
        QVERIFY(!guard.held);
        QCOMPARE(events.last().section(QLatin1Char(' '), 1), QStringLiteral("ended"));
    }

    // Keep these four in this order; the initializer list of the constructor relies on it.
    FakeClock clock;
    FakeSoundOutput output;
    FakeSleepGuard guard;
    SessionPlayer player;
    // Filled by addSubject and schedule before play; start takes it as it is then.
    TrainingSession session;
    QStringList statuses;
    QStringList states;
    QStringList events;
};

} // namespace

// Each test builds its own PlayerRig, so no clock, output or recorded lines carry over between
// tests or data rows.
class PlayerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The pass starts at 36000 s, which is 10:00:00. The percent is the time since then over the
    // length, rounded down: 30.9 of 600 gives 5.15, so 5.
    void percentOfThePass_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("secondsClock");
        QTest::addColumn<int>("percent");
        // The pass started at 10:00:00.
        QTest::newRow("no length") << 0 << 36030.9 << 0;
        QTest::newRow("a twentieth") << 600 << 36030.9 << 5;
        // 5.99 of 600 is about 0.998, which rounds down to 0.
        QTest::newRow("rounded down") << 600 << 36005.99 << 0;
        // 630.9 of 600 is 105.15: the percent is not capped at 100.
        QTest::newRow("beyond the length") << 600 << 36630.9 << 105;
        // The clock wrapped to 30 s, so (30 - 36000) / 600 * 100 gives exactly -5995; there is no
        // correction for midnight.
        QTest::newRow("past midnight") << 600 << 30.0 << -5995;
    }

    void percentOfThePass()
    {
        QFETCH(int, length);
        QFETCH(double, secondsClock);
        QFETCH(int, percent);
        QCOMPARE(PassPercent(length, 36000, secondsClock), percent);
    }

    void playsRepetitionsOnTheOutputsSchedule()
    {
        PlayerRig rig;
        // Hello plays 0-1500 and 2500-4000 with a one-second pause after each repetition, so the
        // output is closed at 5000; its second runs to 6000, and the three-second pause to 9000,
        // when Bye is loaded.
        rig.addSubject(QStringLiteral("Hello"), 1500, 2, 1);
        rig.addSubject(QStringLiteral("Bye"), 1000, 1, 0);
        // Bye is the last subject, so after its second (10000-11000) the break starts at once,
        // with no pause between subjects.
        rig.schedule(QStringLiteral("3|1|1"));
        rig.play();
        QCOMPARE(
            rig.output.trace,
            (QStringList{QStringLiteral("0 Load /sounds/hello.wav"),
                         QStringLiteral("0 Play 2 x 1500 + 1000"), QStringLiteral("5000 Close"),
                         QStringLiteral("9000 Load /sounds/bye.wav"),
                         QStringLiteral("9000 Play 1 x 1000 + 0"), QStringLiteral("10000 Close")}));
        // "played" comes when the pause after the last repetition ends (5000), not when the sound
        // stops (4000). "left" counts down the repetitions still to play.
        QCOMPARE(
            rig.events,
            (QStringList{QStringLiteral("0 pass"), QStringLiteral("0 subject 0 2"),
                         QStringLiteral("0 repetition 0 1"), QStringLiteral("2500 left 0 1"),
                         QStringLiteral("2500 repetition 0 2"), QStringLiteral("5000 left 0 0"),
                         QStringLiteral("5000 played 0"), QStringLiteral("9000 subject 1 1"),
                         QStringLiteral("9000 repetition 1 1"), QStringLiteral("10000 left 1 0"),
                         QStringLiteral("10000 played 1"), QStringLiteral("60000 ended")}));
        // Bye has a pause of 0, yet PauseAfterRepetition is still entered and left within the same
        // millisecond (10000).
        QCOMPARE(rig.states,
                 (QStringList{
                     QStringLiteral("0 Playing"), QStringLiteral("1500 PauseAfterRepetition"),
                     QStringLiteral("2500 Playing"), QStringLiteral("4000 PauseAfterRepetition"),
                     QStringLiteral("5000 PauseBetweenSubjects"), QStringLiteral("9000 Playing"),
                     QStringLiteral("10000 PauseAfterRepetition"),
                     QStringLiteral("10000 PauseBetweenSubjects"), QStringLiteral("11000 Break"),
                     QStringLiteral("60000 Idle")}));
        // The minute of play time ends in the break.
        QCOMPARE(rig.statuses.last(), QStringLiteral("60000 \"Session ended.\" 0"));
        rig.verifyIdle();
    }

    // Rows: time of day at start, start time, when the wall clock jumps, by how much, and the
    // monotonic ms of the first Load.
    void waitsForTheStartTimeOnTheDateAndTime_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("start");
        QTest::addColumn<qint64>("jumpAt");
        QTest::addColumn<qint64>("jumpBy");
        QTest::addColumn<qint64>("firstPlay");
        const qint64 minute = 60000;
        const qint64 hour = 60 * minute;
        // Starting at 8:00 with no jump, the 9:00 start is one hour away on both clocks.
        QTest::newRow("no jump") << QTime(8, 0) << QStringLiteral("09:00 AM") << 0LL << 0LL << hour;
        // At 10:30 the wall clock becomes 9:10:30. The next minute look, at 11 minutes, sees the
        // start is past and plays.
        QTest::newRow("suspended across the start time")
            << QTime(8, 0) << QStringLiteral("09:00 AM") << 10 * minute + 30000 << hour
            << 11 * minute;
        // Starting at 20:00, at 30 s the clock jumps 13.5 h to 9:30:30 the next morning; the look
        // at one minute starts the session.
        QTest::newRow("suspended overnight across the start time")
            << QTime(20, 0) << QStringLiteral("09:00 AM") << 30000LL << 13 * hour + 30 * minute
            << minute;
        // At 8:30 the wall clock goes back to 7:30, so 9:00 comes two monotonic hours after the
        // start.
        QTest::newRow("clock set back an hour")
            << QTime(8, 0) << QStringLiteral("09:00 AM") << 30 * minute << -hour << 2 * hour;
        // The extra millisecond puts the jump just after the look at 30 minutes, so the start is
        // only noticed at 31 minutes.
        QTest::newRow("clock set forward an hour past the start")
            << QTime(8, 0) << QStringLiteral("09:00 AM") << 30 * minute + 1 << hour << 31 * minute;
        // From 7:00 the jump at 30 minutes lands at 8:30, and 9:00 comes 30 minutes later, at one
        // monotonic hour.
        QTest::newRow("clock set forward, start not reached")
            << QTime(7, 0) << QStringLiteral("09:00 AM") << 30 * minute + 1 << hour << hour;
    }

    // Whatever the clock does while the session waits, it starts at the first
    // look at the date and time (at least once a minute) once the start time
    // has been reached, and not before.
    void waitsForTheStartTimeOnTheDateAndTime()
    {
        QFETCH(QTime, now);
        QFETCH(QString, start);
        QFETCH(qint64, jumpAt);
        QFETCH(qint64, jumpBy);
        QFETCH(qint64, firstPlay);
        PlayerRig rig(now);
        rig.addSubject(QStringLiteral("Hello"), 1000, 1, 0);
        // The end time 11:00 AM is two hours after the start, well after any first play in the
        // rows.
        rig.schedule(QStringLiteral("0|0|") + start + QStringLiteral("|11:00 AM"));
        if (jumpBy != 0)
            rig.at(jumpAt, [&] { rig.clock.moveDateTime(jumpBy); });
        rig.player.start(rig.session);
        QCOMPARE(rig.player.state(), SessionPlayer::State::WaitingForStart);
        // The waiting status is given at once, and nothing else is shown until play begins.
        QCOMPARE(rig.statuses, QStringList{QStringLiteral("0 \"Session will start at ") + start +
                                           QStringLiteral("\" 0")});
        QVERIFY(rig.clock.runUntil([&] { return !rig.output.trace.isEmpty(); }));
        QCOMPARE(rig.output.trace.first(),
                 QString::number(firstPlay) + QStringLiteral(" Load /sounds/hello.wav"));
        QCOMPARE(rig.states.mid(0, 2),
                 (QStringList{QStringLiteral("0 WaitingForStart"),
                              QString::number(firstPlay) + QStringLiteral(" Playing")}));
        // Waiting wakes the program once a minute, no more.
        QVERIFY2(rig.clock.actionsRun() <= firstPlay / 60000 + 3,
                 qPrintable(QString::number(rig.clock.actionsRun())));
        // The session would otherwise run to 11:00, so it is stopped as soon as the first Load is
        // seen.
        rig.player.stop();
        QVERIFY(rig.clock.runUntil([&] { return !rig.player.isPlaying(); }));
        rig.verifyIdle();
    }

    // endAt is the monotonic ms of "Session ended."; the wall-clock jumps move where 10:00 AM
    // falls.
    void betweenEndsOnTheTimeOfDay_data()
    {
        QTest::addColumn<qint64>("soundMs");
        QTest::addColumn<qint64>("jumpAt");
        QTest::addColumn<qint64>("jumpBy");
        QTest::addColumn<qint64>("endAt");
        const qint64 minute = 60000;
        const qint64 hour = 60 * minute;
        // Each pass takes the sound and the second after it.
        QTest::newRow("no jump") << 9000LL << 0LL << 0LL << hour;
        // At 30:00.5 the clock goes back to 8:30, so 10:00 is reached at two monotonic hours.
        QTest::newRow("clock set back an hour") << 9000LL << 30 * minute + 500 << -hour << 2 * hour;
        // A long sound is cut at the first look at the time of day.
        QTest::newRow("clock set forward an hour past the end")
            << 600000LL << 10000LL << hour << minute + 1000;
        // A jump at 90 s past the end is noticed at the look at two minutes; then the second after
        // the cut sound runs to 121000.
        QTest::newRow("suspended across the end")
            << 600000LL << 90000LL << 2 * hour << 2 * minute + 1000;
    }

    void betweenEndsOnTheTimeOfDay()
    {
        QFETCH(qint64, soundMs);
        QFETCH(qint64, jumpAt);
        QFETCH(qint64, jumpBy);
        QFETCH(qint64, endAt);
        PlayerRig rig;
        // With a 600000 ms sound the single play would last ten minutes, longer than the time it
        // takes the jump to be noticed.
        rig.addSubject(QStringLiteral("Hello"), int(soundMs), 1, 0);
        rig.schedule(QStringLiteral("0|0|09:00 AM|10:00 AM"));
        if (jumpBy != 0)
            rig.at(jumpAt, [&] { rig.clock.moveDateTime(jumpBy); });
        rig.play();
        // With no jump the last pass plays 3590000-3599000 and its second ends at 3600000, exactly
        // 10:00 AM.
        QCOMPARE(rig.statuses.last(),
                 QString::number(endAt) + QStringLiteral(" \"Session ended.\" 0"));
        // The sound is cut when the end is noticed, the second after it still runs.
        QCOMPARE(rig.timeOf(rig.output.trace.last()), endAt - 1000);
        rig.verifyIdle();
    }

    // Both times in each row are monotonic ms; "hour" is 3600000.
    void betweenRunsAcrossMidnight_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<qint64>("firstPlay");
        QTest::addColumn<qint64>("endAt");
        const qint64 hour = 3600000;
        // The session runs from 10:00 PM to 02:00 AM the next day.
        QTest::newRow("before the start") << QTime(21, 0) << hour << 5 * hour;
        QTest::newRow("after the start, before midnight") << QTime(23, 0) << 0LL << 3 * hour;
        QTest::newRow("after midnight, before the end") << QTime(1, 0) << 0LL << hour;
        QTest::newRow("at the start") << QTime(22, 0) << 0LL << 4 * hour;
        // At 2:00:01 the end has just passed, so the next 22:00 is 19 h 59 min 59 s away, 20 h
        // less one second, and it ends at the next 2:00.
        QTest::newRow("just after the end: the next evening")
            << QTime(2, 0, 1) << 20 * hour - 1000 << 24 * hour - 1000;
        // From noon: 10 hours to 22:00, then four hours of play.
        QTest::newRow("between the end and the start") << QTime(12, 0) << 10 * hour << 14 * hour;
    }

    void betweenRunsAcrossMidnight()
    {
        QFETCH(QTime, now);
        QFETCH(qint64, firstPlay);
        QFETCH(qint64, endAt);
        PlayerRig rig(now);
        // Each pass takes the sound and the second after it.
        rig.addSubject(QStringLiteral("Hello"), 9000, 1, 0);
        rig.schedule(QStringLiteral("0|0|10:00 PM|02:00 AM"));
        rig.play();
        // The waiting status is the first one exactly when the first play is later than 0.
        QCOMPARE(rig.statusTexts().first() == QStringLiteral("Session will start at 10:00 PM"),
                 firstPlay > 0);
        QVERIFY(!rig.output.trace.isEmpty());
        QCOMPARE(rig.output.trace.first(),
                 QString::number(firstPlay) + QStringLiteral(" Load /sounds/hello.wav"));
        qsizetype loads = 0;
        for (const QString& line : rig.output.trace)
            loads += line.contains(QLatin1String(" Load ")) ? 1 : 0;
        // One Load per 10-second pass: for example from 22:00 to 2:00 that is 14400000 / 10000 =
        // 1440 loads.
        QCOMPARE(loads, (endAt - firstPlay) / 10000);
        QCOMPARE(rig.statuses.last(),
                 QString::number(endAt) + QStringLiteral(" \"Session ended.\" 0"));
        rig.verifyIdle();
    }

    // A play time, a pause or a break too long for the millisecond clock lasts
    // as long as the clock can count, rather than not at all.
    void hugeWaitsLastRatherThanEndAtOnce_data()
    {
        QTest::addColumn<QString>("schedule");
        QTest::addColumn<int>("loads"); // sounds loaded in the first 299 seconds
        // Fifteen nines of minutes, and 10^20 for the pause or break, are past what a millisecond
        // count can hold.
        const QString endless = QStringLiteral("999999999999999");
        const QString huge = QStringLiteral("100000000000000000000");
        // Hello and Bye play for a second each, each followed by its second:
        // a pass takes four seconds.
        QTest::newRow("play for 15 digits of minutes") << QStringLiteral("0|0|") + endless << 150;
        // Only Hello is loaded; the pause after it then lasts past the 299 seconds.
        QTest::newRow("pause between subjects") << huge + QStringLiteral("|0|") + endless << 1;
        // Hello and Bye are loaded once each, then the break lasts past the 299 seconds.
        QTest::newRow("break") << QStringLiteral("0|") + huge + QLatin1Char('|') + endless << 2;
    }

    void hugeWaitsLastRatherThanEndAtOnce()
    {
        QFETCH(QString, schedule);
        QFETCH(int, loads);
        PlayerRig rig;
        rig.addSubject(QStringLiteral("Hello"), 1000, 1, 0);
        rig.addSubject(QStringLiteral("Bye"), 1000, 1, 0);
        rig.schedule(schedule);
        rig.player.start(rig.session);
        // advance rather than runUntil: in these rows the session would not end on its own for a
        // very long time.
        rig.clock.advance(299000);
        QVERIFY(rig.player.isPlaying());
        int loaded = 0;
        for (const QString& line : rig.output.trace)
            loaded += line.contains(QLatin1String(" Load ")) ? 1 : 0;
        QCOMPARE(loaded, loads);
        // Stopping shows that a huge wait can still be ended by the user.
        rig.player.stop();
        QVERIFY(rig.clock.runUntil([&] { return !rig.player.isPlaying(); }));
        rig.verifyIdle();
    }

    // Rows: time of day at start, break value, and the expected stamps of the first four passes.
    void nothingToPlayWaitsForTheNextWholeSecond_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("breakTime");
        QTest::addColumn<QList<qint64>>("passes");
        QTest::newRow("no break") << QTime(9, 0) << QStringLiteral("0")
                                  << QList<qint64>{0, 1000, 2000, 3000};
        // A break too short to be a whole millisecond must behave like no break, not like a
        // zero-length timer run again and again.
        QTest::newRow("a break that rounds to nothing")
            << QTime(9, 0) << QStringLiteral("0.000001") << QList<qint64>{0, 1000, 2000, 3000};
        // Started at 9:00:00.250, the next whole second of the time of day comes 750 ms later, and
        // the passes then follow every second.
        QTest::newRow("started within a second")
            << QTime(9, 0, 0, 250) << QStringLiteral("0.000001")
            << QList<qint64>{0, 750, 1750, 2750};
    }

    // A pass with nothing enabled and no break neither spins nor freezes: one
    // pass a second for the whole play time, with a handful of clock actions each.
    void nothingToPlayWaitsForTheNextWholeSecond()
    {
        QFETCH(QTime, now);
        QFETCH(QString, breakTime);
        QFETCH(QList<qint64>, passes);
        PlayerRig rig(now);
        // The only subject is disabled, so a pass has nothing to play and nothing is ever loaded.
        rig.addSubject(QStringLiteral("Off"), 1000, 1, 0, false);
        rig.schedule(QStringLiteral("0|") + breakTime + QStringLiteral("|10"));
        rig.play();
        QVERIFY(rig.output.trace.isEmpty());
        QStringList passStarts;
        for (const QString& event : rig.events) {
            if (event.endsWith(QLatin1String(" pass")))
                passStarts << event.section(QLatin1Char(' '), 0, 0);
        }
        for (qsizetype i = 0; i < passes.size(); ++i)
            QCOMPARE(passStarts.at(i), QString::number(passes.at(i)));
        // Ten minutes at one pass a second gives 600 passes, and 601 if one falls exactly on the
        // end.
        QVERIFY(passStarts.size() >= 600 && passStarts.size() <= 601);
        // At most two clock actions per pass; a loop that kept spinning would go far past this.
        QVERIFY2(rig.clock.actionsRun() <= 2 * 600,
                 qPrintable(QString::number(rig.clock.actionsRun())));
        QCOMPARE(rig.statuses.last(), QStringLiteral("600000 \"Session ended.\" 0"));
        rig.verifyIdle();
    }

    // Unattended play never stops on a question: the status line tells, and the
    // session goes on with the next subject after the usual pauses.
    void unreadableSoundIsReportedAndTheNextSubjectPlays()
    {
        PlayerRig rig;
        // Two repetitions with a pause, yet none of them is tried once the load fails.
        rig.addSubject(QStringLiteral("Gone"), -1, 2, 1);
        rig.addSubject(QStringLiteral("Next"), 1000, 1, 0);
        rig.schedule(QStringLiteral("2|0|1"));
        // Stopped during Next's second (3000-4000 play, then the second), so the rest of the
        // minute is not run.
        rig.at(4500, [&] { rig.player.stop(); });
        rig.play();
        // The error replaces "Playing Gone" at once. Next starts at 3000: Gone's second to 1000,
        // then the two-second pause.
        QCOMPARE(rig.statusTexts().mid(0, 6),
                 (QStringList{QString(), QStringLiteral("Playing Gone"),
                              QStringLiteral("Gone was not played. The sound file "
                                             "/sounds/gone.wav could not be read."),
                              QStringLiteral("Pausing between subjects."), QString(),
                              QStringLiteral("Playing Next")}));
        QCOMPARE(rig.statuses.at(3), QStringLiteral("1000 \"Pausing between subjects.\" 20"));
        QCOMPARE(rig.output.trace.mid(0, 3),
                 (QStringList{QStringLiteral("0 Load /sounds/gone.wav"),
                              QStringLiteral("3000 Load /sounds/next.wav"),
                              QStringLiteral("3000 Play 1 x 1000 + 0")}));
        // The unread subject is not marked as played.
        QVERIFY(!rig.events.contains(QStringLiteral("0 played 0")));
        // No repetition event is sent for a sound that could not be loaded.
        QVERIFY(!rig.events.join(u',').contains(QStringLiteral("repetition 0")));
        QVERIFY(rig.events.contains(QStringLiteral("4000 played 1")));
        rig.verifyIdle();
    }

    // A sound found unreadable once it plays (cut short or overwritten under the
    // program) is said with the subject's name, is not marked as played, and the
    // session goes on.
    void soundFailingWhilePlayingIsReportedAndNotMarked()
    {
        PlayerRig rig;
        // Three repetitions with a one-second pause: the failure at 1500 falls in the pause after
        // the first repetition.
        rig.addSubject(QStringLiteral("Cut"), 1000, 3, 1);
        rig.addSubject(QStringLiteral("Next"), 1000, 1, 0);
        rig.schedule(QStringLiteral("2|0|1"));
        rig.at(1500, [&] {
            // The output's own message is put after "Cut was not played." in the status.
            rig.output.failPlaying(QStringLiteral("The sound file /sounds/cut.wav is cut short."));
        });
        rig.at(6500, [&] { rig.player.stop(); });
        rig.play();
        QVERIFY(rig.statuses.contains(QStringLiteral(
            "1500 \"Cut was not played. The sound file /sounds/cut.wav is cut short.\" 25")));
        QVERIFY(!rig.events.join(u',').contains(QStringLiteral("played 0")));
        // The first repetition did start before the failure; only "played" is withheld.
        QVERIFY(rig.events.contains(QStringLiteral("0 repetition 0 1")));
        // From the failure at 1500: the second after Cut to 2500, the two-second pause to 4500,
        // and Next plays.
        QVERIFY(rig.output.trace.contains(QStringLiteral("4500 Play 1 x 1000 + 0")));
        QVERIFY(rig.events.contains(QStringLiteral("5500 played 1")));
        rig.verifyIdle();
    }

    void aProblemReportedWhilePlayingShowsInTheStatusLine()
    {
        PlayerRig rig;
        rig.addSubject(QStringLiteral("Hello"), 1000, 2, 0);
        rig.schedule(QStringLiteral("0|0|1"));
        // Before start the player is idle, and the problem is dropped without any status.
        rig.player.reportProblem(QStringLiteral("ignored while idle"));
        QVERIFY(rig.statuses.isEmpty());
        rig.at(500,
               [&] { rig.player.reportProblem(QStringLiteral("The picture is unreadable.")); });
        rig.at(1500, [&] { rig.player.stop(); });
        rig.play();
        // The problem replaces the status only until the next repetition starts at 1000, which
        // puts "Playing Hello" back.
        QCOMPARE(rig.statusTexts().mid(0, 4),
                 (QStringList{QString(), QStringLiteral("Playing Hello"),
                              QStringLiteral("The picture is unreadable."),
                              QStringLiteral("Playing Hello")}));
        QCOMPARE(rig.statuses.at(3), QStringLiteral("1000 \"Playing Hello\" 100"));
    }

    // The lost repetition is heard again when the output is back; the count and
    // the statuses go on as if nothing had happened.
    void waitsForALostOutputAndGoesOn()
    {
        PlayerRig rig;
        rig.addSubject(QStringLiteral("Hello"), 1000, 3, 1);
        // The one-minute break after Hello keeps the session going past the stop at 14500.
        rig.schedule(QStringLiteral("0|1|10"));
        // 2500 is within the second repetition (2000-3000), so that repetition is lost.
        rig.at(2500, [&] { rig.output.loseOutput(); });
        // The output is back at 10000. The player does not spin while it waits: it resumes at
        // exactly that moment.
        rig.at(10000, [&] { rig.output.restoreOutput(); });
        rig.at(14500, [&] { rig.player.stop(); });
        rig.play();
        QCOMPARE(rig.statuses.mid(0, 7),
                 (QStringList{QStringLiteral("0 \"\" 0"), QStringLiteral("0 \"Playing Hello\" 0"),
                              QStringLiteral("2000 \"Playing Hello\" 3"),
                              QStringLiteral("2500 \"Waiting for a sound device…\" 4"),
                              QStringLiteral("10000 \"Playing Hello\" 16"),
                              QStringLiteral("12000 \"Playing Hello\" 19"),
                              QStringLiteral("14000 \"Playing Hello\" 22")}));
        // The second repetition is counted once: "repetition 0 2" comes again at 10000 without a
        // new "left", and the countdown goes on from 12000.
        QCOMPARE(rig.events.mid(0, 9),
                 (QStringList{
                     QStringLiteral("0 pass"), QStringLiteral("0 subject 0 3"),
                     QStringLiteral("0 repetition 0 1"), QStringLiteral("2000 left 0 2"),
                     QStringLiteral("2000 repetition 0 2"), QStringLiteral("10000 repetition 0 2"),
                     QStringLiteral("12000 left 0 1"), QStringLiteral("12000 repetition 0 3"),
                     QStringLiteral("14000 left 0 0")}));
        rig.verifyIdle();
    }

    // Rows: the rig setup, when to stop, the state expected at that moment, and the statuses from
    // then on.
    void stopsInEveryState_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("after"); // the statuses from the stop on
        const QString stopped = QStringLiteral("\"User ended session.\" 0");
        const QString cleared = QStringLiteral("\"\" 0");
        // Hello plays 0-1000 and 2000-3000, its second ends at 5000, the pause
        // between subjects at 8000; Bye plays 8000-9000, the break from 10000.
        QTest::newRow("waiting for the start")
            << QStringLiteral("waiting") << 30000LL << QStringLiteral("WaitingForStart")
            << QStringList{QStringLiteral("30000 ") + stopped, QStringLiteral("30000 ") + cleared};
        // A stop while sound plays still lets the second after it run, 500 to 1500, before the
        // last statuses.
        QTest::newRow("a repetition")
            << QStringLiteral("two subjects") << 500LL << QStringLiteral("Playing")
            << QStringList{QStringLiteral("500 ") + stopped,
                           QStringLiteral("1500 \"Pausing between subjects.\" 2"),
                           QStringLiteral("1500 \"\" 2"), QStringLiteral("1500 ") + cleared};
        QTest::newRow("the pause after a repetition")
            << QStringLiteral("two subjects") << 1500LL << QStringLiteral("PauseAfterRepetition")
            << QStringList{QStringLiteral("1500 ") + stopped,
                           QStringLiteral("2500 \"Pausing between subjects.\" 3"),
                           QStringLiteral("2500 \"\" 3"), QStringLiteral("2500 ") + cleared};
        // The second after Hello runs out at 5000 before the session ends, even though the stop
        // came at 4500.
        QTest::newRow("the second after a subject")
            << QStringLiteral("two subjects") << 4500LL << QStringLiteral("PauseBetweenSubjects")
            << QStringList{QStringLiteral("4500 ") + stopped,
                           QStringLiteral("5000 \"Pausing between subjects.\" 7"),
                           QStringLiteral("5000 \"\" 7"), QStringLiteral("5000 ") + cleared};
        // In the pause between subjects the session ends at once, with no second to wait for.
        QTest::newRow("the pause between subjects")
            << QStringLiteral("two subjects") << 6000LL << QStringLiteral("PauseBetweenSubjects")
            << QStringList{QStringLiteral("6000 ") + stopped, QStringLiteral("6000 \"\" 8"),
                           QStringLiteral("6000 ") + cleared};
        QTest::newRow("the break")
            << QStringLiteral("two subjects") << 30500LL << QStringLiteral("Break")
            << QStringList{QStringLiteral("30500 ") + stopped, QStringLiteral("30500 ") + cleared};
        // With nothing enabled, the wait for the next whole second shows as Break.
        QTest::newRow("the wait for the next second")
            << QStringLiteral("nothing enabled") << 2500LL << QStringLiteral("Break")
            << QStringList{QStringLiteral("2500 ") + stopped, QStringLiteral("2500 ") + cleared};
    }

    void stopsInEveryState()
    {
        QFETCH(QString, setup);
        QFETCH(qint64, at);
        QFETCH(QString, state);
        QFETCH(QStringList, after);
        // 8:00 puts the "waiting" row an hour before its 9:00 start; the other rows play at once.
        PlayerRig rig(QTime(8, 0));
        rig.addSubject(QStringLiteral("Hello"), 1000, 2, 1,
                       setup != QLatin1String("nothing enabled"));
        rig.addSubject(QStringLiteral("Bye"), 1000, 1, 0,
                       setup != QLatin1String("nothing enabled"));
        if (setup == QLatin1String("waiting"))
            rig.schedule(QStringLiteral("3|1|09:00 AM|10:00 AM"));
        else if (setup == QLatin1String("nothing enabled"))
            rig.schedule(QStringLiteral("3|0|10"));
        else
            rig.schedule(QStringLiteral("3|1|10"));
        QString stateAtStop;
        bool keptAwake = false;
        // The state and the guard are read inside the timer, at the stop's own moment, before
        // stop() changes them.
        rig.at(at, [&] {
            keptAwake = rig.guard.held;
            stateAtStop = QString::fromLatin1(
                QMetaEnum::fromType<SessionPlayer::State>().valueToKey(int(rig.player.state())));
            rig.player.stop();
        });
        rig.play();
        QCOMPARE(stateAtStop, state);
        // The sleep guard must be held in every state, waiting included; verifyIdle then checks
        // that it is released.
        QVERIFY(keptAwake);
        QCOMPARE(rig.statusesFrom(at), after);
        // Nothing is heard after the stop.
        for (const QString& line : rig.output.trace)
            QVERIFY2(!line.contains(QLatin1String(" Play ")) || rig.timeOf(line) < at,
                     qPrintable(line));
        rig.verifyIdle();
    }

    void stopWhileIdleDoesNothing()
    {
        PlayerRig rig;
        // Stop while idle must do nothing: no signals, and no timer on the clock.
        rig.player.stop();
        QVERIFY(rig.statuses.isEmpty());
        QVERIFY(rig.events.isEmpty());
        QVERIFY(rig.states.isEmpty());
        QCOMPARE(rig.clock.pendingActions(), 0);
    }

    void startWhilePlayingIsIgnored()
    {
        PlayerRig rig;
        rig.addSubject(QStringLiteral("Hello"), 1000, 1, 0);
        // Play-for is in minutes, so 0.05 is three seconds, enough for the session to end by
        // itself.
        rig.schedule(QStringLiteral("0|0|0.05"));
        rig.player.start(rig.session);
        // A copy with one name changed, so the test can tell which session is played.
        TrainingSession other = rig.session;
        other.subjects.first().name = QStringLiteral("Other");
        // The second start comes while the first is already playing and must be dropped.
        rig.player.start(other);
        QVERIFY(rig.clock.runUntil([&] { return !rig.player.isPlaying(); }));
        QVERIFY(!rig.statusTexts().contains(QStringLiteral("Playing Other")));
        // A second start that went through would add a second pass at time 0.
        QCOMPARE(rig.events.count(QStringLiteral("0 pass")), 1);
    }
};

// Runs the tests with a QCoreApplication and no GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(PlayerTest)
#include "tst_player.moc"
