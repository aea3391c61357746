// SPDX-License-Identifier: GPL-3.0-or-later
// Measures how long after a sound's end is heard PulseMediaDevice stops reporting
// "playing". The default output's monitor is recorded with parec while a one-second
// tone plays ten times; the last sample above silence in the recording marks the
// heard end of each run.
//
// Usage: bench_playend [monitor source], default @DEFAULT_MONITOR@.
// The program's player waits for the device to leave Playing before it goes on, so
// the target is 0 to 50 ms after the heard end every time.

#include "core/sound/wavefile.h"
#include "platform/sound/pulsemediadevice.h"
#include "platform/sound/pulseserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace Chirpwise;

namespace {

constexpr int Runs = 10;
constexpr int CaptureRate = 48000;
constexpr double SilenceThreshold = 0.01 * 32768;
constexpr double TargetMinMs = 0;
constexpr double TargetMaxMs = 50;

QElapsedTimer benchClock;

double nowMs()
{
    return benchClock.nsecsElapsed() / 1e6;
}

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// What the monitor captured, with the time each piece arrived, so that a sample's
// index can be turned into the time it was heard.
struct Capture
{
    struct Piece
    {
        double arrivedMs;
        qint64 samplesSoFar;
    };

    QByteArray samples;
    std::vector<Piece> pieces;

    qint64 sampleCount() const { return samples.size() / 2; }
    qint16 sample(qint64 index) const
    {
        return reinterpret_cast<const qint16*>(samples.constData())[index];
    }

    // The time of sample 0, judged from the pieces that arrived between `fromMs` and
    // `toMs`. Each piece arrives a little after its last sample was heard; the least
    // delay seen is the closest estimate. Judging each run apart keeps a glitch of
    // the server in one run from shifting the others.
    double startMs(double fromMs, double toMs) const
    {
        double start = std::numeric_limits<double>::max();
        for (const Piece& piece : pieces) {
            if (piece.arrivedMs >= fromMs && piece.arrivedMs <= toMs)
                start =
                    std::min(start, piece.arrivedMs - piece.samplesSoFar * 1000.0 / CaptureRate);
        }
        return start;
    }
};

struct Run
{
    double playMs = 0;
    double leftPlayingMs = -1;
};

WaveFile tone(int sampleRate, int channels, int bitsPerSample, int ms)
{
    WaveFile sound(sampleRate, channels, bitsPerSample);
    QByteArray samples;
    const qint64 frames = qint64(sampleRate) * ms / 1000;
    for (qint64 i = 0; i < frames; ++i) {
        const auto sample =
            qint16(std::lround(16384 * std::sin(2 * M_PI * 440.0 * i / sampleRate)));
        for (int channel = 0; channel < channels; ++channel)
            samples.append(reinterpret_cast<const char*>(&sample), sizeof sample);
    }
    sound.append(samples);
    return sound;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchClock.start();
    const QString monitor =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("@DEFAULT_MONITOR@");
    PulseServer soundServer;
    soundServer.waitForFirstAnswer(2000);
    if (soundServer.outputs().isEmpty()) {
        std::fprintf(stderr, "no sound server: no audio outputs\n");
        return 1;
    }

    QTemporaryDir dir;
    const QString soundPath = dir.filePath(QStringLiteral("tone.wav"));
    if (tone(22050, 1, 8, 1000).save(soundPath).failed()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(soundPath));
        return 1;
    }

    Capture capture;
    QProcess parec;
    QObject::connect(&parec, &QProcess::readyReadStandardOutput, [&] {
        capture.samples += parec.readAllStandardOutput();
        capture.pieces.push_back({nowMs(), capture.sampleCount()});
    });
    parec.start(QStringLiteral("parec"),
                {QStringLiteral("--device=") + monitor, QStringLiteral("--format=s16le"),
                 QStringLiteral("--rate=%1").arg(CaptureRate), QStringLiteral("--channels=1"),
                 QStringLiteral("--latency-msec=5")});
    if (!parec.waitForStarted()) {
        std::fprintf(stderr, "cannot start parec\n");
        return 1;
    }
    waitMs(1000);
    if (capture.pieces.empty()) {
        std::fprintf(stderr, "parec records nothing from %s\n", qPrintable(monitor));
        return 1;
    }

    PulseMediaDevice device(soundServer);
    std::vector<Run> runs(Runs);
    for (Run& run : runs) {
        device.open(soundPath);
        QEventLoop loop;
        // Raised in the same call that takes the device out of Playing.
        const auto connection = QObject::connect(&device, &MediaDevice::finished, [&] {
            run.leftPlayingMs = nowMs();
            loop.quit();
        });
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        run.playMs = nowMs();
        device.play();
        loop.exec();
        QObject::disconnect(connection);
        device.close();
        waitMs(500);
    }
    parec.terminate();
    parec.waitForFinished();

    std::vector<double> lags;
    for (int i = 0; i < Runs; ++i) {
        const Run& run = runs[i];
        if (run.leftPlayingMs < 0) {
            std::printf("run %2d: still playing after 3 s\n", i + 1);
            continue;
        }
        const double start = capture.startMs(run.playMs, run.leftPlayingMs + 400);
        const auto first = qMax<qint64>(0, qint64((run.playMs - start) * CaptureRate / 1000));
        const auto last = qMin(capture.sampleCount(),
                               qint64((run.leftPlayingMs + 300 - start) * CaptureRate / 1000));
        qint64 onset = -1;
        qint64 end = -1;
        for (qint64 s = first; s < last; ++s) {
            if (std::abs(capture.sample(s)) > SilenceThreshold) {
                if (onset < 0)
                    onset = s;
                end = s + 1;
            }
        }
        if (end < 0) {
            std::printf("run %2d: nothing heard\n", i + 1);
            continue;
        }
        const double heardEnd = start + end * 1000.0 / CaptureRate;
        const double heardOnset = start + onset * 1000.0 / CaptureRate;
        const double lag = run.leftPlayingMs - heardEnd;
        lags.push_back(lag);
        std::printf("run %2d: heard from %6.1f to %7.1f ms after Play; mode left 526 %6.1f ms "
                    "after the heard end\n",
                    i + 1, heardOnset - run.playMs, heardEnd - run.playMs, lag);
    }

    if (lags.empty())
        return 1;
    std::vector<double> sorted = lags;
    std::sort(sorted.begin(), sorted.end());
    const bool met =
        int(lags.size()) == Runs && sorted.front() >= TargetMinMs && sorted.back() <= TargetMaxMs;
    std::printf("summary: %zu of %d runs measured; lag after heard end min %.1f median %.1f "
                "max %.1f ms; target %.0f..%.0f ms %s\n",
                lags.size(), Runs, sorted.front(), sorted[sorted.size() / 2], sorted.back(),
                TargetMinMs, TargetMaxMs, met ? "met" : "NOT met");
    return met ? 0 : 2;
}
