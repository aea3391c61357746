// SPDX-License-Identifier: GPL-3.0-or-later
// Times the lesson scheduler over a year of fake time: a timetable of 50
// lessons (48 at times of day on weekdays or at weekends, one at sunrise on
// weekdays, one at sunset at weekends, in Berlin's time zone) played through
// the player on the fake clock and the fake sound output, whose single long
// sound keeps the player's own share small. Prints the cost per lesson played
// and the scheduler's wake-ups per idle hour; also the time to check and set
// the timetable, which compares a year of windows.
#include "core/lessons/lessonscheduler.h"
#include "core/player/sessionplayer.h"
#include "core/session/sessionfile.h"
#include "support/fakeclock.h"
#include "support/fakesleepguard.h"
#include "support/fakesoundoutput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

using namespace Chirpwise;

namespace {

// Seconds of processor time this process has used: on a machine shared with
// other work the wall-clock time counts their share too.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

constexpr int SlotsPerDay = 25;
constexpr int LessonMinutes = 10;
constexpr int SlotMinutes = 12;

Timetable FiftyLessons()
{
    Timetable timetable;
    timetable.place = {52.52, 13.41, true};
    for (int index = 0; index < 48; ++index) {
        Lesson lesson;
        lesson.name = QStringLiteral("Lesson %1").arg(index + 1);
        lesson.sessionFile = QStringLiteral("words.chw");
        lesson.days = index < SlotsPerDay ? Weekdays : Weekend;
        // From 10:00 to 15:00, clear of sunrise and sunset in Berlin.
        lesson.startTime = QTime(10, 0).addSecs((index % SlotsPerDay) * SlotMinutes * 60);
        lesson.lengthMinutes = LessonMinutes;
        timetable.lessons << lesson;
    }
    Lesson sunrise;
    sunrise.name = QStringLiteral("Sunrise");
    sunrise.sessionFile = QStringLiteral("words.chw");
    sunrise.days = Weekdays;
    sunrise.start = LessonStart::Sunrise;
    sunrise.lengthMinutes = 15;
    Lesson sunset = sunrise;
    sunset.name = QStringLiteral("Sunset");
    sunset.days = Weekend;
    sunset.start = LessonStart::Sunset;
    timetable.lessons << sunrise << sunset;
    return timetable;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    FakeClock clock;
    clock.setDateTime(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    FakeSoundOutput output(clock);
    FakeSleepGuard guard;
    SessionPlayer player(clock, output, guard, DataFolders(dir.path()));
    const QString sound = dir.filePath(QStringLiteral("word.wav"));
    output.addSound(sound, 60LL * 60 * 1000);
    TrainingSession session;
    session.name = QStringLiteral("Words");
    session.subjectPause = QStringLiteral("1");
    session.breakTime = QStringLiteral("1");
    session.subjects << Subject{QStringLiteral("Word"),
                                QStringLiteral("word.wav"),
                                QString(),
                                1,
                                0,
                                QStringLiteral("3600"),
                                true};
    if (WriteSessionFile(dir.filePath(QStringLiteral("words.chw")), session).failed()) {
        std::fprintf(stderr, "The session file could not be written.\n");
        return 1;
    }
    LessonScheduler scheduler(clock, player, DataFolders(dir.path()), SessionDefaults{},
                              dir.filePath(QStringLiteral("lessons.json")));
    int started = 0;
    int ended = 0;
    int notPlayed = 0;
    QObject::connect(&scheduler, &LessonScheduler::lessonStarted, &scheduler, [&] { ++started; });
    QObject::connect(&scheduler, &LessonScheduler::lessonEnded, &scheduler, [&] { ++ended; });
    QObject::connect(&scheduler, &LessonScheduler::lessonMissed, &scheduler, [&] { ++notPlayed; });
    QObject::connect(&scheduler, &LessonScheduler::lessonFailed, &scheduler, [&] { ++notPlayed; });

    QElapsedTimer timer;
    timer.start();
    if (const auto set = scheduler.setTimetable(FiftyLessons()); set.failed()) {
        std::fprintf(stderr, "%s\n", qPrintable(set.reason()));
        return 1;
    }
    const double setMs = double(timer.nsecsElapsed()) / 1e6;

    timer.restart();
    const double cpuBefore = CpuSeconds();
    scheduler.start();
    const QDateTime end(QDate(2027, 1, 1), QTime(0, 0));
    clock.runUntil([&] { return clock.currentDateTime() >= end; },
                   clock.currentDateTime().msecsTo(end) + 1);
    const double yearMs = double(timer.nsecsElapsed()) / 1e6;
    const double yearCpuMs = (CpuSeconds() - cpuBefore) * 1000;
    const int actions = clock.actionsRun();

    std::printf("Lesson scheduler, 50 lessons over the year 2026 in fake time\n");
    std::printf("  checking and setting the timetable: %.1f ms\n", setMs);
    std::printf("  lessons started %d, ended %d, not played %d\n", started, ended, notPlayed);
    std::printf("  the year took %.0f ms (%.0f ms of processor time): %.3f ms per lesson, "
                "%.3f ms of processor time (target under 1 ms)\n",
                yearMs, yearCpuMs, started > 0 ? yearMs / started : 0.0,
                started > 0 ? yearCpuMs / started : 0.0);
    // Most of the time goes to the fake clock's handing of Qt's events after
    // each action, which the real event loop does anyway.
    std::printf("  clock actions run %d (scheduler and player), %.1f per hour of the year\n",
                actions, actions / (365.0 * 24));
    return started == ended && notPlayed == 0 ? 0 : 1;
}
