// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/subjectlistview.h"

#include "core/session/sessionfile.h"
#include "core/session/subjectlistmodel.h"
#include "gui/subject/subjectdialog.h"
#include "support/filebytes.h"
#include "support/testsubjects.h"
#include "support/testwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QProxyStyle>
#include <QSet>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Chirpwise;

namespace {

// Builds a 16 by 16 icon of one colour, so that RecordingStyle can read its colour back from any
// single pixel and tell the two state pictures apart.
QIcon Filled(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// A double click as the user makes it: the first click's release comes before
// the double click.
void DoubleClick(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    // The single click comes first so that the events run press, release, double click, release,
    // the order a real double click gives; a bare mouseDClick would skip the first release.
    QTest::mouseClick(widget, button, {}, at);
    QTest::mouseDClick(widget, button, {}, at);
}

// Notes how each cell is drawn.
class RecordingStyle : public QProxyStyle
{
public:
    // What one drawn item looked like, filled in by drawControl each time that item is painted.
    struct Cell
    {
        // Whether the item's font was bold when it was drawn.
        bool bold;
        // Whether the style option carried State_Selected, which is what makes the style highlight
        // the cell.
        bool selected;
        // The colour of the cell's picture; invalid without one.
        QColor picture;
    };

    // Records each CE_ItemViewItem under its row and column, so a later paint of the same cell
    // replaces the earlier record, and then hands every element on to QProxyStyle so the view
    // still paints as usual.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_ItemViewItem) {
            // The cast holds because Qt always draws CE_ItemViewItem with a QStyleOptionViewItem.
            const auto* item = static_cast<const QStyleOptionViewItem*>(option);
            const bool hasPicture = item->features & QStyleOptionViewItem::HasDecoration;
            // The picture is taken as a 4 pixel pixmap and only its top left pixel is read; for a
            // one-colour icon from Filled that pixel is the icon's colour.
            cells[{item->index.row(), item->index.column()}] = {
                item->font.bold(), bool(item->state & State_Selected),
                hasPicture ? item->icon.pixmap(4).toImage().pixelColor(0, 0) : QColor()};
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // Mutable because drawControl is const; ShownList::drawn clears it before each repaint so it
    // holds only the latest paint.
    mutable QMap<std::pair<int, int>, Cell> cells;
};

// A shown list over three subjects: Ann, played; Bob; Cy, disabled.
struct ShownList
{
    // Decorations go in before the subjects, red first and blue second; the state-picture test
    // later expects red where Ann is played and blue for each enabled row. The view must be
    // exposed before any test reads visualRect or repaints, so a failure to show ends the run.
    ShownList()
    {
        model.setDecorations(Filled(Qt::red), Filled(Qt::blue));
        model.setSubjects({NamedSubject(QStringLiteral("Ann")), NamedSubject(QStringLiteral("Bob")),
                           NamedSubject(QStringLiteral("Cy"), QStringLiteral("0"), false)});
        model.setPlayed(0, true);
        view.setStyle(&style);
        view.setModel(&model);
        view.resize(500, 300);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qFatal("the list does not show");
    }

    // Centre of a cell in viewport coordinates, which is where the mouse clicks on view.viewport()
    // must land.
    QPoint cell(int row, int column) const
    {
        return view.visualRect(model.index(row, column)).center();
    }
    // A point 10 pixels under the bottom of the last row, in the name column's x, so it lies on no
    // row.
    QPoint belowTheRows() const
    {
        const QRect last = view.visualRect(model.index(model.rowCount() - 1, 0));
        return {cell(0, SubjectListModel::NameColumn).x(), last.bottom() + 10};
    }
    // selectedRows only lists rows whose every column is selected, so a partly selected row would
    // not appear here.
    QList<int> selectedRows() const
    {
        QList<int> rows;
        const QModelIndexList selected = view.selectionModel()->selectedRows();
        for (const QModelIndex& index : selected)
            rows << index.row();
        return rows;
    }
    // Clears the record and repaints at once rather than scheduling an update, so the record holds
    // just this paint; a cell missing from it ends the run.
    RecordingStyle::Cell drawn(int row, int column)
    {
        style.cells.clear();
        view.viewport()->repaint();
        if (!style.cells.contains({row, column}))
            qFatal("cell %d, %d was not drawn", row, column);
        return style.cells.value({row, column});
    }

    // Declared before model and view so that both outlive the view, which is destroyed first and
    // uses them to the end.
    RecordingStyle style;
    SubjectListModel model;
    SubjectListView view;
};

// A shown window with an opened session of Ann, Bob and Cy, whose sounds play
// for a minute each on the fake device; the session plays for a minute with no
// pause or break. Whatever menu or dialog opens is noted and closed at once.
struct Fixture
{
    // The session file is written to disk and then opened through the document, so the window is
    // loaded the same way a user's file would be. Each subject's sound file gets placeholder bytes
    // and is registered with the fake output as lasting 60000 ms.
    Fixture()
    {
        TrainingSession session =
            EmptySession({QStringLiteral("0"), QStringLiteral("0")}, t.clock.timeOfDay());
        session.schedule.playFor = QStringLiteral("1");
        session.subjects = {NamedSubject(QStringLiteral("Ann")),
                            NamedSubject(QStringLiteral("Bob")),
                            NamedSubject(QStringLiteral("Cy"))};
        for (const Subject& subject : session.subjects) {
            WriteBytes(t.folder.filePath(subject.soundFile), "a sound");
            t.output.addSound(t.folder.filePath(subject.soundFile), 60000);
        }
        const QString file = t.folder.filePath(QStringLiteral("lesson.chw"));
        // Without the file the fixture is meaningless, so a write failure ends the run rather than
        // failing one test.
        if (WriteSessionFile(file, session).failed())
            qFatal("cannot write %s", qPrintable(file));
        t.document().openFile(file);
        t.window->show();
        if (!QTest::qWaitForWindowExposed(t.window.get()))
            qFatal("the window does not show");

        // The window is the context object, so the connection ends when the window is destroyed.
        // Every popup is noted and closed; a modal widget is always noted but only the subject
        // dialog is rejected.
        QObject::connect(&closer, &QTimer::timeout, t.window.get(), [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                opened << popup->objectName();
                popup->close();
            }
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened << modal->objectName();
                if (modal == &t.part<SubjectDialog>())
                    t.part<SubjectDialog>().reject();
            }
        });
        // Polls every 10 ms, often enough that a menu or dialog opened by a click is closed while
        // the test goes on.
        closer.start(10);
    }

    // The subject list inside the main window, reached through the window's ui.
    SubjectListView& list() { return *t.ui().subjectList; }
    // Centre of a row's name cell, in the list viewport's coordinates.
    QPoint onRow(int row) const
    {
        const SubjectListView& view = *t.ui().subjectList;
        return view.visualRect(view.model()->index(row, SubjectListModel::NameColumn)).center();
    }

    // Declared first so it is destroyed last: the timer stops before the window it acts on goes
    // away.
    TestWindow t;
    QTimer closer;
    QStringList opened;
};

} // namespace

class SubjectListViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each case sets the current row to before and then to row; three rows exist, so row 3 is past
    // the end.
    void theCurrentRowIsTheOneSelectedRow_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("row");
        QTest::newRow("none, then the last") << -1 << 2;
        QTest::newRow("the first, then the last") << 0 << 2;
        QTest::newRow("the last, then the first") << 2 << 0;
        QTest::newRow("the first, then none") << 0 << -1;
        QTest::newRow("past the last row: none") << 1 << 3;
    }

    void theCurrentRowIsTheOneSelectedRow()
    {
        QFETCH(int, before);
        QFETCH(int, row);
        ShownList l;
        l.view.setCurrentRow(before);
        l.view.setCurrentRow(row);
        // Expected row: any row at or past rowCount gives -1, e.g. row 3 with three rows; -1 stays
        // -1.
        const int current = row < l.model.rowCount() ? row : -1;
        QCOMPARE(l.view.currentRow(), current);
        // Exactly the current row is selected, or nothing when there is no current row.
        QCOMPARE(l.selectedRows(), current < 0 ? QList<int>() : QList<int>{current});
    }

    // Tab from field to field through the main window: a screen reader and the
    // style hear of one focused thing, the focused widget, and the list's cell
    // only while the list has the focus; the current row stays all the while.
    void onlyTheFocusedWidgetShowsFocus()
    {
        Fixture f;
        // Key clicks only move the focus once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(f.t.window.get()));
        f.list().setCurrentRow(1);
        f.list().setFocus();
        QCOMPARE(QApplication::focusWidget(), &f.list());
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&f.list());
        // Lists the row of each accessible cell that reports focus, once per focused cell, so a
        // result of {1} also means one single focused cell.
        const auto focusedCells = [list] {
            QList<int> rows;
            QAccessibleTableInterface* table = list->tableInterface();
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    if (table->cellAt(row, column)->state().focused)
                        rows << row;
            return rows;
        };
        QCOMPARE(focusedCells(), QList<int>{1});

        QSet<QWidget*> visited;
        // Forty Tab presses bound the loop in case the focus never comes back to the list.
        for (int stop = 0; stop < 40; ++stop) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            if (focused == &f.list())
                break;
            visited << focused;
            // While another widget holds the focus no cell may report focus; the failing widget's
            // class is named in the message.
            QVERIFY2(focusedCells().isEmpty(), focused->metaObject()->className());
            QCOMPARE(f.list().currentRow(), 1);
        }
        // More than one other widget visited shows the Tab really went round the window.
        QVERIFY(visited.size() > 1);
        QCOMPARE(QApplication::focusWidget(), &f.list());
        QCOMPARE(focusedCells(), QList<int>{1});
        QCOMPARE(f.list().currentRow(), 1);

        // The arrows go on from the row that was current.
        QTest::keyClick(&f.list(), Qt::Key_Down);
        QCOMPARE(f.list().currentRow(), 2);
        QCOMPARE(f.list().selectionModel()->selectedRows().size(), 1);
        QCOMPARE(f.list().selectionModel()->selectedRows().first().row(), 2);
    }

    // Right clicking the last row from a current first row moves the current row and selection,
    // and asks for one menu.
    void rightClickOnARowMakesItTheOneSelectedRow()
    {
        ShownList l;
        l.view.setCurrentRow(0);
        QSignalSpy menus(&l.view, &SubjectListView::menuRequested);
        const QPoint at = l.cell(2, SubjectListModel::LengthColumn);
        QTest::mouseClick(l.view.viewport(), Qt::RightButton, {}, at);

        QCOMPARE(l.view.currentRow(), 2);
        QCOMPARE(l.selectedRows(), QList<int>{2});
        QCOMPARE(menus.size(), 1);
        // The first emission's first argument is the menu position, expected in global screen
        // coordinates of the click.
        QCOMPARE(menus.first().first().toPoint(), l.view.viewport()->mapToGlobal(at));
    }

    // A right click on empty space clears the current row and selection but still asks for a menu.
    void rightClickBelowTheRowsLeavesNoCurrentRow()
    {
        ShownList l;
        l.view.setCurrentRow(1);
        QSignalSpy menus(&l.view, &SubjectListView::menuRequested);
        QTest::mouseClick(l.view.viewport(), Qt::RightButton, {}, l.belowTheRows());

        QCOMPARE(l.view.currentRow(), -1);
        QVERIFY(l.selectedRows().isEmpty());
        QCOMPARE(menus.size(), 1);
    }

    // A plain left click selects its row and asks for no menu.
    void leftClicksAskForNoMenu()
    {
        ShownList l;
        QSignalSpy menus(&l.view, &SubjectListView::menuRequested);
        QTest::mouseClick(l.view.viewport(), Qt::LeftButton, {},
                          l.cell(1, SubjectListModel::NameColumn));
        QCOMPARE(l.view.currentRow(), 1);
        QCOMPARE(l.selectedRows(), QList<int>{1});
        QCOMPARE(menus.size(), 0);
    }

    // onRow says whether a rowDoubleClicked is expected; a right-button double click on a row
    // expects none.
    void doubleClicks_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("onRow");
        QTest::addColumn<bool>("right");
        QTest::newRow("a row's name") << QStringLiteral("row") << true << false;
        QTest::newRow("a row's played check") << QStringLiteral("check") << true << false;
        QTest::newRow("below the last row") << QStringLiteral("below") << false << false;
        QTest::newRow("the header") << QStringLiteral("header") << false << false;
        QTest::newRow("a row, right button") << QStringLiteral("row") << false << true;
    }

    void doubleClicks()
    {
        QFETCH(QString, where);
        QFETCH(bool, onRow);
        QFETCH(bool, right);
        ShownList l;
        QSignalSpy doubleClicked(&l.view, &SubjectListView::rowDoubleClicked);
        const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
        if (where == QLatin1String("row"))
            DoubleClick(l.view.viewport(), l.cell(1, SubjectListModel::NameColumn), button);
        else if (where == QLatin1String("check"))
            DoubleClick(l.view.viewport(), l.cell(1, SubjectListModel::PlayedColumn), button);
        else if (where == QLatin1String("below"))
            DoubleClick(l.view.viewport(), l.belowTheRows(), button);
        else
            DoubleClick(
                l.view.header()->viewport(),
                {l.cell(1, SubjectListModel::NameColumn).x(), l.view.header()->height() / 2},
                button);
        // The signal fires once for a left double click on a row's cell, including the played
        // column, and never elsewhere.
        QCOMPARE(doubleClicked.size(), onRow ? 1 : 0);
    }

    void headerClicksTellTheColumn()
    {
        ShownList l;
        QSignalSpy clicked(&l.view, &SubjectListView::headerClicked);
        const QHeaderView* header = l.view.header();
        // Each click lands at the middle of its section in the header's viewport.
        for (int column :
             {int(SubjectListModel::EnabledColumn), int(SubjectListModel::PauseColumn)})
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                {header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                 header->height() / 2});
        // One signal per click, in click order, each carrying its column.
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(clicked.at(0).first().toInt(), int(SubjectListModel::EnabledColumn));
        QCOMPARE(clicked.at(1).first().toInt(), int(SubjectListModel::PauseColumn));
    }

    void thePlayingRowIsBoldAndNotHighlighted_data()
    {
        QTest::addColumn<int>("playing");
        QTest::addColumn<int>("current");
        QTest::newRow("playing the current row") << 1 << 1;
        QTest::newRow("playing another row") << 1 << 2;
        // With -1 no row plays, so the current row 0 is simply highlighted.
        QTest::newRow("none playing") << -1 << 0;
    }

    void thePlayingRowIsBoldAndNotHighlighted()
    {
        QFETCH(int, playing);
        QFETCH(int, current);
        ShownList l;
        l.model.setPlaying(playing, 2);
        l.view.setCurrentRow(current);
        // Every cell of every row is checked, not just one column.
        for (int row = 0; row < l.model.rowCount(); ++row) {
            for (int column = 0; column < SubjectListModel::ColumnCount; ++column) {
                const RecordingStyle::Cell cell = l.drawn(row, column);
                QCOMPARE(cell.bold, row == playing);
                // A selected row is highlighted only while it is not the playing one.
                QCOMPARE(cell.selected, row == current && row != playing);
            }
        }
    }

    // The widths are remembered by what a cell shows, so a wider text, the
    // bold playing row and a larger font each make the cell wider.
    void cellsFitTheirContentsAsTheyChange()
    {
        ShownList list;
        const QModelIndex index = list.model.index(1, SubjectListModel::RepetitionsColumn);
        // Builds the option the view would hand its delegate for this cell and asks the delegate
        // for its size hint.
        const auto width = [&list, &index] {
            QStyleOptionViewItem option;
            option.initFrom(&list.view);
            option.widget = &list.view;
            option.font = list.view.font();
            option.decorationSize = list.view.iconSize();
            return list.view.itemDelegateForIndex(index)->sizeHint(option, index).width();
        };
        const int narrow = width();
        Subject wide = list.model.subject(1);
        // Five digits, so the repetitions text is longer than before.
        wide.repetitions = 32000;
        list.model.replace(1, wide);
        const int wider = width();
        QVERIFY2(wider > narrow, qPrintable(QStringLiteral("%1 %2").arg(narrow).arg(wider)));
        // Makes row 1 the playing row, which draws it bold.
        list.model.setPlaying(1, 32000);
        const int bold = width();
        QVERIFY2(bold > wider, qPrintable(QStringLiteral("%1 %2").arg(wider).arg(bold)));
        QFont larger = list.view.font();
        // Doubling the point size must widen the cell again after setFont.
        larger.setPointSizeF(larger.pointSizeF() * 2);
        list.view.setFont(larger);
        QVERIFY(width() > bold);
    }

    void theStatePicturesShowInTheirColumns()
    {
        ShownList l;
        // An invalid colour means no picture, as Cell::picture records it.
        const QColor none;
        // One entry per column for each of the three rows; the loop reads
        // pictures.at(row).at(column) for every column below ColumnCount.
        const QList<QList<QColor>> pictures{
            {QColor(Qt::red), QColor(Qt::blue), none, none, none, none},
            {none, QColor(Qt::blue), none, none, none, none},
            {none, none, none, none, none, none},
        };
        for (int row = 0; row < l.model.rowCount(); ++row) {
            for (int column = 0; column < SubjectListModel::ColumnCount; ++column)
                QCOMPARE(l.drawn(row, column).picture, pictures.at(row).at(column));
        }

        // Clearing Ann's played state and enabling Cy must change their pictures on the next
        // paint.
        l.model.setPlayed(0, false);
        l.model.setEnabled(2, true);
        QCOMPARE(l.drawn(0, SubjectListModel::PlayedColumn).picture, none);
        QCOMPARE(l.drawn(2, SubjectListModel::EnabledColumn).picture, QColor(Qt::blue));
    }

    void theMenuAndDoubleClicksDoNothingWhileASessionPlays()
    {
        Fixture f;
        // -2 is neither a row nor -1, so the final comparison also shows that the callback ran.
        int currentWhilePlaying = -2;
        // Half a second into the fake clock the session is playing, and the clicks on Cy's row go
        // in then.
        f.t.clock.singleShot(500, f.t.window.get(), [&] {
            QVERIFY(f.t.window->isPlaying());
            QTest::mouseClick(f.list().viewport(), Qt::RightButton, {}, f.onRow(2));
            DoubleClick(f.list().viewport(), f.onRow(2));
            currentWhilePlaying = f.list().currentRow();
        });
        // At 700 ms the same button stops the session again.
        f.t.clock.singleShot(700, f.t.window.get(), [&] { f.t.ui().startStopButton->click(); });
        // Starts the session; the scheduled callbacks run as the fake clock advances.
        f.t.ui().startStopButton->click();
        // Drives the fake clock until the window reports it has stopped playing.
        QVERIFY(f.t.clock.runUntil([&] { return !f.t.window->isPlaying(); }));
        // Nothing was opened while playing; any objectNames the closer saw are printed.
        QVERIFY2(f.opened.isEmpty(), qPrintable(f.opened.join(u' ')));
        // The list stays usable, so a click still chooses a row; it opens nothing.
        QCOMPARE(currentWhilePlaying, 2);

        // Once the session has ended, the same clicks open the menu and the editor.
        QTest::mouseClick(f.list().viewport(), Qt::RightButton, {}, f.onRow(2));
        // The right click selects Cy's row again before the double click.
        QCOMPARE(f.list().currentRow(), 2);
        DoubleClick(f.list().viewport(), f.onRow(2));
        // The menu must open first and then the editor, each seen once by the closer.
        QCOMPARE(f.opened, (QStringList{f.t.ui().subjectMenu->objectName(),
                                        f.t.part<SubjectDialog>().objectName()}));
    }
};

// Creates the application the widgets need and runs every private slot as a test.
QTEST_MAIN(SubjectListViewTest)
#include "tst_subjectlistview.moc"
