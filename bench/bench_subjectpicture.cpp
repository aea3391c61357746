// SPDX-License-Identifier: GPL-3.0-or-later
// Times the subject dialog opening on a subject whose picture is a 24-megapixel
// (6000 x 4000) JPEG photograph: the dialog reads the picture at the size it shows
// it, so the opening should take well under 50 ms. For comparison it also times
// decoding the file at a screen's size alone, and decoding the whole file, what
// reading it at full size would cost.
//
// Usage: bench_subjectpicture. Without a display it draws off screen.

#include "core/platform.h"
#include "core/sleepguard.h"
#include "core/subject.h"
#include "gui/photowindow.h"
#include "gui/subjectdialog.h"
#include "platform/qsettingsstore.h"
#include "platform/qtmediadevice.h"
#include "platform/streamingsoundoutput.h"
#include "platform/systemclock.h"
#include "platform/widgetprompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace Chirpwise;

namespace {

constexpr QSize PictureSize(6000, 4000);
constexpr int Runs = 10;

// The dialog never keeps the computer awake.
class NoSleepGuard : public SleepGuard
{
public:
    void inhibit(const QString&) override {}
    void release() override {}
};

// A photograph-like picture: smooth colour gradients with grain, which a JPEG
// encoder cannot squeeze to almost nothing.
bool writePhotograph(const QString& path)
{
    QImage picture(PictureSize, QImage::Format_RGB32);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-12, 12);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int noise = grain(random);
            line[x] = qRgb(std::clamp(x * 255 / picture.width() + noise, 0, 255),
                           std::clamp(y * 255 / picture.height() + noise, 0, 255),
                           std::clamp(128 + (x - y) / 64 + noise, 0, 255));
        }
    }
    return picture.save(path, "JPEG", 90);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Step> double medianMs(Step step)
{
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("photograph.jpg"));
    if (!folder.isValid() || !writePhotograph(picture)) {
        std::fprintf(stderr, "could not write the test picture\n");
        return 1;
    }

    SystemClock clock;
    WidgetPrompts prompts;
    QSettingsStore settings(folder.filePath(QStringLiteral("settings.ini")));
    QtMediaDevice device;
    StreamingSoundOutput output;
    NoSleepGuard sleepGuard;
    const Platform platform{prompts, clock,  settings,  DataFolders(folder.path()),
                            device,  output, sleepGuard};
    PhotoWindow photo(prompts, clock, platform.folders);
    SubjectDialog dialog(platform, photo);

    Subject subject;
    subject.name = QStringLiteral("Polly");
    subject.pictureFile = picture;
    const double opening = medianMs([&] {
        dialog.load(subject);
        dialog.done(SubjectDialog::Rejected);
    });
    const double fullDecode = medianMs([&] { QImageReader(picture).read(); });
    const double shownDecode = medianMs([&] {
        QImageReader reader(picture);
        reader.setScaledSize(QSize(640, 480));
        reader.read();
    });

    std::printf("picture: %d x %d JPEG, median of %d runs\n", PictureSize.width(),
                PictureSize.height(), Runs);
    std::printf("dialog opening with the picture: %.1f ms (target under 50 ms)\n", opening);
    std::printf("decode alone at 640 x 480: %.1f ms\n", shownDecode);
    std::printf("full-size decode, for comparison: %.1f ms\n", fullDecode);
    return 0;
}
