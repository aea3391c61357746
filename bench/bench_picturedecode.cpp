// SPDX-License-Identifier: GPL-3.0-or-later
// Times the picture window on the player's path with a 24-megapixel (6000 x 4000)
// JPEG photograph: how long the first showing of a subject's picture takes and how
// much of it the interface thread spends, the interface thread's time for each
// further repetition (showImage, then zoom), and its time per zoom step, painting
// included. For comparison it also times what every repetition once cost the
// interface thread: decoding the whole file and smooth-scaling it to the screen.
//
// Usage: bench_picturedecode. Without a display it draws off screen.

#include "photograph.h"

#include "gui/picture/photowindow.h"
#include "gui/picture/zoomsteps.h"
#include "gui/twips.h"
#include "offscreen.h"
#include "platform/systemclock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace Chirpwise;

namespace {

constexpr int Subjects = 5;
constexpr int Repetitions = 10;

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Ends a loop when the watched window shows.
class ShowWaiter : public QObject
{
public:
    ShowWaiter(QWidget& window, QEventLoop& loop) : m_window(window), m_loop(loop)
    {
        window.installEventFilter(this);
    }
    ~ShowWaiter() override { m_window.removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show)
            m_loop.quit();
        return false;
    }

private:
    QWidget& m_window;
    QEventLoop& m_loop;
};

// Runs the loop until the window shows, or for at most 10 s.
bool runUntilShown(QWidget& window)
{
    QEventLoop loop;
    const ShowWaiter waiter(window, loop);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    if (!window.isVisible())
        loop.exec();
    return window.isVisible();
}

struct Figures
{
    std::vector<double> values;

    void add(double value) { values.push_back(value); }
    double mean() const
    {
        double sum = 0;
        for (double value : values)
            sum += value;
        return values.empty() ? 0 : sum / static_cast<double>(values.size());
    }
    double max() const { return values.empty() ? 0 : *std::ranges::max_element(values); }
};

} // namespace

int main(int argc, char** argv)
{
    DrawOffscreenWithoutDisplay();
    QApplication app(argc, argv);

    QTemporaryDir folder;
    const QString picturePath = folder.filePath(QStringLiteral("parrot.jpg"));
    if (!writePhotograph(picturePath)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(picturePath));
        return 1;
    }

    SystemClock clock;
    PhotoWindow window(clock, DataFolders(folder.path()));
    const QSize shown(TwipsToPixels(FullPictureTwips.width(), &window),
                      TwipsToPixels(FullPictureTwips.height(), &window));
    std::printf("%d x %d JPEG (%.1f MB), shown at %d x %d pixels, on the %s platform\n",
                PhotographSize.width(), PhotographSize.height(),
                static_cast<double>(QFileInfo(picturePath).size()) / 1e6, shown.width(),
                shown.height(), qPrintable(QGuiApplication::platformName()));

    // What each repetition cost the interface thread when the window decoded the
    // whole file and scaled it every time.
    Figures wholeDecode;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        QImageReader reader(picturePath);
        reader.setAutoTransform(true);
        const QImage scaled =
            reader.read().scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        wholeDecode.add(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (scaled.isNull()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(picturePath));
            return 1;
        }
    }

    Figures callMs;
    Figures firstShownMs;
    Figures firstCpuMs;
    Figures repetitionMs;
    Figures zoomStepCpuMs;
    const auto steps = static_cast<double>(ZoomSteps(shown).size());
    for (int subject = 1; subject <= Subjects; ++subject) {
        const QString name = QStringLiteral("Subject %1").arg(subject);
        window.hide();
        runFor(50);

        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = threadCpuMs();
        window.showImage(QStringLiteral("parrot.jpg"), name);
        callMs.add(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (!runUntilShown(window)) {
            std::fprintf(stderr, "the picture never showed\n");
            return 1;
        }
        firstShownMs.add(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        firstCpuMs.add(threadCpuMs() - cpuBefore);
        runFor(600);

        for (int repetition = 2; repetition <= Repetitions; ++repetition) {
            timer.start();
            window.showImage(QStringLiteral("parrot.jpg"), name);
            window.zoom();
            repetitionMs.add(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            // The whole zoom, its painting included, on the interface thread.
            const double zoomCpuBefore = threadCpuMs();
            runFor(600);
            zoomStepCpuMs.add((threadCpuMs() - zoomCpuBefore) / steps);
        }
    }

    std::printf("before: whole file decoded and scaled on the interface thread at every "
                "repetition: mean %.1f ms, max %.1f ms\n",
                wholeDecode.mean(), wholeDecode.max());
    std::printf("first showing of a subject (%d subjects):\n", Subjects);
    std::printf("  showImage returns after      mean %7.3f ms, max %7.3f ms\n", callMs.mean(),
                callMs.max());
    std::printf("  the picture shows after      mean %7.1f ms, max %7.1f ms (decoded on a "
                "worker thread)\n",
                firstShownMs.mean(), firstShownMs.max());
    std::printf("  interface thread busy        mean %7.1f ms, max %7.1f ms\n", firstCpuMs.mean(),
                firstCpuMs.max());
    std::printf("further repetitions (%d):\n", Subjects * (Repetitions - 1));
    std::printf("  showImage + zoom return after mean %6.3f ms, max %6.3f ms\n",
                repetitionMs.mean(), repetitionMs.max());
    std::printf("  interface thread per zoom step mean %5.3f ms, max %5.3f ms (%d steps, "
                "painting included)\n",
                zoomStepCpuMs.mean(), zoomStepCpuMs.max(), static_cast<int>(steps));
    return 0;
}
