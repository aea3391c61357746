// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/subjectsorter.h"

#include "core/session/sessionfile.h"
#include "core/session/subjectlistmodel.h"
#include "gui/mainwindow/subjectlistview.h"
#include "support/filebytes.h"
#include "support/testwindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace Chirpwise;

namespace {

// Numbered by its place in the list the session was written with: the number
// is in its sound file's name, so that the subject is known wherever a sort
// puts it.
Subject Numbered(int number, const QString& name, qint16 repetitions, qint16 pause,
                 const QString& length, bool enabled)
{
    // The sound file name is "s", the number, then ".wav", e.g. "s12.wav", which Order parses back
    // to find the subject after a sort.
    Subject subject;
    subject.name = name;
    subject.soundFile = QStringLiteral("s%1.wav").arg(number);
    subject.repetitions = repetitions;
    subject.pauseSeconds = pause;
    subject.length = length;
    subject.enabled = enabled;
    return subject;
}

// One subject's sortable values. Numbered turns a list of these into subjects numbered 0, 1, 2 and
// onward.
struct Row
{
    QString name;
    qint16 repetitions;
    qint16 pause;
    QString length;
    bool enabled;
};

// Each row is numbered by its index, read from the list's size just before the row is appended.
QList<Subject> Numbered(const QList<Row>& rows)
{
    QList<Subject> subjects;
    for (const Row& row : rows)
        subjects << Numbered(int(subjects.size()), row.name, row.repetitions, row.pause, row.length,
                             row.enabled);
    return subjects;
}

// Every subject gets the same repetitions, pause, length and enabled flag, so only the names can
// order them.
QList<Subject> Named(const QStringList& names)
{
    QList<Row> rows;
    for (const QString& name : names)
        rows << Row{name, 3, 2, QStringLiteral("6"), true};
    return Numbered(rows);
}

// As text, every column sorts these three rows 1, 2, 0, except the enabled flag, which gives 1, 0,
// 2. The text orders are "Zebra" < "apple" < "parrot", "15" < "20" < "3", "10" < "2" < "9" and
// "12.50" < "4" < "8.00".
const QList<Row> Mixed{
    {QStringLiteral("parrot"), 3, 9, QStringLiteral("8.00"), true},
    {QStringLiteral("Zebra"), 15, 10, QStringLiteral("12.50"), false},
    {QStringLiteral("apple"), 20, 2, QStringLiteral("4"), true},
};

// Two subjects share the name "Hello" and the enabled flag. Sorting by name or by the flag puts
// subject 1 first and shows whether the tie keeps its order: 1, 0, 2 ascending, 2, 0, 1
// descending.
const QList<Row> Ties{
    {QStringLiteral("Hello"), 3, 5, QStringLiteral("6"), true},
    {QStringLiteral("Bye"), 3, 1, QStringLiteral("6"), false},
    {QStringLiteral("Hello"), 3, 3, QStringLiteral("6"), true},
};

// The subjects' numbers, in the list's present order.
QList<int> Order(const SubjectListModel& subjects)
{
    // Parses e.g. "s12.wav" to 12 by dropping the leading "s" and keeping what precedes the first
    // dot.
    QList<int> order;
    for (const Subject& subject : subjects.subjects())
        order << subject.soundFile.mid(1).section(u'.', 0, 0).toInt();
    return order;
}

// The object names of the checked sort menu items.
QString CheckedItems(const WindowWidgets& ui)
{
    QStringList checked;
    const QList<QAction*> items = ui.sortMenu->actions();
    for (QAction* item : items) {
        if (item->isChecked())
            checked << item->objectName();
    }
    // The names are joined with spaces in menu order, giving an empty string when nothing is
    // checked.
    return checked.join(u' ');
}

QAction* SortItem(const WindowWidgets& ui, int column)
{
    // Only the five sortable columns have an item; any other column ends the test run.
    switch (column) {
    case SubjectListModel::EnabledColumn:
        return ui.sortByEnabledAction;
    case SubjectListModel::NameColumn:
        return ui.sortByNameAction;
    case SubjectListModel::RepetitionsColumn:
        return ui.sortByRepetitionsAction;
    case SubjectListModel::PauseColumn:
        return ui.sortByPauseAction;
    case SubjectListModel::LengthColumn:
        return ui.sortByLengthAction;
    default:
        qFatal("no sort item for column %d", column);
    }
}

// A shown window with an opened session of `subjects`, whose sounds are in the
// program folder and play for a minute each on the fake sound output. The session
// plays for a minute with no pause or break.
struct Fixture
{
    explicit Fixture(const QList<Subject>& subjects = {})
    {
        // The session file lives in the test's folder, so that Open can read it again later in the
        // same test.
        file = t.folder.filePath(QStringLiteral("lesson.chw"));
        TrainingSession session =
            EmptySession({QStringLiteral("0"), QStringLiteral("0")}, t.clock.timeOfDay());
        session.schedule.playFor = QStringLiteral("1");
        session.subjects = subjects;
        for (const Subject& subject : subjects) {
            WriteBytes(t.folder.filePath(subject.soundFile), "a sound");
            // Each sound gets a file on disk and a length of sixty seconds on the fake output.
            t.output.addSound(t.folder.filePath(subject.soundFile), 60000);
        }
        if (WriteSessionFile(file, session).failed())
            qFatal("cannot write %s", qPrintable(file));
        t.document().openFile(file);
        // Opening must leave an unmodified document with every subject, so that later isModified
        // checks see only what a sort did.
        if (t.document().isModified() || t.document().subjectCount() != subjects.size())
            qFatal("the session did not open as written");
        t.window->show();
        // The header must be laid out on screen before clickHeader can work out where its sections
        // are.
        if (!QTest::qWaitForWindowExposed(t.window.get()))
            qFatal("the window does not show");
    }

    SubjectListModel& subjects() { return *t.document().subjects(); }
    SubjectListView& list() { return *t.ui().subjectList; }

    // Clicks the middle of a column's header.
    void clickHeader(int column)
    {
        const QHeaderView* header = list().header();
        // The point is in the header viewport's coordinates: the section's left edge plus half its
        // width, at half the header's height.
        const QPoint middle(header->sectionViewportPosition(column) +
                                header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    }

    // Starts the session and runs `during` half a second into it; the session
    // ends a moment later, as the user ends it.
    void whilePlaying(const std::function<void()>& during)
    {
        QObject* window = t.window.get();
        // Both timers are set before the start click. At 500 ms the session must still be playing
        // when `during` runs, and at 700 ms a second click on the start/stop button ends it.
        t.clock.singleShot(500, window, [this, during] {
            if (!t.window->isPlaying())
                qFatal("the session does not play");
            during();
        });
        t.clock.singleShot(700, window, [this] { t.ui().startStopButton->click(); });
        t.ui().startStopButton->click();
        // Drives the test clock until playing stops; if it never stops, the run ends.
        if (!t.clock.runUntil([this] { return !t.window->isPlaying(); }))
            qFatal("the session does not end");
    }

    TestWindow t;
    QString file;
};

} // namespace

class SubjectSorterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuItemsAndHeadersSort_data()
    {
        // Each row opens a session of subjects and runs the steps. It then expects the subjects'
        // numbers in list order and the names of the checked sort items.
        QTest::addColumn<QList<Subject>>("subjects");
        // Each step is a click on a column's header ("head N") or the menu item
        // of the column ("menu N").
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QString>("checked");
        const QList<Subject> three =
            Named({QStringLiteral("Cy"), QStringLiteral("Ann"), QStringLiteral("Bob")});
        const QList<Subject> mixed = Numbered(Mixed);
        const QList<Subject> ties = Numbered(Ties);
        const QString byName = QStringLiteral("sortByNameAction");
        const QString byEnabled = QStringLiteral("sortByEnabledAction");

        // By name the order is "Ann" (1), "Bob" (2), "Cy" (0).
        QTest::newRow("subject: A to Z")
            << three << QStringList{QStringLiteral("menu 2")} << QList<int>{1, 2, 0} << byName;
        // A header click shares the memory of the menu item on the same column, so the second sort
        // is descending.
        QTest::newRow("subject twice: Z to A")
            << three << QStringList{QStringLiteral("menu 2"), QStringLiteral("head 2")}
            << QList<int>{0, 2, 1} << byName;
        QTest::newRow("subject three times: A to Z")
            << three
            << QStringList{QStringLiteral("head 2"), QStringLiteral("head 2"),
                           QStringLiteral("menu 2")}
            << QList<int>{1, 2, 0} << byName;
        // Moving to another column starts ascending again, and the pause texts "10" < "2" < "9"
        // give 1, 2, 0.
        QTest::newRow("subject, then pause ascending")
            << mixed << QStringList{QStringLiteral("menu 2"), QStringLiteral("menu 4")}
            << QList<int>{1, 2, 0} << QStringLiteral("sortByPauseAction");
        QTest::newRow("repetitions 3, 15, 20")
            << mixed << QStringList{QStringLiteral("head 3")} << QList<int>{1, 2, 0}
            << QStringLiteral("sortByRepetitionsAction");
        QTest::newRow("lengths as text")
            << mixed << QStringList{QStringLiteral("menu 5")} << QList<int>{1, 2, 0}
            << QStringLiteral("sortByLengthAction");
        QTest::newRow("Zebra before apple")
            << Named({QStringLiteral("apple"), QStringLiteral("Zebra")})
            << QStringList{QStringLiteral("head 2")} << QList<int>{1, 0} << byName;
        QTest::newRow("equal names keep their order")
            << ties << QStringList{QStringLiteral("menu 2")} << QList<int>{1, 0, 2} << byName;
        QTest::newRow("equal names swap, descending")
            << ties << QStringList{QStringLiteral("menu 2"), QStringLiteral("menu 2")}
            << QList<int>{2, 0, 1} << byName;
        QTest::newRow("header 1 sorts by the enabled flag")
            << ties << QStringList{QStringLiteral("head 1")} << QList<int>{1, 0, 2} << byEnabled;
        QTest::newRow("header 1, then by Enabled: descending")
            << ties << QStringList{QStringLiteral("head 1"), QStringLiteral("menu 1")}
            << QList<int>{2, 0, 1} << byEnabled;
        // Nothing can move in an empty list, yet the item is still checked and the document stays
        // unmodified.
        QTest::newRow("empty list") << QList<Subject>() << QStringList{QStringLiteral("menu 3")}
                                    << QList<int>{} << QStringLiteral("sortByRepetitionsAction");
        // Column 0 has no sort item: its header leaves the order, the checks and the memory as
        // they were.
        QTest::newRow("header 0 does nothing")
            << mixed << QStringList{QStringLiteral("head 0")} << QList<int>{0, 1, 2} << QString();
        QTest::newRow("header 0 keeps the last sort and its mark")
            << mixed << QStringList{QStringLiteral("head 4"), QStringLiteral("head 0")}
            << QList<int>{1, 2, 0} << QStringLiteral("sortByPauseAction");
        // The sequence is ascending, then header 0, then descending, so header 0 neither resets
        // nor replaces the remembered column.
        QTest::newRow("header 0 does not count as the same column again")
            << three
            << QStringList{QStringLiteral("head 2"), QStringLiteral("head 0"),
                           QStringLiteral("head 2")}
            << QList<int>{0, 2, 1} << byName;
    }

    void menuItemsAndHeadersSort()
    {
        QFETCH(QList<Subject>, subjects);
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, order);
        QFETCH(QString, checked);
        Fixture f(subjects);
        const QList<Subject> opened = f.subjects().subjects();
        for (const QString& step : steps) {
            // "head 2" gives 2, the text after the first space.
            const int column = step.section(u' ', 1).toInt();
            if (step.startsWith(QLatin1String("head")))
                f.clickHeader(column);
            else
                SortItem(f.t.ui(), column)->trigger();
        }
        QCOMPARE(Order(f.subjects()), order);
        for (int row = 0; row < order.size(); ++row)
            QCOMPARE(f.subjects().subject(row), opened.at(order.at(row)));
        QCOMPARE(CheckedItems(f.t.ui()), checked);
        // The order is the one the session plays and saves in: a sort that
        // moved a subject is a change.
        bool moved = false;
        // The document must be modified exactly when some subject left the row it opened in. The
        // header 0 and empty list rows therefore stay unmodified.
        for (int row = 0; row < order.size(); ++row)
            moved = moved || order.at(row) != row;
        QCOMPARE(f.t.document().isModified(), moved);
    }

    void eachItemSortsItsColumnAndItsHeaderReverses_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<int>>("order");
        // For subjects b, c and a, the names give 2, 0, 1, the repetitions "1" < "2" < "3" give 1,
        // 0, 2, the pauses 1, 2, 0 and the lengths 0, 2, 1. By the flag the one disabled subject,
        // 1, comes first.
        QTest::newRow("Enabled") << int(SubjectListModel::EnabledColumn) << QList<int>{1, 0, 2};
        QTest::newRow("Subject") << int(SubjectListModel::NameColumn) << QList<int>{2, 0, 1};
        QTest::newRow("Repetitions")
            << int(SubjectListModel::RepetitionsColumn) << QList<int>{1, 0, 2};
        QTest::newRow("Pause") << int(SubjectListModel::PauseColumn) << QList<int>{1, 2, 0};
        QTest::newRow("Length") << int(SubjectListModel::LengthColumn) << QList<int>{0, 2, 1};
    }

    void eachItemSortsItsColumnAndItsHeaderReverses()
    {
        QFETCH(int, column);
        QFETCH(QList<int>, order);
        // Each column but Enabled orders these subjects differently.
        Fixture f(Numbered({
            {QStringLiteral("b"), 2, 3, QStringLiteral("1"), true},
            {QStringLiteral("c"), 1, 1, QStringLiteral("3"), false},
            {QStringLiteral("a"), 3, 2, QStringLiteral("2"), true},
        }));
        const WindowWidgets ui = f.t.ui();
        QAction* item = SortItem(ui, column);
        // Checking every item first shows that a sort unchecks every item but its own.
        for (QAction* other : ui.sortMenu->actions())
            other->setChecked(true);
        item->trigger();
        QCOMPARE(Order(f.subjects()), order);
        QCOMPARE(CheckedItems(ui), item->objectName());

        // The header sorts the same column with the same memory: the reverse now.
        for (QAction* other : ui.sortMenu->actions())
            other->setChecked(true);
        f.clickHeader(column);
        std::reverse(order.begin(), order.end());
        QCOMPARE(Order(f.subjects()), order);
        QCOMPARE(CheckedItems(ui), item->objectName());
    }

    void sortingKeepsTheCurrentSubjectCurrent_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("currentAfter");
        QTest::newRow("parrot") << 0 << 2;
        QTest::newRow("Zebra") << 1 << 0;
        QTest::newRow("none") << -1 << -1;
    }

    void sortingKeepsTheCurrentSubjectCurrent()
    {
        QFETCH(int, current);
        QFETCH(int, currentAfter);
        Fixture f(Numbered(Mixed));
        // Sorted by name, Mixed becomes 1, 2, 0, so "parrot" moves from row 0 to row 2 and "Zebra"
        // from row 1 to row 0.
        f.list().setCurrentRow(current);
        f.clickHeader(SubjectListModel::NameColumn);
        QCOMPARE(Order(f.subjects()), (QList<int>{1, 2, 0}));
        QCOMPARE(f.list().currentRow(), currentAfter);
        QList<int> selected;
        // Afterwards only the current row may be selected, and no row when none was current.
        const QModelIndexList selectedIndexes = f.list().selectionModel()->selectedRows();
        for (const QModelIndex& index : selectedIndexes)
            selected << index.row();
        QCOMPARE(selected, currentAfter < 0 ? QList<int>() : QList<int>{currentAfter});
    }

    void thePointerIsBusyWhileTheListSorts()
    {
        Fixture f(Numbered(Mixed));
        QList<Qt::CursorShape> pointers;
        // Records the override cursor at each layout change, or an arrow when there is none.
        connect(&f.subjects(), &SubjectListModel::layoutChanged, this, [&] {
            const QCursor* pointer = QGuiApplication::overrideCursor();
            pointers << (pointer ? pointer->shape() : Qt::ArrowCursor);
        });
        f.t.ui().sortByRepetitionsAction->trigger();
        // There must be exactly one layout change, made under a wait cursor, and the override must
        // be gone once the sort returns.
        QCOMPARE(pointers, QList<Qt::CursorShape>{Qt::WaitCursor});
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void headerClicksDoNothingWhileASessionPlays()
    {
        Fixture f(Numbered(Mixed));
        QList<int> orderWhilePlaying;
        f.whilePlaying([&] {
            for (int column = 0; column < SubjectListModel::ColumnCount; ++column) {
                f.clickHeader(column);
                // headerClicked is also called directly, so the check covers the slot itself and
                // not just the path from the header.
                f.t.part<SubjectSorter>().headerClicked(column);
            }
            orderWhilePlaying = Order(f.subjects());
        });
        QCOMPARE(orderWhilePlaying, (QList<int>{0, 1, 2}));
        QCOMPARE(Order(f.subjects()), (QList<int>{0, 1, 2}));
        QCOMPARE(CheckedItems(f.t.ui()), QString());
        // A refused click leaves no column remembered either.
        QVERIFY(!f.t.part<SubjectSorter>().memory().lastColumn);

        // Once it has ended, the same click sorts, and for the first time.
        f.clickHeader(SubjectListModel::NameColumn);
        // The result is ascending, as with no earlier sort.
        QCOMPARE(Order(f.subjects()), (QList<int>{1, 2, 0}));
    }

    void theSortMemorySurvivesNewAndOpen()
    {
        Fixture f(Named({QStringLiteral("Cy"), QStringLiteral("Ann"), QStringLiteral("Bob")}));
        const WindowWidgets ui = f.t.ui();
        ui.sortByNameAction->trigger();
        QCOMPARE(Order(f.subjects()), (QList<int>{1, 2, 0}));

        // The sort changed the order: New asks about it.
        f.t.prompts.answer(Prompts::Answer::No);
        ui.newSessionAction->trigger();
        QCOMPARE(f.t.document().subjectCount(), 0);
        f.t.prompts.chooseFile(f.file);
        ui.openSessionAction->trigger();
        // The file still holds the written order, so the reopened list is 0, 1, 2, while the
        // memory still holds the name column.
        QCOMPARE(Order(f.subjects()), (QList<int>{0, 1, 2}));

        // Sorting by the same column again reverses: Z to A.
        ui.sortByNameAction->trigger();
        QCOMPARE(Order(f.subjects()), (QList<int>{0, 2, 1}));
        QVERIFY(f.t.document().isModified());
        // There is one message in all, the one from New.
        QCOMPARE(f.t.prompts.messages.size(), 1);
    }
};

// Widgets need a full GUI application.
QTEST_MAIN(SubjectSorterTest)
#include "tst_subjectsorter.moc"
