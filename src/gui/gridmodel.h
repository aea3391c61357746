#pragma once

#include "gui/gridstyle.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

namespace Chirpwise {

// Names a grid row for as long as the row exists. Bookmarks are handed out in
// increasing order and never reused, so a removed row's bookmark never comes to
// mean another row.
using GridBookmark = qint64;
// What a lookup gives when there is no such row.
inline constexpr GridBookmark NoBookmark = 0;

// The rows of the data grid: a fixed number of text columns, each row with a
// bookmark, a style name per cell, plus the grid-wide look of the current and
// the selected rows. Everything that decides how a cell looks lives here, so
// the look can be checked through data() without drawing anything.
//
// Rows are only ever appended or removed, never inserted or moved, so row order
// is bookmark order and a bookmark is found from its distance to the first
// row's, or else by binary search.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit GridModel(int columnCount = 0, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The view's editing path: accepted on editable columns only, and announced
    // with cellEdited(). Program writes go through setCell().
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Existing rows gain empty cells or lose their last ones.
    void setColumnCount(int count);
    QString columnName(int column) const;
    void setColumnName(int column, const QString& name);
    // The header text.
    QString columnCaption(int column) const;
    void setColumnCaption(int column, const QString& caption);
    bool isColumnEditable(int column) const;
    void setColumnEditable(int column, bool editable);

    // Appends a row whose cells are the tab-separated fields of `tabText`.
    // Missing fields are empty; fields beyond the last column are dropped.
    GridBookmark appendRow(const QString& tabText);
    // Appends rows, each from its cells (missing ones empty, extra ones dropped),
    // announcing them to views at once.
    void appendRows(QList<QStringList> rows);
    // A row index out of range removes nothing.
    void removeRowAt(int row);
    void clear();
    // Puts the rows in a new order: row i becomes the row that was at order[i].
    // Every row gets a fresh bookmark, as if the rows had been removed and added
    // again in that order; the selection is emptied. `order` must be a
    // permutation of the row indexes.
    void reorderRows(const QList<int>& order);

    GridBookmark bookmarkAt(int row) const;
    // -1 when no row bears the bookmark.
    int rowOf(GridBookmark bookmark) const;

    QString cell(int row, int column) const;
    // Returns whether the text changed.
    bool setCell(int row, int column, const QString& text);

    QString cellStyle(int row, int column) const;
    // The name is kept even if no style bears it; such a cell looks plain.
    void setCellStyle(int row, int column, const QString& styleName);

    void defineStyle(const QString& name, const GridStyle& style);
    bool hasStyle(const QString& name) const;

    // The current row is drawn in the style of this name, over its cell styles.
    QString activeRowStyle() const { return m_activeRowStyle; }
    void setActiveRowStyle(const QString& name);
    GridBookmark currentBookmark() const { return m_current; }
    void setCurrentBookmark(GridBookmark bookmark);

    // Selected rows are drawn in this look, over their cell styles.
    void setSelectionStyle(const GridStyle& style);
    // Unknown bookmarks are ignored.
    void select(GridBookmark bookmark);
    void clearSelection();
    bool isSelected(GridBookmark bookmark) const { return m_selected.contains(bookmark); }
    // In row order.
    QList<GridBookmark> selectedBookmarks() const;

Q_SIGNALS:
    // A cell was changed through the view's editor.
    void cellEdited(GridBookmark bookmark, int column);

private:
    struct Row
    {
        GridBookmark bookmark = NoBookmark;
        QStringList cells;
        // Empty until a cell of the row gets a style.
        QStringList styles;
    };
    struct Column
    {
        QString name;
        QString caption;
        bool editable = false;
    };

    bool isValidCell(int row, int column) const;
    GridStyle lookOf(const Row& row, int column) const;
    void emitLookChanged(int firstRow, int lastRow);

    QList<Row> m_rows;
    QList<Column> m_columns;
    QHash<QString, GridStyle> m_styles;
    QSet<GridBookmark> m_selected;
    GridStyle m_selectionStyle;
    QString m_activeRowStyle;
    GridBookmark m_current = NoBookmark;
    GridBookmark m_lastBookmark = NoBookmark;
    // Set between the begin and end of a row removal, when rows must not be announced as changed.
    bool m_removingRows = false;
};

} // namespace Chirpwise
