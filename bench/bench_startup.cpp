// SPDX-License-Identifier: GPL-3.0-or-later
// How long the program takes from its start until its window is shown and it
// waits for the user, when it reopens a last session of 32,767 subjects (the
// most a session file counts), beside a Qt hello-world window. The goal: under
// twice the hello-world's time.
//
// Usage: bench_startup [runs, 7]. Needs the test display (scripts/bench starts
// one) and xdotool.

#include "bigsession.h"
#include "programprocess.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace Chirpwise;

namespace {

struct Start
{
    double readyMs = -1;
    double processorMs = 0;
};

Start startOnce(const QString& program, const QString& session)
{
    ProgramHome home;
    home.reopenAtStartup(session);
    QProcess process;
    QElapsedTimer since;
    since.start();
    home.start(process, program);
    Start start;
    start.readyMs = waitUntilShownAndIdle(process.processId(), since);
    start.processorMs = double(readProcessorUse(process.processId()).allNs()) / 1e6;
    process.terminate();
    if (!process.waitForFinished(30000))
        process.kill();
    return start;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = qMax(1, QCoreApplication::arguments().value(1, QStringLiteral("7")).toInt());
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_startup needs a display\n");
        return 1;
    }
    QTemporaryDir folder;
    const QString session = writeBigSession(folder.path());
    if (session.isEmpty()) {
        std::fprintf(stderr, "could not write the session\n");
        return 1;
    }

    QList<double> programReady;
    QList<double> programProcessor;
    QList<double> helloReady;
    QList<double> helloProcessor;
    for (int run = 0; run < runs; ++run) {
        const Start program = startOnce(builtProgram(QStringLiteral("chirpwise")), session);
        const Start hello = startOnce(builtProgram(QStringLiteral("bench_helloworld")), session);
        if (program.readyMs < 0 || hello.readyMs < 0) {
            std::fprintf(stderr, "a window did not show\n");
            return 1;
        }
        programReady << program.readyMs;
        programProcessor << program.processorMs;
        helloReady << hello.readyMs;
        helloProcessor << hello.processorMs;
    }
    std::printf("start-up until shown and idle, %d subjects reopened, median of %d runs\n",
                BigSessionSubjects, runs);
    std::printf("chirpwise:   %7.1f ms (%7.1f ms of processor)\n", median(programReady),
                median(programProcessor));
    std::printf("hello-world: %7.1f ms (%7.1f ms of processor)\n", median(helloReady),
                median(helloProcessor));
    std::printf("ratio:       %7.2f x\n", median(programReady) / median(helloReady));
    return 0;
}
