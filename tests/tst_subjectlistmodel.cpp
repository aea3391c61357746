// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/subjectlistmodel.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace Chirpwise;

namespace {

// Fills only the five given fields; the sound and picture files stay as a default Subject holds
// them until Numbered sets them.
Subject MakeSubject(const QString& name, qint16 repetitions, qint16 pause, const QString& length,
                    bool enabled)
{
    Subject subject;
    subject.name = name;
    subject.repetitions = repetitions;
    subject.pauseSeconds = pause;
    subject.length = length;
    subject.enabled = enabled;
    return subject;
}

// Gives every subject a sound and a picture numbered by its place in the list,
// so that a file left behind by a sort shows and equal names can be told apart.
QList<Subject> Numbered(QList<Subject> subjects)
{
    // Entry 2, for example, gets "/sounds/s2.wav" and "/pictures/p2.png", and Order reads that 2
    // back.
    for (int i = 0; i < subjects.size(); ++i) {
        subjects[i].soundFile = QStringLiteral("/sounds/s%1.wav").arg(i);
        subjects[i].pictureFile = QStringLiteral("/pictures/p%1.png").arg(i);
    }
    return subjects;
}

// The subjects' places in the list they were numbered in, in the model's order.
QList<int> Order(const SubjectListModel& model)
{
    QList<int> order;
    // Reads the number back out of each sound path: "/sounds/s12.wav" loses its nine-character
    // prefix and the four-character ".wav" suffix, leaving "12". This only works for lists passed
    // through Numbered.
    for (const Subject& subject : model.subjects())
        order << subject.soundFile.mid(int(qstrlen("/sounds/s"))).chopped(4).toInt();
    return order;
}

// One played mark per row, read through isPlayed. Tests take a snapshot before a change and
// compare it with one taken afterwards.
QList<bool> PlayedMarks(const SubjectListModel& model)
{
    QList<bool> marks;
    for (int row = 0; row < model.rowCount(); ++row)
        marks << model.isPlayed(row);
    return marks;
}

// Chosen so that text ordering shows: "Zebra" is capitalised, repetitions 3, 15, 20 and pauses 9,
// 10, 2 sort differently as text than as numbers, lengths are text, and only row 1 is disabled.
const QList<Subject> Mixed = Numbered({
    MakeSubject(QStringLiteral("parrot"), 3, 9, QStringLiteral("8.00"), true),
    MakeSubject(QStringLiteral("Zebra"), 15, 10, QStringLiteral("12.50"), false),
    MakeSubject(QStringLiteral("apple"), 20, 2, QStringLiteral("4"), true),
});

// A model checked by the tester after every signal it raises; the first fault
// ends the test.
struct CheckedModel
{
    SubjectListModel model;
    // Declared after the model, so it is built on a live model and destroyed before it, since
    // members are destroyed in reverse order.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

// The signals the model raises, as text in the order they come.
class SignalLog
{
public:
    // Each connection uses the model as its context object, so it is dropped when the model is
    // destroyed.
    explicit SignalLog(SubjectListModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model,
                         [this] { entries << QStringLiteral("reset"); });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                         [this](const QModelIndex&, int first, int last) {
                             entries << QStringLiteral("inserted %1-%2").arg(first).arg(last);
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &model,
                         [this](const QModelIndex&, int first, int last) {
                             entries << QStringLiteral("removed %1-%2").arg(first).arg(last);
                         });
        QObject::connect(
            &model, &QAbstractItemModel::dataChanged, &model,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                // Rows first, then columns. A change to all six columns of row 1 reads "changed
                // 1-1 0-5".
                QString entry = QStringLiteral("changed %1-%2 %3-%4")
                                    .arg(from.row())
                                    .arg(to.row())
                                    .arg(from.column())
                                    .arg(to.column());
                // An exactly-decoration role list is named, any other non-empty list is lumped
                // together, and an empty list (meaning all roles) adds nothing.
                if (roles == QList<int>{Qt::DecorationRole})
                    entry += QStringLiteral(" decoration");
                else if (!roles.isEmpty())
                    entry += QStringLiteral(" some roles");
                entries << entry;
            });
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, &model,
                         [this] { entries << QStringLiteral("layout"); });
        // In the expectations below, "edited" follows changes to the subjects themselves. It does
        // not follow played marks, playing state, decorations or sorting.
        QObject::connect(&model, &SubjectListModel::subjectsEdited, &model,
                         [this] { entries << QStringLiteral("edited"); });
    }

    // Only appended to, so tests compare the whole list, order included, against an expected one.
    QStringList entries;
};

using Change = std::function<void(SubjectListModel&)>;

} // namespace

// Lets QTest data columns and QFETCH carry Subject values and Change functions.
Q_DECLARE_METATYPE(Subject)
Q_DECLARE_METATYPE(Change)

class SubjectListModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The check and loudspeaker columns have an empty string as their caption, not a null value.
    // Sections outside 0 to ColumnCount-1 give an invalid QVariant.
    void headers_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QVariant>("caption");
        QTest::newRow("played") << int(SubjectListModel::PlayedColumn) << QVariant(QString());
        QTest::newRow("enabled") << int(SubjectListModel::EnabledColumn) << QVariant(QString());
        QTest::newRow("name") << int(SubjectListModel::NameColumn)
                              << QVariant(QStringLiteral("Subject"));
        QTest::newRow("repetitions")
            << int(SubjectListModel::RepetitionsColumn) << QVariant(QStringLiteral("Repetitions"));
        QTest::newRow("pause") << int(SubjectListModel::PauseColumn)
                               << QVariant(QStringLiteral("Pause"));
        QTest::newRow("length") << int(SubjectListModel::LengthColumn)
                                << QVariant(QStringLiteral("Length"));
        QTest::newRow("past the last") << int(SubjectListModel::ColumnCount) << QVariant();
        QTest::newRow("below 0") << -1 << QVariant();
    }

    // Uses an empty model because captions do not depend on any rows.
    void headers()
    {
        QFETCH(int, section);
        QFETCH(QVariant, caption);
        SubjectListModel model;
        QCOMPARE(model.headerData(section, Qt::Horizontal), caption);
    }

    // Each row sets up the subject on row 0, its played mark and what is playing, then reads one
    // cell in one role.
    void cells_data()
    {
        QTest::addColumn<Subject>("subject");
        QTest::addColumn<bool>("played");
        // -1: none, 0: this subject's row, 1: another row. Two repetitions are left.
        QTest::addColumn<int>("playingRow");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");
        // Parrot is enabled with 3 repetitions, 9 pause and length "8.00". Zebra is disabled,
        // which the enabled-role rows rely on.
        const Subject& parrot = Mixed.at(0);
        Subject noLength = parrot;
        // Same as parrot but with an empty length, to show that an empty text stays an empty
        // string rather than becoming null.
        noLength.length.clear();
        const Subject& zebra = Mixed.at(1);
        const int played = SubjectListModel::PlayedColumn;
        const int enabled = SubjectListModel::EnabledColumn;
        const int name = SubjectListModel::NameColumn;
        const int reps = SubjectListModel::RepetitionsColumn;
        const int pause = SubjectListModel::PauseColumn;
        const int length = SubjectListModel::LengthColumn;
        const int display = Qt::DisplayRole;
        const int decoration = Qt::DecorationRole;
        const int sortKey = SubjectListModel::SortKeyRole;
        const QVariant none;
        // Wraps a literal as a QString variant so it compares equal to what data() returns for
        // text cells.
        const auto text = [](const char* text) { return QVariant(QString::fromUtf8(text)); };

        QTest::newRow("name") << parrot << false << -1 << name << display << text("parrot");
        QTest::newRow("repetitions") << parrot << false << -1 << reps << display << text("3");
        // With row 0 playing and 2 repetitions left, the cell shows 2 rather than the stored 3.
        // The next row shows that a different playing row leaves it at 3.
        QTest::newRow("repetitions left while playing")
            << parrot << false << 0 << reps << display << text("2");
        QTest::newRow("repetitions while another row plays")
            << parrot << false << 1 << reps << display << text("3");
        QTest::newRow("pause") << parrot << false << -1 << pause << display << text("9");
        QTest::newRow("length as held")
            << parrot << false << -1 << length << display << text("8.00");
        QTest::newRow("empty length")
            << noLength << false << -1 << length << display << QVariant(QString());
        // The two icon columns carry no display text, even when the row is played or playing.
        QTest::newRow("no text under the check")
            << parrot << true << 0 << played << display << none;
        QTest::newRow("no text under the loudspeaker")
            << parrot << true << 0 << enabled << display << none;

        // The decoration is the exact value handed to setDecorations: the first one marks a played
        // row in the check column, the second an enabled row in the loudspeaker column.
        QTest::newRow("check when played")
            << parrot << true << -1 << played << decoration << text("check");
        QTest::newRow("no check unplayed") << parrot << false << 0 << played << decoration << none;
        QTest::newRow("no loudspeaker in the check column")
            << parrot << false << -1 << played << decoration << none;
        QTest::newRow("loudspeaker when enabled")
            << parrot << false << -1 << enabled << decoration << text("speaker");
        QTest::newRow("no loudspeaker when disabled")
            << zebra << false << -1 << enabled << decoration << none;
        QTest::newRow("no check in the loudspeaker column")
            << zebra << true << -1 << enabled << decoration << none;
        QTest::newRow("no picture beside the name")
            << parrot << true << 0 << name << decoration << none;

        // The played, enabled and playing roles answer the same on any column of the row, so a
        // view can style a whole row from one cell.
        QTest::newRow("played, on the length")
            << parrot << true << -1 << length << int(SubjectListModel::PlayedRole)
            << QVariant(true);
        QTest::newRow("unplayed, on the check")
            << parrot << false << -1 << played << int(SubjectListModel::PlayedRole)
            << QVariant(false);
        QTest::newRow("enabled, on the check")
            << parrot << false << -1 << played << int(SubjectListModel::EnabledRole)
            << QVariant(true);
        QTest::newRow("disabled, on the name")
            << zebra << false << -1 << name << int(SubjectListModel::EnabledRole)
            << QVariant(false);
        QTest::newRow("playing, on the pause")
            << parrot << false << 0 << pause << int(SubjectListModel::PlayingRole)
            << QVariant(true);
        QTest::newRow("another row playing")
            << parrot << false << 1 << pause << int(SubjectListModel::PlayingRole)
            << QVariant(false);
        QTest::newRow("nothing playing") << parrot << false << -1 << enabled
                                         << int(SubjectListModel::PlayingRole) << QVariant(false);

        // Sort keys are text. Repetitions use the stored count even while playing (3, not 2 left),
        // enabled becomes "True" or "False", and the check column gives an empty string.
        QTest::newRow("sort by name") << parrot << false << -1 << name << sortKey << text("parrot");
        QTest::newRow("sort by stored repetitions while playing")
            << parrot << false << 0 << reps << sortKey << text("3");
        QTest::newRow("sort by pause") << zebra << false << -1 << pause << sortKey << text("10");
        QTest::newRow("sort by length")
            << zebra << false << -1 << length << sortKey << text("12.50");
        QTest::newRow("sort by empty length")
            << noLength << false << -1 << length << sortKey << QVariant(QString());
        QTest::newRow("sort enabled")
            << parrot << false << -1 << enabled << sortKey << text("True");
        QTest::newRow("sort disabled")
            << zebra << false << -1 << enabled << sortKey << text("False");
        QTest::newRow("no sort text under the check")
            << parrot << true << -1 << played << sortKey << QVariant(QString());
        QTest::newRow("no tooltip") << parrot << true << 0 << name << int(Qt::ToolTipRole) << none;
    }

    // Two rows are needed so that playingRow 1, meaning another row is playing, names a real row.
    void cells()
    {
        QFETCH(Subject, subject);
        QFETCH(bool, played);
        QFETCH(int, playingRow);
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        CheckedModel checked;
        SubjectListModel& model = checked.model;
        // Decorations are set before the rows exist; the later test shows they still reach new
        // rows.
        model.setDecorations(QStringLiteral("check"), QStringLiteral("speaker"));
        model.setSubjects({subject, Mixed.at(2)});
        model.setPlayed(0, played);
        // A playingRow of -1 leaves nothing playing; the 2 is the repetitions-left count for the
        // playing row.
        model.setPlaying(playingRow, 2);
        QCOMPARE(model.data(model.index(0, column), role), expected);
    }

    // Row 1 is the disabled subject, so this also shows that disabling a subject does not disable
    // its row in a view.
    void itemsAreSelectableNotEditable()
    {
        SubjectListModel model;
        model.setSubjects(Mixed);
        for (int column = 0; column < model.columnCount(); ++column) {
            const Qt::ItemFlags flags = model.flags(model.index(1, column));
            QVERIFY(flags.testFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
            QVERIFY(!flags.testFlag(Qt::ItemIsEditable));
        }
    }

    // Each row pairs a change with the exact signal log it must produce; an empty log also means
    // the state must not move.
    void signalsOfEachChange_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("expected");
        // Every change starts on Mixed with rows 0 and 2 played and row 2
        // playing with one repetition left.
        Subject changed = Mixed.at(1);
        changed.pictureFile.clear();
        // All six columns of one row with an empty role list. Row 1, for example, gives "changed
        // 1-1 0-5".
        const auto modelRows = [](int first, int last) {
            return QStringLiteral("changed %1-%2 0-5").arg(first).arg(last);
        };
        const QString edited = QStringLiteral("edited");
        const QStringList nothing;

        // Appending to three rows inserts at row 3, then reports the edit.
        QTest::newRow("append") << Change([](SubjectListModel& m) { m.append(Mixed.at(0)); })
                                << QStringList{QStringLiteral("inserted 3-3"), edited};
        QTest::newRow("replace") << Change([changed](SubjectListModel& m) {
            m.replace(1, changed);
        }) << QStringList{modelRows(1, 1), edited};
        // Replacing with an equal subject is detected and raises nothing, not even "edited".
        QTest::newRow("replace by an equal subject")
            << Change([](SubjectListModel& m) { m.replace(1, Mixed.at(1)); }) << nothing;
        QTest::newRow("replace out of range") << Change([changed](SubjectListModel& m) {
            m.replace(3, changed);
            m.replace(-1, changed);
        }) << nothing;
        QTest::newRow("remove") << Change([](SubjectListModel& m) { m.remove(1); })
                                << QStringList{QStringLiteral("removed 1-1"), edited};
        QTest::newRow("remove out of range") << Change([](SubjectListModel& m) {
            m.remove(3);
            m.remove(-1);
        }) << nothing;
        QTest::newRow("disable") << Change([](SubjectListModel& m) { m.setEnabled(0, false); })
                                 << QStringList{modelRows(0, 0), edited};
        QTest::newRow("enable") << Change([](SubjectListModel& m) { m.setEnabled(1, true); })
                                << QStringList{modelRows(1, 1), edited};
        QTest::newRow("enable an enabled subject")
            << Change([](SubjectListModel& m) { m.setEnabled(0, true); }) << nothing;
        QTest::newRow("enable out of range") << Change([](SubjectListModel& m) {
            m.setEnabled(3, true);
            m.setEnabled(-1, false);
        }) << nothing;
        // A new list always resets the model, but "edited" comes only when the list differs; the
        // next row, with the same subjects again, gets the reset alone.
        QTest::newRow("other subjects")
            << Change([](SubjectListModel& m) { m.setSubjects({Mixed.at(2)}); })
            << QStringList{QStringLiteral("reset"), edited};
        QTest::newRow("the same subjects again")
            << Change([](SubjectListModel& m) { m.setSubjects(Mixed); })
            << QStringList{QStringLiteral("reset")};
        QTest::newRow("no subjects") << Change([](SubjectListModel& m) { m.setSubjects({}); })
                                     << QStringList{QStringLiteral("reset"), edited};

        // Marking changes only the row's cells; marks are not edits to the subjects.
        QTest::newRow("mark played") << Change([](SubjectListModel& m) { m.setPlayed(1, true); })
                                     << QStringList{modelRows(1, 1)};
        QTest::newRow("unmark played") << Change([](SubjectListModel& m) { m.setPlayed(0, false); })
                                       << QStringList{modelRows(0, 0)};
        QTest::newRow("mark a marked row")
            << Change([](SubjectListModel& m) { m.setPlayed(2, true); }) << nothing;
        QTest::newRow("mark out of range") << Change([](SubjectListModel& m) {
            m.setPlayed(3, true);
            m.setPlayed(-1, true);
        }) << nothing;
        // Rows 0 and 2 are reported one at a time, not as the range 0-2. Once the marks are
        // cleared, clearing again raises nothing.
        QTest::newRow("clear the marks") << Change([](SubjectListModel& m) { m.clearPlayed(); })
                                         << QStringList{modelRows(0, 0), modelRows(2, 2)};
        QTest::newRow("clear the marks twice") << Change([](SubjectListModel& m) {
            m.clearPlayed();
            m.clearPlayed();
        }) << QStringList{modelRows(0, 0), modelRows(2, 2)};
        // The row that stops playing is reported before the row that starts.
        QTest::newRow("play another row") << Change([](SubjectListModel& m) { m.setPlaying(0, 3); })
                                          << QStringList{modelRows(2, 2), modelRows(0, 0)};
        // Row 2 is already playing, so only the count left changes, from 1 to 0, on that one row.
        QTest::newRow("count a repetition down")
            << Change([](SubjectListModel& m) { m.setPlaying(2, 0); })
            << QStringList{modelRows(2, 2)};
        QTest::newRow("play as before")
            << Change([](SubjectListModel& m) { m.setPlaying(2, 1); }) << nothing;
        QTest::newRow("stop playing") << Change([](SubjectListModel& m) { m.setPlaying(-1, 0); })
                                      << QStringList{modelRows(2, 2)};
        // -2 is ignored just like 3. Only -1 stops playing, as in the row above.
        QTest::newRow("play out of range") << Change([](SubjectListModel& m) {
            m.setPlaying(3, 1);
            m.setPlaying(-2, 1);
        }) << nothing;
        // One signal covers all three rows and the two icon columns, with the decoration role
        // alone.
        QTest::newRow("pictures") << Change([](SubjectListModel& m) {
            m.setDecorations(QStringLiteral("tick"), QStringLiteral("horn"));
        }) << QStringList{QStringLiteral("changed 0-2 0-1 decoration")};

        // A sort that moves rows reports only a layout change, with no edit.
        QTest::newRow("sort") << Change([](SubjectListModel& m) {
            m.sort(SubjectListModel::NameColumn);
        }) << QStringList{QStringLiteral("layout")};
        QTest::newRow("sort descending") << Change([](SubjectListModel& m) {
            m.sort(SubjectListModel::PauseColumn, Qt::DescendingOrder);
        }) << QStringList{QStringLiteral("layout")};
        // The check column's sort keys are all empty, so ascending keeps Mixed in place and no
        // layout change is raised.
        QTest::newRow("sort into the same order")
            << Change([](SubjectListModel& m) { m.sort(SubjectListModel::PlayedColumn); })
            << nothing;
        QTest::newRow("sort out of range") << Change([](SubjectListModel& m) {
            m.sort(SubjectListModel::ColumnCount);
            m.sort(-1, Qt::DescendingOrder);
        }) << nothing;
    }

    // Builds the shared starting state, logs one change, and when nothing is expected, checks that
    // nothing moved.
    void signalsOfEachChange()
    {
        QFETCH(Change, change);
        QFETCH(QStringList, expected);
        CheckedModel checked;
        SubjectListModel& model = checked.model;
        model.setSubjects(Mixed);
        model.setPlayed(0, true);
        model.setPlayed(2, true);
        model.setPlaying(2, 1);
        // The snapshots and the log are taken only after setup, so the setup's own signals are not
        // logged.
        const QList<bool> marks = PlayedMarks(model);
        const QVariant repetitions = model.index(2, SubjectListModel::RepetitionsColumn).data();

        SignalLog log(model);
        change(model);
        QCOMPARE(log.entries, expected);
        // With no signals expected, the subjects, marks, playing row and repetitions left must all
        // be exactly as before.
        if (expected.isEmpty()) {
            QCOMPARE(model.subjects(), Mixed);
            QCOMPARE(PlayedMarks(model), marks);
            QCOMPARE(model.playingRow(), 2);
            QCOMPARE(model.index(2, SubjectListModel::RepetitionsColumn).data(), repetitions);
        }
    }

    // Starts empty so that setting decorations has no rows to report.
    void picturesChangeAndShowOnNewRows()
    {
        CheckedModel checked;
        SubjectListModel& model = checked.model;
        SignalLog log(model);
        model.setDecorations(QStringLiteral("check"), QStringLiteral("speaker"));
        // With no rows, setting decorations raises nothing.
        QCOMPARE(log.entries, QStringList());

        model.append(Mixed.at(0));
        model.setPlayed(0, true);
        const QModelIndex check = model.index(0, SubjectListModel::PlayedColumn);
        const QModelIndex speaker = model.index(0, SubjectListModel::EnabledColumn);
        QCOMPARE(check.data(Qt::DecorationRole), QVariant(QStringLiteral("check")));
        QCOMPARE(speaker.data(Qt::DecorationRole), QVariant(QStringLiteral("speaker")));

        // New decorations reach cells that already exist, read through the same indexes.
        model.setDecorations(QStringLiteral("tick"), QStringLiteral("horn"));
        QCOMPARE(check.data(Qt::DecorationRole), QVariant(QStringLiteral("tick")));
        QCOMPARE(speaker.data(Qt::DecorationRole), QVariant(QStringLiteral("horn")));
    }

    // append returns the new row's index, and the new row starts unmarked even though an earlier
    // row is marked.
    void appendReturnsTheUnmarkedRow()
    {
        CheckedModel checked;
        SubjectListModel& model = checked.model;
        QCOMPARE(model.append(Mixed.at(1)), 0);
        model.setPlayed(0, true);
        QCOMPARE(model.append(Mixed.at(2)), 1);
        QCOMPARE(model.subjects(), (QList<Subject>{Mixed.at(1), Mixed.at(2)}));
        QCOMPARE(PlayedMarks(model), (QList<bool>{true, false}));
    }

    // Loading a list, even an equal one, clears every mark and what is playing. Row 1 then shows
    // its stored 15 rather than the 4 left.
    void newSubjectsStartUnmarked()
    {
        CheckedModel checked;
        SubjectListModel& model = checked.model;
        model.setSubjects(Mixed);
        model.setPlayed(1, true);
        model.setPlaying(1, 4);
        model.setSubjects(Mixed);
        QCOMPARE(PlayedMarks(model), QList<bool>(3, false));
        QCOMPARE(model.playingRow(), -1);
        QCOMPARE(model.index(1, SubjectListModel::RepetitionsColumn).data(),
                 QVariant(QStringLiteral("15")));
        // Rows outside the list count as unplayed rather than failing.
        QVERIFY(!model.isPlayed(-1));
        QVERIFY(!model.isPlayed(3));
    }

    // Rows 0 and 2 start played. Removing row 0 while row 2 plays, for instance, leaves the old
    // rows 1 and 2 as {false, true} with playing moved to row 1.
    void removeKeepsTheMarksOnTheirSubjects_data()
    {
        QTest::addColumn<int>("playing");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("playingAfter");
        QTest::addColumn<QList<bool>>("playedAfter");
        // Removing the playing row leaves nothing playing.
        QTest::newRow("the playing row") << 1 << 1 << -1 << QList<bool>{true, true};
        QTest::newRow("above the playing row") << 2 << 0 << 1 << QList<bool>{false, true};
        QTest::newRow("below the playing row") << 0 << 2 << 0 << QList<bool>{true, false};
        QTest::newRow("none playing") << -1 << 0 << -1 << QList<bool>{false, true};
    }

    // Checks that marks, the playing row and the repetitions shown all follow their subjects past
    // a removal.
    void removeKeepsTheMarksOnTheirSubjects()
    {
        QFETCH(int, playing);
        QFETCH(int, removed);
        QFETCH(int, playingAfter);
        QFETCH(QList<bool>, playedAfter);
        CheckedModel checked;
        SubjectListModel& model = checked.model;
        model.setSubjects(Mixed);
        model.setPlayed(0, true);
        model.setPlayed(2, true);
        // In the "none playing" row, playing is -1, so the 1 left applies to no row.
        model.setPlaying(playing, 1);
        model.remove(removed);

        QCOMPARE(model.playingRow(), playingAfter);
        QCOMPARE(PlayedMarks(model), playedAfter);
        // Only the playing row shows the 1 left; every other row shows its stored count.
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex reps = model.index(row, SubjectListModel::RepetitionsColumn);
            QCOMPARE(reps.data(SubjectListModel::PlayingRole).toBool(), row == playingAfter);
            const int shown = row == playingAfter ? 1 : model.subject(row).repetitions;
            QCOMPARE(reps.data(), QVariant(QString::number(shown)));
        }
    }

    // The order column lists the original places in the model's final order. Mixed by name, for
    // example, gives Zebra, apple, parrot as {1, 2, 0}.
    void sorts_data()
    {
        QTest::addColumn<QList<Subject>>("subjects");
        // The columns sorted in turn, each in the order SortMemory gives.
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QList<int>>("order");
        // All subjects share the same numbers, so only their names decide the order.
        const auto named = [](std::initializer_list<const char*> names) {
            QList<Subject> subjects;
            for (const char* name : names)
                subjects << MakeSubject(QString::fromUtf8(name), 3, 2, QStringLiteral("6"), true);
            return Numbered(subjects);
        };
        // The two "Hello" subjects tie on name, so they show how equal keys are ordered in each
        // direction.
        const QList<Subject> ties = Numbered({
            MakeSubject(QStringLiteral("Hello"), 3, 5, QStringLiteral("6"), true),
            MakeSubject(QStringLiteral("Bye"), 3, 1, QStringLiteral("6"), false),
            MakeSubject(QStringLiteral("Hello"), 3, 3, QStringLiteral("6"), true),
        });
        // Each column but Enabled orders these differently.
        const QList<Subject> distinct = Numbered({
            MakeSubject(QStringLiteral("b"), 2, 3, QStringLiteral("1"), true),
            MakeSubject(QStringLiteral("c"), 1, 1, QStringLiteral("3"), false),
            MakeSubject(QStringLiteral("a"), 3, 2, QStringLiteral("2"), true),
        });
        const int played = SubjectListModel::PlayedColumn;
        const int enabled = SubjectListModel::EnabledColumn;
        const int name = SubjectListModel::NameColumn;
        const int reps = SubjectListModel::RepetitionsColumn;
        const int pause = SubjectListModel::PauseColumn;
        const int length = SubjectListModel::LengthColumn;

        QTest::newRow("subject: A to Z")
            << named({"Cy", "Ann", "Bob"}) << QList<int>{name} << QList<int>{1, 2, 0};
        // SortMemory turns a second sort on the same column into descending and a third back into
        // ascending.
        QTest::newRow("subject twice: Z to A")
            << named({"Cy", "Ann", "Bob"}) << QList<int>{name, name} << QList<int>{0, 2, 1};
        QTest::newRow("subject three times: A to Z")
            << named({"Cy", "Ann", "Bob"}) << QList<int>{name, name, name} << QList<int>{1, 2, 0};
        // A new column starts ascending again. Pauses 9, 10, 2 compared as text give "10" < "2" <
        // "9", so {1, 2, 0}.
        QTest::newRow("subject, then pause ascending")
            << Mixed << QList<int>{name, pause} << QList<int>{1, 2, 0};
        // Compared as text, "15" < "20" < "3", which is why 3 comes last.
        QTest::newRow("repetitions 3, 15, 20") << Mixed << QList<int>{reps} << QList<int>{1, 2, 0};
        QTest::newRow("lengths as text") << Mixed << QList<int>{length} << QList<int>{1, 2, 0};
        QTest::newRow("Zebra before apple")
            << named({"apple", "Zebra"}) << QList<int>{name} << QList<int>{1, 0};
        // Ascending keeps equal names in their list order: Bye, then Hello 0, then Hello 2.
        QTest::newRow("equal names keep their order")
            << ties << QList<int>{name} << QList<int>{1, 0, 2};
        // Descending is the exact reverse of ascending, so the two Hellos swap to 2, 0.
        QTest::newRow("equal names swap, descending")
            << ties << QList<int>{name, name} << QList<int>{2, 0, 1};
        // "False" sorts before "True", so the disabled subject leads.
        QTest::newRow("disabled first") << ties << QList<int>{enabled} << QList<int>{1, 0, 2};
        QTest::newRow("enabled first")
            << ties << QList<int>{enabled, enabled} << QList<int>{2, 0, 1};
        QTest::newRow("by name") << distinct << QList<int>{name} << QList<int>{2, 0, 1};
        QTest::newRow("by repetitions") << distinct << QList<int>{reps} << QList<int>{1, 0, 2};
        QTest::newRow("by pause") << distinct << QList<int>{pause} << QList<int>{1, 2, 0};
        QTest::newRow("by length") << distinct << QList<int>{length} << QList<int>{0, 2, 1};
        QTest::newRow("by the enabled flag")
            << distinct << QList<int>{enabled} << QList<int>{1, 0, 2};
        // All keys are empty here, so ascending leaves the order and descending reverses it, as it
        // does for ties.
        QTest::newRow("the check column keeps the order")
            << Mixed << QList<int>{played} << QList<int>{0, 1, 2};
        QTest::newRow("the check column reverses, descending")
            << Mixed << QList<int>{played, played} << QList<int>{2, 1, 0};
        QTest::newRow("empty list") << QList<Subject>() << QList<int>{reps} << QList<int>{};
        // Out-of-range columns leave the list as it was.
        QTest::newRow("column past the last")
            << Mixed << QList<int>{SubjectListModel::ColumnCount, SubjectListModel::ColumnCount}
            << QList<int>{0, 1, 2};
        QTest::newRow("column below 0") << Mixed << QList<int>{-1} << QList<int>{0, 1, 2};
        // After a pause sort, a column past the last leaves the pause order, {1, 2, 0}, in place.
        QTest::newRow("out of range keeps the last sort")
            << Mixed << QList<int>{pause, SubjectListModel::ColumnCount} << QList<int>{1, 2, 0};
    }

    // Sorts column by column as a header would, then checks each subject's place, that its mark
    // moved with it, and that no edit was reported.
    void sorts()
    {
        QFETCH(QList<Subject>, subjects);
        QFETCH(QList<int>, columns);
        QFETCH(QList<int>, order);
        CheckedModel checked;
        SubjectListModel& model = checked.model;
        model.setSubjects(subjects);
        // Odd subjects are played.
        for (int row = 1; row < model.rowCount(); row += 2)
            model.setPlayed(row, true);
        QSignalSpy edited(&model, &SubjectListModel::subjectsEdited);

        // Decides ascending or descending for each column in turn, as repeated clicks on a header
        // would.
        SortMemory memory;
        for (int column : columns) {
            const bool ascending = memory.nextOrder(column) == SortOrder::Ascending;
            model.sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        }

        QCOMPARE(Order(model), order);
        for (int row = 0; row < order.size(); ++row) {
            QCOMPARE(model.subject(row), subjects.at(order.at(row)));
            QCOMPARE(model.isPlayed(row), order.at(row) % 2 == 1);
        }
        // Sorting reorders rows without counting as an edit to the subjects.
        QCOMPARE(edited.count(), 0);
    }

    // Covers every column from Enabled on; the check column's keys are all empty, so it is covered
    // by the sorts test above.
    void sortFollowsSortedOrder_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        for (int column = SubjectListModel::EnabledColumn; column < SubjectListModel::ColumnCount;
             ++column) {
            // The loudspeaker column has an empty caption, so it is named by hand; the other
            // columns use their header text, as in "Pause descending".
            const QByteArray caption =
                column == SubjectListModel::EnabledColumn
                    ? QByteArray("enabled")
                    : SubjectListModel().headerData(column, Qt::Horizontal).toString().toUtf8();
            QTest::newRow((caption + " ascending").constData()) << column << false;
            QTest::newRow((caption + " descending").constData()) << column << true;
        }
    }

    void sortFollowsSortedOrder()
    {
        // Many subjects with few distinct values, so that ties abound.
        QFETCH(int, column);
        QFETCH(bool, descending);
        // Null, case variants and prefixes of one another, so ties are frequent and case and
        // length decide order.
        const QStringList names{QStringLiteral("ba"), QStringLiteral("B"), QStringLiteral("b"),
                                QString()};
        const QStringList lengths{QStringLiteral("12.50"), QStringLiteral("4"), QString(),
                                  QStringLiteral("4.0")};
        // A fixed seed gives the same 300 subjects on every run. Name and length picks are 0 to 3,
        // repetitions 1 to 24 and pauses 0 to 11.
        QRandomGenerator random(11);
        QList<Subject> subjects;
        for (int i = 0; i < 300; ++i)
            subjects << MakeSubject(names.at(random.bounded(4)), qint16(random.bounded(1, 25)),
                                    qint16(random.bounded(12)), lengths.at(random.bounded(4)),
                                    random.bounded(2) == 1);
        CheckedModel checked;
        SubjectListModel& model = checked.model;
        model.setSubjects(Numbered(subjects));
        // Keys are read in original order, so key i belongs to original place i, which is what
        // Order returns.
        QList<QString> keys;
        for (int row = 0; row < model.rowCount(); ++row)
            keys << model.index(row, column).data(SubjectListModel::SortKeyRole).toString();

        model.sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        // The model must give exactly SortedOrder's result over the same keys, ties included.
        QCOMPARE(Order(model),
                 SortedOrder(keys, descending ? SortOrder::Descending : SortOrder::Ascending));
    }

    void sortKeepsIndexesOnTheirSubjects_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        QTest::newRow("name") << int(SubjectListModel::NameColumn) << false;
        QTest::newRow("repetitions, descending")
            << int(SubjectListModel::RepetitionsColumn) << true;
        QTest::newRow("enabled") << int(SubjectListModel::EnabledColumn) << false;
        QTest::newRow("length, descending") << int(SubjectListModel::LengthColumn) << true;
    }

    // Holds a persistent index to every cell, sorts, and checks that each index still points at
    // the same subject and column.
    void sortKeepsIndexesOnTheirSubjects()
    {
        // As a view's current row and selection would be held.
        QFETCH(int, column);
        QFETCH(bool, descending);
        CheckedModel checked;
        SubjectListModel& model = checked.model;
        model.setSubjects(Mixed);
        // Row 1 plays with 7 left, to check that both the playing row and its count follow the
        // subject through the sort.
        model.setPlaying(1, 7);
        QList<QPersistentModelIndex> cells;
        QStringList sounds;
        // Indexes are taken row by row, so entry i lies in column i modulo ColumnCount, and sounds
        // holds its subject's sound file in step with it.
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int c = 0; c < model.columnCount(); ++c) {
                cells << QPersistentModelIndex(model.index(row, c));
                sounds << model.subject(row).soundFile;
            }
        }

        model.sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        // Each chosen column and direction really moves rows in Mixed; otherwise the checks below
        // would prove nothing.
        QVERIFY(Order(model) != (QList<int>{0, 1, 2}));
        for (int i = 0; i < cells.size(); ++i) {
            QVERIFY(cells.at(i).isValid());
            QCOMPARE(cells.at(i).column(), i % SubjectListModel::ColumnCount);
            QCOMPARE(model.subject(cells.at(i).row()).soundFile, sounds.at(i));
        }
        // The playing row now points at the zebra wherever it moved, and it still shows 7 left.
        QCOMPARE(model.subject(model.playingRow()), Mixed.at(1));
        QCOMPARE(model.index(model.playingRow(), SubjectListModel::RepetitionsColumn).data(),
                 QVariant(QStringLiteral("7")));
    }
};

// Runs under a QCoreApplication; decorations here are plain strings, so no GUI objects are built.
QTEST_GUILESS_MAIN(SubjectListModelTest)
#include "tst_subjectlistmodel.moc"
