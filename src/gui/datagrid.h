#pragma once

#include "gui/gridmodel.h"
#include "gui/gridstyle.h"

#include <QList>
#include <QString>
#include <QTableView>

namespace Chirpwise {

// The data grid: rows of text cells shown in a table, driven through the
// operations the subject list uses (rows added from tab-separated text,
// bookmarks, a current row, a selection of rows, named styles) and raising its
// events as signals. Width, height, enabled and the columns' width and
// visibility (setColumnWidth, setColumnHidden) are the widget's own.
//
// Positions (mouseUp, rowContaining, whereIs) are in viewport coordinates: y = 0
// is the top edge of the first displayed row, and the column header lies above,
// at negative y.
//
// The current row is the view's current index. Selected rows are the grid's own
// set (selBookmarks), drawn by the model, so the user's clicks move the current
// row but leave the selection to the program.
class DataGrid : public QTableView
{
    Q_OBJECT

public:
    // What lies at a point (whereIs).
    enum Area : int
    {
        AreaNone = 0,      // outside the grid, or on its frame or corner
        AreaHeader = 1,    // the column header band
        AreaScrollBar = 2, // a scroll bar
        AreaEmpty = 3,     // the data area where no row or column is, e.g. below the last row
        AreaData = 7,      // a row's data cells
    };

    explicit DataGrid(int columnCount = 0, QWidget* parent = nullptr);

    GridModel* gridModel() const { return m_model; }

    int cols() const { return m_model->columnCount(); }
    void setColumnCount(int count) { m_model->setColumnCount(count); }
    QString columnName(int col) const { return m_model->columnName(col); }
    void setColumnName(int col, const QString& name) { m_model->setColumnName(col, name); }
    QString columnCaption(int col) const { return m_model->columnCaption(col); }
    void setColumnCaption(int col, const QString& caption)
    {
        m_model->setColumnCaption(col, caption);
    }
    // Editable cells are edited in place by typing or F2; each edit raises change().
    void setColumnEditable(int col, bool editable) { m_model->setColumnEditable(col, editable); }

    // Appends a row from tab-separated fields (missing ones empty, extra ones
    // dropped) and raises rowLoaded for it. The current row stays where it was.
    GridBookmark addItem(const QString& text);
    // Appends rows, each from its fields already apart, and then raises rowLoaded
    // for each in turn: a long list is added in one step.
    void addItems(QList<QStringList> rows);
    // Later rows move up. Removing the current row makes the row above it
    // current, or the next one when it was the first. A bad index removes nothing.
    void removeItem(int index);
    void removeAll();
    // Puts the rows in a new order (row i becomes the row that was at order[i]) and
    // raises rowLoaded for each, as removing all rows and adding them again in that
    // order would, only without copying them. Bookmarks and selection start afresh.
    void reorderRows(const QList<int>& order);
    int rows() const { return m_model->rowCount(); }

    // -1 when there is no current row.
    int row() const;
    // An index with no row leaves the current row as it is.
    void setRow(int index);
    GridBookmark bookmark() const;
    // A bookmark of no row leaves the current row as it is.
    void setBookmark(GridBookmark bookmark);
    // NoBookmark when there is no row at that index.
    GridBookmark addItemBookmark(int index) const { return m_model->bookmarkAt(index); }
    void moveLast() { setRow(rows() - 1); }

    // Cells of the current row; empty when there is none.
    QString value(int col) const;
    QString text(int col) const { return value(col); }
    // Raises rowLoaded for the row when the text changes.
    void setValue(int col, const QString& text);
    QString cellValue(int col, GridBookmark bookmark) const;
    // Sets a cell of any row, leaving the current row as it is; raises rowLoaded
    // for the row when the text changes.
    void setCellValue(int col, GridBookmark bookmark, const QString& text);

    // Cell writes take effect at once, so there is nothing pending to commit but
    // an in-place edit the user has open: update() commits that edit and repaints.
    using QTableView::update;
    void update();

    bool redraw() const { return updatesEnabled(); }
    // false suspends drawing during batch changes; true resumes and repaints.
    void setRedraw(bool redraw) { setUpdatesEnabled(redraw); }
    // Raises rowLoaded again for every row and repaints.
    void refresh();

    void selBookmarksAdd(GridBookmark bookmark) { m_model->select(bookmark); }
    void selBookmarksRemoveAll() { m_model->clearSelection(); }
    // In row order.
    QList<GridBookmark> selBookmarks() const { return m_model->selectedBookmarks(); }

    void defineStyle(const QString& name, const GridStyle& style)
    {
        m_model->defineStyle(name, style);
    }
    QString activeRowStyleSet() const { return m_model->activeRowStyle(); }
    void setActiveRowStyleSet(const QString& name) { m_model->setActiveRowStyle(name); }
    // Only during rowLoaded: sets the style of a cell of the row being displayed.
    // Elsewhere it does nothing.
    void setCellStyleSet(int col, const QString& styleName);
    QString cellStyleSet(int col, GridBookmark bookmark) const;

    // The displayed row under y, counted from the top row shown (0); -1 when
    // no row is there.
    int rowContaining(double y) const;
    // The bookmark of displayed row n (counted as rowContaining counts); NoBookmark
    // when that row is not shown.
    GridBookmark rowBookmark(int displayedRow) const;
    Area whereIs(double x, double y) const;

Q_SIGNALS:
    // A row is (re)displayed: raised when it is added, when one of its cells
    // changes and on refresh(), so that handlers can set its cell styles.
    void rowLoaded(GridBookmark bookmark);
    // The user changed a cell in place.
    void change();
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void dblClick();
    void headClick(int col);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Passes the header's mouse releases and double clicks on as the grid's own.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void raiseRowLoaded(GridBookmark bookmark);
    void onCellEdited(GridBookmark bookmark);

    GridModel* m_model;
    // The row whose rowLoaded is being raised.
    GridBookmark m_loading = NoBookmark;
};

} // namespace Chirpwise
