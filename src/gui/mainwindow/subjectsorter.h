// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/session/subjectsort.h"

#include <QObject>
#include <functional>

class QAction;

namespace Chirpwise {

class SubjectListModel;

// The subject list's sort commands: the five "Sort Subject List" menu items and
// the clicks on the list's column headers, all sharing one memory for the
// program's run (the same column again reverses the order), with the item of the
// column sorted last checked.
class SubjectSorter : public QObject
{
    Q_OBJECT

public:
    // The menu items, by what they sort.
    struct Items
    {
        QAction* byEnabled;
        QAction* byName;
        QAction* byRepetitions;
        QAction* byPause;
        QAction* byLength;
    };

    // Connects the menu items itself. `playing` tells whether a session plays;
    // header clicks then do nothing.
    SubjectSorter(const Items& items, SubjectListModel& subjects, std::function<bool()> playing,
                  QObject* parent = nullptr);

    // Sorts by a column of the subject list model and checks its menu item.
    void sortBy(int column);
    // A click on a column header: the columns from the loudspeaker to the length sort.
    void headerClicked(int column);
    void clearChecks();

    const SortMemory& memory() const { return m_memory; }

private:
    QAction* item(int column) const;

    Items m_items;
    SubjectListModel& m_subjects;
    std::function<bool()> m_playing;
    SortMemory m_memory;
};

} // namespace Chirpwise
