// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTreeView>

namespace Chirpwise {

// The subject list: one row per subject, the current row the one row selected,
// which the subject commands act on. It shows the played check and the enabled
// loudspeaker as pictures and the row being played in bold. A flat tree, so that
// a screen reader gets the rows and the column headers shown and nothing else.
class SubjectListView : public QTreeView
{
    Q_OBJECT

public:
    explicit SubjectListView(QWidget* parent = nullptr);

    // Also sizes the columns.
    void setModel(QAbstractItemModel* model) override;

    // Room for a few rows below the header, so that a short session shows whole.
    QSize minimumSizeHint() const override;

    // -1 when no row is current. The list shows a current cell only while it has
    // the focus; otherwise the one row selected is the current row.
    int currentRow() const;
    // Makes `row` current and the one row selected; -1 leaves none.
    void setCurrentRow(int row);

Q_SIGNALS:
    // The right button was released over the list, after the row under the
    // pointer (if any) became current.
    void menuRequested(const QPoint& globalPos);
    // A row's cells were double-clicked (not the header or the space below).
    void rowDoubleClicked();
    void headerClicked(int column);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_rowHeight;
};

} // namespace Chirpwise
