// SPDX-License-Identifier: GPL-3.0-or-later
// Times the subject dialog opening on a subject whose picture is a 24-megapixel
// (6000 x 4000) JPEG photograph. The interface thread reads only the file's header;
// the picture is decoded on a worker thread at the size it is shown, so the
// opening should take well under 50 ms. Also times how long the picture takes to
// reach the picture window, that decode alone, and decoding the whole file, what
// reading it at full size would cost.
//
// Usage: bench_subjectpicture. Without a display it draws off screen.

#include "photograph.h"

#include "core/session/subject.h"
#include "gui/picture/photowindow.h"
#include "gui/picture/zoomsteps.h"
#include "gui/subject/subjectdialog.h"
#include "gui/twips.h"
#include "offscreen.h"
#include "platform/sound/pulsemediadevice.h"
#include "platform/sound/pulseserver.h"
#include "platform/systemclock.h"
#include "platform/widgetprompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Chirpwise;

namespace {

constexpr int Runs = 10;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

template <typename Step> double medianMs(Step step)
{
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(elapsedMs(timer));
    }
    return median(times);
}

// Runs the event loop until the label holds a picture, or for at most 10 s.
bool runUntilShown(const QLabel& picture)
{
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&picture, &loop] {
        if (!picture.pixmap().isNull())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    if (picture.pixmap().isNull())
        loop.exec();
    return !picture.pixmap().isNull();
}

} // namespace

int main(int argc, char** argv)
{
    DrawOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("photograph.jpg"));
    if (!folder.isValid() || !writePhotograph(picture)) {
        std::fprintf(stderr, "could not write the test picture\n");
        return 1;
    }

    SystemClock clock;
    WidgetPrompts prompts;
    PulseServer soundServer;
    PulseMediaDevice device(soundServer);
    const DataFolders folders(folder.path());
    PhotoWindow photo(clock, folders);
    SubjectDialog dialog(device, prompts, clock, folders, photo);
    const QLabel* shownPicture = photo.findChild<QLabel*>(QStringLiteral("picture"));
    const QSize shown = QSize(TwipsToPixels(FullPictureTwips.width(), &photo),
                              TwipsToPixels(FullPictureTwips.height(), &photo)) *
                        photo.devicePixelRatioF();

    Subject subject;
    subject.name = QStringLiteral("Polly");
    subject.pictureFile = picture;
    std::vector<double> openings;
    std::vector<double> arrivals;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        dialog.load(subject);
        openings.push_back(elapsedMs(timer));
        if (!runUntilShown(*shownPicture)) {
            std::fprintf(stderr, "the picture never reached the picture window\n");
            return 1;
        }
        arrivals.push_back(elapsedMs(timer));
        // Closing drops the decoded picture, so the next opening decodes it again.
        dialog.done(SubjectDialog::Rejected);
    }
    const double shownDecode = medianMs([&] {
        QImageReader reader(picture);
        reader.setAutoTransform(true);
        reader.setScaledSize(shown);
        reader.read();
    });
    const double fullDecode = medianMs([&] { QImageReader(picture).read(); });

    std::printf("picture: %d x %d JPEG (%.1f MB), shown at %d x %d pixels, median of %d runs\n",
                PhotographSize.width(), PhotographSize.height(),
                double(QFileInfo(picture).size()) / 1e6, shown.width(), shown.height(), Runs);
    std::printf("dialog opening, interface thread: %.1f ms (target under 50 ms)\n",
                median(openings));
    std::printf("picture in the picture window after: %.1f ms (decoded on a worker thread)\n",
                median(arrivals));
    std::printf("decode alone at %d x %d: %.1f ms\n", shown.width(), shown.height(), shownDecode);
    std::printf("full-size decode, for comparison: %.1f ms\n", fullDecode);
    return 0;
}
