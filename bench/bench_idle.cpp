// SPDX-License-Identifier: GPL-3.0-or-later
// What the program costs while it waits for the user: the real program with a
// short session reopened, and a Qt hello-world window beside it, each first
// open and then minimised. Reads the processor time and the wake-ups (voluntary
// context switches) of all the process's threads from /proc over each period.
// The goal: open under 0.1 % of a core, and minimised no clock work at all.
//
// Usage: bench_idle [seconds per period, 20] [runs, 3]. Needs the test display
// (scripts/bench starts one) and xdotool.

#include "bigsession.h"
#include "programprocess.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace Chirpwise;

namespace {

constexpr int SettleSeconds = 2;

struct Period
{
    double percent = 0;
    double wakeupsPerSecond = 0;
    double mainWakeupsPerSecond = 0;
};

Period measure(qint64 pid, int seconds)
{
    const ProcessorUse before = readProcessorUse(pid);
    QElapsedTimer timer;
    timer.start();
    QThread::sleep(seconds);
    const ProcessorUse used = readProcessorUse(pid).since(before);
    const double elapsedS = double(timer.nsecsElapsed()) / 1e9;
    return {double(used.allNs()) / 1e9 / elapsedS * 100, double(used.allWakeups()) / elapsedS,
            double(used.mainWakeups()) / elapsedS};
}

struct Run
{
    Period open;
    Period minimised;
};

std::optional<Run> runOnce(const QString& program, const QString& session, int seconds)
{
    ProgramHome home;
    home.reopenAtStartup(session);
    QProcess process;
    home.start(process, program);
    QElapsedTimer since;
    since.start();
    const qint64 pid = process.processId();
    if (pid <= 0 || waitUntilShownAndIdle(pid, since) < 0) {
        std::fprintf(stderr, "%s did not show a window\n", qPrintable(program));
        return std::nullopt;
    }
    const QString window = visibleWindow(pid);
    QThread::sleep(SettleSeconds);
    Run run;
    run.open = measure(pid, seconds);
    if (!iconify(window)) {
        std::fprintf(stderr, "could not minimise the window\n");
        return std::nullopt;
    }
    QThread::sleep(SettleSeconds);
    run.minimised = measure(pid, seconds);
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    return run;
}

void print(const char* name, const QList<Run>& runs)
{
    const auto column = [&runs](auto pick) {
        QList<double> values;
        for (const Run& run : runs)
            values << pick(run);
        return median(values);
    };
    std::printf("%-11s open: %6.3f %% of a core, %5.2f wake-ups/s (%5.2f in the main thread)\n",
                name, column([](const Run& r) { return r.open.percent; }),
                column([](const Run& r) { return r.open.wakeupsPerSecond; }),
                column([](const Run& r) { return r.open.mainWakeupsPerSecond; }));
    std::printf("%-11s minimised: %6.3f %% of a core, %5.2f wake-ups/s (%5.2f in the main "
                "thread)\n",
                name, column([](const Run& r) { return r.minimised.percent; }),
                column([](const Run& r) { return r.minimised.wakeupsPerSecond; }),
                column([](const Run& r) { return r.minimised.mainWakeupsPerSecond; }));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int seconds = qMax(1, arguments.value(1, QStringLiteral("20")).toInt());
    const int runs = qMax(1, arguments.value(2, QStringLiteral("3")).toInt());
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_idle needs a display\n");
        return 1;
    }
    QTemporaryDir folder;
    const QString session = writeBigSession(folder.path(), 12);
    if (session.isEmpty()) {
        std::fprintf(stderr, "could not write the session\n");
        return 1;
    }

    QList<Run> program;
    QList<Run> hello;
    for (int run = 0; run < runs; ++run) {
        const std::optional<Run> programRun =
            runOnce(builtProgram(QStringLiteral("chirpwise")), session, seconds);
        const std::optional<Run> helloRun =
            runOnce(builtProgram(QStringLiteral("bench_helloworld")), session, seconds);
        if (!programRun || !helloRun)
            return 1;
        program << *programRun;
        hello << *helloRun;
    }
    std::printf("idle, %d s per period after %d s to settle, median of %d runs\n", seconds,
                SettleSeconds, runs);
    print("chirpwise", program);
    print("hello-world", hello);
    return 0;
}
