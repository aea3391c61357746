// Times the grid operations the subject list leans on, with the largest list a
// session can hold: adding every row, walking them as the player and the length
// sum do, and emptying the grid.
#include "gui/datagrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Chirpwise;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    constexpr int largest = 32767;
    DataGrid grid(12);
    QObject::connect(&grid, &DataGrid::rowLoaded, &grid, [&grid](GridBookmark row) {
        grid.setCellStyleSet(1, grid.cellValue(6, row) == QStringLiteral("True")
                                    ? QStringLiteral("Active")
                                    : QStringLiteral("Inactive"));
        grid.setCellStyleSet(0, grid.cellValue(10, row) == QStringLiteral("0")
                                    ? QString()
                                    : QStringLiteral("Completed"));
    });
    grid.resize(500, 300);
    grid.show();
    const QString text = QStringLiteral("\t\tSubject\t3\t2\t12.50\tTrue\t\t/tmp/a.wav\tNEW\t0\t");

    QElapsedTimer timer;
    timer.start();
    grid.setRedraw(false);
    for (int i = 0; i < largest; ++i)
        grid.addItem(text);
    grid.setRedraw(true);
    const qint64 addMs = timer.restart();

    grid.setRedraw(false);
    for (int i = 0; i < largest; ++i) {
        grid.setBookmark(grid.addItemBookmark(i));
        grid.setValue(10, grid.value(5));
    }
    grid.setRedraw(true);
    const qint64 walkMs = timer.restart();
    grid.removeAll();
    const qint64 removeMs = timer.elapsed();

    std::printf("%d rows: add %lld ms, walk %lld ms, remove all %lld ms\n", largest, addMs, walkMs,
                removeMs);
    return 0;
}
