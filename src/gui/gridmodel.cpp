/*
 * Holds the grid's text cells row by row, each row tagged with a bookmark from a counter that only
 * grows, so rows stay in bookmark order and rowOf() finds them by arithmetic or binary search.
 * data() works out a cell's look on demand by layering the cell's style, the selection style and
 * the active-row style in lookOf(). Each change is wrapped in the model's begin and end calls, or
 * followed by dataChanged for the roles it touches.
 */
#include "gui/gridmodel.h"

#include <QBrush>
#include <algorithm>

namespace Chirpwise {

namespace {

// These are the roles that lookOf() decides; the list is built once and shared by every
// look-change signal.
const QList<int>& lookRoles()
{
    static const QList<int> roles{Qt::DecorationRole, Qt::ForegroundRole, Qt::BackgroundRole,
                                  Qt::FontRole};
    return roles;
}

} // namespace

GridModel::GridModel(int columnCount, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::max(columnCount, 0))
{
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !isValidCell(index.row(), index.column()))
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return row.cells.at(index.column());
    case Qt::DecorationRole:
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case Qt::FontRole:
        break;
    default:
        return {};
    }

    // Look roles are answered from the layered style; a role that no layer sets returns an empty
    // value, so the view falls back to its own default.
    const GridStyle look = lookOf(row, index.column());
    if (role == Qt::DecorationRole && !look.picture.isNull())
        return look.picture;
    if (role == Qt::ForegroundRole && look.textColor.isValid())
        return QBrush(look.textColor);
    if (role == Qt::BackgroundRole && look.backgroundColor.isValid())
        return QBrush(look.backgroundColor);
    if (role == Qt::FontRole && look.font)
        return *look.font;
    return {};
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !isValidCell(index.row(), index.column()) ||
        !m_columns.at(index.column()).editable)
        return false;
    // An edit that leaves the text as it was is still accepted, but only a real change emits
    // cellEdited with the row's bookmark.
    if (setCell(index.row(), index.column(), value.toString()))
        Q_EMIT cellEdited(m_rows.at(index.row()).bookmark, index.column());
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !isValidCell(index.row(), index.column()))
        return QAbstractTableModel::flags(index);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (m_columns.at(index.column()).editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns.at(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void GridModel::setColumnCount(int count)
{
    count = std::max(count, 0);
    const int old = int(m_columns.size());
    if (count == old)
        return;
    // The begin call needs the affected range: going from 3 columns to 5 announces inserted
    // columns 3 to 4, and going from 5 to 3 announces removed columns 3 to 4.
    if (count > old)
        beginInsertColumns({}, old, count - 1);
    else
        beginRemoveColumns({}, count, old - 1);
    m_columns.resize(count);
    for (Row& row : m_rows) {
        row.cells.resize(count);
        // Style lists are only shortened, never lengthened, because a row keeps them empty until a
        // cell gets a style.
        if (row.styles.size() > count)
            row.styles.resize(count);
    }
    if (count > old)
        endInsertColumns();
    else
        endRemoveColumns();
}

QString GridModel::columnName(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).name : QString();
}

void GridModel::setColumnName(int column, const QString& name)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].name = name;
}

QString GridModel::columnCaption(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).caption : QString();
}

void GridModel::setColumnCaption(int column, const QString& caption)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].caption = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

bool GridModel::isColumnEditable(int column) const
{
    return column >= 0 && column < m_columns.size() && m_columns.at(column).editable;
}

void GridModel::setColumnEditable(int column, bool editable)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].editable = editable;
}

GridBookmark GridModel::appendRow(const QString& tabText)
{
    // With three columns, text holding two tab-separated fields gains an empty third cell.
    // appendRows() gives the new row the incremented counter, so m_lastBookmark is now that row's
    // bookmark.
    appendRows({tabText.split(u'\t')});
    return m_lastBookmark;
}

void GridModel::appendRows(QList<QStringList> rows)
{
    if (rows.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    for (QStringList& cells : rows) {
        // Only a list of another length is changed, so a shared one stays shared.
        if (cells.size() != m_columns.size())
            cells.resize(m_columns.size());
        // The counter is incremented before use, so the first bookmark is 1 and no row bears
        // NoBookmark; each new row's bookmark is higher than all those before it.
        m_rows.append({++m_lastBookmark, std::move(cells), {}});
    }
    endInsertRows();
}

void GridModel::removeRowAt(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // Set before beginRemoveRows, so that a setCurrentBookmark() call made while the removal is
    // open sends no dataChanged.
    m_removingRows = true;
    beginRemoveRows({}, row, row);
    // A removed row also leaves the selection; its bookmark is never reused.
    m_selected.remove(m_rows.at(row).bookmark);
    m_rows.removeAt(row);
    endRemoveRows();
    m_removingRows = false;
}

void GridModel::clear()
{
    if (m_rows.isEmpty())
        return;
    m_removingRows = true;
    beginRemoveRows({}, 0, int(m_rows.size()) - 1);
    m_rows.clear();
    m_selected.clear();
    m_current = NoBookmark;
    endRemoveRows();
    m_removingRows = false;
}

void GridModel::reorderRows(const QList<int>& order)
{
    Q_ASSERT(order.size() == m_rows.size());
    // A reset tells views to drop every index at once, which matches the emptied selection and
    // current row.
    beginResetModel();
    QList<Row> reordered;
    reordered.reserve(m_rows.size());
    for (int from : order) {
        reordered.append(std::move(m_rows[from]));
        // Fresh ascending bookmarks keep row order equal to bookmark order, which rowOf() relies
        // on. With bookmarks 5, 6, 7 and order {2, 0, 1}, the rows become the old 7, 5, 6 and get
        // bookmarks 8, 9, 10.
        reordered.last().bookmark = ++m_lastBookmark;
    }
    m_rows = std::move(reordered);
    m_selected.clear();
    m_current = NoBookmark;
    endResetModel();
}

GridBookmark GridModel::bookmarkAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).bookmark : NoBookmark;
}

int GridModel::rowOf(GridBookmark bookmark) const
{
    // Bookmarks run without gaps until a row is taken from the middle, so the row
    // is nearly always found at once from the first row's bookmark.
    if (!m_rows.isEmpty()) {
        // With rows bearing 4, 5, 6, bookmark 6 gives offset 2 and is found at once. After the row
        // with 5 is removed, bookmark 6 gives offset 2, which is past the two remaining rows, so
        // the search below finds it.
        const GridBookmark offset = bookmark - m_rows.constFirst().bookmark;
        if (offset >= 0 && offset < m_rows.size() && m_rows.at(offset).bookmark == bookmark)
            return int(offset);
    }
    const auto found =
        std::lower_bound(m_rows.cbegin(), m_rows.cend(), bookmark,
                         [](const Row& row, GridBookmark wanted) { return row.bookmark < wanted; });
    // NoBookmark is lower than every bookmark, so it lands on the first row, which never matches,
    // and gives -1.
    if (found == m_rows.cend() || found->bookmark != bookmark)
        return -1;
    return int(found - m_rows.cbegin());
}

QString GridModel::cell(int row, int column) const
{
    return isValidCell(row, column) ? m_rows.at(row).cells.at(column) : QString();
}

bool GridModel::setCell(int row, int column, const QString& text)
{
    if (!isValidCell(row, column) || m_rows.at(row).cells.at(column) == text)
        return false;
    m_rows[row].cells[column] = text;
    const QModelIndex changed = index(row, column);
    Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QString GridModel::cellStyle(int row, int column) const
{
    if (!isValidCell(row, column))
        return {};
    const QStringList& styles = m_rows.at(row).styles;
    // A row's style list may be empty or shorter than the columns; a missing entry means no style.
    return column < styles.size() ? styles.at(column) : QString();
}

void GridModel::setCellStyle(int row, int column, const QString& styleName)
{
    if (!isValidCell(row, column) || cellStyle(row, column) == styleName)
        return;
    QStringList& styles = m_rows[row].styles;
    // The list grows to the full width when the row's first style is set, leaving the other cells
    // unstyled.
    styles.resize(m_columns.size());
    styles[column] = styleName;
    const QModelIndex changed = index(row, column);
    Q_EMIT dataChanged(changed, changed, lookRoles());
}

void GridModel::defineStyle(const QString& name, const GridStyle& style)
{
    m_styles.insert(name, style);
    // Any row's cells may bear the name, so all rows are redrawn; with no rows the range is empty
    // and nothing is sent.
    emitLookChanged(0, int(m_rows.size()) - 1);
}

bool GridModel::hasStyle(const QString& name) const
{
    return m_styles.contains(name);
}

void GridModel::setActiveRowStyle(const QString& name)
{
    if (name == m_activeRowStyle)
        return;
    m_activeRowStyle = name;
    // Only the current row uses this style; with no current row, rowOf() gives -1 and nothing is
    // sent.
    const int row = rowOf(m_current);
    emitLookChanged(row, row);
}

void GridModel::setCurrentBookmark(GridBookmark bookmark)
{
    if (bookmark == m_current)
        return;
    const GridBookmark old = m_current;
    m_current = bookmark;
    // A removal redraws the rows anyway, and they may not be announced in the middle of one.
    if (m_removingRows)
        return;
    // Both rows are redrawn: the old one loses the active-row style and the new one gains it. A
    // bookmark without a row gives -1 and is skipped.
    const int oldRow = rowOf(old);
    emitLookChanged(oldRow, oldRow);
    const int newRow = rowOf(bookmark);
    emitLookChanged(newRow, newRow);
}

void GridModel::setSelectionStyle(const GridStyle& style)
{
    m_selectionStyle = style;
    if (!m_selected.isEmpty())
        emitLookChanged(0, int(m_rows.size()) - 1);
}

void GridModel::select(GridBookmark bookmark)
{
    const int row = rowOf(bookmark);
    if (row < 0 || m_selected.contains(bookmark))
        return;
    m_selected.insert(bookmark);
    emitLookChanged(row, row);
}

void GridModel::clearSelection()
{
    if (m_selected.isEmpty())
        return;
    // The bookmarks are copied before the set is cleared. Because bookmark order is row order, the
    // first and last selected bookmarks bound every row that changes.
    const QList<GridBookmark> selected = selectedBookmarks();
    m_selected.clear();
    emitLookChanged(rowOf(selected.first()), rowOf(selected.last()));
}

QList<GridBookmark> GridModel::selectedBookmarks() const
{
    QList<GridBookmark> bookmarks(m_selected.cbegin(), m_selected.cend());
    std::sort(bookmarks.begin(), bookmarks.end());
    return bookmarks;
}

bool GridModel::isValidCell(int row, int column) const
{
    return row >= 0 && row < m_rows.size() && column >= 0 && column < m_columns.size();
}

GridStyle GridModel::lookOf(const Row& row, int column) const
{
    // Layers are laid from the bottom up, so the active-row style wins over the selection, which
    // wins over the cell's own style. An unknown style name yields a default style, which sets
    // nothing.
    GridStyle look;
    if (column < row.styles.size())
        look.overlay(m_styles.value(row.styles.at(column)));
    if (m_selected.contains(row.bookmark))
        look.overlay(m_selectionStyle);
    if (row.bookmark == m_current)
        look.overlay(m_styles.value(m_activeRowStyle));
    return look;
}

void GridModel::emitLookChanged(int firstRow, int lastRow)
{
    // Guards against the -1 from rowOf(), an empty range, and a grid without columns, where no
    // valid index could be made.
    if (firstRow < 0 || lastRow < firstRow || m_columns.isEmpty())
        return;
    Q_EMIT dataChanged(index(firstRow, 0), index(lastRow, int(m_columns.size()) - 1), lookRoles());
}

} // namespace Chirpwise
