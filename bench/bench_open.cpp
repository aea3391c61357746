// SPDX-License-Identifier: GPL-3.0-or-later
// Open of a 32,767-subject session through the main window, in process: the
// processor time its thread takes and how long until the window answers again,
// that is until the event loop turns round without working for more than a few
// milliseconds in between (a chain of zero timers shows each turn), beside what
// reading the file alone takes. A turn counts by the processor time it took, so
// that other programs taking the processor meanwhile do not count as the
// window's work. Each run first opens a short session, so that it starts from the list
// a user would have. The goal: under 150 ms until the window answers.
//
// Usage: bench_open [runs, 7]. Without a display it draws off screen.

#include "bigsession.h"

#include "core/player/sleepguard.h"
#include "core/session/sessionfile.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/twips.h"
#include "offscreen.h"
#include "platform/settings/qsettingsstore.h"
#include "platform/sound/pulsemediadevice.h"
#include "platform/sound/pulseserver.h"
#include "platform/sound/streamingsoundoutput.h"
#include "platform/systemclock.h"
#include "platform/widgetprompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace Chirpwise;

namespace {

// A turn of the event loop that works longer than this keeps the window from answering.
constexpr double SlowTurnMs = 5;
// The loop answers again once it has turned quickly for this long.
constexpr double CalmMs = 500;

class NoSleepGuard : public SleepGuard
{
public:
    void inhibit(const QString&) override {}
    void release() override {}
};

// The processor time of this thread, the one the windows run in.
double processorMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Answer
{
    double ms = 0;
    double processorMs = 0;
};

// Turns the event loop with a chain of zero timers until it has turned without
// a slow turn for CalmMs; returns when the last slow turn ended, since `timer`
// started, and the processor time used until then.
Answer runUntilAnswering(const QElapsedTimer& timer, double startProcessorMs)
{
    QEventLoop loop;
    Answer answer{elapsedMs(timer), processorMs() - startProcessorMs};
    double previous = processorMs();
    std::function<void()> turn;
    turn = [&] {
        const double now = elapsedMs(timer);
        const double used = processorMs();
        if (used - previous > SlowTurnMs)
            answer = {now, used - startProcessorMs};
        previous = used;
        if (now - answer.ms >= CalmMs)
            loop.quit();
        else
            QTimer::singleShot(0, &loop, turn);
    };
    QTimer::singleShot(0, &loop, turn);
    loop.exec();
    return answer;
}

} // namespace

int main(int argc, char** argv)
{
    DrawOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    const int runs = qMax(1, QCoreApplication::arguments().value(1, QStringLiteral("7")).toInt());
    QTemporaryDir folder;
    const QString big = writeBigSession(folder.path());
    QTemporaryDir shortFolder;
    const QString small = writeBigSession(shortFolder.path(), 12);
    if (big.isEmpty() || small.isEmpty()) {
        std::fprintf(stderr, "could not write the sessions\n");
        return 1;
    }

    SystemClock clock;
    WidgetPrompts prompts;
    QSettingsStore settings(folder.filePath(QStringLiteral("settings.ini")));
    PulseServer soundServer;
    PulseMediaDevice device(soundServer);
    StreamingSoundOutput output;
    NoSleepGuard sleepGuard;
    MainWindow window(prompts, clock, settings, DataFolders(folder.path()), device, output,
                      soundServer, sleepGuard);
    // The program's default size, as at start-up.
    window.resizeAndCentre({TwipsToPixels(7890, &window), TwipsToPixels(6555, &window)});
    window.show();
    QElapsedTimer timer;
    timer.start();
    runUntilAnswering(timer, processorMs());

    QList<double> answers;
    QList<double> processor;
    for (int run = 0; run < runs; ++run) {
        window.openSessionFile(small);
        timer.restart();
        runUntilAnswering(timer, processorMs());
        const double startProcessor = processorMs();
        timer.restart();
        window.openSessionFile(big);
        const Answer answer = runUntilAnswering(timer, startProcessor);
        answers << answer.ms;
        processor << answer.processorMs;
    }
    QList<double> reads;
    for (int run = 0; run < runs; ++run) {
        timer.restart();
        const TrainingSession read = ReadSessionFile(big, {});
        reads << elapsedMs(timer);
        if (read.subjects.size() != BigSessionSubjects)
            return 1;
    }
    std::sort(answers.begin(), answers.end());
    std::sort(processor.begin(), processor.end());
    std::sort(reads.begin(), reads.end());
    std::printf("Open of %d subjects through the window, median of %d runs\n", BigSessionSubjects,
                runs);
    std::printf("until the window answers: %7.1f ms\n", answers.at(runs / 2));
    std::printf("processor time:           %7.1f ms\n", processor.at(runs / 2));
    std::printf("reading the file alone:   %7.1f ms\n", reads.at(runs / 2));
    return 0;
}
