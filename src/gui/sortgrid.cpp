#include "gui/sortgrid.h"

#include "gui/datagrid.h"
#include "gui/mainwindow.h"
#include "gui/subjectcolumns.h"
#include "gui/subjectlistgrid.h"

#include <QAction>
#include <QGuiApplication>
#include <algorithm>
#include <numeric>

namespace Chirpwise {

namespace {

// Shows the busy pointer and keeps the grid from repainting for as long as it lives.
class BusyGrid
{
public:
    explicit BusyGrid(DataGrid& grid) : m_grid(grid)
    {
        m_grid.setRedraw(false);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyGrid()
    {
        m_grid.setRedraw(true);
        QGuiApplication::restoreOverrideCursor();
    }
    BusyGrid(const BusyGrid&) = delete;
    BusyGrid& operator=(const BusyGrid&) = delete;

private:
    DataGrid& m_grid;
};

// The sort menu items and the grid column each sorts by.
struct SortItem
{
    QAction* MainWindowUi::*item;
    int column;
};

constexpr SortItem SortItems[] = {
    {&MainWindowUi::gridMnuSortEnabled, SubjectColumn::Enable},
    {&MainWindowUi::gridMnuSortSubject, SubjectColumn::Subject},
    {&MainWindowUi::gridMnuSortReps, SubjectColumn::Reps},
    {&MainWindowUi::gridMnuSortPause, SubjectColumn::Pause},
    {&MainWindowUi::gridMnuSortLength, SubjectColumn::Length},
};

} // namespace

void SortGrid(DataGrid& grid, int column, SortMemory& memory)
{
    const SortOrder order = memory.nextOrder(column);
    // No window events are let in until the grid is whole again: even the
    // longest list sorts in a fraction of a second, and a click handled in the
    // middle would act on a half-built list.
    BusyGrid busy(grid);

    const GridModel& model = *grid.gridModel();
    const int rows = grid.rows();
    const int keyColumn = grid.cols() < 2 ? 0 : std::max(column, 0);
    QList<QString> keys;
    keys.reserve(rows);
    for (int i = 0; i < rows; ++i)
        keys << model.cell(i, keyColumn);

    const int current = grid.row();
    const QList<int> sorted = SortedOrder(keys, order);
    grid.reorderRows(sorted);
    if (current >= 0)
        grid.setRow(int(sorted.indexOf(current)));
}

SubjectSorter::SubjectSorter(MainWindow& window) : QObject(&window), m_window(window)
{
    for (const SortItem& sort : SortItems)
        connect(window.ui().*sort.item, &QAction::triggered, this,
                [this, column = sort.column] { sortBy(column); });
    connect(&window.subjectList(), &SubjectListGrid::headClicked, this, &SubjectSorter::headClick);
}

void SubjectSorter::sortBy(int column)
{
    SortGrid(*m_window.ui().grid, column, m_memory);
    clearSortMenmuChecks();
    for (const SortItem& sort : SortItems) {
        if (sort.column == column)
            (m_window.ui().*sort.item)->setChecked(true);
    }
}

void SubjectSorter::headClick(int col)
{
    if (m_window.isPlaying() || col < SubjectColumn::Speaker || col > SubjectColumn::Length)
        return;
    // The loudspeaker column shows the enabled flag, so it sorts by that.
    sortBy(col == SubjectColumn::Speaker ? int(SubjectColumn::Enable) : col);
}

void SubjectSorter::clearSortMenmuChecks()
{
    for (const SortItem& sort : SortItems)
        (m_window.ui().*sort.item)->setChecked(false);
}

} // namespace Chirpwise
