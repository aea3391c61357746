/*
 * Presents the held subjects to Qt views as a flat table: one row for each subject and ColumnCount
 * columns at the top level, and none beneath any valid parent.
 */
#include "core/subjectlistmodel.h"

namespace Chirpwise {

SubjectListModel::SubjectListModel(QObject* parent) : QAbstractTableModel(parent) {}

int SubjectListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children, so views never look
    // for rows below one.
    return parent.isValid() ? 0 : int(m_subjects.size());
}

int SubjectListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SubjectListModel::data(const QModelIndex&, int) const
{
    return {};
}

QVariant SubjectListModel::headerData(int, Qt::Orientation, int) const
{
    return {};
}

void SubjectListModel::sort(int, Qt::SortOrder) {}

} // namespace Chirpwise
