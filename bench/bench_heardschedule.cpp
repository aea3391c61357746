// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the heard schedule of PulseSoundOutput on the real sound server.
//
// A 0.2 s, a 1 s and a 5 s tone are each played N times (default 30) with a pause
// after every repetition, while parec records the null sink's monitor. Each tone's
// onset is found in the recording; every heard interval between two onsets is
// compared with the tone's length plus the pause (target: all within 10 ms), and
// every repetitionStarted signal with the onset it reports. The schedule runs
// three times: plainly; with a 24-megapixel picture decoded and smooth-scaled on
// the interface thread at each repetition start, as the picture window's worst
// case; and with the picture and two busy processes beside it. Each schedule
// follows the one before a second after it finished, as the next subject does:
// the first interval of a schedule is compared with the last tone, its pause and
// the gap the caller left. One schedule holds the sound server's loop still for
// 400 ms at its third repetition. The process's processor use and wake-ups
// (voluntary context switches of all its threads) are measured while playing,
// during a long pause, and while idle, as between subjects and in a break.
//
// Run it under the private test desktop: scripts/bench bench_heardschedule [N]
// (or with PULSE_SERVER and XDG_RUNTIME_DIR from `scripts/desktop start DIR`).

#include "core/sound/wavefile.h"
#include "platform/sound/pulseserver.h"
#include "platform/sound/pulsesoundoutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <sys/resource.h>
#include <vector>

using namespace Chirpwise;

namespace {

constexpr int CaptureRate = 48000;
constexpr double OnsetThreshold = 0.05 * 32768;
// A tone starts at the first loud sample after at least this much quiet (every
// pause is longer), so that a short drop-out of the recording is no onset.
constexpr double QuietBeforeOnsetMs = 200;
constexpr double TargetMs = 10;
constexpr int LongPauseMs = 20000;
constexpr int StallMs = 400;
constexpr int StallAtRepetition = 3;

QElapsedTimer benchClock;

double nowMs()
{
    return double(benchClock.nsecsElapsed()) / 1e6;
}

// Processor time of the whole process (all its threads), in milliseconds.
double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Voluntary context switches of all the process's threads: each is a wake-up.
qint64 processWakeups()
{
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                total += line.mid(24).trimmed().toLongLong();
        }
    }
    return total;
}

WaveFile tone(int ms)
{
    constexpr int Rate = 22050;
    WaveFile sound(Rate, 1, 16);
    const qint64 frames = qint64(Rate) * ms / 1000;
    QByteArray samples(frames * qsizetype(sizeof(qint16)), Qt::Uninitialized);
    auto* data = reinterpret_cast<qint16*>(samples.data());
    for (qint64 i = 0; i < frames; ++i)
        data[i] = qint16(std::lround(16384 * std::sin(2 * M_PI * 440.0 * double(i) / Rate)));
    sound.append(samples);
    return sound;
}

// What the monitor recorded. parec writes it to a file, so that reading it costs
// this process nothing; the file's size, looked at now and then, places the
// recording on the monotonic clock.
struct Capture
{
    struct Look
    {
        double atMs;
        qint64 samplesSoFar;
    };
    QByteArray samples;
    std::vector<Look> looks;

    qint64 count() const { return samples.size() / 2; }
    double level(qint64 i) const
    {
        return std::abs(reinterpret_cast<const qint16*>(samples.constData())[i]);
    }
    // What the file held at each look was heard before it; the look that came
    // soonest after a write gives the closest estimate of when sample 0 was heard.
    double zeroMs(double nearMs) const
    {
        double zero = std::numeric_limits<double>::max();
        for (const Look& look : looks) {
            if (std::abs(look.atMs - nearMs) < 20000)
                zero = std::min(zero, look.atMs - double(look.samplesSoFar) * 1000 / CaptureRate);
        }
        return zero;
    }
    // Onsets as sample indexes.
    std::vector<qint64> onsets() const
    {
        std::vector<qint64> found;
        const auto quiet = qint64(QuietBeforeOnsetMs * CaptureRate / 1000);
        qint64 lastLoud = -quiet - 1;
        for (qint64 i = 0; i < count(); ++i) {
            if (level(i) > OnsetThreshold) {
                if (i - lastLoud > quiet)
                    found.push_back(i);
                lastLoud = i;
            }
        }
        return found;
    }
};

struct Step
{
    QString name;
    QString soundPath;
    int repetitions = 0;
    qint64 lengthMs = 0;
    qint64 pauseMs = 0;
    bool picture = false;
    bool busy = false;
    bool stall = false;
    double playMs = 0;
    double finishedMs = 0;
    double cpuMs = 0;
    qint64 wakeups = 0;
    std::vector<double> startedMs;
};

struct Stats
{
    double min = 0, median = 0, max = 0, maxAbs = 0;
    std::size_t count = 0;
};

Stats statsOf(std::vector<double> values)
{
    Stats s;
    s.count = values.size();
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    s.min = values.front();
    s.max = values.back();
    s.median = values[values.size() / 2];
    s.maxAbs = std::max(std::abs(s.min), std::abs(s.max));
    return s;
}

// The picture window's worst case: the whole picture decoded and smooth-scaled on
// the interface thread.
void showPicture(const QString& path)
{
    QImageReader reader(path);
    const QImage picture = reader.read();
    const QImage shown = picture.scaled(1280, 960, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (shown.isNull())
        std::fprintf(stderr, "cannot decode %s\n", qPrintable(path));
}

// A 24-megapixel photograph's stand-in: a JPEG that takes as long to decode.
bool writePicture(const QString& path)
{
    QImage picture(6000, 4000, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 6000, 4000);
    gradient.setColorAt(0, Qt::darkGreen);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(picture.rect(), gradient);
    for (int i = 0; i < 400; ++i)
        painter.drawEllipse(QPoint((i * 7919) % 6000, (i * 104729) % 4000), 150, 90);
    painter.end();
    return picture.save(path, "JPEG", 90);
}

// Each tone with its pause, plainly and with the picture, then a long pause in
// which the processor use is read.
std::vector<Step> scheduleSteps(const QTemporaryDir& dir, int repetitions)
{
    std::vector<Step> steps;
    const std::vector<std::pair<int, int>> tones{{200, 300}, {1000, 500}, {5000, 500}};
    for (const int variant : {0, 1, 2}) {
        const bool picture = variant > 0;
        const bool busy = variant > 1;
        for (const auto& [lengthMs, pauseMs] : tones) {
            const QString path = dir.filePath(QStringLiteral("tone%1.wav").arg(lengthMs));
            if (!QFile::exists(path) && tone(lengthMs).save(path).failed())
                return {};
            Step step;
            step.name = QStringLiteral("%1 s tone + %2 s%3%4")
                            .arg(lengthMs / 1000.0)
                            .arg(pauseMs / 1000.0)
                            .arg(picture ? QStringLiteral(", picture") : QString())
                            .arg(busy ? QStringLiteral(", busy") : QString());
            step.soundPath = path;
            step.repetitions = repetitions;
            step.lengthMs = lengthMs;
            step.pauseMs = pauseMs;
            step.picture = picture;
            step.busy = busy;
            steps.push_back(step);
        }
    }
    Step stall = steps[1];
    stall.name = QStringLiteral("1 s tone + 0.5 s, stall");
    stall.stall = true;
    steps.push_back(stall);
    Step longPause;
    longPause.name = QStringLiteral("long pause");
    longPause.soundPath = dir.filePath(QStringLiteral("tone200.wav"));
    longPause.repetitions = 1;
    longPause.lengthMs = 200;
    longPause.pauseMs = LongPauseMs;
    steps.push_back(longPause);
    return steps;
}

// Prints each step's heard intervals and signal times; true when every interval
// is within the target.
bool printIntervals(const std::vector<Step>& steps, const Capture& capture)
{
    const std::vector<qint64> onsets = capture.onsets();
    std::printf("\n%-34s %5s %28s %28s %8s %8s %10s\n", "schedule", "heard",
                "interval error ms (min/med/max)", "signal - heard ms (min/med/max)", "CPU %",
                "wakeups/s", "join ms");
    bool met = true;
    // Every step is heard whole and steps are a second apart, so the onsets are
    // taken in order: the first N for the first step, and so on.
    std::size_t nextOnset = 0;
    std::size_t offBy10 = 0;
    std::size_t intervals = 0;
    const Step* previous = nullptr;
    for (const Step& step : steps) {
        std::vector<double> heard;
        const double zero = capture.zeroMs(step.playMs);
        const std::size_t firstOnset = nextOnset;
        for (int r = 0; r < step.repetitions && nextOnset < onsets.size(); ++r)
            heard.push_back(zero + double(onsets[nextOnset++]) * 1000 / CaptureRate);
        std::vector<double> intervalErrors;
        for (std::size_t i = 1; i < heard.size(); ++i)
            intervalErrors.push_back(heard[i] - heard[i - 1] -
                                     double(step.lengthMs + step.pauseMs));
        std::vector<double> signalErrors;
        for (std::size_t i = 0; i < heard.size() && i < step.startedMs.size(); ++i)
            signalErrors.push_back(step.startedMs[i] - heard[i]);
        // The first tone follows the last of the step before exactly that tone,
        // its pause and the gap the caller left after `finished`.
        // Measured in the recording itself: each step places the recording on
        // the clock a little differently.
        double join = std::numeric_limits<double>::quiet_NaN();
        if (previous && firstOnset > 0 && !heard.empty()) {
            const double gapMs = step.playMs - previous->finishedMs;
            join = double(onsets[firstOnset] - onsets[firstOnset - 1]) * 1000 / CaptureRate -
                   double(previous->lengthMs + previous->pauseMs) - gapMs;
            intervalErrors.push_back(join);
        }
        previous = &step;
        for (const double error : intervalErrors) {
            ++intervals;
            if (std::abs(error) > TargetMs)
                ++offBy10;
        }
        const Stats interval = statsOf(intervalErrors);
        const Stats signal = statsOf(signalErrors);
        const double wallMs = step.finishedMs - step.playMs;
        const double cpu = 100 * step.cpuMs / wallMs;
        const bool stepMet = interval.maxAbs <= TargetMs;
        met = met && stepMet;
        std::printf(
            "%-34s %2zu/%-2d %8.1f %8.1f %8.1f   %8.1f %8.1f %8.1f   %7.2f %8.1f %10.1f %s\n",
            qPrintable(step.name), heard.size(), step.repetitions, interval.min, interval.median,
            interval.max, signal.min, signal.median, signal.max, cpu,
            1000 * double(step.wakeups) / wallMs, join, stepMet ? "" : "NOT met");
    }
    std::printf("onsets found %zu, expected %zu\n", onsets.size(), nextOnset);
    std::printf("intervals off by more than %.0f ms: %zu of %zu\n", TargetMs, offBy10, intervals);
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchClock.start();
    const int repetitions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 30;
    const QString monitor =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("nullsink.monitor");
    PulseServer server;
    server.waitForFirstAnswer(5000);
    if (repetitions < 2 || server.outputs().isEmpty()) {
        std::fprintf(stderr, "usage: bench_heardschedule [repetitions >= 2] [monitor source]; "
                             "needs a sound server with a null sink (scripts/bench)\n");
        return 1;
    }

    QTemporaryDir dir;
    const QString picturePath = dir.filePath(QStringLiteral("picture.jpg"));
    if (!writePicture(picturePath)) {
        std::fprintf(stderr, "cannot write the picture\n");
        return 1;
    }

    std::vector<Step> steps = scheduleSteps(dir, repetitions);
    if (steps.empty())
        return 1;

    Capture capture;
    const QString recordingPath = dir.filePath(QStringLiteral("monitor.raw"));
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        capture.looks.push_back({nowMs(), QFileInfo(recordingPath).size() / 2});
    });
    look.start(200);
    QProcess parec;
    parec.setStandardOutputFile(recordingPath);
    parec.start(QStringLiteral("parec"),
                {QStringLiteral("--device=") + monitor, QStringLiteral("--format=s16le"),
                 QStringLiteral("--rate=%1").arg(CaptureRate), QStringLiteral("--channels=1"),
                 QStringLiteral("--latency-msec=50")});

    PulseSoundOutput output(server, QStringLiteral("Lesson"));
    std::size_t current = 0;
    double pauseCpuMs = 0;
    qint64 pauseWakeups = 0;
    qint64 pauseWakeupsFrom = 0;
    qint64 idleWakeups = 0;
    std::vector<std::unique_ptr<QProcess>> busy;
    double pauseCpuFrom = 0;
    double pauseFromMs = 0;
    double pauseWallMs = 0;
    double idleCpuMs = 0;
    double idleWallMs = 0;
    std::function<void()> runStep;

    QObject::connect(&output, &SoundOutput::repetitionStarted, [&](int) {
        Step& step = steps[current];
        step.startedMs.push_back(nowMs());
        if (step.picture)
            showPicture(picturePath);
        if (step.stall && int(step.startedMs.size()) == StallAtRepetition) {
            const PulseServer::Lock lock(server);
            QThread::msleep(StallMs);
        }
    });
    QObject::connect(&output, &SoundOutput::repetitionEnded, [&](int) {
        if (steps[current].pauseMs == LongPauseMs) {
            QTimer::singleShot(1000, [&] {
                // The recording's own timer would count as wake-ups.
                look.stop();
                pauseCpuFrom = processCpuMs();
                pauseWakeupsFrom = processWakeups();
                pauseFromMs = nowMs();
            });
            QTimer::singleShot(LongPauseMs - 1000, [&] {
                pauseCpuMs = processCpuMs() - pauseCpuFrom;
                pauseWakeups = processWakeups() - pauseWakeupsFrom;
                look.start();
                pauseWallMs = nowMs() - pauseFromMs;
            });
        }
    });
    QObject::connect(&output, &SoundOutput::outputLost,
                     [] { std::fprintf(stderr, "the output was lost\n"); });
    QObject::connect(&output, &SoundOutput::finished, [&] {
        Step& step = steps[current];
        step.finishedMs = nowMs();
        step.cpuMs = processCpuMs() - step.cpuMs;
        step.wakeups = processWakeups() - step.wakeups;
        for (const auto& process : busy) {
            process->kill();
            process->waitForFinished();
        }
        busy.clear();
        std::fprintf(stderr, "%s: done\n", qPrintable(step.name));
        ++current;
        QTimer::singleShot(1000, runStep);
    });
    runStep = [&] {
        if (current == steps.size()) {
            // Idle, as between subjects and in a break: the stream has closed.
            look.stop();
            const double cpuFrom = processCpuMs();
            const qint64 wakeupsFrom = processWakeups();
            const double from = nowMs();
            QTimer::singleShot(10000, [&, cpuFrom, wakeupsFrom, from] {
                idleCpuMs = processCpuMs() - cpuFrom;
                idleWakeups = processWakeups() - wakeupsFrom;
                idleWallMs = nowMs() - from;
                QCoreApplication::quit();
            });
            return;
        }
        Step& step = steps[current];
        if (const Outcome<QString> loaded = output.load(step.soundPath); loaded.failed()) {
            std::fprintf(stderr, "%s\n", qPrintable(loaded.reason()));
            QCoreApplication::exit(1);
            return;
        }
        // Two cores kept busy beside the program.
        if (step.busy) {
            for (int i = 0; i < 2; ++i) {
                busy.push_back(std::make_unique<QProcess>());
                busy.back()->start(QStringLiteral("sh"),
                                   {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            }
        }
        step.playMs = nowMs();
        step.cpuMs = processCpuMs();
        step.wakeups = processWakeups();
        output.play(step.repetitions, step.pauseMs);
    };
    // Let the recording settle first.
    QTimer::singleShot(1000, runStep);
    if (QCoreApplication::exec() != 0)
        return 1;
    parec.terminate();
    parec.waitForFinished();
    QFile recording(recordingPath);
    if (!recording.open(QIODevice::ReadOnly))
        return 1;
    capture.samples = recording.readAll();

    const bool met = printIntervals(steps, capture);
    std::printf(
        "\nprocessor use during a %.0f s pause: %.3f %% of a core, %.1f wake-ups a second\n",
        pauseWallMs / 1000, 100 * pauseCpuMs / pauseWallMs,
        1000 * double(pauseWakeups) / pauseWallMs);
    std::printf("processor use idle for %.0f s after the end: %.3f %% of a core, %.1f wake-ups a "
                "second\n",
                idleWallMs / 1000, 100 * idleCpuMs / idleWallMs,
                1000 * double(idleWakeups) / idleWallMs);
    std::printf("target: every heard interval within %.0f ms: %s\n", TargetMs,
                met ? "met" : "NOT met");
    return met ? 0 : 2;
}
