// Times a session file's way into and out of the main window for large subject
// lists: loading the file into the fields and the grid, writing it (without the
// save command's one-second wait), and summing the session length.
#include "model/session.h"
#include "model/sessionfile.h"
#include "platform/datagrid.h"
#include "support/testwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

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

constexpr int Runs = 7;

struct Timing
{
    double wallMs;
    double cpuMs;
};

// Median wall-clock and processor times of a few runs of `step`, each after an
// untimed `prepare`; on a shared machine the processor time shows the work itself.
template <typename Prepare, typename Step> Timing Median(Prepare prepare, Step step)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int i = 0; i < Runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        const std::clock_t start = std::clock();
        step();
        cpu.push_back(double(std::clock() - start) * 1000 / CLOCKS_PER_SEC);
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[Runs / 2], cpu[Runs / 2]};
}

template <typename Step> Timing Median(Step step)
{
    return Median([] {}, step);
}

// "12.3 (12.1) x2.05": wall ms, processor ms, and the wall time's growth over
// the previous size.
QByteArray Shown(const Timing& timing, const Timing* previous)
{
    QByteArray text = QByteArray::number(timing.wallMs, 'f', 1) + " (" +
                      QByteArray::number(timing.cpuMs, 'f', 1) + ")";
    if (previous)
        text += " x" + QByteArray::number(timing.wallMs / previous->wallMs, 'f', 2);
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
    std::printf("Median of %d runs: wall-clock ms (processor ms) and growth over the previous "
                "size\n%8s  %-24s %-24s %-24s\n",
                Runs, "subjects", "load", "write", "length");
    Timing previous[3];
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const int subjects = sizes[i];
        const QString path = WriteSessionWith(subjects, folder.path());
        TestWindow t;
        t.window->show();
        const Timing times[3] = {
            Median([&] { t.window->clearAllFields(); }, [&] { LoadSession(t.session(), path); }),
            Median([&] { WriteSession(t.session(), path); }),
            Median([&] { t.session().returnTotal(); }),
        };
        std::printf("%8d ", subjects);
        for (int k = 0; k < 3; ++k)
            std::printf(" %-24s", Shown(times[k], i > 0 ? &previous[k] : nullptr).constData());
        std::printf("\n");
        std::copy(std::begin(times), std::end(times), std::begin(previous));
    }
    return 0;
}
