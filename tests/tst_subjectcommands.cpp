#include "gui/subjectcommands.h"

#include "gui/datagrid.h"
#include "gui/session.h"
#include "gui/subjectcolumns.h"
#include "support/testwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Chirpwise;

namespace {

// A subject row as opening a session gives it; the name doubles as the sound
// file's name and the row key as the section name.
QString Row(const QString& name, const QString& length, const QString& key,
            const QString& enabled = QStringLiteral("True"),
            const QString& completed = QStringLiteral("0"))
{
    return QStringList{QString(),
                       QString(),
                       name,
                       QStringLiteral("3"),
                       QStringLiteral("2"),
                       length,
                       enabled,
                       QString(),
                       QStringLiteral("/sounds/") + name + QStringLiteral(".wav"),
                       key,
                       completed,
                       QStringLiteral("/pictures/") + name + QStringLiteral(".png")}
        .join(u'\t');
}

QStringList Cells(const DataGrid& grid, int row)
{
    QStringList cells;
    for (int col = 0; col < grid.cols(); ++col)
        cells << grid.cellValue(col, grid.addItemBookmark(row));
    return cells;
}

QStringList Names(const DataGrid& grid)
{
    QStringList names;
    for (int row = 0; row < grid.rows(); ++row)
        names << grid.cellValue(SubjectColumn::Subject, grid.addItemBookmark(row));
    return names;
}

// Acts as the subject dialog does: Apply stores a name and a length in the
// current row and marks the session changed; Cancel removes the row Add has just
// appended; the close box stores and removes nothing.
struct FakeDialog
{
    enum Outcome
    {
        Apply,
        Cancel,
        CloseBox,
    };

    FakeDialog(DataGrid& grid, Session& session) : grid(grid), session(session) {}

    void open(bool addedByAdd)
    {
        openings << addedByAdd;
        if (outcome == Apply) {
            grid.setValue(SubjectColumn::Subject, QStringLiteral("Stored"));
            grid.setValue(SubjectColumn::Length, QStringLiteral("30"));
            session.changed = true;
        } else if (outcome == Cancel && addedByAdd) {
            grid.removeItem(grid.rows() - 1);
        }
    }

    DataGrid& grid;
    Session& session;
    Outcome outcome = Apply;
    QList<bool> openings;
};

// A window with `names` as its subjects (each 60 s long), 10 s between subjects
// and no break, a current row when `current` is not -1, and the commands on a
// fake dialog.
struct Fixture
{
    explicit Fixture(const QStringList& names = {}, int current = -1)
    {
        t.ui().subjectPauseField->setText(QStringLiteral("10"));
        t.ui().breakField->setText(QStringLiteral("0"));
        for (int i = 0; i < names.size(); ++i)
            grid().addItem(
                Row(names.at(i), QStringLiteral("60"), QStringLiteral("Subject%1").arg(i + 1)));
        t.session().totalSubjects = qint16(names.size());
        t.session().changed = false;
        if (current >= 0)
            grid().setRow(current);
        t.ui().sessionLengthLabel->setText(QStringLiteral("unchanged"));
    }

    DataGrid& grid() { return *t.ui().grid; }
    Session& session() { return t.session(); }
    QString totalLength() const { return t.ui().sessionLengthLabel->text(); }

    TestWindow t;
    FakeDialog dialog{*t.ui().grid, t.session()};
    SubjectCommands commands{*t.window, [this](bool addedByAdd) { dialog.open(addedByAdd); }};
};

using Command = void (SubjectCommands::*)();

} // namespace

class SubjectCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checksStopCopyEditAndDelete_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("message");
        const QStringList three{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")};
        for (const QString& verb :
             {QStringLiteral("copy"), QStringLiteral("edit"), QStringLiteral("delete")}) {
            QTest::addRow("%s, empty list", qPrintable(verb))
                << verb << QStringList()
                << QStringLiteral("There are no subjects to %1.").arg(verb);
            QTest::addRow("%s, no current row", qPrintable(verb))
                << verb << three
                << QStringLiteral("You must select the subject you wish to %1.").arg(verb);
        }
    }

    void checksStopCopyEditAndDelete()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, names);
        QFETCH(QString, message);
        Fixture f(names);
        QCOMPARE(f.grid().row(), -1);
        const Command run = command == QLatin1String("copy")   ? &SubjectCommands::copySubject
                            : command == QLatin1String("edit") ? &SubjectCommands::editSubject
                                                               : &SubjectCommands::deleteSubject;
        (f.commands.*run)();

        QCOMPARE(f.t.prompts.messages.size(), 1);
        const FakePrompts::Message& box = f.t.prompts.messages.first();
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, QStringLiteral("Chirpwise"));
        QCOMPARE(box.icon, Prompts::Icon::Exclamation);
        QCOMPARE(box.buttons, Prompts::Buttons::Ok);
        QCOMPARE(Names(f.grid()), names);
        QVERIFY(f.dialog.openings.isEmpty());
        QCOMPARE(f.session().totalSubjects, qint16(names.size()));
        QVERIFY(!f.session().changed);
        QCOMPARE(f.totalLength(), QStringLiteral("unchanged"));
    }

    void addSubject_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("namesAfter");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<QString>("totalLength");
        const QStringList two{QStringLiteral("Ann"), QStringLiteral("Bob")};
        const QStringList none;
        QTest::newRow("empty list, apply")
            << none << -1 << int(FakeDialog::Apply) << QStringList{QStringLiteral("Stored")} << 0
            << QStringLiteral("0.67 Minute(s)");
        QTest::newRow("empty list, cancel")
            << none << -1 << int(FakeDialog::Cancel) << none << -1 << QStringLiteral("unchanged");
        QTest::newRow("empty list, close box")
            << none << -1 << int(FakeDialog::CloseBox) << QStringList{QString()} << 0
            << QStringLiteral("0.17 Minute(s)");
        QTest::newRow("two rows, apply")
            << two << 0 << int(FakeDialog::Apply)
            << QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Stored")}
            << 2 << QStringLiteral("3.00 Minute(s)");
        // The row that was current before the add is current again.
        QTest::newRow("two rows, first current, cancel")
            << two << 0 << int(FakeDialog::Cancel) << two << 0 << QStringLiteral("unchanged");
        QTest::newRow("two rows, last current, cancel")
            << two << 1 << int(FakeDialog::Cancel) << two << 1 << QStringLiteral("unchanged");
        QTest::newRow("two rows, none current, cancel")
            << two << -1 << int(FakeDialog::Cancel) << two << 0 << QStringLiteral("unchanged");
    }

    void addSubject()
    {
        QFETCH(QStringList, names);
        QFETCH(int, current);
        QFETCH(int, outcome);
        QFETCH(QStringList, namesAfter);
        QFETCH(int, currentAfter);
        QFETCH(QString, totalLength);
        Fixture f(names, current);
        f.t.window->settings().repetitions = QStringLiteral("7");
        f.t.window->settings().defaultRepsPause = QStringLiteral("4");
        f.dialog.outcome = FakeDialog::Outcome(outcome);
        f.grid().selBookmarksRemoveAll();
        f.commands.addSubject();

        QCOMPARE(f.dialog.openings, QList<bool>{true});
        QCOMPARE(Names(f.grid()), namesAfter);
        QCOMPARE(f.grid().row(), currentAfter);
        QCOMPARE(f.session().totalSubjects, qint16(namesAfter.size()));
        const bool added = namesAfter.size() > names.size();
        QCOMPARE(f.session().changed, added);
        QCOMPARE(f.totalLength(), totalLength);
        if (!added)
            return;
        const int last = f.grid().rows() - 1;
        QCOMPARE(f.grid().selBookmarks(), QList<GridBookmark>{f.grid().addItemBookmark(last)});
        QStringList cells = Cells(f.grid(), last);
        cells[SubjectColumn::Subject].clear();
        cells[SubjectColumn::Length].clear();
        QCOMPARE(cells.join(u'|'), QStringLiteral("|||7|4||True|||NEW|0|"));
    }

    void copyAppendsAtTheEndAndKeepsTheSourceCurrent()
    {
        Fixture f({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")});
        f.grid().addItem(Row(QStringLiteral("Dee"), QStringLiteral("12.5"),
                             QStringLiteral("Subject4"), QStringLiteral("False"),
                             QStringLiteral("True")));
        f.session().totalSubjects = 4;
        f.grid().setRow(3);
        const QStringList source = Cells(f.grid(), 3);
        f.commands.copySubject();

        QCOMPARE(Names(f.grid()),
                 (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"),
                              QStringLiteral("Dee"), QStringLiteral("Dee")}));
        QStringList copy = source;
        copy[SubjectColumn::GroupName] = QStringLiteral("NEW");
        QCOMPARE(Cells(f.grid(), 4), copy);
        QCOMPARE(Cells(f.grid(), 3), source);
        QCOMPARE(f.grid().row(), 3);
        QCOMPARE(f.session().totalSubjects, qint16(5));
        QVERIFY(f.session().changed);
        // 3 × 60 + 2 × 12.5 + 5 × 10 seconds.
        QCOMPARE(f.totalLength(), QStringLiteral("4.25 Minute(s)"));
        QVERIFY(f.dialog.openings.isEmpty());
    }

    void editOpensTheDialogOnTheCurrentRow()
    {
        Fixture f({QStringLiteral("Ann"), QStringLiteral("Bob")}, 1);
        f.commands.editSubject();
        QCOMPARE(f.dialog.openings, QList<bool>{false});
        QCOMPARE(Names(f.grid()), (QStringList{QStringLiteral("Ann"), QStringLiteral("Stored")}));
        QCOMPARE(f.session().totalSubjects, qint16(2));
        QCOMPARE(f.totalLength(), QStringLiteral("1.83 Minute(s)"));
    }

    void editThenCancelKeepsEveryRow()
    {
        Fixture f({QStringLiteral("Ann")});
        f.commands.addSubject(); // applied: the new row keeps its "NEW" key
        f.dialog.outcome = FakeDialog::Cancel;
        f.commands.editSubject();
        QCOMPARE(f.dialog.openings, (QList<bool>{true, false}));
        QCOMPARE(Names(f.grid()), (QStringList{QStringLiteral("Ann"), QStringLiteral("Stored")}));
        QCOMPARE(f.session().totalSubjects, qint16(2));
    }

    void deleteSubject_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("namesAfter");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<QString>("totalLength");
        QTest::newRow("first") << 0 << QStringList{QStringLiteral("Bob"), QStringLiteral("Cy")} << 0
                               << QStringLiteral("2.33 Minute(s)");
        // The current index now holds the row that moved up.
        QTest::newRow("middle") << 1 << QStringList{QStringLiteral("Ann"), QStringLiteral("Cy")}
                                << 1 << QStringLiteral("2.33 Minute(s)");
        QTest::newRow("last") << 2 << QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")} << 1
                              << QStringLiteral("2.33 Minute(s)");
    }

    void deleteSubject()
    {
        QFETCH(int, current);
        QFETCH(QStringList, namesAfter);
        QFETCH(int, currentAfter);
        QFETCH(QString, totalLength);
        Fixture f({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")}, current);
        f.t.prompts.answer(Prompts::Answer::Yes);
        f.commands.deleteSubject();

        QCOMPARE(f.t.prompts.messages.size(), 1);
        const FakePrompts::Message& box = f.t.prompts.messages.first();
        QCOMPARE(box.text, QStringLiteral("Are you sure you wish to delete this subject?"));
        QCOMPARE(box.title, QStringLiteral("Delete Subject"));
        QCOMPARE(box.icon, Prompts::Icon::Question);
        QCOMPARE(box.buttons, Prompts::Buttons::YesNo);
        QCOMPARE(Names(f.grid()), namesAfter);
        QCOMPARE(f.grid().row(), currentAfter);
        QCOMPARE(f.session().totalSubjects, qint16(2));
        QVERIFY(f.session().changed);
        QCOMPARE(f.totalLength(), totalLength);
    }

    void deletingTheOnlySubjectEmptiesTheList()
    {
        Fixture f({QStringLiteral("Ann")}, 0);
        f.t.prompts.answer(Prompts::Answer::Yes);
        f.commands.deleteSubject();
        QCOMPARE(f.grid().rows(), 0);
        QCOMPARE(f.grid().row(), -1);
        QCOMPARE(f.session().totalSubjects, qint16(0));
        QCOMPARE(f.totalLength(), QStringLiteral("0.00 Minute(s)"));
    }

    void noToTheDeleteQuestionKeepsEverything()
    {
        const QStringList names{QStringLiteral("Ann"), QStringLiteral("Bob")};
        Fixture f(names, 1);
        f.t.prompts.answer(Prompts::Answer::No);
        f.commands.deleteSubject();
        QCOMPARE(f.t.prompts.messages.size(), 1);
        QCOMPARE(Names(f.grid()), names);
        QCOMPARE(f.grid().row(), 1);
        QCOMPARE(f.session().totalSubjects, qint16(2));
        QVERIFY(!f.session().changed);
        QCOMPARE(f.totalLength(), QStringLiteral("unchanged"));
    }

    void enableDisableSwitchesAndSwitchesBack_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("True") << QStringLiteral("True") << QStringLiteral("False")
                              << QStringLiteral("True");
        QTest::newRow("False") << QStringLiteral("False") << QStringLiteral("True")
                               << QStringLiteral("False");
        QTest::newRow("number 1") << QStringLiteral("1") << QStringLiteral("False")
                                  << QStringLiteral("True");
        QTest::newRow("number 0") << QStringLiteral("0") << QStringLiteral("True")
                                  << QStringLiteral("False");
    }

    void enableDisableSwitchesAndSwitchesBack()
    {
        QFETCH(QString, stored);
        QFETCH(QString, first);
        QFETCH(QString, second);
        Fixture f({QStringLiteral("Ann")});
        f.grid().addItem(
            Row(QStringLiteral("Bob"), QStringLiteral("60"), QStringLiteral("Subject2"), stored));
        f.grid().setRow(1);
        const GridBookmark bob = f.grid().bookmark();
        const auto speaker = [&] { return f.grid().cellStyleSet(SubjectColumn::Speaker, bob); };

        f.commands.enableSubject();
        QCOMPARE(f.grid().cellValue(SubjectColumn::Enable, bob), first);
        QCOMPARE(speaker(),
                 IsTrueCell(first) ? QStringLiteral("Active") : QStringLiteral("Inactive"));
        QVERIFY(f.session().changed);
        QVERIFY(f.grid().redraw());

        f.commands.enableSubject();
        QCOMPARE(f.grid().cellValue(SubjectColumn::Enable, bob), second);
        QCOMPARE(speaker(),
                 IsTrueCell(second) ? QStringLiteral("Active") : QStringLiteral("Inactive"));
        QCOMPARE(f.grid().cellValue(SubjectColumn::Enable, f.grid().addItemBookmark(0)),
                 QStringLiteral("True"));
        QCOMPARE(f.totalLength(), QStringLiteral("unchanged"));
    }

    void enableDisableWithoutACurrentRowDoesNothing()
    {
        Fixture f({QStringLiteral("Ann")});
        f.commands.enableSubject();
        QCOMPARE(f.grid().cellValue(SubjectColumn::Enable, f.grid().addItemBookmark(0)),
                 QStringLiteral("True"));
        QVERIFY(!f.session().changed);
        QVERIFY(f.t.prompts.messages.isEmpty());
    }
};

QTEST_MAIN(SubjectCommandsTest)
#include "tst_subjectcommands.moc"
