/*
 * Tests how subject rows are put in order: SortedOrder turns string keys into a permutation,
 * SortMemory picks ascending or descending for each column, SortGrid rebuilds a DataGrid in that
 * order, and SubjectSorter connects header clicks and sort menu items in a test window. Rows are
 * filled through RowText, so each one carries hidden cells numbered by its place in the source
 * list. Order reads those numbers back to show where every row ended up, and RowTexts compares
 * whole rows before and after a sort. Keys compare as plain text by character code, equal keys
 * keep their filled order, and descending is the exact reverse of ascending, ties included.
 */
#include "gui/sortgrid.h"

#include "gui/datagrid.h"
#include "gui/session.h"
#include "gui/subjectcolumns.h"
#include "support/testwindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <numeric>

using namespace Chirpwise;

namespace {

// The five visible cells of one subject row, each held as the text the grid stores; enabled may be
// any text, not only True or False.
struct Subject
{
    QString name;
    QString reps;
    QString pause;
    QString length;
    // Compared as text like the rest, so "False" sorts before "True" and a bare "1" sorts before
    // both.
    QString enabled;
};

// Every row gets hidden cells of its own, numbered by its place in `subjects`,
// so that a cell left behind by a sort shows.
QString RowText(const Subject& s, int number)
{
    // The row number also sets the sound and picture paths and the group cell, so no two rows
    // share those cells; the group cell "Subject" plus the number is what Order parses back.
    const QString n = QString::number(number);
    // Twelve cells in grid order, with two empty cells in front, which is why the name is column 2
    // in the header and menu steps; the parity cell is "True" for odd rows and "0" for even ones.
    return QStringList{QString(),
                       QString(),
                       s.name,
                       s.reps,
                       s.pause,
                       s.length,
                       s.enabled,
                       QString(),
                       QStringLiteral("/sounds/s") + n + QStringLiteral(".wav"),
                       QStringLiteral("Subject") + n,
                       number % 2 ? QStringLiteral("True") : QStringLiteral("0"),
                       QStringLiteral("/pictures/p") + n + QStringLiteral(".png")}
        .join(u'\t');
}

// Each subject is added under its index in the list, and Order later reads that index back as the
// subject's original place.
void Fill(DataGrid& grid, const QList<Subject>& subjects)
{
    for (int i = 0; i < subjects.size(); ++i)
        grid.addItem(RowText(subjects.at(i), i));
}

// Reads every cell through the row's bookmark, so comparing these texts shows any cell that did
// not move with its row.
QStringList RowTexts(const DataGrid& grid)
{
    QStringList texts;
    for (int row = 0; row < grid.rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid.cols(); ++col)
            cells << grid.cellValue(col, grid.addItemBookmark(row));
        texts << cells.join(u'\t');
    }
    return texts;
}

// The subjects' places in the list they were filled in from, in the grid's
// present order.
QList<int> Order(const DataGrid& grid)
{
    QList<int> order;
    for (int row = 0; row < grid.rows(); ++row) {
        // The group cell holds "Subject" followed by the number, so the text after that prefix is
        // the original index: "Subject2" gives 2.
        const QString key = grid.cellValue(SubjectColumn::GroupName, grid.addItemBookmark(row));
        order << key.mid(int(qstrlen("Subject"))).toInt();
    }
    return order;
}

// The object name of the checked sort menu item, or "" when none is.
QString CheckedItem(const MainWindowUi& ui)
{
    QString checked;
    // Names of all checked items are joined, so two checked items give a longer string than either
    // name, and a comparison against a single name fails.
    for (QAction* item : ui.sortMenu->actions()) {
        if (item->isChecked())
            checked += item->objectName();
    }
    return checked;
}

// In the name, repetition, pause and length columns alike, text comparison orders these rows
// Zebra, apple, parrot, that is 1, 2, 0: for example "15" < "20" < "3" and "12.50" < "4" < "8.00".
const QList<Subject> Mixed{
    {QStringLiteral("parrot"), QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("8.00"),
     QStringLiteral("True")},
    {QStringLiteral("Zebra"), QStringLiteral("15"), QStringLiteral("10"), QStringLiteral("12.50"),
     QStringLiteral("False")},
    {QStringLiteral("apple"), QStringLiteral("20"), QStringLiteral("2"), QStringLiteral("4"),
     QStringLiteral("True")},
};

} // namespace

// Registers Subject with the meta-type system so that QList<Subject> can be a QTest data column.
Q_DECLARE_METATYPE(Subject)

class SortGridTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // In each row, order[k] is the index in keys of the key that lands at position k after
    // sorting.
    void sortedOrder_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QList<int>>("order");
        const auto keys = [](std::initializer_list<const char16_t*> texts) {
            QStringList list;
            for (const char16_t* text : texts)
                list << QString::fromUtf16(text);
            return list;
        };
        QTest::newRow("numbers as text")
            << keys({u"3", u"15", u"20"}) << false << QList<int>{1, 2, 0};
        QTest::newRow("numbers as text, descending")
            << keys({u"3", u"15", u"20"}) << true << QList<int>{0, 2, 1};
        // Text comparison gives "10" < "100" < "20" < "9", which is indices 3, 2, 0, 1.
        QTest::newRow("100 before 20, 10 before 9")
            << keys({u"20", u"9", u"100", u"10"}) << false << QList<int>{3, 2, 0, 1};
        QTest::newRow("lengths") << keys({u"8.00", u"12.50"}) << false << QList<int>{1, 0};
        QTest::newRow("capitals first") << keys({u"apple", u"Zebra"}) << false << QList<int>{1, 0};
        QTest::newRow("prefix first") << keys({u"ab", u"a", u""}) << false << QList<int>{2, 1, 0};
        // By code point, z (0x7A) < É (0xC9) < é (0xE9) < € (0x20AC), which gives 1, 3, 0, 2.
        QTest::newRow("by character code past ASCII")
            << keys({u"\u00e9", u"z", u"\u20ac", u"\u00c9"}) << false << QList<int>{1, 3, 0, 2};
        QTest::newRow("False before True")
            << keys({u"True", u"False", u"True"}) << false << QList<int>{1, 0, 2};
        QTest::newRow("equal keys keep their order")
            << keys({u"b", u"a", u"b", u"a", u"b"}) << false << QList<int>{1, 3, 0, 2, 4};
        // Descending is the ascending result reversed, so among equal keys the later one comes
        // first: 1, 3, 0, 2, 4 becomes 4, 2, 0, 3, 1.
        QTest::newRow("equal keys reversed, descending")
            << keys({u"b", u"a", u"b", u"a", u"b"}) << true << QList<int>{4, 2, 0, 3, 1};
        QTest::newRow("all equal, descending")
            << keys({u"x", u"x", u"x"}) << true << QList<int>{2, 1, 0};
        QTest::newRow("one") << keys({u"x"}) << true << QList<int>{0};
        // An empty key list gives an empty order.
        QTest::newRow("none") << QStringList() << false << QList<int>{};
    }

    void sortedOrder()
    {
        QFETCH(QStringList, keys);
        QFETCH(bool, descending);
        QFETCH(QList<int>, order);
        QCOMPARE(SortedOrder(keys, descending ? SortOrder::Descending : SortOrder::Ascending),
                 order);
    }

    void sortedOrderMatchesTheExchangeSort()
    {
        // The exchange sort the order stands for, on lists of up to 60 keys (past
        // the sizes a sort may handle by insertion alone) with few distinct keys,
        // so that ties abound.
        const QStringList alphabet{QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("ba"),
                                   QStringLiteral("a"), QString()};
        // A fixed seed makes every run draw the same keys; each draw is a linear congruential
        // step, and the bits from 16 up choose the key.
        quint32 seed = 12345;
        for (int round = 0; round < 200; ++round) {
            QStringList keys;
            // Sizes cycle through 0 to 60, so the empty list and every length up to 60 are
            // covered.
            const int size = round % 61;
            for (int i = 0; i < size; ++i) {
                seed = seed * 1103515245u + 12345u;
                keys << alphabet.at(int((seed >> 16) % alphabet.size()));
            }
            QList<int> exchanged(size);
            std::iota(exchanged.begin(), exchanged.end(), 0);
            // Moves the smallest remaining key down to place i and swaps only on strict less, so
            // equal keys never pass each other and the result is the stable ascending order.
            for (int i = 0; i < size; ++i) {
                for (int j = size - 1; j > i; --j) {
                    if (keys.at(exchanged.at(j)) < keys.at(exchanged.at(j - 1)))
                        exchanged.swapItemsAt(j, j - 1);
                }
            }
            QCOMPARE(SortedOrder(keys, SortOrder::Ascending), exchanged);
            // Descending must equal this stable order reversed, not a stable sort in descending
            // order.
            std::reverse(exchanged.begin(), exchanged.end());
            QCOMPARE(SortedOrder(keys, SortOrder::Descending), exchanged);
        }
    }

    // columns are the successive sort requests; orders has one letter per request, A for ascending
    // and D for descending.
    void memoryTogglesOnTheSameColumn_data()
    {
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QString>("orders");
        QTest::newRow("first sort") << QList<int>{5} << QStringLiteral("A");
        QTest::newRow("same column") << QList<int>{2, 2, 2} << QStringLiteral("ADA");
        // Only the last column is remembered: after column 4 turns descending, going back to 2
        // starts 2 ascending again.
        QTest::newRow("other column") << QList<int>{2, 4, 4, 2} << QStringLiteral("AADA");
        QTest::newRow("descending, then other") << QList<int>{2, 2, 4} << QStringLiteral("ADA");
        // A column below 0 is remembered as 0, so only 0 itself toggles it.
        QTest::newRow("below 0") << QList<int>{-3, -3, 0} << QStringLiteral("AAD");
    }

    void memoryTogglesOnTheSameColumn()
    {
        QFETCH(QList<int>, columns);
        QFETCH(QString, orders);
        // A fresh memory has no last column, so its first request is always ascending.
        SortMemory memory;
        QString seen;
        for (int column : columns)
            seen += memory.nextOrder(column) == SortOrder::Ascending ? u'A' : u'D';
        QCOMPARE(seen, orders);
        // The remembered column is the last request, raised to 0 when it is below 0.
        QCOMPARE(memory.lastColumn.value_or(-1), std::max(columns.last(), 0));
    }

    void sortGridCarriesEveryCellWithItsRow_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<int>>("order");
        // Subject, Repetitions, Pause and Length all give Zebra, apple, parrot because their keys
        // compare as text (see Mixed).
        QTest::newRow("Subject") << int(SubjectColumn::Subject) << QList<int>{1, 2, 0};
        QTest::newRow("Repetitions") << int(SubjectColumn::Reps) << QList<int>{1, 2, 0};
        QTest::newRow("Pause") << int(SubjectColumn::Pause) << QList<int>{1, 2, 0};
        QTest::newRow("Length") << int(SubjectColumn::Length) << QList<int>{1, 2, 0};
        // True, False, True puts the False row first, then the two True rows in their filled
        // order.
        QTest::newRow("Enabled") << int(SubjectColumn::Enable) << QList<int>{1, 0, 2};
        // The sound paths s0, s1 and s2 are already ascending.
        QTest::newRow("sound file") << int(SubjectColumn::FileName) << QList<int>{0, 1, 2};
        // Column 0 is empty in every row, so all keys tie and the rows keep their order.
        QTest::newRow("below 0: the empty first column") << -1 << QList<int>{0, 1, 2};
    }

    void sortGridCarriesEveryCellWithItsRow()
    {
        QFETCH(int, column);
        QFETCH(QList<int>, order);
        DataGrid grid(SubjectColumn::Count);
        Fill(grid, Mixed);
        // A snapshot of every row's full text; after sorting, row k must equal before[order[k]],
        // hidden cells included.
        const QStringList before = RowTexts(grid);
        SortMemory memory;
        SortGrid(grid, column, memory);

        QCOMPARE(Order(grid), order);
        QStringList expected;
        for (int from : order)
            expected << before.at(from);
        QCOMPARE(RowTexts(grid), expected);
    }

    void sortGridKeepsTheCurrentSubjectCurrent_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("currentAfter");
        // Sorting by name puts parrot last and Zebra first, so the current row follows its
        // subject: row 0 goes to 2 and row 1 goes to 0.
        QTest::newRow("parrot") << 0 << 2;
        QTest::newRow("Zebra") << 1 << 0;
        // With no current row (-1), the sort makes no row current.
        QTest::newRow("none") << -1 << -1;
    }

    void sortGridKeepsTheCurrentSubjectCurrent()
    {
        QFETCH(int, current);
        QFETCH(int, currentAfter);
        DataGrid grid(SubjectColumn::Count);
        Fill(grid, Mixed);
        grid.setRow(current);
        SortMemory memory;
        SortGrid(grid, SubjectColumn::Subject, memory);
        QCOMPARE(grid.row(), currentAfter);
    }

    void sortGridIsBusyAndSilentWhileItRebuilds()
    {
        DataGrid grid(SubjectColumn::Count);
        Fill(grid, Mixed);
        QList<bool> redrawing;
        QList<Qt::CursorShape> pointers;
        // rowLoaded fires for each row while the grid is rebuilt; each time, the slot records
        // whether redraw is on and which cursor overrides the pointer.
        connect(&grid, &DataGrid::rowLoaded, &grid, [&] {
            redrawing << grid.redraw();
            const QCursor* pointer = QGuiApplication::overrideCursor();
            pointers << (pointer ? pointer->shape() : Qt::ArrowCursor);
        });
        SortMemory memory;
        SortGrid(grid, SubjectColumn::Reps, memory);
        // Three rows give three loads, all with redraw off and the wait cursor showing.
        QCOMPARE(redrawing, QList<bool>(3, false));
        QCOMPARE(pointers, QList<Qt::CursorShape>(3, Qt::WaitCursor));
        // Afterwards redraw is back on and the override is gone, so overrideCursor returns null.
        QVERIFY(grid.redraw());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void aGridOfOneColumnSortsByIt()
    {
        DataGrid grid(1);
        for (const QString& name : {QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("a")})
            grid.addItem(name);
        SortMemory memory;
        // Column 5 is past the only column, yet the rows still sort by that column's text, "C" <
        // "a" < "b", and the memory still records 5.
        SortGrid(grid, 5, memory);
        QStringList names;
        for (int row = 0; row < grid.rows(); ++row)
            names << grid.cellValue(0, grid.addItemBookmark(row));
        QCOMPARE(names,
                 (QStringList{QStringLiteral("C"), QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(memory.lastColumn.value_or(-1), 5);
    }

    void subjectListSorts_data()
    {
        QTest::addColumn<QList<Subject>>("subjects");
        // Each step is a header click ("head N") or a menu item by its column ("menu N").
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QString>("checked");
        // Subjects that differ only in name, so sorting by any other column leaves them where they
        // are.
        const auto named = [](std::initializer_list<QString> names) {
            QList<Subject> subjects;
            for (const QString& name : names)
                subjects << Subject{name, QStringLiteral("3"), QStringLiteral("2"),
                                    QStringLiteral("6"), QStringLiteral("True")};
            return subjects;
        };
        // Two equal names around a different one, so stability and the reversal of ties in
        // descending order both show; the enabled cells True, False, True also tie.
        const QList<Subject> ties{
            {QStringLiteral("Hello"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("6"),
             QStringLiteral("True")},
            {QStringLiteral("Bye"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("6"),
             QStringLiteral("False")},
            {QStringLiteral("Hello"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("6"),
             QStringLiteral("True")},
        };
        const QString subject = QStringLiteral("GridMnuSortSubject");
        const QString enabled = QStringLiteral("GridMnuSortEnabled");

        QTest::newRow("subject: A to Z")
            << named({QStringLiteral("Cy"), QStringLiteral("Ann"), QStringLiteral("Bob")})
            << QStringList{QStringLiteral("menu 2")} << QList<int>{1, 2, 0} << subject;
        // The menu and the header share one memory, so the header's second sort of column 2 is
        // descending: Cy, Bob, Ann.
        QTest::newRow("subject twice: Z to A")
            << named({QStringLiteral("Cy"), QStringLiteral("Ann"), QStringLiteral("Bob")})
            << QStringList{QStringLiteral("menu 2"), QStringLiteral("head 2")}
            << QList<int>{0, 2, 1} << subject;
        QTest::newRow("subject three times: A to Z")
            << named({QStringLiteral("Cy"), QStringLiteral("Ann"), QStringLiteral("Bob")})
            << QStringList{QStringLiteral("head 2"), QStringLiteral("head 2"),
                           QStringLiteral("menu 2")}
            << QList<int>{1, 2, 0} << subject;
        // Changing column starts over ascending; the pauses compare as "10" < "2" < "9", which
        // gives 1, 2, 0.
        QTest::newRow("subject, then pause ascending")
            << Mixed << QStringList{QStringLiteral("menu 2"), QStringLiteral("menu 4")}
            << QList<int>{1, 2, 0} << QStringLiteral("GridMnuSortPause");
        QTest::newRow("repetitions 3, 15, 20")
            << Mixed << QStringList{QStringLiteral("head 3")} << QList<int>{1, 2, 0}
            << QStringLiteral("GridMnuSortReps");
        QTest::newRow("lengths as text")
            << Mixed << QStringList{QStringLiteral("menu 5")} << QList<int>{1, 2, 0}
            << QStringLiteral("GridMnuSortLength");
        QTest::newRow("Zebra before apple")
            << named({QStringLiteral("apple"), QStringLiteral("Zebra")})
            << QStringList{QStringLiteral("head 2")} << QList<int>{1, 0} << subject;
        QTest::newRow("equal names keep their order")
            << ties << QStringList{QStringLiteral("menu 2")} << QList<int>{1, 0, 2} << subject;
        QTest::newRow("equal names swap, descending")
            << ties << QStringList{QStringLiteral("menu 2"), QStringLiteral("menu 2")}
            << QList<int>{2, 0, 1} << subject;
        // Header 1 sorts the enabled column and checks its menu item; the ties True, False, True
        // give 1, 0, 2.
        QTest::newRow("header 1 sorts by the enabled flag")
            << ties << QStringList{QStringLiteral("head 1")} << QList<int>{1, 0, 2} << enabled;
        // Menu 6 then counts as the same column as header 1, so it toggles to descending and
        // reverses 1, 0, 2 into 2, 0, 1.
        QTest::newRow("header 1, then by Enabled: descending")
            << ties << QStringList{QStringLiteral("head 1"), QStringLiteral("menu 6")}
            << QList<int>{2, 0, 1} << enabled;
        // With no rows, the sort still checks the menu item for its column.
        QTest::newRow("empty list") << QList<Subject>() << QStringList{QStringLiteral("menu 3")}
                                    << QList<int>{} << QStringLiteral("GridMnuSortReps");
        // Headers 0 and 7 neither sort nor check an item; header 7 after a pause sort leaves both
        // that order and the Pause mark.
        QTest::newRow("header 0 does nothing")
            << Mixed << QStringList{QStringLiteral("head 0")} << QList<int>{0, 1, 2} << QString();
        QTest::newRow("header 7 does nothing")
            << Mixed << QStringList{QStringLiteral("head 7")} << QList<int>{0, 1, 2} << QString();
        QTest::newRow("header 7 keeps the last sort and its mark")
            << Mixed << QStringList{QStringLiteral("head 4"), QStringLiteral("head 7")}
            << QList<int>{1, 2, 0} << QStringLiteral("GridMnuSortPause");
    }

    void subjectListSorts()
    {
        QFETCH(QList<Subject>, subjects);
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, order);
        QFETCH(QString, checked);
        TestWindow t;
        SubjectSorter sorter(*t.window);
        Fill(*t.ui().grid, subjects);
        const QStringList before = RowTexts(*t.ui().grid);
        for (const QString& step : steps) {
            // The number after the space is the column; "head" steps go through headClick and all
            // other steps through sortBy.
            const int column = step.section(u' ', 1).toInt();
            if (step.startsWith(QLatin1String("head")))
                sorter.headClick(column);
            else
                sorter.sortBy(column);
        }
        QCOMPARE(Order(*t.ui().grid), order);
        QStringList expected;
        for (int from : order)
            expected << before.at(from);
        QCOMPARE(RowTexts(*t.ui().grid), expected);
        QCOMPARE(CheckedItem(t.ui()), checked);
        // Sorting only reorders the list, so the session must not be marked as changed.
        QVERIFY(!t.session().changed);
    }

    void nothingSortsWhileASessionPlays()
    {
        TestWindow t;
        SubjectSorter sorter(*t.window);
        Fill(*t.ui().grid, Mixed);
        // With the start/stop button showing "&End", every header click below is ignored: nothing
        // is reordered, no item is checked and no column is remembered.
        t.ui().startStopButton->setText(QStringLiteral("&End"));
        for (int col = 0; col < SubjectColumn::Count; ++col)
            sorter.headClick(col);
        QCOMPARE(Order(*t.ui().grid), (QList<int>{0, 1, 2}));
        QCOMPARE(CheckedItem(t.ui()), QString());
        QVERIFY(!sorter.memory().lastColumn);
    }

    void menuItemsAndHeadersAreConnected_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("header");
        QTest::addColumn<QList<int>>("order");
        // Each column of the rows filled below orders them differently, so a wrong connection
        // shows; the enabled texts compare as "1" < "False" < "True", which gives 2, 1, 0.
        QTest::newRow("Enabled") << QStringLiteral("GridMnuSortEnabled") << 1
                                 << QList<int>{2, 1, 0};
        QTest::newRow("Subject") << QStringLiteral("GridMnuSortSubject") << 2
                                 << QList<int>{2, 0, 1};
        QTest::newRow("Repetitions")
            << QStringLiteral("GridMnuSortReps") << 3 << QList<int>{1, 0, 2};
        QTest::newRow("Pause") << QStringLiteral("GridMnuSortPause") << 4 << QList<int>{1, 2, 0};
        QTest::newRow("Length") << QStringLiteral("GridMnuSortLength") << 5 << QList<int>{0, 2, 1};
    }

    void menuItemsAndHeadersAreConnected()
    {
        QFETCH(QString, item);
        QFETCH(int, header);
        QFETCH(QList<int>, order);
        TestWindow t;
        SubjectSorter sorter(*t.window);
        DataGrid& grid = *t.ui().grid;
        // Each column orders these rows differently.
        Fill(grid, {
                       {QStringLiteral("b"), QStringLiteral("2"), QStringLiteral("3"),
                        QStringLiteral("1"), QStringLiteral("True")},
                       {QStringLiteral("c"), QStringLiteral("1"), QStringLiteral("1"),
                        QStringLiteral("3"), QStringLiteral("False")},
                       {QStringLiteral("a"), QStringLiteral("3"), QStringLiteral("2"),
                        QStringLiteral("2"), QStringLiteral("1")},
                   });

        const QList<QAction*> items = t.ui().sortMenu->actions();
        // Finds the menu item by its object name, and the test fails if no item has that name.
        const auto named = std::find_if(items.cbegin(), items.cend(),
                                        [&](QAction* a) { return a->objectName() == item; });
        QVERIFY(named != items.cend());
        (*named)->trigger();
        QCOMPARE(Order(grid), order);
        QCOMPARE(CheckedItem(t.ui()), item);

        // The header sorts the same column with the same memory: the reverse now.
        for (QAction* other : t.ui().sortMenu->actions())
            other->setChecked(true);
        // Every item was checked first, so the check below proves the header click unchecks all
        // items but its own; because header and menu share the same memory, this second sort is
        // descending, the exact reverse.
        Q_EMIT grid.headClick(header);
        std::reverse(order.begin(), order.end());
        QCOMPARE(Order(grid), order);
        QCOMPARE(CheckedItem(t.ui()), item);
    }
};

// Expands to a main() that creates the application and runs each test slot, once per data row when
// a matching _data slot exists.
QTEST_MAIN(SortGridTest)
#include "tst_sortgrid.moc"
