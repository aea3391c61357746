// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/sessionfile.h"
#include "core/session/subjectlistmodel.h"
#include "gui/mainwindow/subjectlistview.h"
#include "gui/subject/subjectdialog.h"
#include "support/filebytes.h"
#include "support/testsubjects.h"
#include "support/testwindow.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Chirpwise;

namespace {

// A subject of the test sessions; its sound file is named after it.

QList<Subject> Subjects(const QStringList& names)
{
    // Every subject gets length "60", which the expected session lengths below count as 60
    // seconds; an empty name list gives a session with no subjects.
    QList<Subject> subjects;
    for (const QString& name : names)
        subjects << NamedSubject(name, QStringLiteral("60"));
    return subjects;
}

// What the user enters in the subject dialog before Apply: its sound of 2.5 s
// played twice with 4 s after each time makes it 13 s long.
Subject Stored()
{
    // Fields not set here keep the defaults of Subject, including an empty length; after Apply the
    // stored copy is expected to carry "13.00", which is 2 × 2.5 s of sound plus 2 × 4 s of pause.
    Subject subject;
    subject.name = QStringLiteral("Stored");
    subject.soundFile = QStringLiteral("stored.wav");
    subject.repetitions = 2;
    subject.pauseSeconds = 4;
    return subject;
}

QStringList Names(const SubjectListModel& subjects)
{
    // Names are taken in model order, so a comparison checks both which rows exist and where they
    // sit.
    QStringList names;
    for (const Subject& subject : subjects.subjects())
        names << subject.name;
    return names;
}

QPushButton* Button(QDialog& dialog, const QString& caption)
{
    // The caption must match exactly, mnemonic ampersand included, so callers pass "&Apply" rather
    // than "Apply".
    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (button->text() == caption)
            return button;
    }
    // qFatal aborts the whole run instead of returning null, so a renamed button stops the test at
    // once rather than crashing later on a null click.
    qFatal("no button %s", qPrintable(caption));
}

// How the user leaves the subject dialog.
enum class Answer
{
    Apply,
    Cancel,
    // Closing goes through close(), as the title bar's close box would, not through either button.
    CloseBox,
};

// A window with an opened session of `subjects` (their sounds are in the
// program folder), 10 s between subjects and no break, a current row unless
// `current` is -1, and "unchanged" in place of the session length, so that a
// length shown afresh stands out.
struct Fixture
{
    explicit Fixture(const QList<Subject>& subjects = {}, int current = -1)
    {
        // The stored subject's sound is registered at 2500 ms so that Stored() works out to 13 s;
        // it is added before the session is written so Apply can find it in every test.
        addSound(Stored().soundFile, 2500);
        TrainingSession session =
            EmptySession({QStringLiteral("10"), QStringLiteral("0")}, QTime(21, 11));
        session.subjects = subjects;
        // Each listed subject's sound is registered at 1000 ms, but the expected lengths use the
        // listed "60", so the session length follows the subject's own length field.
        for (const Subject& subject : subjects)
            addSound(subject.soundFile, 1000);
        const QString file = t.folder.filePath(QStringLiteral("lesson.chw"));
        // A session that cannot be written stops the run, since every later check assumes this
        // file is what was opened.
        if (WriteSessionFile(file, session).failed())
            qFatal("cannot write %s", qPrintable(file));
        t.document().openFile(file);
        // Each test therefore starts unmodified and with the written count; the isModified checks
        // later compare against this starting point.
        if (t.document().isModified() || t.document().subjectCount() != subjects.size())
            qFatal("the session did not open as written");
        // Passing -1 leaves no row current, which is what the "no current row" cases rely on.
        list().setCurrentRow(current);
        // The label is overwritten after opening, so any text other than "unchanged" was set by a
        // command recomputing the length.
        t.ui().sessionLengthLabel->setText(QStringLiteral("unchanged"));
    }

    void addSound(const QString& name, qint64 ms)
    {
        // Placeholder bytes make the file exist on disk, and the same path is registered with a
        // duration in milliseconds, so both a file check and a duration lookup see the sound.
        WriteBytes(t.folder.filePath(name), "a sound");
        t.device.addSound(t.folder.filePath(name), ms);
    }

    SubjectListModel& subjects() { return *t.document().subjects(); }
    SubjectListView& list() { return *t.ui().subjectList; }
    QString shownLength() const { return t.ui().sessionLengthLabel->text(); }

    // The rows selected in the list.
    QList<int> selectedRows()
    {
        QList<int> rows;
        // selectedRows() lists only rows whose every column is selected, so a partly selected row
        // would not show up here.
        const QModelIndexList selected = list().selectionModel()->selectedRows();
        for (const QModelIndex& index : selected)
            rows << index.row();
        return rows;
    }

    // Clicks a command's button, as run() below.
    void run(QPushButton* button, Answer answer = Answer::Apply, const Subject& entered = Stored())
    {
        // The click is wrapped as a user action, so the button path and the double-click path
        // share one dialog handler.
        run([button] { button->click(); }, answer, entered);
    }

    // Does what the user does. A subject dialog that opens is left as `answer`
    // says, after entering `entered` for Apply; the subject the dialog opened on
    // and the number of subjects meanwhile are noted.
    void run(const std::function<void()>& userAction, Answer answer = Answer::Apply,
             const Subject& entered = Stored())
    {
        // A zero-interval single-shot timer fires only once an event loop runs, which here means
        // inside the dialog's modal loop; if userAction returns without running one, the timer is
        // destroyed unfired and nothing is noted.
        QTimer user;
        user.setSingleShot(true);
        // The lambda captures answer and entered by reference, which is valid because the timer
        // dies when run() returns.
        QObject::connect(&user, &QTimer::timeout, t.window.get(), [&] {
            SubjectDialog& dialog = t.part<SubjectDialog>();
            // A timeout during some other modal loop, or with the dialog not yet modal, returns
            // without touching anything, and nothing is noted for that run.
            if (QApplication::activeModalWidget() != &dialog)
                return;
            // edited() is read before load(), so openedOn records what the dialog was given, not
            // what the test enters.
            openedOn << dialog.edited();
            // The count is taken while the dialog is open, which lets addSubject check that
            // nothing is listed until Apply.
            countWhileOpen << t.document().subjectCount();
            switch (answer) {
            case Answer::Apply: {
                // The values come in as the dialog's own; the user then types the name.
                dialog.load(entered);
                auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("nameField"));
                // The name is cleared and then typed key by key, so the field's edit signals fire
                // as they would for a real user.
                name->clear();
                QTest::keyClicks(name, entered.name);
                Button(dialog, QStringLiteral("&Apply"))->click();
                break;
            }
            case Answer::Cancel:
                Button(dialog, QStringLiteral("&Cancel"))->click();
                break;
            case Answer::CloseBox:
                dialog.close();
                break;
            }
            // A refused Apply leaves it open; the test then fails on what was added.
            if (dialog.isVisible())
                dialog.reject();
        });
        // The timer has to start before userAction, because the click blocks inside the dialog's
        // exec() until the dialog closes.
        user.start(0);
        userAction();
    }

    TestWindow t;
    // Both lists grow across runs of one fixture; editThenCancelKeepsEveryRow expects two entries
    // after an add and an edit.
    QList<Subject> openedOn;
    QList<int> countWhileOpen;
};

} // namespace

class SubjectCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each of the three verbs gets two rows, one with an empty list and one with three names but
    // no current row, and the verb is spliced into the expected text.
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
        Fixture f(Subjects(names));
        // The fixture passes no current row, so even the three-name rows start with none current.
        QCOMPARE(f.list().currentRow(), -1);
        const WindowWidgets ui = f.t.ui();
        // Any command other than copy or edit falls through to the Delete button.
        QPushButton* button = command == QLatin1String("copy")   ? ui.copySubjectButton
                              : command == QLatin1String("edit") ? ui.editSubjectButton
                                                                 : ui.deleteSubjectButton;
        f.run(button);

        // Exactly one box is expected, the warning, and no subject dialog.
        QCOMPARE(f.t.prompts.messages.size(), 1);
        const FakePrompts::Message& box = f.t.prompts.messages.first();
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, QStringLiteral("Chirpwise"));
        QCOMPARE(box.icon, Prompts::Icon::Exclamation);
        // No choices set means an information box rather than a question.
        QVERIFY(!box.choices);
        QCOMPARE(Names(f.subjects()), names);
        QVERIFY(f.openedOn.isEmpty());
        QCOMPARE(f.t.document().subjectCount(), names.size());
        QVERIFY(!f.t.document().isModified());
        // "unchanged" shows the length label was not recomputed by a refused command.
        QCOMPARE(f.shownLength(), QStringLiteral("unchanged"));
    }

    void addSubject_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("current");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("namesAfter");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<QString>("shownLength");
        const QStringList two{QStringLiteral("Ann"), QStringLiteral("Bob")};
        const QStringList none;
        // 13 s of the stored subject and 10 s after it.
        QTest::newRow("empty list, apply")
            << none << -1 << Answer::Apply << QStringList{QStringLiteral("Stored")} << 0
            << QStringLiteral("0.38 Minute(s)");
        // Cancel on an empty list keeps the current row at -1 and leaves the length alone.
        QTest::newRow("empty list, cancel")
            << none << -1 << Answer::Cancel << none << -1 << QStringLiteral("unchanged");
        QTest::newRow("empty list, close box")
            << none << -1 << Answer::CloseBox << none << -1 << QStringLiteral("unchanged");
        // 2 × 60 + 13 + 3 × 10 seconds.
        QTest::newRow("two rows, apply")
            << two << 0 << Answer::Apply
            << QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Stored")}
            << 2 << QStringLiteral("2.72 Minute(s)");
        // With no current row the new subject is still appended at the end and becomes current,
        // the same as with row 0 current.
        QTest::newRow("two rows, none current, apply")
            << two << -1 << Answer::Apply
            << QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Stored")}
            << 2 << QStringLiteral("2.72 Minute(s)");
        // Cancel keeps whichever row was current, including the last one.
        QTest::newRow("two rows, first current, cancel")
            << two << 0 << Answer::Cancel << two << 0 << QStringLiteral("unchanged");
        QTest::newRow("two rows, last current, cancel")
            << two << 1 << Answer::Cancel << two << 1 << QStringLiteral("unchanged");
        QTest::newRow("two rows, none current, cancel")
            << two << -1 << Answer::Cancel << two << -1 << QStringLiteral("unchanged");
        QTest::newRow("two rows, last current, close box")
            << two << 1 << Answer::CloseBox << two << 1 << QStringLiteral("unchanged");
    }

    void addSubject()
    {
        QFETCH(QStringList, names);
        QFETCH(int, current);
        QFETCH(Answer, answer);
        QFETCH(QStringList, namesAfter);
        QFETCH(int, currentAfter);
        QFETCH(QString, shownLength);
        Fixture f(Subjects(names), current);
        // The defaults are set as strings after the fixture opens; the dialog is expected to open
        // with them turned into 7 repetitions and a 4 s pause.
        f.t.window->settings().defaultRepetitions = QStringLiteral("7");
        f.t.window->settings().defaultRepetitionPause = QStringLiteral("4");
        f.run(f.t.ui().addSubjectButton, answer);

        // The dialog opens on a new subject with the default repetitions and
        // pause, and nothing is listed for it until Apply.
        QCOMPARE(f.openedOn.size(), 1);
        Subject fresh;
        fresh.repetitions = 7;
        fresh.pauseSeconds = 4;
        QCOMPARE(f.openedOn.first(), fresh);
        // While the dialog is open the count still equals the count before Add, so the new row
        // only appears on Apply.
        QCOMPARE(f.countWhileOpen, QList<int>{int(names.size())});

        QCOMPARE(Names(f.subjects()), namesAfter);
        QCOMPARE(f.list().currentRow(), currentAfter);
        QCOMPARE(f.t.document().subjectCount(), namesAfter.size());
        // Whether a row was added decides both the expected modified flag and whether the checks
        // on the new row run.
        const bool added = namesAfter.size() > names.size();
        QCOMPARE(f.t.document().isModified(), added);
        QCOMPARE(f.shownLength(), shownLength);
        QVERIFY(f.t.prompts.messages.isEmpty());
        if (!added)
            return;
        QCOMPARE(f.selectedRows(), QList<int>{currentAfter});
        Subject stored = Stored();
        // The stored length "13.00" comes from the registered 2.5 s sound: 2 × 2.5 + 2 × 4 = 13
        // seconds.
        stored.length = QStringLiteral("13.00");
        QCOMPARE(f.subjects().subject(currentAfter), stored);
        // A newly added subject is not marked played.
        QVERIFY(!f.subjects().isPlayed(currentAfter));
    }

    void copyAppendsAtTheEndAndKeepsTheSourceCurrent()
    {
        // Dee has length "12.5" and its third argument false, so the copied row is disabled and
        // not a default subject; row 3 starts current.
        Fixture f(
            Subjects({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")}) +
                QList<Subject>{NamedSubject(QStringLiteral("Dee"), QStringLiteral("12.5"), false)},
            3);
        // Marking the source played checks that the copy carries the played flag too.
        f.subjects().setPlayed(3, true);
        const Subject source = f.subjects().subject(3);
        f.run(f.t.ui().copySubjectButton);

        QCOMPARE(Names(f.subjects()),
                 (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"),
                              QStringLiteral("Dee"), QStringLiteral("Dee")}));
        QCOMPARE(f.subjects().subject(4), source);
        // The source row itself must be unchanged by copying.
        QCOMPARE(f.subjects().subject(3), source);
        QVERIFY(f.subjects().isPlayed(4));
        QVERIFY(f.subjects().isPlayed(3));
        // The copy lands at row 4, but the source at row 3 stays current and stays the only
        // selected row.
        QCOMPARE(f.list().currentRow(), 3);
        QCOMPARE(f.selectedRows(), QList<int>{3});
        QCOMPARE(f.t.document().subjectCount(), 5);
        QVERIFY(f.t.document().isModified());
        // 3 × 60 + 2 × 12.5 + 5 × 10 seconds.
        QCOMPARE(f.shownLength(), QStringLiteral("4.25 Minute(s)"));
        // Copy never opens the subject dialog.
        QVERIFY(f.openedOn.isEmpty());
    }

    void editOpensTheDialogOnTheCurrentRow_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Edit button") << false;
        QTest::newRow("double click on the row") << true;
    }

    void editOpensTheDialogOnTheCurrentRow()
    {
        QFETCH(bool, doubleClick);
        // For the double click, row 0 starts current, so the click itself has to move the current
        // row to Bob; for the button, Bob is already current.
        Fixture f(Subjects({QStringLiteral("Ann"), QStringLiteral("Bob")}), doubleClick ? 0 : 1);
        const Subject bob = f.subjects().subject(1);
        if (doubleClick) {
            // The window must be shown and exposed so visualRect returns real geometry and mouse
            // events reach the viewport.
            f.t.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.t.window.get()));
            const QPoint onBob =
                f.list().visualRect(f.subjects().index(1, SubjectListModel::NameColumn)).center();
            f.run([&] {
                // A single click first makes the row current, then the double click opens the
                // dialog on it.
                QTest::mouseClick(f.list().viewport(), Qt::LeftButton, {}, onBob);
                QTest::mouseDClick(f.list().viewport(), Qt::LeftButton, {}, onBob);
            });
        } else {
            f.run(f.t.ui().editSubjectButton);
        }

        QCOMPARE(f.openedOn, QList<Subject>{bob});
        // Apply replaces Bob in place, so the count stays 2 and row 1 stays current.
        QCOMPARE(Names(f.subjects()),
                 (QStringList{QStringLiteral("Ann"), QStringLiteral("Stored")}));
        QCOMPARE(f.list().currentRow(), 1);
        QCOMPARE(f.t.document().subjectCount(), 2);
        QVERIFY(f.t.document().isModified());
        // 60 + 13 + 2 × 10 seconds.
        QCOMPARE(f.shownLength(), QStringLiteral("1.55 Minute(s)"));
    }

    void editThenCancelKeepsEveryRow_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("cancel") << Answer::Cancel;
        QTest::newRow("close box") << Answer::CloseBox;
    }

    void editThenCancelKeepsEveryRow()
    {
        QFETCH(Answer, answer);
        Fixture f(Subjects({QStringLiteral("Ann")}));
        // This first run adds Stored through Apply at row 1, which becomes current for the edit
        // that follows.
        f.run(f.t.ui().addSubjectButton);
        const QList<Subject> added = f.subjects().subjects();
        Subject entered = Stored();
        // A different name makes any change that Cancel or the close box let through show in the
        // comparison.
        entered.name = QStringLiteral("Not stored");
        f.run(f.t.ui().editSubjectButton, answer, entered);

        QCOMPARE(f.openedOn.size(), 2);
        // The edit opens on the added subject as stored, length included.
        QCOMPARE(f.openedOn.last(), added.last());
        QCOMPARE(f.subjects().subjects(), added);
        QCOMPARE(f.list().currentRow(), 1);
        QCOMPARE(f.t.document().subjectCount(), 2);
    }

    void deleteSubject_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("namesAfter");
        QTest::addColumn<int>("currentAfter");
        // Deleting the first row leaves row 0 current, now holding Bob.
        QTest::newRow("first") << 0 << QStringList{QStringLiteral("Bob"), QStringLiteral("Cy")}
                               << 0;
        // The current index now holds the row that moved up.
        QTest::newRow("middle") << 1 << QStringList{QStringLiteral("Ann"), QStringLiteral("Cy")}
                                << 1;
        // After the last row, the one above is current.
        QTest::newRow("last") << 2 << QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}
                              << 1;
    }

    void deleteSubject()
    {
        QFETCH(int, current);
        QFETCH(QStringList, namesAfter);
        QFETCH(int, currentAfter);
        Fixture f(Subjects({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")}),
                  current);
        // The fake prompt is given its Yes answer before the command asks.
        f.t.prompts.answer(Prompts::Answer::Yes);
        f.run(f.t.ui().deleteSubjectButton);

        QCOMPARE(f.t.prompts.messages.size(), 1);
        const FakePrompts::Message& box = f.t.prompts.messages.first();
        QCOMPARE(box.text, QStringLiteral("Are you sure you wish to delete this subject?"));
        QCOMPARE(box.title, QStringLiteral("Delete Subject"));
        QCOMPARE(box.icon, Prompts::Icon::Question);
        // Unlike the refusal warnings, the delete question offers Yes and No.
        QCOMPARE(box.choices, Prompts::Choices::YesNo);
        QCOMPARE(Names(f.subjects()), namesAfter);
        QCOMPARE(f.list().currentRow(), currentAfter);
        QCOMPARE(f.selectedRows(), QList<int>{currentAfter});
        QCOMPARE(f.t.document().subjectCount(), 2);
        QVERIFY(f.t.document().isModified());
        // 2 × 60 + 2 × 10 seconds.
        QCOMPARE(f.shownLength(), QStringLiteral("2.33 Minute(s)"));
    }

    void deletingTheOnlySubjectEmptiesTheList()
    {
        Fixture f(Subjects({QStringLiteral("Ann")}), 0);
        f.t.prompts.answer(Prompts::Answer::Yes);
        f.run(f.t.ui().deleteSubjectButton);
        QCOMPARE(f.subjects().rowCount(), 0);
        // Emptying the list leaves no current row and nothing selected.
        QCOMPARE(f.list().currentRow(), -1);
        QVERIFY(f.selectedRows().isEmpty());
        QCOMPARE(f.t.document().subjectCount(), 0);
        // With no subjects the length is recomputed and shown as 0.00 rather than left alone.
        QCOMPARE(f.shownLength(), QStringLiteral("0.00 Minute(s)"));
    }

    void noToTheDeleteQuestionKeepsEverything()
    {
        const QStringList names{QStringLiteral("Ann"), QStringLiteral("Bob")};
        Fixture f(Subjects(names), 1);
        f.t.prompts.answer(Prompts::Answer::No);
        f.run(f.t.ui().deleteSubjectButton);
        QCOMPARE(f.t.prompts.messages.size(), 1);
        QCOMPARE(Names(f.subjects()), names);
        QCOMPARE(f.list().currentRow(), 1);
        QCOMPARE(f.t.document().subjectCount(), 2);
        // Answering No keeps the document unmodified and leaves the length label untouched, even
        // though the question was asked.
        QVERIFY(!f.t.document().isModified());
        QCOMPARE(f.shownLength(), QStringLiteral("unchanged"));
    }

    void enableDisableSwitchesAndSwitchesBack_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled") << true;
        QTest::newRow("disabled") << false;
    }

    void enableDisableSwitchesAndSwitchesBack()
    {
        QFETCH(bool, enabled);
        Fixture f({NamedSubject(QStringLiteral("Ann"), QStringLiteral("60")),
                   NamedSubject(QStringLiteral("Bob"), QStringLiteral("60"), enabled)},
                  1);
        // The checks read the Enabled column of Bob's row, where the model shows the icon.
        const QModelIndex speaker = f.subjects().index(1, SubjectListModel::EnabledColumn);
        // The three views must agree: the model role, the subject's own field, and an icon that is
        // present only when enabled.
        const auto shows = [&](bool on) {
            return speaker.data(SubjectListModel::EnabledRole).toBool() == on &&
                   f.subjects().subject(1).enabled == on &&
                   speaker.data(Qt::DecorationRole).value<QIcon>().isNull() == !on;
        };
        QVERIFY(shows(enabled));

        f.run(f.t.ui().enableSubjectButton);
        QVERIFY(shows(!enabled));
        // The toggle marks the document modified.
        QVERIFY(f.t.document().isModified());
        // Every subject counts towards the length, enabled or not.
        QCOMPARE(f.shownLength(), QStringLiteral("2.33 Minute(s)"));

        f.run(f.t.ui().enableSubjectButton);
        QVERIFY(shows(enabled));
        // Toggling acts only on the current row; Ann stays enabled.
        QVERIFY(f.subjects().subject(0).enabled);
        QCOMPARE(f.list().currentRow(), 1);
        QCOMPARE(f.shownLength(), QStringLiteral("2.33 Minute(s)"));
        QVERIFY(f.t.prompts.messages.isEmpty());
    }

    void enableDisableWithoutACurrentRowDoesNothing()
    {
        Fixture f(Subjects({QStringLiteral("Ann")}));
        // With no current row the toggle leaves Ann enabled and the document unmodified, and,
        // unlike copy, edit and delete, shows no message.
        f.run(f.t.ui().enableSubjectButton);
        QVERIFY(f.subjects().subject(0).enabled);
        QVERIFY(!f.t.document().isModified());
        QVERIFY(f.t.prompts.messages.isEmpty());
    }

    void theOneSelectedRowIsTheOneTheCommandsActOn()
    {
        Fixture f(Subjects({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")}),
                  0);
        const WindowWidgets ui = f.t.ui();

        f.run(ui.addSubjectButton);
        // Add appends at row 3, and that row becomes current and the only one selected.
        QCOMPARE(f.list().currentRow(), 3);
        QCOMPARE(f.selectedRows(), QList<int>{3});

        f.run(ui.copySubjectButton);
        // Copy appends the duplicate at row 4 while row 3 stays current.
        QCOMPARE(f.list().currentRow(), 3);
        QCOMPARE(f.selectedRows(), QList<int>{3});
        // The toggle disables row 3, the current one, and leaves the copy at row 4 enabled.
        f.run(ui.enableSubjectButton);
        QVERIFY(!f.subjects().subject(3).enabled);
        QVERIFY(f.subjects().subject(4).enabled);

        f.t.prompts.answer(Prompts::Answer::Yes);
        // Deleting row 3 removes the disabled original, so the enabled copy moves up into row 3
        // and stays current.
        f.run(ui.deleteSubjectButton);
        QCOMPARE(Names(f.subjects()),
                 (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"),
                              QStringLiteral("Stored")}));
        QCOMPARE(f.list().currentRow(), 3);
        QCOMPARE(f.selectedRows(), QList<int>{3});
        // What is left selected is the copy, the one still enabled.
        QVERIFY(f.subjects().subject(3).enabled);
        f.run(ui.enableSubjectButton);
        QVERIFY(!f.subjects().subject(3).enabled);

        f.run(ui.editSubjectButton, Answer::Cancel);
        // Edit opens on row 3, the copy, and Cancel keeps it as the only selected row.
        QCOMPARE(f.openedOn.last(), f.subjects().subject(3));
        QCOMPARE(f.selectedRows(), QList<int>{3});
    }
};

// QTEST_MAIN supplies main(), creates the QApplication the widgets need, and runs every private
// slot, each _data slot feeding its test.
QTEST_MAIN(SubjectCommandsTest)
#include "tst_subjectcommands.moc"
