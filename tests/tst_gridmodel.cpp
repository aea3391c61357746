/*
 * These tests cover GridModel, a table model whose rows are filled from tab-separated text or
 * lists of cells, each row carrying a bookmark that stays with it while rows around it come and
 * go. Most cases build a fresh model with a fixed column count and attach
 * QAbstractItemModelTester, which checks every signal and index the model gives against Qt's
 * item-model rules as the case changes it. Named styles set per cell add a picture, colours and
 * font. A current-row style and a selection style are laid over those, and the test for that
 * layering shows which look wins for each role. Editing goes through flags and setData and reports
 * changes with cellEdited, keyed by bookmark.
 */
#include "gui/gridmodel.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

using namespace Chirpwise;

namespace {

// Reads the display text of every column in one row, so a whole row can be compared with a
// QStringList; a cell with no text yields an empty QString.
QStringList rowCells(const GridModel& model, int row)
{
    QStringList cells;
    for (int col = 0; col < model.columnCount(); ++col)
        cells << model.data(model.index(row, col)).toString();
    return cells;
}

// A solid 32×32 icon. Tests compare icons by cacheKey, so the model must hand back the very QIcon
// given to the style, not merely one that looks alike.
QIcon filledPicture(Qt::GlobalColor colour)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

class TestGridModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowFromTabText_data();
    void rowFromTabText();
    void manyRowsAtOnce();
    void bookmarksFollowTheirRowsAndAreNeverReused();
    void rowsAreFoundByBookmarkAcrossGaps();
    void columnCountChangeKeepsCells();
    void cellStyleGivesTheStylesLook_data();
    void cellStyleGivesTheStylesLook();
    void currentAndSelectedRowsLayTheirLookOverCellStyles();
    void editingThroughTheView_data();
    void editingThroughTheView();
    void selectionListsLiveRowsInRowOrder();
};

// Rows for a four-column model: missing fields become empty cells, fields past the fourth are
// dropped, a trailing tab adds nothing, and blanks inside a field are kept as they are.
void TestGridModel::rowFromTabText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("cells");

    const QString empty;
    QTest::newRow("all fields") << QStringLiteral("a\tb\tc\td")
                                << QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                               QStringLiteral("c"), QStringLiteral("d")};
    QTest::newRow("fewer fields than columns")
        << QStringLiteral("a\tb")
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), empty, empty};
    QTest::newRow("empty text") << QString() << QStringList{empty, empty, empty, empty};
    QTest::newRow("empty fields between")
        << QStringLiteral("\t\tc\t") << QStringList{empty, empty, QStringLiteral("c"), empty};
    QTest::newRow("more fields than columns")
        << QStringLiteral("a\tb\tc\td\te\tf")
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                       QStringLiteral("d")};
    QTest::newRow("every field followed by a tab")
        << QStringLiteral("a\tb\tc\td\t")
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                       QStringLiteral("d")};
    QTest::newRow("blanks kept") << QStringLiteral(" a \t\t b")
                                 << QStringList{QStringLiteral(" a "), empty, QStringLiteral(" b"),
                                                empty};
}

void TestGridModel::rowFromTabText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, cells);

    GridModel model(4);
    // The tester fails the case on any breach of Qt's model rules during the appends that follow.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The "x" row goes in first, so the tested row lands at row 1 and the last check shows that
    // appending leaves earlier rows alone.
    model.appendRow(QStringLiteral("x"));
    model.appendRow(text);

    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(rowCells(model, 1), cells);
    QCOMPARE(rowCells(model, 0).first(), QStringLiteral("x"));
}

void TestGridModel::manyRowsAtOnce()
{
    GridModel model(3);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const GridBookmark before = model.appendRow(QStringLiteral("x"));
    // The spy starts after the first append, so only the batch is counted.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    const QStringList three = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // Lists of cells are padded or cut to three columns just as tab text is: "short" gets two
    // empty cells and the four-item list loses "d". The empty call that follows must emit nothing.
    model.appendRows({three, {QStringLiteral("short")}, three + QStringList{QStringLiteral("d")}});
    model.appendRows({});

    QCOMPARE(inserted.count(), 1);
    // Arguments 1 and 2 of rowsInserted are the first and last new rows, so one signal covers rows
    // 1 to 3.
    QCOMPARE(inserted.at(0).at(1).toInt(), 1);
    QCOMPARE(inserted.at(0).at(2).toInt(), 3);
    QCOMPARE(rowCells(model, 1), three);
    QCOMPARE(rowCells(model, 2), (QStringList{QStringLiteral("short"), QString(), QString()}));
    QCOMPARE(rowCells(model, 3), three);
    // Bookmarks rise in append order, both across calls and within one batch.
    QVERIFY(model.bookmarkAt(1) > before);
    QVERIFY(model.bookmarkAt(3) > model.bookmarkAt(2) && model.bookmarkAt(2) > model.bookmarkAt(1));
}

// After row 0 goes, b and c move up but keep their bookmarks, and a maps to -1. A bookmark made
// after a removal or after clear never equals an earlier one, and NoBookmark never maps to a row.
void TestGridModel::bookmarksFollowTheirRowsAndAreNeverReused()
{
    GridModel model(2);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const GridBookmark a = model.appendRow(QStringLiteral("a"));
    const GridBookmark b = model.appendRow(QStringLiteral("b"));
    const GridBookmark c = model.appendRow(QStringLiteral("c"));
    QVERIFY(a != NoBookmark && b != NoBookmark && c != NoBookmark);
    QCOMPARE(model.bookmarkAt(1), b);

    model.removeRowAt(0);
    QCOMPARE(model.rowOf(a), -1);
    QCOMPARE(model.rowOf(b), 0);
    QCOMPARE(model.rowOf(c), 1);
    QCOMPARE(model.cell(model.rowOf(c), 0), QStringLiteral("c"));

    // Both 5 and -1 lie outside the two rows left, so each removal is ignored and the count stays
    // at 2.
    model.removeRowAt(5);
    model.removeRowAt(-1);
    QCOMPARE(model.rowCount(), 2);

    const GridBookmark d = model.appendRow(QStringLiteral("d"));
    QVERIFY(d != a && d != b && d != c);
    QCOMPARE(model.rowOf(d), 2);

    model.clear();
    QCOMPARE(model.rowCount(), 0);
    for (GridBookmark gone : {a, b, c, d})
        QCOMPARE(model.rowOf(gone), -1);
    // Asking for the bookmark of a row past the end gives NoBookmark instead of failing.
    QCOMPARE(model.bookmarkAt(0), NoBookmark);

    const GridBookmark e = model.appendRow(QStringLiteral("e"));
    for (GridBookmark gone : {a, b, c, d})
        QVERIFY(e != gone);
    QCOMPARE(model.rowOf(NoBookmark), -1);
}

void TestGridModel::rowsAreFoundByBookmarkAcrossGaps()
{
    // No tester is attached here; the case only checks lookups after several removals.
    GridModel model(1);
    QList<GridBookmark> bookmarks;
    for (int i = 0; i < 8; ++i)
        bookmarks << model.appendRow(QString::number(i));
    // Rows 1, 3 and 4 go, leaving gaps before some of the rest.
    model.removeRowAt(4);
    model.removeRowAt(3);
    model.removeRowAt(1);
    // Removing the highest row first keeps the row numbers in the comment above valid: after rows
    // 4 and 3 go, row 1 still holds "1". Bookmark i is then expected at its position in left, so
    // bookmark 5 sits at row 2, and indexOf gives -1 for each removed one.
    const QList<int> left = {0, 2, 5, 6, 7};
    for (int i = 0; i < 8; ++i) {
        const int row = int(left.indexOf(i));
        QCOMPARE(model.rowOf(bookmarks[i]), row);
        if (row >= 0)
            QCOMPARE(model.cell(row, 0), QString::number(i));
    }
    // Neither a bookmark one past the last handed out nor -1 was ever issued, so both must map to
    // -1.
    QCOMPARE(model.rowOf(bookmarks.last() + 1), -1);
    QCOMPARE(model.rowOf(-1), -1);
}

void TestGridModel::columnCountChangeKeepsCells()
{
    GridModel model(3);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumnCaption(1, QStringLiteral("Second"));
    model.appendRow(QStringLiteral("a\tb\tc"));

    // Widening to five columns pads the existing row with empty cells, and column 4 can then be
    // written.
    model.setColumnCount(5);
    QCOMPARE(rowCells(model, 0), (QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                              QStringLiteral("c"), QString(), QString()}));
    // setCell returns true once it has stored the text.
    QVERIFY(model.setCell(0, 4, QStringLiteral("e")));

    // Narrowing drops columns 2 to 4 with their contents, yet the caption of column 1, still in
    // range, survives. cell() past the last column returns an empty string.
    model.setColumnCount(2);
    QCOMPARE(rowCells(model, 0), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Second"));
    QCOMPARE(model.cell(0, 4), QString());
}

// Three names: one given a look with defineStyle, one that no style bears, and an empty one. Only
// the first should give the cell any picture, colours or font.
void TestGridModel::cellStyleGivesTheStylesLook_data()
{
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<bool>("styled");

    QTest::newRow("defined style") << QStringLiteral("Active") << true;
    QTest::newRow("name no style bears") << QStringLiteral("Inactive") << false;
    QTest::newRow("no style") << QString() << false;
}

void TestGridModel::cellStyleGivesTheStylesLook()
{
    QFETCH(QString, styleName);
    QFETCH(bool, styled);

    GridModel model(2);
    const QIcon speaker = filledPicture(Qt::green);
    GridStyle active;
    active.picture = speaker;
    active.textColor = Qt::darkRed;
    active.backgroundColor = Qt::yellow;
    active.font = QFont(QStringLiteral("Serif"), 14);
    model.defineStyle(QStringLiteral("Active"), active);
    model.appendRow(QStringLiteral("a\tb"));
    // The tester is attached after setup, so it watches the setCellStyle change and the reads
    // after it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    model.setCellStyle(0, 0, styleName);

    // The name is stored as given even when no style bears it, and cellStyle returns it unchanged;
    // an unresolved name just leaves every look role invalid.
    QCOMPARE(model.cellStyle(0, 0), styleName);
    const QModelIndex cell = model.index(0, 0);
    const QVariant picture = cell.data(Qt::DecorationRole);
    QCOMPARE(picture.isValid(), styled);
    QCOMPARE(cell.data(Qt::ForegroundRole).isValid(), styled);
    QCOMPARE(cell.data(Qt::BackgroundRole).isValid(), styled);
    QCOMPARE(cell.data(Qt::FontRole).isValid(), styled);
    if (styled) {
        QCOMPARE(picture.value<QIcon>().cacheKey(), speaker.cacheKey());
        QCOMPARE(cell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::darkRed));
        QCOMPARE(cell.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
        QCOMPARE(cell.data(Qt::FontRole).value<QFont>().pointSize(), 14);
    }
    // The style applies to its one cell: column 1 of the same row gets no picture, and the display
    // text of the styled cell is untouched.
    QVERIFY(!model.index(0, 1).data(Qt::DecorationRole).isValid());
    QCOMPARE(cell.data().toString(), QStringLiteral("a"));
}

void TestGridModel::currentAndSelectedRowsLayTheirLookOverCellStyles()
{
    GridModel model(2);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QIcon check = filledPicture(Qt::red);
    GridStyle completed;
    completed.picture = check;
    completed.textColor = Qt::green;
    GridStyle activeRow;
    activeRow.textColor = Qt::black;
    activeRow.font = QFont(QStringLiteral("Sans"), 9, QFont::Bold);
    GridStyle selectedRow;
    selectedRow.textColor = Qt::white;
    selectedRow.backgroundColor = QColor(0, 0, 128);
    model.defineStyle(QStringLiteral("Completed"), completed);
    model.defineStyle(QStringLiteral("ActiveRow"), activeRow);
    model.defineStyle(QStringLiteral("SelectedRowColor"), selectedRow);
    const GridBookmark first = model.appendRow(QStringLiteral("a"));
    const GridBookmark second = model.appendRow(QStringLiteral("b"));
    model.setCellStyle(0, 0, QStringLiteral("Completed"));

    const auto textColour = [&model](int row) {
        return model.index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color();
    };
    // Any defined style can act as the current-row look. SelectedRowColor gives row 0 white text
    // and a navy background in every column, while column 0 keeps Completed's picture because
    // SelectedRowColor sets none.
    model.setActiveRowStyle(QStringLiteral("SelectedRowColor"));
    model.setCurrentBookmark(first);
    QCOMPARE(textColour(0), QColor(Qt::white));
    QCOMPARE(model.index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 0, 128));
    QCOMPARE(model.index(0, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey(),
             check.cacheKey());
    // Row 1 is neither current nor styled, so it has no text colour at all.
    QVERIFY(!model.index(1, 0).data(Qt::ForegroundRole).isValid());

    // Changing the current-row style restyles the current row without setting the bookmark again.
    // There is no background, because neither ActiveRow nor Completed sets one.
    model.setActiveRowStyle(QStringLiteral("ActiveRow"));
    QCOMPARE(textColour(0), QColor(Qt::black));
    QVERIFY(model.index(0, 1).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!model.index(0, 1).data(Qt::BackgroundRole).isValid());

    GridStyle highlight;
    highlight.textColor = Qt::white;
    highlight.backgroundColor = Qt::blue;
    // Unlike the current-row look, the selection look is given as a GridStyle rather than by name.
    model.setSelectionStyle(highlight);
    model.select(first);
    model.select(second);
    model.setCurrentBookmark(second);
    // Row 0 is now only selected: the selection's white text covers Completed's green, and the
    // picture is kept. Row 1 is both current and selected: the current-row black text wins, and
    // the blue background comes from the selection since ActiveRow sets none.
    QCOMPARE(textColour(0), QColor(Qt::white));
    QCOMPARE(model.index(0, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey(),
             check.cacheKey());
    QCOMPARE(textColour(1), QColor(Qt::black));
    QCOMPARE(model.index(1, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::blue));

    model.clearSelection();
    // Green comes back once the selection is cleared, so the cell style was only covered, never
    // overwritten.
    QCOMPARE(textColour(0), QColor(Qt::green));
    QVERIFY(!model.index(1, 1).data(Qt::BackgroundRole).isValid());
}

// Columns: whether column 1 is editable, the text typed, whether setData accepts it, the cell's
// text afterwards, and how many cellEdited signals follow. Retyping the same "3" is accepted but
// emits nothing, while a locked column refuses and keeps "3".
void TestGridModel::editingThroughTheView_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("editedSignals");

    QTest::newRow("editable, new text")
        << true << QStringLiteral("12.50") << true << QStringLiteral("12.50") << 1;
    QTest::newRow("editable, same text")
        << true << QStringLiteral("3") << true << QStringLiteral("3") << 0;
    QTest::newRow("locked column")
        << false << QStringLiteral("12.50") << false << QStringLiteral("3") << 0;
}

void TestGridModel::editingThroughTheView()
{
    QFETCH(bool, editable);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);
    QFETCH(int, editedSignals);

    GridModel model(2);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumnEditable(1, editable);
    model.appendRow(QStringLiteral("x\t1"));
    const GridBookmark row = model.appendRow(QStringLiteral("y\t3"));
    // The spy starts after the appends, so only the edit itself is counted.
    QSignalSpy edited(&model, &GridModel::cellEdited);

    QCOMPARE(model.flags(model.index(1, 1)).testFlag(Qt::ItemIsEditable), editable);
    // Column 0 was never made editable, so editing is opt-in for each column.
    QVERIFY(!model.flags(model.index(1, 0)).testFlag(Qt::ItemIsEditable));
    QCOMPARE(model.setData(model.index(1, 1), typed), accepted);

    QCOMPARE(model.cell(1, 1), stored);
    QCOMPARE(edited.count(), editedSignals);
    if (editedSignals > 0)
        QCOMPARE(edited.first(), (QVariantList{row, 1}));
}

void TestGridModel::selectionListsLiveRowsInRowOrder()
{
    GridModel model(1);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QList<GridBookmark> rows;
    for (int i = 0; i < 4; ++i)
        rows << model.appendRow(QString::number(i));

    // select keeps each bookmark once and ignores NoBookmark and a bookmark never issued.
    // selectedBookmarks lists rows by position, not in the order they were selected.
    model.select(rows[3]);
    model.select(rows[1]);
    model.select(rows[3]);
    model.select(NoBookmark);
    model.select(rows.last() + 100);
    QCOMPARE(model.selectedBookmarks(), (QList<GridBookmark>{rows[1], rows[3]}));

    // Removing a selected row also drops it from the selection.
    model.removeRowAt(1);
    QCOMPARE(model.selectedBookmarks(), QList<GridBookmark>{rows[3]});
    QVERIFY(!model.isSelected(rows[1]));

    model.clearSelection();
    QVERIFY(model.selectedBookmarks().isEmpty());

    model.select(rows[0]);
    // clear empties the selection along with the rows.
    model.clear();
    QVERIFY(model.selectedBookmarks().isEmpty());
}

// QTEST_MAIN creates a full QApplication, which the QPixmap, QIcon and QFont values above need.
QTEST_MAIN(TestGridModel)
#include "tst_gridmodel.moc"
