/*
 * Puts a QTableView over a GridModel parented to the grid; cells, bookmarks, styles and the
 * selected rows live in the model, while the view supplies the current row and the mouse events.
 * Every change to a row's content goes through raiseRowLoaded, which emits rowLoaded with
 * m_loading set to that row, so that handlers can call setCellStyleSet for it, and restores the
 * outer row afterwards. Mouse releases and double clicks on the data area and on the header both
 * come out as mouseUp and dblClick, with header positions mapped into viewport coordinates.
 */
#include "gui/datagrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QtMath>

namespace Chirpwise {

DataGrid::DataGrid(int columnCount, QWidget* parent)
    : QTableView(parent), m_model(new GridModel(columnCount, this))
{
    setModel(m_model);
    // The view's own selection would paint over the current row's style; the
    // grid keeps its selection in the model instead.
    setSelectionMode(NoSelection);
    setSelectionBehavior(SelectRows);
    // A double click belongs to the program (dblClick), so it does not open an editor.
    setEditTriggers(EditKeyPressed | AnyKeyPressed);
    verticalHeader()->hide();
    // Fixed row heights keep adding and scrolling many rows cheap.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->viewport()->installEventFilter(this);

    // The model paints the selected rows in the palette's highlight colours, in place of the view
    // selection switched off above.
    GridStyle selection;
    selection.textColor = palette().color(QPalette::HighlightedText);
    selection.backgroundColor = palette().color(QPalette::Highlight);
    m_model->setSelectionStyle(selection);

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // A cleared current index gives row -1, which the model maps to NoBookmark, so the
                // model's current bookmark always follows the view.
                m_model->setCurrentBookmark(m_model->bookmarkAt(current.row()));
            });
    connect(m_model, &GridModel::cellEdited, this, &DataGrid::onCellEdited);
    // Signal to signal: the clicked section number is passed on as the column of headClick.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::headClick);
}

GridBookmark DataGrid::addItem(const QString& text)
{
    const GridBookmark added = m_model->appendRow(text);
    // The row is appended first, so rowLoaded handlers can already reach its cells by its
    // bookmark.
    raiseRowLoaded(added);
    return added;
}

void DataGrid::addItems(QList<QStringList> rows)
{
    // Only the rows appended here get rowLoaded: with 3 rows and 2 added, i runs over 3 and 4.
    const int first = this->rows();
    m_model->appendRows(std::move(rows));
    // Counted afresh each time: a handler may remove rows.
    for (int i = first; i < this->rows(); ++i)
        raiseRowLoaded(m_model->bookmarkAt(i));
}

void DataGrid::removeItem(int index)
{
    m_model->removeRowAt(index);
}

void DataGrid::removeAll()
{
    m_model->clear();
}

void DataGrid::reorderRows(const QList<int>& order)
{
    m_model->reorderRows(order);
    // Every row gets rowLoaded, because after the reorder the styles set for old positions no
    // longer match.
    for (int i = 0; i < rows(); ++i)
        raiseRowLoaded(m_model->bookmarkAt(i));
}

int DataGrid::row() const
{
    return currentIndex().row();
}

void DataGrid::setRow(int index)
{
    if (index < 0 || index >= rows())
        return;
    const QModelIndex current = currentIndex();
    // The current column is kept, so moving between rows does not send the caret back to the first
    // column.
    setCurrentIndex(m_model->index(index, current.isValid() ? current.column() : 0));
}

GridBookmark DataGrid::bookmark() const
{
    return m_model->bookmarkAt(row());
}

void DataGrid::setBookmark(GridBookmark bookmark)
{
    // A bookmark of no row gives an index that setRow's range check ignores.
    setRow(m_model->rowOf(bookmark));
}

QString DataGrid::value(int col) const
{
    return m_model->cell(row(), col);
}

void DataGrid::setValue(int col, const QString& text)
{
    // setCell reports whether the text changed, so writing the same text raises nothing.
    if (m_model->setCell(row(), col, text))
        raiseRowLoaded(bookmark());
}

QString DataGrid::cellValue(int col, GridBookmark bookmark) const
{
    return m_model->cell(m_model->rowOf(bookmark), col);
}

void DataGrid::setCellValue(int col, GridBookmark bookmark, const QString& text)
{
    if (m_model->setCell(m_model->rowOf(bookmark), col, text))
        raiseRowLoaded(bookmark);
}

void DataGrid::update()
{
    if (state() == EditingState) {
        // Only an open in-place editor holds text the model has not yet received; NoHint closes it
        // without moving to another cell.
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    viewport()->update();
}

void DataGrid::refresh()
{
    // Counted afresh each time: a handler may remove rows.
    for (int i = 0; i < rows(); ++i)
        raiseRowLoaded(m_model->bookmarkAt(i));
    viewport()->update();
}

void DataGrid::setCellStyleSet(int col, const QString& styleName)
{
    // m_loading is set only while rowLoaded is being emitted, so outside a handler the call does
    // nothing.
    if (m_loading != NoBookmark)
        m_model->setCellStyle(m_model->rowOf(m_loading), col, styleName);
}

QString DataGrid::cellStyleSet(int col, GridBookmark bookmark) const
{
    return m_model->cellStyle(m_model->rowOf(bookmark), col);
}

int DataGrid::rowContaining(double y) const
{
    // Header positions have negative y and are refused here, as is anything below the viewport.
    if (y < 0 || y >= viewport()->height())
        return -1;
    const int at = rowAt(qFloor(y));
    // rowAt(0) is the top row shown: with row 10 scrolled to the top, a y inside row 12 gives 2.
    return at < 0 ? -1 : at - rowAt(0);
}

GridBookmark DataGrid::rowBookmark(int displayedRow) const
{
    const int top = rowAt(0);
    if (displayedRow < 0 || top < 0)
        return NoBookmark;
    const int index = top + displayedRow;
    // A row below the viewport's bottom edge exists but is not shown, so it gets no bookmark.
    if (index >= rows() || rowViewportPosition(index) >= viewport()->height())
        return NoBookmark;
    return m_model->bookmarkAt(index);
}

DataGrid::Area DataGrid::whereIs(double x, double y) const
{
    const QPoint inViewport(qFloor(x), qFloor(y));
    // Inside the viewport the answer is data or empty space, without looking at the header or
    // scroll bars.
    if (viewport()->rect().contains(inViewport))
        return rowAt(inViewport.y()) >= 0 && columnAt(inViewport.x()) >= 0 ? AreaData : AreaEmpty;

    // The header and scroll bars lie outside the viewport, so the point is tested in the grid's
    // own coordinates.
    const QPoint inGrid = viewport()->mapTo(this, inViewport);
    const auto isOver = [this, inGrid](const QWidget* part) {
        // Hidden scroll bars are skipped even when their geometry still covers the point.
        return part->isVisibleTo(this) &&
               QRect(part->mapTo(this, QPoint(0, 0)), part->size()).contains(inGrid);
    };
    if (isOver(horizontalHeader()))
        return AreaHeader;
    if (isOver(verticalScrollBar()) || isOver(horizontalScrollBar()))
        return AreaScrollBar;
    return AreaNone;
}

void DataGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class runs first, so the current row has already moved when mouseUp handlers read
    // it.
    QTableView::mouseReleaseEvent(event);
    Q_EMIT mouseUp(event->button(), event->modifiers(), event->position().x(),
                   event->position().y());
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    Q_EMIT dblClick();
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* header = horizontalHeader()->viewport();
    if (watched == header && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Header coordinates go to the grid and then to the viewport, which gives a negative y
        // above the first row.
        const QPointF at = viewport()->mapFrom(this, header->mapTo(this, mouse->position()));
        Q_EMIT mouseUp(mouse->button(), mouse->modifiers(), at.x(), at.y());
    } else if (watched == header && event->type() == QEvent::MouseButtonDblClick) {
        Q_EMIT dblClick();
    }
    // The event is always passed on, so the header still sorts, resizes and emits sectionClicked.
    return QTableView::eventFilter(watched, event);
}

void DataGrid::raiseRowLoaded(GridBookmark bookmark)
{
    // A handler that writes to the row it is displaying does not display it again.
    if (bookmark == NoBookmark || bookmark == m_loading)
        return;
    // Saving and restoring m_loading lets a nested raise for another row leave setCellStyleSet
    // aimed at the outer row afterwards.
    const GridBookmark outer = m_loading;
    m_loading = bookmark;
    Q_EMIT rowLoaded(bookmark);
    m_loading = outer;
}

void DataGrid::onCellEdited(GridBookmark bookmark)
{
    // The row's styles are refreshed before change() handlers run.
    raiseRowLoaded(bookmark);
    Q_EMIT change();
}

} // namespace Chirpwise
