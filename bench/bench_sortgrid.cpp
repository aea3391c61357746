// Times sorting the largest subject list a session can hold by each sortable
// column, up and down, on a shown main window whose grid sets every row's state
// pictures as it is added back.
#include "gui/datagrid.h"
#include "gui/sortgrid.h"
#include "gui/subjectcolumns.h"
#include "support/testwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>
#include <ctime>

using namespace Chirpwise;

namespace {

// Processor time of this thread, which other work on a busy machine does not inflate.
qint64 CpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    constexpr int largest = 32767;
    TestWindow t;
    t.window->show();
    DataGrid& grid = *t.ui().grid;
    SubjectSorter sorter(*t.window);

    // Names with many shared beginnings and plenty of repeated numbers, as a
    // long list made by copying subjects would have.
    QRandomGenerator random(7);
    grid.setRedraw(false);
    for (int i = 0; i < largest; ++i) {
        const quint32 n = random.bounded(5000u);
        grid.addItem(QStringList{
            QString(), QString(), QStringLiteral("Subject number %1").arg(n),
            QString::number(random.bounded(1, 100)), QString::number(random.bounded(0, 30)),
            QString::number(random.bounded(100, 6000) / 100.0, 'f', 2),
            random.bounded(2) ? QStringLiteral("True") : QStringLiteral("False"), QString(),
            QStringLiteral("/sounds/%1.wav").arg(n), QStringLiteral("Subject%1").arg(i + 1),
            QStringLiteral("0"), QStringLiteral("/pictures/%1.png").arg(n)}
                         .join(u'\t'));
    }
    grid.setRedraw(true);
    grid.setRow(largest / 2);

    const struct
    {
        const char* name;
        int column;
    } columns[] = {
        {"Enabled", SubjectColumn::Enable},   {"Subject", SubjectColumn::Subject},
        {"Repetitions", SubjectColumn::Reps}, {"Pause", SubjectColumn::Pause},
        {"Length", SubjectColumn::Length},
    };
    std::printf("sorting %d rows: wall-clock ms (processor ms)\n", grid.rows());
    QElapsedTimer timer;
    for (const auto& column : columns) {
        qint64 wall[2];
        qint64 cpu[2];
        for (int run = 0; run < 2; ++run) {
            const qint64 cpuStart = CpuMs();
            timer.start();
            sorter.sortBy(column.column);
            wall[run] = timer.elapsed();
            cpu[run] = CpuMs() - cpuStart;
        }
        std::printf("by %-12s ascending %4lld (%4lld), descending %4lld (%4lld)\n", column.name,
                    wall[0], cpu[0], wall[1], cpu[1]);
    }
    return 0;
}
