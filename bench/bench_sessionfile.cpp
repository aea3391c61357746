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

template <typename Step> double MedianMs(int runs, Step step)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    std::printf("%8s %10s %10s %12s\n", "subjects", "load ms", "write ms", "length ms");
    for (int subjects : {8192, 16384, 32767}) {
        const QString path = WriteSessionWith(subjects, folder.path());
        TestWindow t;
        t.window->show();
        const double load = MedianMs(5, [&] {
            t.window->clearAllFields();
            LoadSession(t.session(), path);
        });
        const double write = MedianMs(5, [&] { WriteSession(t.session(), path); });
        const double length = MedianMs(5, [&] { t.session().returnTotal(); });
        std::printf("%8d %10.1f %10.1f %12.1f\n", subjects, load, write, length);
    }
    return 0;
}
