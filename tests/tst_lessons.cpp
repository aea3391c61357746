// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lessons/lessonscheduler.h"
#include "core/lessons/suntimes.h"
#include "core/lessons/timetable.h"
#include "core/lessons/timetablefile.h"
#include "core/player/sessionplayer.h"
#include "core/session/sessionfile.h"
#include "support/fakeclock.h"
#include "support/fakesleepguard.h"
#include "support/fakesoundoutput.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <memory>

using namespace Chirpwise;

namespace {

// Latitude and longitude in degrees, as the data comment below gives them; the sun-time and
// overlap tests all use this place.
const Place Berlin{52.52, 13.41, true};
// Reports are compared as text, and the month test parses the last Stamp.size() characters of each
// end report back with this format, so every recorded report must end with a stamp in exactly this
// form.
const QString Stamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// In seconds, for addSecs; multiplied by 1000 where milliseconds are needed, as in moveDateTime(65
// * Minute * 1000).
constexpr qint64 Minute = 60;

// Builds a QDateTime in local time, so the wall-clock value follows the TZ that main sets.
QDateTime Local(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Converts to local time before formatting, so a value held in UTC or with an offset prints as the
// same wall-clock text that Local builds.
QString Text(const QDateTime& at)
{
    return at.toLocalTime().toString(Stamp);
}

// A lesson that starts at a clock time and lasts a number of minutes; every other field keeps
// Lesson's defaults.
Lesson MakeLesson(const QString& name, const QString& file, quint8 days, QTime start, int minutes)
{
    Lesson lesson;
    lesson.name = name;
    lesson.sessionFile = file;
    lesson.days = days;
    lesson.startTime = start;
    lesson.lengthMinutes = minutes;
    return lesson;
}

// startTime is only filled to satisfy MakeLesson; the start comes from sunrise moved by offset
// minutes, negative meaning before it, as the -40 overlap row shows.
Lesson SunriseLesson(const QString& name, const QString& file, quint8 days, int offset, int minutes)
{
    Lesson lesson = MakeLesson(name, file, days, QTime(0, 0), minutes);
    lesson.start = LessonStart::Sunrise;
    lesson.sunOffsetMinutes = offset;
    return lesson;
}

// The scheduler on the fake clock with a real player on the fake sound output,
// its files in a folder of its own. Every report is written down with the fake
// local date and time it came at.
struct Rig
{
    // Members are initialised in declaration order (dir, clock, output, guard, player), so the
    // temporary folder exists before DataFolders takes its path and the clock exists before output
    // and player take it; reordering the member declarations would break this.
    Rig() : output(clock), player(clock, output, guard, DataFolders(dir.path()))
    {
        // The sessions written below name "word.wav", so the fake output gets a 2000 ms sound
        // under that path in the rig's folder.
        output.addSound(dir.filePath(QStringLiteral("word.wav")), 2000);
        // Only words.chw and song.chw exist; lessons naming a.chw, b.chw or gone.chw point at
        // files that were never written.
        writeSession(QStringLiteral("words.chw"));
        writeSession(QStringLiteral("song.chw"));
        makeScheduler();
        // The player is the context object, so this connection lasts as long as the player, across
        // every makeScheduler call; it records the fake time and the planned minutes each time
        // playback returns to Idle.
        QObject::connect(&player, &SessionPlayer::stateChanged, &player,
                         [this](SessionPlayer::State state) {
                             if (state != SessionPlayer::State::Idle)
                                 return;
                             idle << now();
                             sessions << player.session().schedule.playFor;
                         });
    }

    // Can be called again to imitate a restart: assigning the unique_ptr destroys the old
    // scheduler, whose connections go with it as their context object, and the new one is given
    // the same timetable file. The report lists are not cleared, so restart tests still see what
    // happened before.
    void makeScheduler()
    {
        // SessionDefaults{} gives every lesson the same default session settings; the timetable
        // file path is how a restarted scheduler reads what the previous one saved.
        scheduler = std::make_unique<LessonScheduler>(clock, player, DataFolders(dir.path()),
                                                      SessionDefaults{}, timetableFile());
        // Records the fake clock's time, not the given start, so a late start after waking shows
        // when it really began, for example 07:42:00 in the suspend test.
        QObject::connect(scheduler.get(), &LessonScheduler::lessonStarted, scheduler.get(),
                         [this](const Lesson& lesson, const QDateTime&, const QDateTime&) {
                             started << LessonName(lesson) + QLatin1Char(' ') + now();
                         });
        QObject::connect(scheduler.get(), &LessonScheduler::lessonEnded, scheduler.get(),
                         [this](const Lesson& lesson, const QDateTime& at) {
                             // The end report uses the time the scheduler passes, which the month
                             // test allows to be up to one second after the expected end.
                             ended << LessonName(lesson) + QLatin1Char(' ') + Text(at);
                         });
        QObject::connect(scheduler.get(), &LessonScheduler::lessonMissed, scheduler.get(),
                         [this](const Lesson& lesson, const QDateTime& start) {
                             // Records the lesson's scheduled start, so a lesson found missed at
                             // 07:56 still reads "07:30:00".
                             missed << LessonName(lesson) + QLatin1Char(' ') + Text(start);
                         });
        QObject::connect(scheduler.get(), &LessonScheduler::lessonFailed, scheduler.get(),
                         [this](const Lesson& lesson, const QString& reason) {
                             // Holds the name, the fake time of the failure and the reason; the
                             // missing-session test reads the reason from the end of this text.
                             failed << LessonName(lesson) + QLatin1Char(' ') + now() +
                                           QLatin1Char(' ') + reason;
                         });
        QObject::connect(scheduler.get(), &LessonScheduler::statusChanged, scheduler.get(),
                         [this](const QString& text) { statuses << text; });
        QObject::connect(scheduler.get(), &LessonScheduler::problem, scheduler.get(),
                         [this](const QString& text) { problems << text; });
    }

    QString timetableFile() const { return dir.filePath(QStringLiteral("lessons.json")); }

    // QVERIFY in a void helper returns only from the helper on failure; the failure is recorded
    // and the constructor goes on.
    void writeSession(const QString& name)
    {
        TrainingSession session;
        // The session's name is the file name, which is why the player reports "words.chw" as the
        // name of a lesson's session.
        session.name = name;
        session.subjectPause = QStringLiteral("1");
        session.breakTime = QStringLiteral("1");
        session.subjects << Subject{QStringLiteral("Word"),
                                    QStringLiteral("word.wav"),
                                    QString(),
                                    3,
                                    2,
                                    QStringLiteral("2"),
                                    true};
        QVERIFY(!WriteSessionFile(dir.filePath(name), session).failed());
    }

    QString now() const { return Text(clock.currentDateTime()); }

    // Used wherever a timetable must be accepted; tests that expect a refusal call setTimetable
    // directly and read the reason themselves.
    void setTimetable(const Timetable& timetable)
    {
        const auto set = scheduler->setTimetable(timetable);
        // The failure message is built from reason() only when set has failed.
        QVERIFY2(!set.failed(), qPrintable(set.failed() ? set.reason() : QString()));
    }

    // Runs the clock until the local date and time `until`.
    void runUntil(const QDateTime& until)
    {
        // One millisecond more than the distance to until, so a target equal to the current time
        // still passes the check below, while a target in the past fails it.
        const qint64 limit = clock.currentDateTime().msecsTo(until) + 1;
        QVERIFY(limit > 0);
        // Stops on the date and time, not on elapsed monotonic time, because moveDateTime can make
        // the wall clock jump past until without the monotonic clock moving.
        clock.runUntil([&] { return clock.currentDateTime() >= until; }, limit);
        QVERIFY(clock.currentDateTime() >= until);
    }

    // Declared first, so it outlives every member that was given its path and is removed last.
    QTemporaryDir dir;
    FakeClock clock;
    FakeSoundOutput output;
    FakeSleepGuard guard;
    SessionPlayer player;
    // Declared after player, so it is destroyed before the player it was built with.
    std::unique_ptr<LessonScheduler> scheduler;
    // "name yyyy-MM-dd HH:mm:ss" for each start, in the order the reports came.
    QStringList started;
    // The minutes each session that ended was to play for.
    QStringList sessions;
    QStringList ended;
    QStringList missed;
    QStringList failed;
    // Every status text in order; tests read last() for the latest one.
    QStringList statuses;
    QStringList problems;
    // Fake local times at which the player went back to Idle, one per session that ended, whether
    // it was started by hand or by a lesson.
    QStringList idle;
};

} // namespace

// QTest runs these slots in declaration order, calling each _data slot first to fill the rows of
// the test with the same name.
class LessonsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sunTimesMatchPublishedFigures_data();
    void sunTimesMatchPublishedFigures();
    void polarDayAndNightHaveNoSunrise();
    void summerTimeChangesMoveClockStarts();
    void monthOfLessonsStartsAndEndsOnTime_data();
    void monthOfLessonsStartsAndEndsOnTime();
    void suspendAcrossAStart_data();
    void suspendAcrossAStart();
    void badLessonsAreRefused_data();
    void badLessonsAreRefused();
    void overlappingLessonsAreRefused_data();
    void overlappingLessonsAreRefused();
    void missingSessionIsReportedAndNextLessonPlays();
    void skipTodaySurvivesARestart();
    void pauseUntilSurvivesARestart();
    void handSessionAndLessonWaitForEachOther();
    void timetableChangedFromAReport();
    void nextLessonIsTold();
    void wakesAtMostOnceAMinuteWhileIdle();
    void fileRoundTrips();
    void damagedFileIsReportedAndKeptAside_data();
    void damagedFileIsReportedAndKeptAside();
};

void LessonsTest::sunTimesMatchPublishedFigures_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("sunrise");
    QTest::addColumn<QString>("sunset");
    // Berlin (52.52° N, 13.41° E) in local time as NOAA's Solar Calculator
    // (gml.noaa.gov/grad/solcalc, the equations of its published spreadsheet)
    // gives them, to the minute; timeanddate.com's Berlin table shows the same
    // minutes for the solstices.
    QTest::newRow("new year") << QDate(2026, 1, 1) << "08:17"
                              << "16:03";
    QTest::newRow("first day of summer time") << QDate(2026, 3, 29) << "06:48"
                                              << "19:35";
    QTest::newRow("midsummer") << QDate(2026, 6, 21) << "04:43"
                               << "21:33";
    QTest::newRow("first day of winter time") << QDate(2026, 10, 25) << "06:50"
                                              << "16:50";
    QTest::newRow("midwinter") << QDate(2026, 12, 21) << "08:15"
                               << "15:54";
}

// The published figures are whole minutes, so the computed times may differ from them by up to 120
// seconds either way; on failure the computed time is printed.
void LessonsTest::sunTimesMatchPublishedFigures()
{
    QFETCH(QDate, date);
    QFETCH(QString, sunrise);
    QFETCH(QString, sunset);
    const std::optional<QDateTime> rise = SunriseOn(date, Berlin);
    const std::optional<QDateTime> set = SunsetOn(date, Berlin);
    QVERIFY(rise && set);
    // The computed times must fall on the asked local date, not on a neighbouring day after
    // time-zone conversion.
    QCOMPARE(rise->date(), date);
    QCOMPARE(set->date(), date);
    const QDateTime publishedRise(date, QTime::fromString(sunrise, QStringLiteral("HH:mm")));
    const QDateTime publishedSet(date, QTime::fromString(sunset, QStringLiteral("HH:mm")));
    QVERIFY2(qAbs(rise->secsTo(publishedRise)) <= 120, qPrintable(Text(*rise)));
    QVERIFY2(qAbs(set->secsTo(publishedSet)) <= 120, qPrintable(Text(*set)));
}

void LessonsTest::polarDayAndNightHaveNoSunrise()
{
    // At latitude 78.22 the sun neither rises nor sets on either solstice, so both functions are
    // expected to return an empty optional.
    const Place longyearbyen{78.22, 15.65, true};
    for (const QDate date : {QDate(2026, 6, 21), QDate(2026, 12, 21)}) {
        QVERIFY(!SunriseOn(date, longyearbyen));
        QVERIFY(!SunsetOn(date, longyearbyen));
        const Lesson lesson =
            SunriseLesson(QStringLiteral("Dawn"), QStringLiteral("a.chw"), EveryDay, 0, 20);
        // With no sunrise that day, a sunrise lesson has no window either, so the scheduler has
        // nothing to start.
        QVERIFY(!WindowOn(lesson, 0, date, longyearbyen));
    }
    // In spring the sun still rises there.
    QVERIFY(SunriseOn(QDate(2026, 3, 21), longyearbyen));
}

void LessonsTest::summerTimeChangesMoveClockStarts()
{
    const Lesson lesson =
        MakeLesson(QStringLiteral("Night"), QStringLiteral("a.chw"), EveryDay, QTime(2, 30), 20);
    // On the day summer time begins, local 02:30 does not exist; the window is expected to start
    // at 03:00 and still last 20 minutes, ending at 03:20.
    const auto spring = WindowOn(lesson, 0, QDate(2027, 3, 28), Berlin);
    QVERIFY(spring);
    QCOMPARE(Text(spring->start), QStringLiteral("2027-03-28 03:00:00"));
    QCOMPARE(Text(spring->end), QStringLiteral("2027-03-28 03:20:00"));
    // On the day summer time ends, 02:30 occurs twice; the first one is expected.
    const auto autumn = WindowOn(lesson, 0, QDate(2026, 10, 25), Berlin);
    QVERIFY(autumn);
    QCOMPARE(Text(autumn->start), QStringLiteral("2026-10-25 02:30:00"));
    // The length is checked in real milliseconds, so the window is exactly 20 minutes long even
    // though the clock hour is repeated that night.
    QCOMPARE(autumn->lengthMs(), 20 * 60 * 1000);
}

void LessonsTest::monthOfLessonsStartsAndEndsOnTime_data()
{
    // Each first date starts a 31-day run that crosses one change of summer time.
    QTest::addColumn<QDate>("first");
    QTest::newRow("summer time begins") << QDate(2027, 3, 15);
    QTest::newRow("summer time ends") << QDate(2026, 10, 12);
}

void LessonsTest::monthOfLessonsStartsAndEndsOnTime()
{
    QFETCH(QDate, first);
    Rig rig;
    // Starts at local midnight of the first day, before any lesson of that day.
    rig.clock.setDateTime(first.startOfDay());
    Timetable timetable;
    timetable.place = Berlin;
    // Four lessons: weekday mornings by length, weekday evenings by end time, weekend sunrise, and
    // Sunday night.
    timetable.lessons << MakeLesson(QStringLiteral("Morning words"), QStringLiteral("words.chw"),
                                    Weekdays, QTime(7, 30), 20);
    Lesson evening = MakeLesson(QStringLiteral("Evening words"), QStringLiteral("words.chw"),
                                Weekdays, QTime(18, 0), 0);
    evening.end = LessonEnd::EndTime;
    evening.endTime = QTime(18, 30);
    timetable.lessons << evening;
    timetable.lessons << SunriseLesson(QStringLiteral("Sunrise song"), QStringLiteral("song.chw"),
                                       Weekend, 0, 15);
    timetable.lessons << MakeLesson(QStringLiteral("Night words"), QStringLiteral("words.chw"),
                                    DayBit(Qt::Sunday), QTime(2, 30), 10);
    rig.setTimetable(timetable);
    rig.scheduler->start();

    // The expected starts are built by the same calendar rules and compared as exact text; the
    // ends are kept as times because they may be up to a second late.
    QStringList expectedStarts;
    QList<QDateTime> expectedEnds;
    const auto expect = [&](const QString& name, const QDateTime& start, const QDateTime& end) {
        expectedStarts << name + QLatin1Char(' ') + Text(start);
        expectedEnds << end;
    };
    // addDays(30) makes the run 31 days long, both ends included.
    const QDate last = first.addDays(30);
    // Within each day the expectations are added in the order the lessons start: Sunday night at
    // 02:30 before the sunrise song, and mornings before evenings; the start list is compared in
    // order.
    for (QDate date = first; date <= last; date = date.addDays(1)) {
        if (date.dayOfWeek() == Qt::Sunday) {
            // 02:30 does not exist on the day summer time begins: 03:00 instead.
            const QDateTime night = date == QDate(2027, 3, 28)
                                        ? Local(2027, 3, 28, 3, 0)
                                        : Local(date.year(), date.month(), date.day(), 2, 30);
            expect(QStringLiteral("Night words"), night, night.addSecs(10 * Minute));
        }
        // Qt numbers Monday as 1, so days 1 to 5 are the weekdays and the else branch covers
        // Saturday and Sunday.
        if (date.dayOfWeek() <= Qt::Friday) {
            const QDateTime morning = QDateTime(date, QTime(7, 30));
            expect(QStringLiteral("Morning words"), morning, morning.addSecs(20 * Minute));
            expect(QStringLiteral("Evening words"), QDateTime(date, QTime(18, 0)),
                   QDateTime(date, QTime(18, 30)));
        } else {
            const QDateTime sunrise = *SunriseOn(date, Berlin);
            // Drops the milliseconds, so the expected end is a whole second too; for a sunrise at
            // 07:48:12.640 the start becomes 07:48:12 and the end 08:03:12.
            const QDateTime start = sunrise.addMSecs(-sunrise.time().msec());
            expect(QStringLiteral("Sunrise song"), start, start.addSecs(15 * Minute));
        }
    }
    // Runs to midnight after the last day, so that day's evening lesson has ended.
    rig.runUntil(last.addDays(1).startOfDay());

    QCOMPARE(rig.started, expectedStarts);
    QCOMPARE(rig.ended.size(), expectedEnds.size());
    for (int index = 0; index < expectedEnds.size(); ++index) {
        // The player ends at the end time, or after the second that follows a subject.
        const QDateTime ended =
            QDateTime::fromString(rig.ended.at(index).right(Stamp.size()), Stamp);
        const qint64 late = expectedEnds.at(index).secsTo(ended);
        QVERIFY2(late >= 0 && late <= 1, qPrintable(rig.ended.at(index)));
    }
    QVERIFY(rig.missed.isEmpty());
    QVERIFY(rig.failed.isEmpty());
    // The night lesson on the day summer time ends plays once, at its first 02:30.
    const QString fallBack = QStringLiteral("Night words 2026-10-25");
    // Only the autumn run reaches the day summer time ends; there, the night lesson must start
    // once even though 02:30 comes twice.
    QCOMPARE(rig.started.filter(fallBack).size(), first.month() == 10 ? 1 : 0);
    // Once every lesson has ended, nothing may still hold the fake sleep guard.
    QVERIFY(!rig.guard.held);
}

void LessonsTest::suspendAcrossAStart_data()
{
    // Minutes past 07:00 at which the computer resumes.
    QTest::addColumn<int>("wakeMinute");
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("playFor");
    QTest::addColumn<QString>("missed");
    // The lesson runs from 07:30 to 07:50; the computer sleeps from 07:25 and
    // the scheduler wakes a minute after it resumes.
    QTest::newRow("wakes inside the window") << 41 << "Morning words 2026-12-15 07:42:00"
                                             << "8"
                                             << "";
    // Resuming at 07:55, the window closed at 07:50, so the lesson is missed and nothing plays.
    QTest::newRow("wakes after the window") << 55 << ""
                                            << ""
                                            << "Morning words 2026-12-15 07:30:00";
}

void LessonsTest::suspendAcrossAStart()
{
    QFETCH(int, wakeMinute);
    QFETCH(QString, started);
    QFETCH(QString, playFor);
    QFETCH(QString, missed);
    Rig rig;
    rig.clock.setDateTime(Local(2026, 12, 15, 7, 0));
    Timetable timetable;
    timetable.lessons << MakeLesson(QStringLiteral("Morning words"), QStringLiteral("words.chw"),
                                    EveryDay, QTime(7, 30), 20);
    rig.setTimetable(timetable);
    rig.scheduler->start();
    // Five minutes before the lesson starts.
    rig.runUntil(Local(2026, 12, 15, 7, 25));
    // Asleep: the date and time jump while the monotonic clock stands still;
    // the wake-up due a minute after the last one sees the new time.
    rig.clock.moveDateTime(qint64(wakeMinute - 25) * 60 * 1000);
    rig.runUntil(Local(2026, 12, 15, 8, 0));

    // An empty string in the row means that no report of that kind is expected.
    QCOMPARE(rig.started, started.isEmpty() ? QStringList() : QStringList{started});
    QCOMPARE(rig.sessions, playFor.isEmpty() ? QStringList() : QStringList{playFor});
    QCOMPARE(rig.missed, missed.isEmpty() ? QStringList() : QStringList{missed});
    if (!started.isEmpty()) {
        QCOMPARE(rig.ended.size(), 1);
        // The prefix "07:50:0" accepts an end anywhere from 07:50:00 to 07:50:09.
        QVERIFY(rig.ended.first().startsWith(QStringLiteral("Morning words 2026-12-15 07:50:0")));
    }
    // The missed lesson must also stay in the scheduler's own list, not only appear as a signal.
    QCOMPARE(rig.scheduler->missedLessons().size(), missed.isEmpty() ? 0 : 1);
}

void LessonsTest::badLessonsAreRefused_data()
{
    QTest::addColumn<Lesson>("lesson");
    QTest::addColumn<QString>("message");
    // Each row starts again from this valid lesson and breaks one field of it.
    const Lesson good = MakeLesson(QStringLiteral("Morning words"), QStringLiteral("words.chw"),
                                   Weekdays, QTime(7, 30), 20);
    Lesson lesson = good;
    lesson.days = 0;
    QTest::newRow("no day") << lesson << "Choose at least one day for the lesson “Morning words”.";
    lesson = good;
    lesson.sessionFile.clear();
    QTest::newRow("no session") << lesson
                                << "Choose the session file that the lesson “Morning words” plays.";
    const QString length = QStringLiteral("The lesson “Morning words” must last from 1 minute to "
                                          "24 hours.");
    lesson = good;
    lesson.lengthMinutes = 0;
    QTest::newRow("no length") << lesson << length;
    // 24 * 60 + 1 is 1441 minutes, one more than a day allows.
    lesson.lengthMinutes = 24 * 60 + 1;
    QTest::newRow("longer than a day") << lesson << length;
    lesson = good;
    lesson.end = LessonEnd::EndTime;
    // An end time equal to the start gives zero length, which is refused with the same text as
    // length 0.
    lesson.endTime = lesson.startTime;
    QTest::newRow("ends as it starts") << lesson << length;
    const QString fade = QStringLiteral("The fade-in of the lesson “Morning words” must be from 0 "
                                        "to 120 seconds.");
    lesson = good;
    lesson.fadeInSeconds = 121;
    QTest::newRow("fade-in too long") << lesson << fade;
    lesson.fadeInSeconds = -1;
    QTest::newRow("fade-in negative") << lesson << fade;
    // The lesson has no name and the timetable has no place; the expected text calls it "Dawn
    // chorus", the base name of its session file.
    lesson = SunriseLesson(QString(), QStringLiteral("/x/Dawn chorus.chw"), Weekend, 10, 20);
    QTest::newRow("sunrise without a place")
        << lesson
        << "Set the place for sunrise and sunset before the lesson “Dawn chorus” starts at "
           "sunrise or sunset.";
}

void LessonsTest::badLessonsAreRefused()
{
    QFETCH(Lesson, lesson);
    QFETCH(QString, message);
    Rig rig;
    Timetable timetable;
    timetable.lessons << lesson;
    // Called directly rather than through Rig::setTimetable, which would treat the expected
    // refusal as a test failure.
    const auto set = rig.scheduler->setTimetable(timetable);
    QVERIFY(set.failed());
    QCOMPARE(set.reason(), message);
    // A refused timetable must neither replace the current one nor be written to the file.
    QVERIFY(rig.scheduler->timetable().lessons.isEmpty());
    QVERIFY(!QFile::exists(rig.timetableFile()));
}

void LessonsTest::overlappingLessonsAreRefused_data()
{
    QTest::addColumn<Lesson>("second");
    QTest::addColumn<QString>("message");
    // The first lesson: weekdays 07:30 to 07:50.
    QTest::newRow("same weekday")
        << MakeLesson(QStringLiteral("Evening words"), QStringLiteral("b.chw"), DayBit(Qt::Tuesday),
                      QTime(7, 40), 30)
        << "“Morning words” overlaps “Evening words” on Tuesday between 07:40 and 07:50.";
    // It starts at 07:50, the moment the first one ends, so touching ends do not count as an
    // overlap.
    QTest::newRow("one after the other")
        << MakeLesson(QStringLiteral("Evening words"), QStringLiteral("b.chw"), Weekdays,
                      QTime(7, 50), 30)
        << "";
    QTest::newRow("other days") << MakeLesson(QStringLiteral("Evening words"),
                                              QStringLiteral("b.chw"), Weekend, QTime(7, 30), 30)
                                << "";
    // Sunday 23:00 to 07:35 runs into Monday, where it shares 07:30 to 07:35 with the morning
    // lesson; this message names the overnight lesson first.
    Lesson overnight = MakeLesson(QStringLiteral("Night words"), QStringLiteral("b.chw"),
                                  DayBit(Qt::Sunday), QTime(23, 0), 0);
    overnight.end = LessonEnd::EndTime;
    overnight.endTime = QTime(7, 35);
    QTest::newRow("past midnight")
        << overnight << "“Night words” overlaps “Morning words” on Monday between 07:30 and 07:35.";
    Lesson off = MakeLesson(QStringLiteral("Evening words"), QStringLiteral("b.chw"), Weekdays,
                            QTime(7, 30), 30);
    off.enabled = false;
    // A lesson that is switched off is not checked for overlaps.
    QTest::newRow("switched off") << off << "";
    // 40 minutes before sunrise in Berlin is between 07:30 and 07:50 only in
    // the winter weeks.
    QTest::newRow("before sunrise in winter")
        << SunriseLesson(QStringLiteral("Dawn"), QStringLiteral("b.chw"), DayBit(Qt::Friday), -40,
                         5)
        << "“Morning words” overlaps “Dawn” on Friday 18 December 2026 between %1 and %2.";
    // The latest sunrise in the first test is 08:17; 180 minutes earlier is 05:17, and the lesson
    // ends at 05:22, well before 07:30.
    QTest::newRow("sunrise never then")
        << SunriseLesson(QStringLiteral("Dawn"), QStringLiteral("b.chw"), DayBit(Qt::Friday), -180,
                         5)
        << "";
}

void LessonsTest::overlappingLessonsAreRefused()
{
    QFETCH(Lesson, second);
    QFETCH(QString, message);
    Rig rig;
    // The sunrise overlap is expected on a date after this one.
    rig.clock.setDateTime(Local(2026, 12, 14, 12, 0));
    Timetable timetable;
    timetable.place = Berlin;
    timetable.lessons << MakeLesson(QStringLiteral("Morning words"), QStringLiteral("a.chw"),
                                    Weekdays, QTime(7, 30), 20)
                      << second;
    const auto set = rig.scheduler->setTimetable(timetable);
    if (message.isEmpty()) {
        QVERIFY2(!set.failed(), qPrintable(set.failed() ? set.reason() : QString()));
        // An accepted timetable is kept exactly as given.
        QCOMPARE(rig.scheduler->timetable(), timetable);
        return;
    }
    QVERIFY(set.failed());
    if (second.start == LessonStart::Sunrise) {
        // The window is 40 minutes before sunrise, and the message gives its start and 5-minute
        // end as HH:mm.
        const QDateTime dawn = SunriseOn(QDate(2026, 12, 18), Berlin)->addSecs(-40 * Minute);
        message = message.arg(dawn.toString(QStringLiteral("HH:mm")),
                              dawn.addSecs(5 * Minute).toString(QStringLiteral("HH:mm")));
    }
    QCOMPARE(set.reason(), message);
    // A refused timetable leaves the scheduler with an empty, default timetable.
    QCOMPARE(rig.scheduler->timetable(), Timetable());
}

void LessonsTest::missingSessionIsReportedAndNextLessonPlays()
{
    Rig rig;
    rig.clock.setDateTime(Local(2026, 12, 15, 7, 0));
    Timetable timetable;
    // gone.chw was never written, so this lesson cannot load its session.
    timetable.lessons << MakeLesson(QStringLiteral("Gone"), QStringLiteral("gone.chw"), EveryDay,
                                    QTime(7, 30), 20)
                      << MakeLesson(QStringLiteral("Evening words"), QStringLiteral("words.chw"),
                                    EveryDay, QTime(18, 0), 20);
    rig.setTimetable(timetable);
    rig.scheduler->start();
    rig.runUntil(Local(2026, 12, 15, 19, 0));
    QCOMPARE(rig.failed.size(), 1);
    // The middle of the text holds the full path in the temporary folder, which changes each run,
    // so only the start and the end are compared.
    QVERIFY2(rig.failed.first().startsWith(
                 QStringLiteral("Gone 2026-12-15 07:30:00 The lesson “Gone” could not play: its "
                                "session file “")),
             qPrintable(rig.failed.first()));
    QVERIFY(rig.failed.first().endsWith(QStringLiteral("gone.chw” is missing.")));
    // The failure neither stops the evening lesson nor counts as a missed lesson.
    QCOMPARE(rig.started, QStringList{QStringLiteral("Evening words 2026-12-15 18:00:00")});
    QVERIFY(rig.missed.isEmpty());
}

void LessonsTest::skipTodaySurvivesARestart()
{
    Rig rig;
    rig.clock.setDateTime(Local(2026, 12, 15, 7, 0));
    Timetable timetable;
    timetable.lessons << MakeLesson(QStringLiteral("Morning words"), QStringLiteral("words.chw"),
                                    EveryDay, QTime(7, 30), 20)
                      << MakeLesson(QStringLiteral("Evening words"), QStringLiteral("words.chw"),
                                    EveryDay, QTime(18, 0), 20);
    rig.setTimetable(timetable);
    rig.scheduler->start();
    // Past the morning lesson, which has already played before skipToday is called.
    rig.runUntil(Local(2026, 12, 15, 8, 0));
    rig.scheduler->skipToday();
    // The program is closed and started again the same day.
    rig.makeScheduler();
    rig.scheduler->start();
    QCOMPARE(rig.scheduler->timetable().skipDate, QDate(2026, 12, 15));
    rig.runUntil(Local(2026, 12, 16, 8, 0));
    // The evening of the skipped day does not play, while the next morning does, so the skip
    // covers only its date; the run stops before the next evening.
    QCOMPARE(rig.started, (QStringList{QStringLiteral("Morning words 2026-12-15 07:30:00"),
                                       QStringLiteral("Morning words 2026-12-16 07:30:00")}));
    QVERIFY(rig.missed.isEmpty());
    // The restarted scheduler read the saved timetable without reporting a problem.
    QVERIFY(rig.problems.isEmpty());
}

void LessonsTest::pauseUntilSurvivesARestart()
{
    Rig rig;
    rig.clock.setDateTime(Local(2026, 12, 15, 7, 0));
    Timetable timetable;
    timetable.lessons << MakeLesson(QStringLiteral("Morning words"), QStringLiteral("words.chw"),
                                    EveryDay, QTime(7, 30), 20);
    rig.setTimetable(timetable);
    rig.scheduler->start();
    // Paused from Tuesday 07:00 until Thursday 07:30, the very start of that day's lesson.
    rig.scheduler->pauseUntil(Local(2026, 12, 17, 7, 30));
    rig.makeScheduler();
    rig.scheduler->start();
    QCOMPARE(rig.scheduler->timetable().pausedUntil, Local(2026, 12, 17, 7, 30));
    // The pause ends exactly at a start, and that start is expected to play.
    QCOMPARE(rig.scheduler->nextLessonText(),
             QStringLiteral("Next lesson: Thursday 07:30, Morning words, 20 minutes"));
    rig.runUntil(Local(2026, 12, 18, 8, 0));
    // Wednesday's lesson falls inside the pause; Thursday's and Friday's play.
    QCOMPARE(rig.started, (QStringList{QStringLiteral("Morning words 2026-12-17 07:30:00"),
                                       QStringLiteral("Morning words 2026-12-18 07:30:00")}));
    // Resuming clears the saved pause time.
    rig.scheduler->resumeTimetable();
    QCOMPARE(rig.scheduler->timetable().pausedUntil, QDateTime());
}

void LessonsTest::handSessionAndLessonWaitForEachOther()
{
    Rig rig;
    rig.clock.setDateTime(Local(2026, 12, 15, 7, 0));
    Timetable timetable;
    timetable.lessons << MakeLesson(QStringLiteral("Morning words"), QStringLiteral("words.chw"),
                                    EveryDay, QTime(7, 30), 20)
                      << MakeLesson(QStringLiteral("Evening words"), QStringLiteral("words.chw"),
                                    EveryDay, QTime(18, 0), 20);
    rig.setTimetable(timetable);
    rig.scheduler->start();
    // The hand session is built from song.chw with a new name and a play-for time in minutes, so
    // it can be told apart from the lessons' words.chw.
    TrainingSession hand = ReadSessionFile(rig.dir.filePath(QStringLiteral("song.chw")), {});
    hand.name = QStringLiteral("Pretty bird");
    hand.schedule = {PlayMode::PlayFor, QStringLiteral("40"), QString(), QString()};

    // Started by hand at 07:20 for 40 minutes: the lesson waits past its end
    // and is missed.
    rig.runUntil(Local(2026, 12, 15, 7, 20));
    // 07:20 plus 40 minutes ends at 08:00, after the 07:30 to 07:50 window has closed.
    rig.scheduler->startByHand(hand);
    QVERIFY(rig.player.isPlaying());
    rig.runUntil(Local(2026, 12, 15, 7, 31));
    QCOMPARE(rig.statuses.last(), QStringLiteral("The lesson “Morning words” waits until the "
                                                 "session that plays now has ended."));
    QVERIFY(rig.started.isEmpty());
    rig.runUntil(Local(2026, 12, 15, 8, 5));
    QCOMPARE(rig.missed, QStringList{QStringLiteral("Morning words 2026-12-15 07:30:00")});

    // Started by hand at 17:55 for 10 minutes: the lesson plays from its end.
    hand.schedule.playFor = QStringLiteral("10");
    // 17:55 plus 10 minutes ends at 18:05, inside the 18:00 to 18:20 window, so the lesson still
    // gets its last 15 minutes.
    rig.runUntil(Local(2026, 12, 15, 17, 55));
    rig.scheduler->startByHand(hand);
    rig.runUntil(Local(2026, 12, 15, 18, 30));
    // Idle after the first session, the second, and the lesson.
    QCOMPARE(rig.idle.size(), 3);
    QVERIFY(rig.idle.at(1) >= QStringLiteral("2026-12-15 18:05:00"));
    // The lesson's start is expected in the same second the second hand session went idle.
    QCOMPARE(rig.started, QStringList{QStringLiteral("Evening words ") + rig.idle.at(1)});

    // Started by hand during a lesson: the session waits for its end.
    rig.runUntil(Local(2026, 12, 16, 7, 35));
    QVERIFY(rig.scheduler->isLessonPlaying());
    hand.schedule.playFor = QStringLiteral("5");
    rig.scheduler->startByHand(hand);
    QCOMPARE(rig.statuses.last(), QStringLiteral("The session “Pretty bird” waits until the "
                                                 "lesson “Morning words” has ended."));
    // The player keeps the lesson's session; the hand session is only queued.
    QCOMPARE(rig.player.session().name, QStringLiteral("words.chw"));
    rig.runUntil(Local(2026, 12, 16, 7, 51));
    // At 07:51 the lesson has ended at 07:50 and the queued hand session is playing.
    QVERIFY(rig.player.isPlaying());
    QCOMPARE(rig.player.session().name, QStringLiteral("Pretty bird"));
}

void LessonsTest::timetableChangedFromAReport()
{
    Rig rig;
    rig.clock.setDateTime(Local(2026, 12, 15, 7, 0));
    Timetable timetable;
    timetable.lessons << MakeLesson(QStringLiteral("Morning words"), QStringLiteral("words.chw"),
                                    EveryDay, QTime(7, 30), 20)
                      << MakeLesson(QStringLiteral("Second words"), QStringLiteral("words.chw"),
                                    EveryDay, QTime(8, 0), 10);
    rig.setTimetable(timetable);
    Timetable changed;
    changed.lessons << MakeLesson(QStringLiteral("Later words"), QStringLiteral("song.chw"),
                                  EveryDay, QTime(9, 0), 10);
    // Whoever hears of the first missed lesson sets another timetable.
    QObject::connect(rig.scheduler.get(), &LessonScheduler::lessonMissed, rig.scheduler.get(), [&] {
        if (rig.missed.size() == 1)
            QVERIFY(!rig.scheduler->setTimetable(changed).failed());
    });
    rig.scheduler->start();
    rig.runUntil(Local(2026, 12, 15, 7, 25));
    // A jump of 65 minutes from 07:25 lands at 08:30, past both 07:30 to 07:50 and 08:00 to 08:10.
    rig.clock.moveDateTime(65 * Minute * 1000);
    rig.runUntil(Local(2026, 12, 15, 9, 30));
    // The timetable is replaced while the first miss is reported, so the second lesson is never
    // reported missed.
    QCOMPARE(rig.missed, QStringList{QStringLiteral("Morning words 2026-12-15 07:30:00")});
    QCOMPARE(rig.started, QStringList{QStringLiteral("Later words 2026-12-15 09:00:00")});
    QCOMPARE(rig.scheduler->timetable(), changed);
}

void LessonsTest::nextLessonIsTold()
{
    Rig rig;
    // A Monday evening, so the next lesson is Tuesday morning.
    rig.clock.setDateTime(Local(2026, 12, 14, 20, 0));
    QStringList told;
    QObject::connect(rig.scheduler.get(), &LessonScheduler::nextLessonChanged, rig.scheduler.get(),
                     [&](const QString& text) { told << text; });
    Timetable timetable;
    Lesson evening = MakeLesson(QStringLiteral("Evening words"), QStringLiteral("words.chw"),
                                DayBit(Qt::Wednesday), QTime(18, 0), 0);
    evening.end = LessonEnd::EndTime;
    evening.endTime = QTime(18, 1);
    // The lesson has no name; the expected text calls it "words", after its session file.
    timetable.lessons << MakeLesson(QString(), QStringLiteral("words.chw"), DayBit(Qt::Tuesday),
                                    QTime(7, 30), 20)
                      << evening;
    rig.setTimetable(timetable);
    rig.scheduler->start();
    rig.runUntil(Local(2026, 12, 15, 8, 0));
    // Exactly two texts: one when the scheduler starts and one after Tuesday's lesson, none
    // repeated while nothing changed.
    QCOMPARE(told, (QStringList{QStringLiteral("Next lesson: Tuesday 07:30, words, 20 minutes"),
                                QStringLiteral("Next lesson: Wednesday 18:00, Evening words, 1 "
                                               "minute")}));
    // The Wednesday lesson's start as a date and time, with an end time of 18:01 told as "1
    // minute".
    QCOMPARE(rig.scheduler->nextLesson()->start, Local(2026, 12, 16, 18, 0));
}

void LessonsTest::wakesAtMostOnceAMinuteWhileIdle()
{
    Rig rig;
    // Monday 08:00, six days before the only lesson.
    rig.clock.setDateTime(Local(2026, 12, 14, 8, 0));
    Timetable timetable;
    timetable.lessons << MakeLesson(QStringLiteral("Sunday words"), QStringLiteral("words.chw"),
                                    DayBit(Qt::Sunday), QTime(7, 30), 20);
    rig.setTimetable(timetable);
    rig.scheduler->start();
    const int before = rig.clock.actionsRun();
    rig.clock.advance(24LL * 3600 * 1000);
    // A day holds 24 * 60 = 1440 minutes, so at most one clock action a minute may run.
    QVERIFY(rig.clock.actionsRun() - before <= 24 * 60);
    // After the day exactly one action is waiting, so no wake-ups pile up.
    QCOMPARE(rig.clock.pendingActions(), 1);
}

void LessonsTest::fileRoundTrips()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lessons.json"));
    Timetable timetable;
    // A negative latitude tests a southern place.
    timetable.place = {-33.87, 151.21, true};
    timetable.skipDate = QDate(2026, 12, 15);
    timetable.pausedUntil = Local(2026, 12, 20, 8, 15);
    // Only the times that the kinds of start and end use are kept.
    Lesson evening;
    // Non-ASCII letters and a slash test how the path is stored and read back.
    evening.sessionFile = QStringLiteral("Ä/Évening.chw");
    evening.days = Weekend;
    evening.start = LessonStart::Sunset;
    evening.sunOffsetMinutes = -30;
    evening.end = LessonEnd::EndTime;
    evening.endTime = QTime(21, 5);
    evening.enabled = false;
    evening.fadeInSeconds = 120;
    // The curly quotes in the name must survive the JSON text.
    timetable.lessons << MakeLesson(QStringLiteral("Morning “words”"),
                                    QStringLiteral("/home/me/Words.chw"), Weekdays, QTime(7, 30),
                                    25)
                      << evening;
    QVERIFY(!WriteTimetableFile(path, timetable).failed());
    Timetable read;
    QVERIFY(!ReadTimetableFile(path, read).failed());
    // Timetable's equality must find every field the same after reading.
    QCOMPARE(read, timetable);
    // No file yet is an empty timetable, not a fault.
    QVERIFY(!ReadTimetableFile(dir.filePath(QStringLiteral("none.json")), read).failed());
    // read is reset to a default timetable, with no lessons left from the read before.
    QCOMPARE(read, Timetable());
}

void LessonsTest::damagedFileIsReportedAndKeptAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why");
    QTest::addColumn<int>("lessonsRead");
    // The JSON is cut off in the middle.
    QTest::newRow("cut off") << QByteArray("{\"lessons\": [{\"name\": \"A\"") << "not JSON" << 0;
    QTest::newRow("not a timetable") << QByteArray("[1, 2]") << "holds no timetable" << 0;
    // The second lesson has a day that is not known; the first is still read, and the message
    // counts lessons from 1.
    QTest::newRow("one bad lesson")
        << QByteArray("{\"lessons\": [{\"session\": \"a.chw\", \"days\": [\"mon\"], \"start\": "
                      "\"07:30\", \"length\": 20}, {\"session\": \"b.chw\", \"days\": "
                      "[\"someday\"], \"start\": \"08:30\", \"length\": 20}]}")
        << "lesson 2: a day is not one of" << 1;
    QTest::newRow("bad start") << QByteArray("{\"lessons\": [{\"start\": \"noon\"}]}")
                               << "neither a time of day" << 0;
}

void LessonsTest::damagedFileIsReportedAndKeptAside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    QFETCH(int, lessonsRead);
    Rig rig;
    // Written before start, so the scheduler reads the damaged file when it starts.
    QFile file(rig.timetableFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    rig.scheduler->start();
    QCOMPARE(rig.problems.size(), 1);
    QVERIFY2(rig.problems.first().contains(why), qPrintable(rig.problems.first()));
    QVERIFY(rig.problems.first().startsWith(QStringLiteral("The timetable “")));
    // Lessons that could be read are kept in the timetable.
    QCOMPARE(rig.scheduler->timetable().lessons.size(), lessonsRead);

    // skipToday changes the timetable, so the scheduler saves it; the damaged bytes must first be
    // kept aside unchanged.
    rig.scheduler->skipToday();
    const QStringList aside =
        QDir(rig.dir.path()).entryList({QStringLiteral("lessons-damaged-*.json")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QFile kept(rig.dir.filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);
    Timetable read;
    // The newly saved file must read back cleanly with the lessons that were kept.
    QVERIFY(!ReadTimetableFile(rig.timetableFile(), read).failed());
    QCOMPARE(read.lessons.size(), lessonsRead);
    // Saved again, the damaged file is not put aside a second time.
    rig.scheduler->resumeTimetable();
    QCOMPARE(QDir(rig.dir.path())
                 .entryList({QStringLiteral("lessons-damaged-*.json")}, QDir::Files)
                 .size(),
             1);
}

int main(int argc, char** argv)
{
    // The lessons follow the local time zone; these tests live in Berlin's,
    // with both changes of summer time, whatever the machine's.
    qputenv("TZ", "Europe/Berlin");
    // tzset makes the C library read the new TZ before Qt or any test converts a time.
    tzset();
    QCoreApplication app(argc, argv);
    // English weekday names and number formats make the expected texts match on any machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    LessonsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lessons.moc"
