#pragma once

#include "core/subjectsort.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace Chirpwise {

class DataGrid;
class MainWindow;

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
