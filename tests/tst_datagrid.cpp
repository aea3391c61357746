/*
 * Qt Test checks for DataGrid, a table that tracks a current row, addresses cells by column number
 * and names rows with bookmarks. Each test builds its own grid, fills it from tab-separated text
 * through addItem or addItems, and drives it through setRow, setBookmark, setValue and update.
 * Style sets are applied from rowLoaded handlers, the selection is changed only by the program,
 * and mouse and key events are sent to a shown widget. Results are read back as the grid's model
 * roles (decoration, background, font) and through QSignalSpy, so what a test checks is what the
 * view would draw. The helpers below make rows, show the widget at a fixed size and find cell
 * centres in viewport coordinates.
 */
#include "gui/datagrid.h"

#include <QBrush>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace Chirpwise;

namespace {

// A grid of `count` rows; cell 0 of row i holds "r<i>", cell 1 holds i.
void addRows(DataGrid& grid, int count)
{
    // The tab splits the text into cells. For example, i = 3 gives "r3" in column 0 and "3" in
    // column 1.
    for (int i = 0; i < count; ++i)
        grid.addItem(QStringLiteral("r%1\t%1").arg(i));
}

void showSized(DataGrid& grid, int width, int height)
{
    // A fixed size makes the number of visible rows and where the scroll bar sits predictable for
    // the geometry tests.
    grid.resize(width, height);
    grid.show();
    // Waits until the window is exposed, so visualRect and simulated clicks work on real geometry.
    // A failure here returns only from this helper.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
}

QPoint cellCentre(const DataGrid& grid, int row, int col)
{
    // visualRect is in viewport coordinates, so the point suits events sent to grid.viewport().
    return grid.visualRect(grid.gridModel()->index(row, col)).center();
}

QIcon filledPicture(Qt::GlobalColor colour)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(colour);
    // Tests compare icons by cacheKey, so they check that this same icon, not just an equal
    // picture, comes back from the model.
    return QIcon(pixmap);
}

} // namespace

class TestDataGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellsOfTheCurrentRow();
    void addItemBookmarkOfNoRowIsEmpty_data();
    void addItemBookmarkOfNoRowIsEmpty();
    void removingRowsKeepsTheCurrentRow_data();
    void removingRowsKeepsTheCurrentRow();
    void removeAllEndsEveryBookmark();
    void columnSetUpSurvivesEmptying();
    void rowLoadedHandlerSetsCellStyles();
    void rowsAddedTogetherAreEachLoaded();
    void currentRowIsDrawnInTheActiveRowStyle();
    void selectionIsTheProgramsAndIsHighlighted();
    void whereIsTellsTheAreaAtAPoint();
    void displayedRowsCountFromTheTopRowShown();
    void mouseEventsAreRaised();
    void headerMouseEventsAreRaised();
    void inPlaceEditRaisesChange();
    void reorderingMovesWholeRowsUnderFreshBookmarks();
};

void TestDataGrid::cellsOfTheCurrentRow()
{
    DataGrid grid(3);
    QCOMPARE(grid.cols(), 3);
    // With no rows there is no current row. setValue then has nowhere to go and is dropped, so
    // value(0) reads empty.
    QCOMPARE(grid.row(), -1);
    QCOMPARE(grid.bookmark(), NoBookmark);
    grid.setValue(0, QStringLiteral("lost"));
    QCOMPARE(grid.value(0), QString());

    const GridBookmark first = grid.addItem(QStringLiteral("apple\t3\tTrue"));
    // The second row has only two fields, so its third cell is empty. Adding rows does not make
    // any of them current, so row() stays -1.
    const GridBookmark second = grid.addItem(QStringLiteral("Zebra\t15"));
    QCOMPARE(grid.rows(), 2);
    QCOMPARE(grid.row(), -1);

    grid.setRow(1);
    QCOMPARE(grid.bookmark(), second);
    QCOMPARE(grid.value(0), QStringLiteral("Zebra"));
    QCOMPARE(grid.text(1), QStringLiteral("15"));
    QCOMPARE(grid.value(2), QString());
    // A column past the last one, 3 of columns 0 to 2, reads empty rather than failing.
    QCOMPARE(grid.value(3), QString());

    grid.setValue(2, QStringLiteral("False"));
    // update() is what commits the value. After it, cellValue reads any row by bookmark, whatever
    // the current row is.
    grid.update();
    QCOMPARE(grid.cellValue(2, second), QStringLiteral("False"));
    QCOMPARE(grid.cellValue(2, first), QStringLiteral("True"));
    QCOMPARE(grid.cellValue(0, NoBookmark), QString());

    // An out-of-range row and -1 are both ignored, so the current row stays 1.
    grid.setRow(5);
    grid.setRow(-1);
    QCOMPARE(grid.row(), 1);

    grid.setBookmark(first);
    QCOMPARE(grid.row(), 0);
    QCOMPARE(grid.value(0), QStringLiteral("apple"));
    // NoBookmark moves nothing either.
    grid.setBookmark(NoBookmark);
    QCOMPARE(grid.row(), 0);

    grid.moveLast();
    QCOMPARE(grid.bookmark(), second);

    // Adding a row leaves the current row and its bookmark where they were.
    grid.addItem(QStringLiteral("added"));
    QCOMPARE(grid.bookmark(), second);
    QCOMPARE(grid.row(), 1);
}

void TestDataGrid::addItemBookmarkOfNoRowIsEmpty_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("index");

    QTest::newRow("empty grid, first index") << 0 << 0;
    // Only indexes 0 to rows-1 give a bookmark. One past the end, far past it, a negative index,
    // and any index in an empty grid give NoBookmark.
    QTest::newRow("one past the last row") << 3 << 3;
    QTest::newRow("far past the last row") << 3 << 40;
    QTest::newRow("negative index") << 3 << -1;
}

void TestDataGrid::addItemBookmarkOfNoRowIsEmpty()
{
    QFETCH(int, rows);
    QFETCH(int, index);

    DataGrid grid(2);
    addRows(grid, rows);
    QCOMPARE(grid.addItemBookmark(index), NoBookmark);
    if (rows > 0)
        QVERIFY(grid.addItemBookmark(rows - 1) != NoBookmark);
}

void TestDataGrid::removingRowsKeepsTheCurrentRow_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("currentAfter");
    QTest::addColumn<int>("rowAfter");

    // Columns: the current row, the row removed, cell 0 of the current row afterwards, and its new
    // index. For example, removing the current row 2 makes r1, at row 1, current. Removing the
    // current first row makes r1, now at row 0, current.
    QTest::newRow("row before the current") << 2 << 0 << QStringLiteral("r2") << 1;
    QTest::newRow("row after the current") << 1 << 3 << QStringLiteral("r1") << 1;
    QTest::newRow("the current row: the row above") << 2 << 2 << QStringLiteral("r1") << 1;
    QTest::newRow("the current first row: the next") << 0 << 0 << QStringLiteral("r1") << 0;
    // Index 4 in a 4-row grid removes nothing.
    QTest::newRow("no row at the index") << 1 << 4 << QStringLiteral("r1") << 1;
}

void TestDataGrid::removingRowsKeepsTheCurrentRow()
{
    QFETCH(int, current);
    QFETCH(int, removed);
    QFETCH(QString, currentAfter);
    QFETCH(int, rowAfter);

    DataGrid grid(2);
    addRows(grid, 4);
    // Taken before the removal, so the loop below can check that each bookmark still names the
    // same row after the rows below it shift up.
    QList<GridBookmark> bookmarks;
    for (int i = 0; i < grid.rows(); ++i)
        bookmarks << grid.addItemBookmark(i);
    grid.setRow(current);

    grid.removeItem(removed);

    QCOMPARE(grid.value(0), currentAfter);
    QCOMPARE(grid.row(), rowAfter);
    for (int i = 0; i < bookmarks.size(); ++i) {
        const QString expected = i == removed ? QString() : QStringLiteral("r%1").arg(i);
        // For example, after removing row 0, r2's bookmark now points at row 1 and still reads
        // "r2". The removed row's bookmark reads empty.
        QCOMPARE(grid.cellValue(0, bookmarks[i]), expected);
    }
    // Moving to a removed row's bookmark is ignored. The "no row" case is skipped, since index 4
    // is past the list.
    if (removed < bookmarks.size()) {
        grid.setBookmark(bookmarks[removed]);
        QCOMPARE(grid.row(), rowAfter);
    }
}

void TestDataGrid::removeAllEndsEveryBookmark()
{
    DataGrid grid(2);
    addRows(grid, 3);
    grid.setRow(1);
    const GridBookmark old = grid.bookmark();
    // Put in the selection so the test can check that removeAll empties the selection too.
    grid.selBookmarksAdd(old);

    grid.removeAll();

    QCOMPARE(grid.rows(), 0);
    QCOMPARE(grid.row(), -1);
    QCOMPARE(grid.bookmark(), NoBookmark);
    QVERIFY(grid.selBookmarks().isEmpty());

    addRows(grid, 3);
    // New rows never get a bookmark that was handed out before removeAll. The old one reads empty,
    // and setBookmark with it leaves no current row.
    for (int i = 0; i < grid.rows(); ++i)
        QVERIFY(grid.addItemBookmark(i) != old);
    QCOMPARE(grid.cellValue(0, old), QString());
    grid.setBookmark(old);
    QCOMPARE(grid.row(), -1);
}

void TestDataGrid::columnSetUpSurvivesEmptying()
{
    DataGrid grid(12);
    grid.setColumnName(2, QStringLiteral("Subject"));
    grid.setColumnCaption(2, QStringLiteral("Subject"));
    grid.setColumnName(8, QStringLiteral("FileName"));
    grid.setColumnHidden(8, true);
    grid.setColumnWidth(2, 247);
    // Column names, captions, hidden state and widths are set before any rows and must outlast
    // removeAll.
    addRows(grid, 3);

    grid.removeAll();
    addRows(grid, 2);

    QCOMPARE(grid.cols(), 12);
    QCOMPARE(grid.columnName(2), QStringLiteral("Subject"));
    QCOMPARE(grid.columnName(8), QStringLiteral("FileName"));
    // The grid has 12 columns, 0 to 11, so column 12 has no name.
    QCOMPARE(grid.columnName(12), QString());
    QCOMPARE(grid.gridModel()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Subject"));
    QVERIFY(grid.isColumnHidden(8));
    QCOMPARE(grid.columnWidth(2), 247);
}

void TestDataGrid::rowLoadedHandlerSetsCellStyles()
{
    DataGrid grid(3);
    const QIcon speaker = filledPicture(Qt::green);
    GridStyle active;
    // "Active" shows the speaker picture. "Inactive" is never defined, so setting it gives the
    // cell no picture, as the check of row 1 below shows.
    active.picture = speaker;
    grid.defineStyle(QStringLiteral("Active"), active);
    bool marksShown = true;
    QSignalSpy loaded(&grid, &DataGrid::rowLoaded);
    // As the subject list does it: the picture follows the row's enabled cell.
    connect(&grid, &DataGrid::rowLoaded, &grid, [&grid, &marksShown](GridBookmark row) {
        const bool enabled = grid.cellValue(2, row) == QStringLiteral("True");
        // Inside a rowLoaded handler, setCellStyleSet with no bookmark applies to the row being
        // loaded, not to the current row.
        grid.setCellStyleSet(1, enabled ? QStringLiteral("Active") : QStringLiteral("Inactive"));
        grid.setCellStyleSet(0, marksShown ? QStringLiteral("Active") : QString());
    });
    const auto picture = [&grid](int row, int col) {
        return grid.gridModel()->index(row, col).data(Qt::DecorationRole);
    };

    const GridBookmark on = grid.addItem(QStringLiteral("a\t\tTrue"));
    const GridBookmark off = grid.addItem(QStringLiteral("b\t\tFalse"));
    // Each addItem emits rowLoaded once, with the new row's bookmark.
    QCOMPARE(loaded.count(), 2);
    QCOMPARE(loaded.at(1).at(0).value<GridBookmark>(), off);
    QCOMPARE(grid.cellStyleSet(1, on), QStringLiteral("Active"));
    QCOMPARE(picture(0, 1).value<QIcon>().cacheKey(), speaker.cacheKey());
    QCOMPARE(grid.cellStyleSet(1, off), QStringLiteral("Inactive"));
    QVERIFY(!picture(1, 1).isValid());

    grid.setBookmark(off);
    // Changing a cell of the current row loads that row again, which makes the third signal.
    // Setting the same value a second time loads nothing.
    grid.setValue(2, QStringLiteral("True"));
    QCOMPARE(loaded.count(), 3);
    QCOMPARE(picture(1, 1).value<QIcon>().cacheKey(), speaker.cacheKey());
    grid.setValue(2, QStringLiteral("True"));
    QCOMPARE(loaded.count(), 3);

    marksShown = false;
    QVERIFY(picture(0, 0).isValid());
    // refresh loads every row again, so 3 + 2 = 5 signals. Since the handler now names an empty
    // set for column 0, both rows lose their column-0 picture.
    grid.refresh();
    QCOMPARE(loaded.count(), 5);
    QVERIFY(!picture(0, 0).isValid());
    QVERIFY(!picture(1, 0).isValid());

    grid.setCellStyleSet(0, QStringLiteral("Active"));
    // Outside a handler the call has no effect. The current row, "off", keeps the empty set that
    // refresh gave its column 0.
    QCOMPARE(grid.cellStyleSet(0, grid.bookmark()), QString());
}

void TestDataGrid::rowsAddedTogetherAreEachLoaded()
{
    DataGrid grid(2);
    grid.addItem(QStringLiteral("before"));
    // Each handler call sees every row already in, and styles its own.
    QList<int> rowCounts;
    connect(&grid, &DataGrid::rowLoaded, &grid, [&grid, &rowCounts](GridBookmark row) {
        rowCounts << grid.rows();
        // The row's own cell 0 text becomes the style set name of its column 1.
        grid.setCellStyleSet(1, grid.cellValue(0, row));
    });
    QSignalSpy loaded(&grid, &DataGrid::rowLoaded);
    grid.setRow(0);
    // addItems takes each row as a list of cells. The row {"b"} has no second cell, so that cell
    // reads empty. With 1 row already in, every handler call sees all 3 rows, so all new rows go
    // in before any row is loaded. The rows load in order, and current row 0 is left alone.
    grid.addItems({{QStringLiteral("a"), QStringLiteral("x")}, {QStringLiteral("b")}});

    QCOMPARE(rowCounts, (QList<int>{3, 3}));
    QCOMPARE(loaded.at(0).at(0).value<GridBookmark>(), grid.addItemBookmark(1));
    QCOMPARE(loaded.at(1).at(0).value<GridBookmark>(), grid.addItemBookmark(2));
    QCOMPARE(grid.cellStyleSet(1, grid.addItemBookmark(1)), QStringLiteral("a"));
    QCOMPARE(grid.cellStyleSet(1, grid.addItemBookmark(2)), QStringLiteral("b"));
    QCOMPARE(grid.cellValue(1, grid.addItemBookmark(2)), QString());
    QCOMPARE(grid.row(), 0);
}

void TestDataGrid::currentRowIsDrawnInTheActiveRowStyle()
{
    DataGrid grid(2);
    GridStyle selectedRow;
    selectedRow.textColor = Qt::white;
    selectedRow.backgroundColor = QColor(0, 0, 128);
    GridStyle activeRow;
    activeRow.textColor = Qt::black;
    activeRow.font = QFont(QStringLiteral("Sans"), 9, QFont::Bold);
    grid.defineStyle(QStringLiteral("SelectedRowColor"), selectedRow);
    grid.defineStyle(QStringLiteral("ActiveRow"), activeRow);
    // The active row style set colours every cell of the current row through the background role.
    // Other rows get no background.
    grid.setActiveRowStyleSet(QStringLiteral("SelectedRowColor"));
    addRows(grid, 3);
    showSized(grid, 300, 200);
    const auto background = [&grid](int row) {
        return grid.gridModel()->index(row, 1).data(Qt::BackgroundRole);
    };

    grid.setRow(1);
    QCOMPARE(background(1).value<QBrush>().color(), QColor(0, 0, 128));
    QVERIFY(!background(0).isValid());

    // A user's click moves the current row, and the colour moves with it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 1));
    QCOMPARE(grid.row(), 2);
    QCOMPARE(background(2).value<QBrush>().color(), QColor(0, 0, 128));
    QVERIFY(!background(1).isValid());

    // ActiveRow sets a font but no background, so the current row turns bold and its background
    // role stays unset.
    grid.setActiveRowStyleSet(QStringLiteral("ActiveRow"));
    QCOMPARE(grid.activeRowStyleSet(), QStringLiteral("ActiveRow"));
    QVERIFY(grid.gridModel()->index(2, 0).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!grid.gridModel()->index(2, 0).data(Qt::BackgroundRole).isValid());
}

void TestDataGrid::selectionIsTheProgramsAndIsHighlighted()
{
    DataGrid grid(2);
    addRows(grid, 4);
    showSized(grid, 300, 200);
    const GridBookmark second = grid.addItemBookmark(1);
    const GridBookmark fourth = grid.addItemBookmark(3);

    // Added out of order and twice, plus NoBookmark. The list still comes back as {second,
    // fourth}: the duplicate and NoBookmark add nothing.
    grid.selBookmarksAdd(fourth);
    grid.selBookmarksAdd(second);
    grid.selBookmarksAdd(second);
    grid.selBookmarksAdd(NoBookmark);
    QCOMPARE(grid.selBookmarks(), (QList<GridBookmark>{second, fourth}));
    // Selected rows are drawn in the palette's highlight colour.
    QCOMPARE(grid.gridModel()->index(3, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
             grid.palette().color(QPalette::Highlight));
    QVERIFY(!grid.gridModel()->index(2, 0).data(Qt::BackgroundRole).isValid());

    // A user's click changes the current row but not the selection; only the program changes it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 0));
    QCOMPARE(grid.row(), 2);
    QCOMPARE(grid.selBookmarks(), (QList<GridBookmark>{second, fourth}));

    grid.selBookmarksRemoveAll();
    QVERIFY(grid.selBookmarks().isEmpty());
    QVERIFY(!grid.gridModel()->index(3, 0).data(Qt::BackgroundRole).isValid());
}

void TestDataGrid::whereIsTellsTheAreaAtAPoint()
{
    DataGrid grid(2);
    // Two 60-pixel columns in a 300-pixel widget leave empty space to their right, which x = 200
    // hits. The 100 rows make the vertical scroll bar appear.
    grid.setColumnWidth(0, 60);
    grid.setColumnWidth(1, 60);
    addRows(grid, 100);
    showSized(grid, 300, 200);
    QTRY_VERIFY(grid.verticalScrollBar()->isVisible());

    const QPoint cell = cellCentre(grid, 0, 1);
    QCOMPARE(grid.whereIs(cell.x(), cell.y()), DataGrid::AreaData);
    QCOMPARE(int(grid.whereIs(cell.x() + 0.5, cell.y() + 0.5)), 7);
    // whereIs takes viewport coordinates, so a negative y half a header high lands on the column
    // header.
    QCOMPARE(grid.whereIs(cell.x(), -grid.horizontalHeader()->height() / 2.0),
             DataGrid::AreaHeader);
    QCOMPARE(grid.whereIs(200, cell.y()), DataGrid::AreaEmpty);
    const QScrollBar* bar = grid.verticalScrollBar();
    // Maps the scroll bar's centre into viewport coordinates, which puts it to the right of the
    // viewport.
    const QPoint onBar = grid.viewport()->mapFrom(&grid, bar->mapTo(&grid, bar->rect().center()));
    QCOMPARE(grid.whereIs(onBar.x(), onBar.y()), DataGrid::AreaScrollBar);
    QCOMPARE(grid.whereIs(-500, -500), DataGrid::AreaNone);

    DataGrid shortList(2);
    addRows(shortList, 2);
    showSized(shortList, 300, 200);
    // Below the last row, inside the viewport, is empty area. So is any point once all rows are
    // gone.
    const int belowLast = shortList.rowViewportPosition(1) + shortList.rowHeight(1) + 10;
    QCOMPARE(shortList.whereIs(20, belowLast), DataGrid::AreaEmpty);
    shortList.removeAll();
    QCOMPARE(shortList.whereIs(20, 5), DataGrid::AreaEmpty);
}

void TestDataGrid::displayedRowsCountFromTheTopRowShown()
{
    DataGrid grid(2);
    addRows(grid, 50);
    showSized(grid, 300, 200);
    // Scrolling to 20 makes row 20 the top row shown, as rowAt(0) confirms.
    grid.verticalScrollBar()->setValue(20);
    QCOMPARE(grid.rowAt(0), 20);
    const int third = cellCentre(grid, 22, 0).y();

    QCOMPARE(grid.rowContaining(1), 0);
    // rowContaining counts rows down from the top row shown: row 22's y gives 2. rowBookmark adds
    // that count back, 20 + 2, so both point at row 22.
    QCOMPARE(grid.rowContaining(third), 2);
    QCOMPARE(grid.rowBookmark(grid.rowContaining(third)), grid.addItemBookmark(22));
    QCOMPARE(grid.rowBookmark(0), grid.addItemBookmark(20));
    QCOMPARE(grid.rowContaining(-3), -1);
    QCOMPARE(grid.rowContaining(grid.viewport()->height() + 5), -1);
    QCOMPARE(grid.rowBookmark(-1), NoBookmark);
    // A y outside the viewport gives -1, and rowBookmark(-1) gives NoBookmark. 20 + 40 = 60 is
    // past the 50 rows, so rowBookmark(40) gives NoBookmark too.
    QCOMPARE(grid.rowBookmark(40), NoBookmark);

    DataGrid shortList(2);
    addRows(shortList, 2);
    showSized(shortList, 300, 200);
    // At y = 150 the two-row list shows no row, and its count 2 is past the last row.
    QCOMPARE(shortList.rowContaining(150), -1);
    QCOMPARE(shortList.rowBookmark(shortList.rowContaining(150)), NoBookmark);
    QCOMPARE(shortList.rowBookmark(1), shortList.addItemBookmark(1));
    QCOMPARE(shortList.rowBookmark(2), NoBookmark);
}

void TestDataGrid::mouseEventsAreRaised()
{
    DataGrid grid(2);
    grid.setColumnEditable(1, true);
    addRows(grid, 50);
    showSized(grid, 300, 200);
    grid.verticalScrollBar()->setValue(10);
    QSignalSpy released(&grid, &DataGrid::mouseUp);
    QSignalSpy doubleClicked(&grid, &DataGrid::dblClick);
    // As the subject list's right click does: the row under the pointer becomes current.
    connect(&grid, &DataGrid::mouseUp, &grid,
            [&grid](Qt::MouseButton button, Qt::KeyboardModifiers, double, double y) {
                if (button == Qt::RightButton)
                    grid.setBookmark(grid.rowBookmark(grid.rowContaining(int(y))));
            });

    const QPoint onRow = cellCentre(grid, 13, 1);
    QTest::mouseClick(grid.viewport(), Qt::RightButton, Qt::ShiftModifier, onRow);
    QCOMPARE(released.count(), 1);
    const QVariantList args = released.first();
    QCOMPARE(args.at(0).value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(args.at(1).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));
    // mouseUp gives x and y as doubles, equal to the viewport point clicked.
    QCOMPARE(args.at(2).toDouble(), double(onRow.x()));
    QCOMPARE(args.at(3).toDouble(), double(onRow.y()));
    QCOMPARE(grid.row(), 13);

    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, onRow);
    QCOMPARE(doubleClicked.count(), 1);
    const QVariantList last = released.last();
    // The double-click emits dblClick, and its last release lands in the data area.
    QCOMPARE(grid.whereIs(last.at(2).toDouble(), last.at(3).toDouble()), DataGrid::AreaData);
    // A double-click on editable column 1 does not open an editor.
    QVERIFY(!grid.indexWidget(grid.currentIndex()));
}

void TestDataGrid::headerMouseEventsAreRaised()
{
    DataGrid grid(4);
    addRows(grid, 3);
    showSized(grid, 400, 200);
    QSignalSpy headerClicked(&grid, &DataGrid::headClick);
    QSignalSpy released(&grid, &DataGrid::mouseUp);
    QSignalSpy doubleClicked(&grid, &DataGrid::dblClick);
    const QHeaderView* header = grid.horizontalHeader();
    // Header viewport coordinates: the middle of section 2 across, half the header's height down.
    const QPoint onThird(header->sectionViewportPosition(2) + header->sectionSize(2) / 2,
                         header->height() / 2);
    grid.setRow(1);

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onThird);
    QCOMPARE(headerClicked.count(), 1);
    QCOMPARE(headerClicked.first().at(0).toInt(), 2);
    QCOMPARE(released.count(), 1);
    // A click on the header also raises mouseUp, with a y above the viewport, and leaves the
    // current row alone.
    QVERIFY(released.first().at(3).toDouble() < 0);
    QCOMPARE(grid.row(), 1);

    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, onThird);
    QCOMPARE(doubleClicked.count(), 1);
    const QVariantList last = released.last();
    // Header double-clicks raise dblClick, and whereIs places their release on the header.
    QCOMPARE(grid.whereIs(last.at(2).toDouble(), last.at(3).toDouble()), DataGrid::AreaHeader);
}

void TestDataGrid::inPlaceEditRaisesChange()
{
    DataGrid grid(3);
    grid.setColumnEditable(1, true);
    addRows(grid, 2);
    showSized(grid, 300, 200);
    // Gives the grid focus so the F2 key presses reach it.
    grid.setFocus();
    QSignalSpy changed(&grid, &DataGrid::change);
    QSignalSpy loaded(&grid, &DataGrid::rowLoaded);

    grid.setCurrentIndex(grid.gridModel()->index(1, 0));
    QTest::keyClick(&grid, Qt::Key_F2);
    // Column 0 was not made editable, so F2 opens no editor there.
    QVERIFY(grid.indexWidget(grid.currentIndex()) == nullptr);

    grid.setCurrentIndex(grid.gridModel()->index(1, 1));
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
    QVERIFY(editor);
    // Ctrl+A selects the old text so the typing replaces it. Typing alone raises no change.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("12.50"));
    QCOMPARE(changed.count(), 0);

    // update() commits the open editor. The value is stored, change and rowLoaded are each raised
    // once for the current row, and the editor closes.
    grid.update();

    QCOMPARE(grid.value(1), QStringLiteral("12.50"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.first().at(0).value<GridBookmark>(), grid.bookmark());
    QVERIFY(!grid.indexWidget(grid.currentIndex()));

    grid.setValue(1, QStringLiteral("8.00"));
    // A value set by the program raises no change, at least before an update.
    QCOMPARE(changed.count(), 1);
}

void TestDataGrid::reorderingMovesWholeRowsUnderFreshBookmarks()
{
    DataGrid grid(2);
    const GridBookmark a = grid.addItem(QStringLiteral("a\t1"));
    grid.addItem(QStringLiteral("b\t2"));
    grid.addItem(QStringLiteral("c\t3"));
    grid.selBookmarksAdd(a);
    QSignalSpy loaded(&grid, &DataGrid::rowLoaded);

    // New row i takes old row list[i]: old rows 2, 0 and 1 become c3, a1 and b2.
    grid.reorderRows({2, 0, 1});

    QStringList cells;
    for (int i = 0; i < grid.rows(); ++i)
        cells << grid.cellValue(0, grid.addItemBookmark(i)) +
                     grid.cellValue(1, grid.addItemBookmark(i));
    QCOMPARE(cells,
             (QStringList{QStringLiteral("c3"), QStringLiteral("a1"), QStringLiteral("b2")}));
    // Every row is loaded again. The old bookmarks no longer read anything, the selection is
    // emptied, and row 1 gets a fresh bookmark that reads "a".
    QCOMPARE(loaded.count(), 3);
    QCOMPARE(grid.cellValue(0, a), QString());
    QVERIFY(grid.selBookmarks().isEmpty());
    QCOMPARE(grid.cellValue(0, grid.addItemBookmark(1)), QStringLiteral("a"));
}

// The widget tests show windows, so they need a full GUI application.
QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
