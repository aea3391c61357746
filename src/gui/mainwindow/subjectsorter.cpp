// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/subjectsorter.h"

#include "core/session/subjectlistmodel.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>

namespace Chirpwise {

SubjectSorter::SubjectSorter(const Items& items, SubjectListModel& subjects,
                             std::function<bool()> playing, QObject* parent)
    : QObject(parent), m_items(items), m_subjects(subjects), m_playing(std::move(playing))
{
    // Each column from EnabledColumn up to ColumnCount connects its menu item straight to sortBy.
    // Unlike headerClicked, the menu items are not blocked while a session plays.
    for (int column = SubjectListModel::EnabledColumn; column < SubjectListModel::ColumnCount;
         ++column)
        connect(item(column), &QAction::triggered, this, [this, column] { sortBy(column); });
}

QAction* SubjectSorter::item(int column) const
{
    switch (column) {
    case SubjectListModel::EnabledColumn:
        return m_items.byEnabled;
    case SubjectListModel::NameColumn:
        return m_items.byName;
    case SubjectListModel::RepetitionsColumn:
        return m_items.byRepetitions;
    case SubjectListModel::PauseColumn:
        return m_items.byPause;
    case SubjectListModel::LengthColumn:
        return m_items.byLength;
    default:
        return nullptr;
    }
}

void SubjectSorter::sortBy(int column)
{
    // The sorter's SortMemory picks the direction. The same column again reverses the order.
    const SortOrder order = m_memory.nextOrder(column);
    // The wait cursor covers only the sort. restoreOverrideCursor undoes this one override.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_subjects.sort(column,
                    order == SortOrder::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    QGuiApplication::restoreOverrideCursor();
    // Clearing all five checks before checking one leaves only the last sorted column checked.
    clearChecks();
    if (QAction* sorted = item(column))
        sorted->setChecked(true);
}

void SubjectSorter::headerClicked(int column)
{
    // A click on a column without a menu item, where item returns null, is ignored.
    if (m_playing() || !item(column))
        return;
    sortBy(column);
}

void SubjectSorter::clearChecks()
{
    for (QAction* each : {m_items.byEnabled, m_items.byName, m_items.byRepetitions, m_items.byPause,
                          m_items.byLength})
        each->setChecked(false);
}

} // namespace Chirpwise
