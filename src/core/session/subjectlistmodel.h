// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/session/subject.h"
#include "core/session/subjectsort.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

namespace Chirpwise {

// The subjects of the open session, in play order, as the subject list shows
// them: one row per subject, with the marks the player leaves on them.
//
// Edits of the subjects themselves raise subjectsEdited(); the player's marks
// do not, since they are no change the file would hold. A sort that moves rows
// raises layoutChanged() instead.
class SubjectListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column : int
    {
        // The played check while a session plays.
        PlayedColumn,
        // The loudspeaker of an enabled subject.
        EnabledColumn,
        NameColumn,
        RepetitionsColumn,
        PauseColumn,
        LengthColumn,
        ColumnCount,
    };

    enum Role : int
    {
        // bool: the subject was played in the current pass.
        PlayedRole = Qt::UserRole + 1,
        // bool: the subject is enabled.
        EnabledRole,
        // bool: the row is the one being played.
        PlayingRole,
        // QString: the text the list sorts the column by: the shown text, with
        // the stored repetitions on the playing row, "True" or "False" for the
        // enabled flag and empty text for the played check.
        SortKeyRole,
    };

    explicit SubjectListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Sorts by the column's texts as SortedOrder() does (Qt::DescendingOrder is
    // the ascending order reversed). Raises layoutChanged, so persistent indexes
    // (the current row, the selection) stay on their subjects; the marks move
    // with their rows. Not an edit. A column out of range sorts nothing.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The pictures of the played check and of the enabled loudspeaker, shown as
    // the decoration of their columns. The windows hand them in: the core has
    // no pictures of its own.
    void setDecorations(const QVariant& played, const QVariant& enabled);

    const QList<Subject>& subjects() const { return m_subjects; }
    const Subject& subject(int row) const { return m_subjects.at(row); }

    // Replaces every subject; the marks start afresh. An edit only when the
    // subjects differ from those held.
    void setSubjects(QList<Subject> subjects);
    // Appends a subject and returns its row.
    int append(const Subject& subject);
    // Changes nothing and raises nothing when the subject is the same.
    void replace(int row, const Subject& subject);
    // Puts the subject's values as a window worked them out anew in place of
    // those held (a stale length, a picture that is no picture), which is no
    // edit of the user's: raises subjectsRefreshed(), not subjectsEdited().
    void refresh(int row, const Subject& subject);
    void remove(int row);
    void setEnabled(int row, bool enabled);

    bool isPlayed(int row) const;
    void setPlayed(int row, bool played);
    void clearPlayed();
    // The row being played (-1: none) and how many repetitions it has left,
    // which its Repetitions column shows meanwhile.
    int playingRow() const { return m_playingRow; }
    void setPlaying(int row, int repetitionsLeft);

Q_SIGNALS:
    // A subject was added, changed or removed, or the list was replaced.
    void subjectsEdited();
    // refresh() changed a subject's values.
    void subjectsRefreshed();

private:
    // The SortKeyRole text.
    QString text(int row, int column) const;
    // Puts `subject` in place of the one at `row`; false when there is no such
    // row or nothing changes.
    bool store(int row, const Subject& subject);
    void emitRowChanged(int row);

    QList<Subject> m_subjects;
    QList<bool> m_played;
    int m_playingRow = -1;
    int m_repetitionsLeft = 0;
    QVariant m_playedDecoration;
    QVariant m_enabledDecoration;
};

} // namespace Chirpwise
