// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/subjectlistmodel.h"

namespace Chirpwise {

SubjectListModel::SubjectListModel(QObject* parent) : QAbstractTableModel(parent) {}

int SubjectListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows, so any item index reports 0 children.
    return parent.isValid() ? 0 : int(m_subjects.size());
}

int SubjectListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SubjectListModel::data(const QModelIndex& index, int role) const
{
    // Rejects indexes of another model or out of range, so the row can index m_subjects and
    // m_played directly below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The played and enabled columns show only their pictures, never text.
        if (column == PlayedColumn || column == EnabledColumn)
            return {};
        // The playing row counts down here while SortKeyRole keeps the stored count: a subject of
        // 5 repetitions with 2 left shows "2" but sorts as "5".
        if (column == RepetitionsColumn && row == m_playingRow)
            return QString::number(m_repetitionsLeft);
        return text(row, column);
    case Qt::AccessibleTextRole:
        // The pictures' meaning, for a screen reader.
        if (column == PlayedColumn)
            return m_played.at(row) ? tr("Played") : tr("Not played");
        if (column == EnabledColumn)
            return m_subjects.at(row).enabled ? tr("Enabled") : tr("Disabled");
        return {};
    case Qt::DecorationRole:
        // Until setDecorations() hands in pictures, these QVariants are empty and nothing is
        // drawn.
        if (column == PlayedColumn && m_played.at(row))
            return m_playedDecoration;
        if (column == EnabledColumn && m_subjects.at(row).enabled)
            return m_enabledDecoration;
        return {};
    case PlayedRole:
        return bool(m_played.at(row));
    case EnabledRole:
        return m_subjects.at(row).enabled;
    case PlayingRole:
        return row == m_playingRow;
    case SortKeyRole:
        return text(row, column);
    default:
        return {};
    }
}

QVariant SubjectListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers keep the base class's default.
    if (orientation == Qt::Vertical)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::AccessibleTextRole) {
        if (section == PlayedColumn)
            return tr("Played");
        if (section == EnabledColumn)
            return tr("Enabled");
        return {};
    }
    // The picture columns get an empty title but still a spoken name through AccessibleTextRole
    // above.
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case PlayedColumn:
    case EnabledColumn:
        return QString();
    case NameColumn:
        return tr("Subject");
    case RepetitionsColumn:
        return tr("Repetitions");
    case PauseColumn:
        return tr("Pause");
    case LengthColumn:
        return tr("Length");
    default:
        return {};
    }
}

void SubjectListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    const int rows = int(m_subjects.size());
    QList<QString> keys;
    keys.reserve(rows);
    // Keys come from text(), so numbers sort as text: repetitions "10" come before "9".
    for (int row = 0; row < rows; ++row)
        keys << text(row, column);
    // sorted[i] is the row that moves to row i.
    const QList<int> sorted = SortedOrder(
        keys, order == Qt::AscendingOrder ? SortOrder::Ascending : SortOrder::Descending);
    // When the order leaves every row in place no layout signals are sent at all.
    bool moved = false;
    for (int row = 0; row < rows && !moved; ++row)
        moved = sorted.at(row) != row;
    if (!moved)
        return;

    // Views must be told before rows move; the vertical hint says only the row order changes.
    Q_EMIT layoutAboutToBeChanged({}, VerticalSortHint);
    QList<int> newRowOf(rows);
    QList<Subject> subjects;
    QList<bool> played;
    subjects.reserve(rows);
    played.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        const int from = sorted.at(row);
        // Inverse of sorted: sorted = [2,0,1] gives newRowOf = [1,2,0], which relocates the
        // playing row and persistent indexes.
        newRowOf[from] = row;
        // m_subjects is overwritten below, so its moved-from entries are never read.
        subjects << std::move(m_subjects[from]);
        played << m_played.at(from);
    }
    m_subjects = std::move(subjects);
    m_played = std::move(played);
    if (m_playingRow >= 0)
        m_playingRow = newRowOf.at(m_playingRow);

    // Persistent indexes still hold their old rows here; newRowOf maps each one onto its subject's
    // new row before layoutChanged is sent.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after << this->index(newRowOf.at(index.row()), index.column());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, VerticalSortHint);
}

void SubjectListModel::setDecorations(const QVariant& played, const QVariant& enabled)
{
    m_playedDecoration = played;
    m_enabledDecoration = enabled;
    // The two columns sit side by side.
    static_assert(EnabledColumn == PlayedColumn + 1);
    // With no rows there are no valid indexes to name; otherwise one signal covers both picture
    // columns of every row.
    if (!m_subjects.isEmpty())
        Q_EMIT dataChanged(index(0, PlayedColumn), index(rowCount() - 1, EnabledColumn),
                           {Qt::DecorationRole});
}

void SubjectListModel::setSubjects(QList<Subject> subjects)
{
    // Compared before the move so subjectsEdited() follows only a real change; the reset and the
    // cleared marks happen either way.
    const bool edited = subjects != m_subjects;
    beginResetModel();
    m_subjects = std::move(subjects);
    m_played = QList<bool>(m_subjects.size(), false);
    // Old row numbers no longer name the same subjects, so nothing is playing after a reset.
    m_playingRow = -1;
    m_repetitionsLeft = 0;
    endResetModel();
    if (edited)
        Q_EMIT subjectsEdited();
}

int SubjectListModel::append(const Subject& subject)
{
    // The new row is the old count: 3 rows give row 3.
    const int row = rowCount();
    beginInsertRows({}, row, row);
    m_subjects << subject;
    m_played << false;
    endInsertRows();
    Q_EMIT subjectsEdited();
    return row;
}

void SubjectListModel::replace(int row, const Subject& subject)
{
    if (store(row, subject))
        Q_EMIT subjectsEdited();
}

void SubjectListModel::refresh(int row, const Subject& subject)
{
    if (store(row, subject))
        Q_EMIT subjectsRefreshed();
}

bool SubjectListModel::store(int row, const Subject& subject)
{
    // An unchanged subject sends neither dataChanged nor the caller's signal.
    if (row < 0 || row >= rowCount() || m_subjects.at(row) == subject)
        return false;
    m_subjects[row] = subject;
    emitRowChanged(row);
    return true;
}

void SubjectListModel::remove(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    m_subjects.removeAt(row);
    m_played.removeAt(row);
    // Keeps m_playingRow on its subject: removing the playing row clears it, removing a row above
    // shifts it up, e.g. playing 4 and removing 1 gives 3.
    if (row == m_playingRow) {
        m_playingRow = -1;
        m_repetitionsLeft = 0;
    } else if (row < m_playingRow) {
        --m_playingRow;
    }
    endRemoveRows();
    Q_EMIT subjectsEdited();
}

void SubjectListModel::setEnabled(int row, bool enabled)
{
    if (row < 0 || row >= rowCount() || m_subjects.at(row).enabled == enabled)
        return;
    // The file holds Enable, so this counts as an edit, unlike the played and playing marks.
    m_subjects[row].enabled = enabled;
    emitRowChanged(row);
    Q_EMIT subjectsEdited();
}

bool SubjectListModel::isPlayed(int row) const
{
    return row >= 0 && row < rowCount() && m_played.at(row);
}

void SubjectListModel::setPlayed(int row, bool played)
{
    // Marks are not held by the file, so no subjectsEdited() follows.
    if (row < 0 || row >= rowCount() || m_played.at(row) == played)
        return;
    m_played[row] = played;
    emitRowChanged(row);
}

void SubjectListModel::clearPlayed()
{
    // One signal for each run of marked rows.
    const int rows = rowCount();
    // Example: marks on rows 1, 2 and 4 give two signals, rows 1-2 and row 4.
    for (int first = 0; first < rows; ++first) {
        if (!m_played.at(first))
            continue;
        int last = first;
        while (last + 1 < rows && m_played.at(last + 1))
            ++last;
        for (int row = first; row <= last; ++row)
            m_played[row] = false;
        Q_EMIT dataChanged(index(first, 0), index(last, ColumnCount - 1));
        // last + 1 is unmarked or past the end, so the loop's ++first resumes after it.
        first = last;
    }
}

void SubjectListModel::setPlaying(int row, int repetitionsLeft)
{
    // -1 means no row; any other row must exist.
    if (row < -1 || row >= rowCount())
        return;
    // With no playing row the count means nothing; forcing 0 lets the equality test below see a
    // repeat call as no change.
    if (row == -1)
        repetitionsLeft = 0;
    if (row == m_playingRow && repetitionsLeft == m_repetitionsLeft)
        return;
    const int previous = m_playingRow;
    m_playingRow = row;
    m_repetitionsLeft = repetitionsLeft;
    // The previous row is repainted so it shows its stored repetitions again; when the row stays,
    // the single signal below suffices.
    if (previous >= 0 && previous != row)
        emitRowChanged(previous);
    if (row >= 0)
        emitRowChanged(row);
}

QString SubjectListModel::text(int row, int column) const
{
    // Callers pass only rows in range.
    const Subject& subject = m_subjects.at(row);
    switch (column) {
    case EnabledColumn:
        // Fixed untranslated words, so the sort does not depend on the language: "False" comes
        // before "True".
        return subject.enabled ? QStringLiteral("True") : QStringLiteral("False");
    case NameColumn:
        return subject.name;
    case RepetitionsColumn:
        return QString::number(subject.repetitions);
    case PauseColumn:
        return QString::number(subject.pauseSeconds);
    case LengthColumn:
        return subject.length;
    default:
        return QString();
    }
}

void SubjectListModel::emitRowChanged(int row)
{
    // The whole row, since marks and the playing state affect several columns.
    Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

} // namespace Chirpwise
