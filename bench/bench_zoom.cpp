// SPDX-License-Identifier: GPL-3.0-or-later
// Measures what the picture zoom costs the processor while a session plays: a
// 24-megapixel (6000 x 4000) JPEG photograph is shown as the player shows it, and
// each repetition starts its zoom again. Prints the process's processor time per
// zoom (all threads, painting included), the share of a core while a zoom runs and
// over a pass with a repetition every PERIOD seconds, and the share with the
// picture shown and no zoom, for comparison.
//
// Usage: bench_zoom [ZOOMS [PERIOD]]   (defaults: 20 zooms, one every 2 s). Without
// a display it draws off screen.

#include "photograph.h"

#include "gui/picture/photowindow.h"
#include "gui/picture/zoomsteps.h"
#include "offscreen.h"
#include "platform/systemclock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>

using namespace Chirpwise;

namespace {

// A zoom's steps take about half a second; this covers them with room to spare.
constexpr int ZoomWindowMs = 600;

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void runFor(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the loop until the window shows, or for at most 10 s.
bool runUntilVisible(const QWidget& window)
{
    QElapsedTimer waited;
    waited.start();
    while (!window.isVisible() && waited.elapsed() < 10000)
        runFor(10);
    return window.isVisible();
}

} // namespace

int main(int argc, char** argv)
{
    DrawOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    const int zooms = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    const double periodMs = 1000 * (argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 2.0);
    if (zooms <= 0 || periodMs < ZoomWindowMs) {
        std::fprintf(stderr, "usage: bench_zoom [ZOOMS [PERIOD]] with PERIOD at least %.1f s\n",
                     ZoomWindowMs / 1000.0);
        return 2;
    }

    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("photograph.jpg"));
    if (!folder.isValid() || !writePhotograph(picture)) {
        std::fprintf(stderr, "could not write the test picture\n");
        return 1;
    }

    SystemClock clock;
    PhotoWindow window(clock, DataFolders(folder.path()));
    const QString subject = QStringLiteral("Polly");
    window.showImage(picture, subject);
    if (!runUntilVisible(window)) {
        std::fprintf(stderr, "the picture never showed\n");
        return 1;
    }
    // The first zoom, the decode and the first paints are not what is measured.
    runFor(int(periodMs));

    // The picture shown, still, for as long as the zooms take.
    const double idleWallMs = zooms * periodMs;
    double cpuBefore = processCpuMs();
    runFor(int(idleWallMs));
    const double idleCpuMs = processCpuMs() - cpuBefore;

    double zoomCpuMs = 0;
    QElapsedTimer pass;
    pass.start();
    const double passCpuBefore = processCpuMs();
    for (int zoom = 0; zoom < zooms; ++zoom) {
        cpuBefore = processCpuMs();
        // The player's call at each repetition of the subject.
        window.showImage(picture, subject);
        runFor(ZoomWindowMs);
        zoomCpuMs += processCpuMs() - cpuBefore;
        runFor(int(periodMs * (zoom + 1) - double(pass.elapsed())));
    }
    const double passCpuMs = processCpuMs() - passCpuBefore;
    const double passWallMs = double(pass.elapsed());

    std::printf("%d x %d JPEG, %lld zoom steps, %d zooms, one every %.1f s, on the %s platform\n",
                PhotographSize.width(), PhotographSize.height(),
                static_cast<long long>(ZoomSteps(window.shownPixels()).size()), zooms,
                periodMs / 1000, qPrintable(QGuiApplication::platformName()));
    std::printf("processor time per zoom:          %7.2f ms\n", zoomCpuMs / zooms);
    std::printf("share of a core during a zoom:    %7.2f %% (%d ms each)\n",
                100 * zoomCpuMs / (zooms * ZoomWindowMs), ZoomWindowMs);
    std::printf("share of a core over the pass:    %7.2f %%\n", 100 * passCpuMs / passWallMs);
    std::printf("share of a core, shown, no zoom:  %7.2f %%\n", 100 * idleCpuMs / idleWallMs);
    return 0;
}
