// Times a session file's way into and out of the main window for large subject
// lists: loading the file into the fields and the grid, writing it (without the
// save command's one-second wait), and summing the session length.
#include "gui/datagrid.h"
#include "gui/session.h"
#include "gui/sessionfile.h"
#include "support/testwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Chirpwise;

namespace {

QString WriteSessionWith(int subjects, const QString& folder)
{
    TestWindow t;
    t.window->clearAllFields();
    DataGrid& grid = *t.ui().grid;
    for (int i = 0; i < subjects; ++i)
        grid.addItem(QStringLiteral("\t\tSubject %1\t15\t3\t52.50\tTrue\t\t/home/bird/sounds/%1.wav"
                                    "\tNEW\t0\t/home/bird/pictures/%1.jpg")
                         .arg(i));
    t.session().totalSubjects = qint16(subjects);
    const QString path = folder + QStringLiteral("/bench-%1.chw").arg(subjects);
    WriteSession(t.session(), path);
    return path;
}

constexpr int Runs = 15;

// Wall-clock times of the runs of one step: the median, and the best, which
// varies least on a machine shared with other work.
struct Timing
{
    double medianMs;
    double bestMs;
};

// Times `Runs` runs of `step`, each after an untimed `prepare`.
template <typename Prepare, typename Step> Timing Time(Prepare prepare, Step step)
{
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[Runs / 2], times[0]};
}

template <typename Step> Timing Time(Step step)
{
    return Time([] {}, step);
}

// "88.3 86.0 x2.02": median and best ms, and the growth of both over the
// previous size.
QByteArray Shown(const Timing& timing, const Timing* previous)
{
    QByteArray text = QByteArray::number(timing.medianMs, 'f', 1) + " " +
                      QByteArray::number(timing.bestMs, 'f', 1);
    if (previous) {
        text += " x" + QByteArray::number(timing.medianMs / previous->medianMs, 'f', 2) + " x" +
                QByteArray::number(timing.bestMs / previous->bestMs, 'f', 2);
    }
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    // Other list sizes may be given on the command line, e.g. to profile one.
    QList<int> sizes = {8192, 16384, 32767};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i)
            sizes.append(std::clamp(QByteArray(argv[i]).toInt(), 1, 32767));
    }
    std::printf("Of %d runs, the median and the best ms, then each one's growth over the "
                "previous size\n%8s  %-26s %-26s %-26s\n",
                Runs, "subjects", "load", "write", "length");
    Timing previous[3];
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const int subjects = sizes[i];
        const QString path = WriteSessionWith(subjects, folder.path());
        TestWindow t;
        t.window->show();
        const Timing times[3] = {
            Time([&] { t.window->clearAllFields(); }, [&] { LoadSession(t.session(), path); }),
            Time([&] { WriteSession(t.session(), path); }),
            Time([&] { t.session().returnTotal(); }),
        };
        std::printf("%8d ", subjects);
        for (int k = 0; k < 3; ++k)
            std::printf(" %-26s", Shown(times[k], i > 0 ? &previous[k] : nullptr).constData());
        std::printf("\n");
        std::copy(std::begin(times), std::end(times), std::begin(previous));
    }
    return 0;
}
