#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace Chirpwise {

class DataGrid;
class MainWindow;

enum class SortOrder
{
    Ascending,
    Descending,
};

// What the last sort did, kept for the program's run: sorting the same column
// again reverses the order.
struct SortMemory
{
    std::optional<int> lastColumn;
    std::optional<SortOrder> lastOrder;

    // The order of a sort by `column`: the reverse of the last order when the
    // column is the last one sorted, else ascending. Remembers that order and
    // the column, below 0 taken as 0.
    SortOrder nextOrder(int column);
};

// The row indexes of `keys` in sorted order. Ascending is stable and compares
// texts character by character by character code (capitals before small
// letters, "10" before "9"); descending is exactly the ascending result
// reversed, so equal keys come out in the reverse of their previous order.
QList<int> SortedOrder(const QList<QString>& keys, SortOrder order);

// Rebuilds the grid's rows in the order of the texts of `column` (below 0 taken
// as 0; a grid of fewer than two columns sorts by its first), the order taken
// from and remembered in `memory`. Every cell of a row moves with it, the row
// that was current stays current, and the grid neither repaints nor takes
// input meanwhile. A column the grid lacks sorts every row as empty text.
void SortGrid(DataGrid& grid, int column, SortMemory& memory);

// The subject list's sort commands: the five "Sort Subject List" menu items and
// the clicks on the headers of columns 1 to 5, each sorting with one memory
// shared for the program's run and marking the item of the column sorted last.
class SubjectSorter : public QObject
{
    Q_OBJECT

public:
    // Connects the menu items and the subject list's header clicks itself.
    explicit SubjectSorter(MainWindow& window);

    // Sorts the subject list by that grid column and marks the menu item of it.
    void sortBy(int column);
    // A click on the header of a grid column; nothing while a session plays
    // and on columns other than 1 to 5 (1 sorts by the enabled flag).
    void headClick(int col);
    // Takes the check mark off all five sort menu items.
    void clearSortMenmuChecks();

    const SortMemory& memory() const { return m_memory; }

private:
    MainWindow& m_window;
    SortMemory m_memory;
};

} // namespace Chirpwise
