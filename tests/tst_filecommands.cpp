// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/subjectlistmodel.h"
#include "gui/mainwindow/subjectlistview.h"
#include "gui/programicons.h"
#include "support/filebytes.h"
#include "support/testwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace Chirpwise;

namespace {

// A CRLF session file with three subjects. Its Length, SubjectPause and BreakTime values are what
// openShowsTheSessionLength adds up.
const QByteArray ThreeSubjects =
    "[General]\r\nTrainingSessionName=Evening\r\nPlaySetting=1\r\nPlayFor=9\r\n"
    "SubjectPause=3\r\nBreakTime=1\r\nTotalSubjects=3\r\n"
    "[Subject1]\r\nSubjectName=Hello\r\nAudioFile=hello.wav\r\nRepetitions=2\r\nPause=1\r\n"
    "Length=4\r\n"
    "[Subject2]\r\nSubjectName=Pretty bird\r\nAudioFile=pretty.wav\r\nRepetitions=2\r\n"
    "Pause=1\r\nLength=5\r\n"
    "[Subject3]\r\nSubjectName=Goodbye\r\nAudioFile=goodbye.wav\r\nRepetitions=2\r\n"
    "Pause=1\r\nLength=6\r\n";

// A window whose session was opened from a file in a folder of its own and
// then edited.
struct Edited
{
    // The sessions subfolder exists so that a test can delete it to make a plain save fail. The
    // file is queued as the next choice before Open is triggered, and renaming the session
    // afterwards leaves the document modified.
    Edited()
    {
        QVERIFY(QDir(t.folder.path()).mkdir(QStringLiteral("sessions")));
        path = t.folder.filePath(QStringLiteral("sessions/Evening.chw"));
        WriteBytes(path, ThreeSubjects);
        t.prompts.chooseFile(path);
        t.ui().openSessionAction->trigger();
        t.ui().nameField->setText(QStringLiteral("Evening, edited"));
    }
    // Resolves a name in the test's top folder, not in the sessions subfolder.
    QString file(const char* name) const { return t.folder.filePath(QString::fromLatin1(name)); }

    TestWindow t;
    QString path;
};

// The commands that would start another save: the menu's Save and Save As and
// the toolbar's New, Open and Save.
QList<QAction*> SaveCommands(const WindowWidgets& ui)
{
    // The toolbar commands are looked up by their text.
    return {ui.saveSessionAction, ui.saveSessionAsAction, ui.toolbarButton(QStringLiteral("New")),
            ui.toolbarButton(QStringLiteral("Open")), ui.toolbarButton(QStringLiteral("Save"))};
}

// "busy" while the save commands are all disabled and the busy pointer shows,
// "idle" while they are all enabled and it does not.
QString SaveState(const WindowWidgets& ui)
{
    int enabled = 0;
    for (QAction* command : SaveCommands(ui))
        enabled += command->isEnabled() ? 1 : 0;
    const QCursor* pointer = QGuiApplication::overrideCursor();
    // Busy needs every command disabled and the wait cursor overriding.
    if (enabled == 0 && pointer && pointer->shape() == Qt::WaitCursor)
        return QStringLiteral("busy");
    // Idle needs every command enabled and no override cursor at all. Anything else, such as some
    // enabled or all disabled without the wait cursor, is mixed.
    if (enabled == SaveCommands(ui).size() && !pointer)
        return QStringLiteral("idle");
    return QStringLiteral("mixed");
}

void Show(TestWindow& t)
{
    // Mouse clicks and focus checks need a shown, active window, so this waits until the window is
    // active.
    t.window->show();
    QApplication::setActiveWindow(t.window.get());
    QVERIFY(QTest::qWaitForWindowActive(t.window.get()));
}

QList<int> SelectedRows(const SubjectListView& list)
{
    // Collects the row number of each fully selected row.
    QList<int> rows;
    for (const QModelIndex& index : list.selectionModel()->selectedRows())
        rows << index.row();
    return rows;
}

} // namespace

class FileCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSaveShowsItselfBusyAndWaitsASecond_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("fails");
        // Each of the three save commands gets a succeeding row and a failing row, six rows in
        // all.
        for (const char* command : {"menu save", "menu save as", "toolbar save"}) {
            QTest::addRow("%s", command) << QString::fromLatin1(command) << false;
            QTest::addRow("%s, failing", command) << QString::fromLatin1(command) << true;
        }
    }

    void aSaveShowsItselfBusyAndWaitsASecond()
    {
        QFETCH(QString, command);
        QFETCH(bool, fails);
        Edited e;
        const WindowWidgets ui = e.t.ui();
        QCOMPARE(SaveState(ui), QStringLiteral("idle"));
        const bool saveAs = command == QLatin1String("menu save as");
        if (saveAs) {
            // A failing Save As picks a file in a folder that does not exist; a failing plain save
            // instead loses the session's own folder.
            e.t.prompts.chooseFile(fails ? e.file("missing/Talk.chw") : e.file("Talk.chw"));
        } else if (fails) {
            // The session's folder is gone: the file cannot be written.
            QVERIFY(QDir(e.file("sessions")).removeRecursively());
        }

        QStringList seen;
        // The save state is recorded at the moment the document reports the save started.
        QObject::connect(&e.t.document(), &SessionDocument::saveStarted, e.t.window.get(),
                         [&] { seen << QStringLiteral("started: ") + SaveState(ui); });
        // The error message's callback records the save state while the message is showing.
        e.t.prompts.onNextMessage([&] { seen << QStringLiteral("error: ") + SaveState(ui); });
        if (saveAs)
            ui.saveSessionAsAction->trigger();
        else if (command == QLatin1String("menu save"))
            ui.saveSessionAction->trigger();
        else
            ui.toolbarButton(QStringLiteral("Save"))->trigger();

        // The save starts busy, and on failure the error is shown while the window is still busy.
        QStringList expected{QStringLiteral("started: busy")};
        if (fails)
            expected << QStringLiteral("error: busy");
        QCOMPARE(seen, expected);
        if (!fails) {
            // A second of busy pointer after the save, on the running loop.
            QCOMPARE(SaveState(ui), QStringLiteral("busy"));
            // 999 ms is not enough; the final millisecond ends the busy second at exactly 1000 ms
            // on the test clock. A failed save skips this wait and is already idle once the
            // message is done.
            e.t.clock.advance(999);
            QCOMPARE(SaveState(ui), QStringLiteral("busy"));
            e.t.clock.advance(1);
        }
        QCOMPARE(SaveState(ui), QStringLiteral("idle"));
        // The document stays modified only when the save failed.
        QCOMPARE(e.t.document().isModified(), fails);
    }

    void startDuringTheBusySecondPlaysAtOnce()
    {
        Edited e;
        // Each audio file the session names is written and registered at 1000 ms with both the
        // recording device and the output, so the session can play.
        for (const char* name : {"hello.wav", "pretty.wav", "goodbye.wav"}) {
            WriteBytes(e.file(name), "x");
            e.t.device.addSound(e.file(name), 1000);
            e.t.output.addSound(e.file(name), 1000);
        }
        const WindowWidgets ui = e.t.ui();
        QStringList seen;
        // Records whether the wait cursor is up and whether the window is playing at the named
        // moment.
        const auto look = [&](const char* when) {
            const QCursor* pointer = QGuiApplication::overrideCursor();
            const bool busy = pointer && pointer->shape() == Qt::WaitCursor;
            seen << QStringLiteral("%1: %2, %3")
                        .arg(QString::fromLatin1(when),
                             busy ? QStringLiteral("busy pointer") : QStringLiteral("no pointer"),
                             e.t.window->isPlaying() ? QStringLiteral("playing")
                                                     : QStringLiteral("idle"));
        };
        QWidget* window = e.t.window.get();
        // Start is clicked at 500 ms, inside the busy second that the save began at 0 ms.
        e.t.clock.singleShot(500, window, [&] {
            look("start");
            ui.startStopButton->click();
        });
        e.t.clock.singleShot(600, window, [&] { look("0.6 s"); });
        // The 1.5 s look is taken before the second click, after the busy second has ended.
        e.t.clock.singleShot(1500, window, [&] {
            look("1.5 s");
            ui.startStopButton->click();
        });
        // The save is triggered before the clock advances, so the scheduled clicks fall inside and
        // after its busy second.
        ui.saveSessionAction->trigger();
        e.t.clock.advance(2000);
        QCOMPARE(seen, (QStringList{QStringLiteral("start: busy pointer, idle"),
                                    QStringLiteral("0.6 s: busy pointer, playing"),
                                    QStringLiteral("1.5 s: no pointer, playing")}));
        // The session, not the save, unlocks the commands when it ends.
        QVERIFY(e.t.clock.runUntil([&] { return !e.t.window->isPlaying(); }));
        QCOMPARE(SaveState(ui), QStringLiteral("idle"));
        // The save still took effect even though a session started during its busy second.
        QVERIFY(!e.t.document().isModified());
    }

    void aSaveSelectsTheFirstRowOnly_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("current");
        QTest::newRow("saved") << false << 0;
        // A failed save leaves the clicked third row current and selected.
        QTest::newRow("failed: the row stays") << true << 2;
    }

    void aSaveSelectsTheFirstRowOnly()
    {
        QFETCH(bool, fails);
        QFETCH(int, current);
        Edited e;
        Show(e.t);
        SubjectListView& list = *e.t.ui().subjectList;
        // Clicking the centre of the third row's name cell makes that row current.
        const QRect third = list.visualRect(list.model()->index(2, SubjectListModel::NameColumn));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(list.currentRow(), 2);
        if (fails)
            QVERIFY(QDir(e.file("sessions")).removeRecursively());

        e.t.ui().saveSessionAction->trigger();
        // Right after the trigger the row is unchanged; the switch to the first row waits for the
        // busy second.
        QCOMPARE(list.currentRow(), 2);
        e.t.clock.advance(1000);

        QCOMPARE(list.currentRow(), current);
        QCOMPARE(SelectedRows(list), QList<int>{current});
    }

    void newGivesTheNameFieldTheFocus_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("toolbar");
        QTest::addColumn<bool>("focused");
        // The answer is used only in the modified rows, where New first asks about unsaved edits.
        // Cancel keeps the focus on the break field.
        QTest::newRow("unmodified") << false << int(Prompts::Answer::No) << false << true;
        QTest::newRow("from the toolbar") << false << int(Prompts::Answer::No) << true << true;
        QTest::newRow("modified, not saved") << true << int(Prompts::Answer::No) << false << true;
        QTest::newRow("modified, cancelled")
            << true << int(Prompts::Answer::Cancel) << false << false;
    }

    void newGivesTheNameFieldTheFocus()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, toolbar);
        QFETCH(bool, focused);
        TestWindow t;
        Show(t);
        const WindowWidgets ui = t.ui();
        ui.breakField->setFocus();
        // Focus arrives through the event loop, so the check retries until it does.
        QTRY_VERIFY(ui.breakField->hasFocus());
        if (modified) {
            // Typing a digit into the break field modifies the session.
            QTest::keyClick(ui.breakField, Qt::Key_7);
            t.prompts.answer(Prompts::Answer(answer));
        }
        if (toolbar)
            ui.toolbarButton(QStringLiteral("New"))->trigger();
        else
            ui.newSessionAction->trigger();
        // Exactly one prompt when there were edits, none otherwise.
        QCOMPARE(t.prompts.messages.size(), modified ? 1 : 0);
        QTRY_COMPARE(ui.nameField->hasFocus(), focused);
        QCOMPARE(ui.breakField->hasFocus(), !focused);
    }

    void theFileNameShowsTheSessionsFile()
    {
        Edited e;
        const WindowWidgets ui = e.t.ui();
        QCOMPARE(ui.fileNameLabel->text(), e.path);
        // The No answer is queued for the unsaved-edits prompt, because Edited leaves the document
        // modified.
        e.t.prompts.answer(Prompts::Answer::No);
        ui.openSessionAction->trigger(); // no file chosen
        QCOMPARE(ui.fileNameLabel->text(), e.path);
        const QString other = e.file("Other.chw");
        e.t.prompts.chooseFile(other);
        ui.saveSessionAsAction->trigger();
        QCOMPARE(ui.fileNameLabel->text(), other);
        ui.newSessionAction->trigger();
        // After New there is no file, so the label is empty.
        QCOMPARE(ui.fileNameLabel->text(), QString());
        e.t.prompts.chooseFile(e.path);
        ui.openSessionAction->trigger();
        QCOMPARE(ui.fileNameLabel->text(), e.path);
    }

    void newAndOpenTickShowImages_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("new") << QStringLiteral("new") << true;
        QTest::newRow("open") << QStringLiteral("open") << true;
        QTest::newRow("cancelled open") << QStringLiteral("cancelled open") << false;
    }

    void newAndOpenTickShowImages()
    {
        QFETCH(QString, command);
        QFETCH(bool, ticked);
        TestWindow t;
        const WindowWidgets ui = t.ui();
        const QString path = t.folder.filePath(QStringLiteral("Evening.chw"));
        WriteBytes(path, ThreeSubjects);
        // Unticking first means any tick afterwards comes from the command itself.
        ui.showImagesBox->setChecked(false);
        if (command == QLatin1String("new")) {
            ui.newSessionAction->trigger();
        } else {
            if (command == QLatin1String("open"))
                t.prompts.chooseFile(path);
            ui.openSessionAction->trigger();
        }
        QCOMPARE(ui.showImagesBox->isChecked(), ticked);
        // The eye shows the box's state.
        const QImage eye = ProgramIcon(ticked ? u"eye-open" : u"eye-closed").pixmap(32).toImage();
        QCOMPARE(ui.showImagesButton->icon().pixmap(32).toImage(), eye);
    }

    void openShowsTheSessionLength()
    {
        TestWindow t;
        const WindowWidgets ui = t.ui();
        // Both are hidden first, so seeing them afterwards proves that Open showed them.
        ui.sessionLengthCaption->hide();
        ui.sessionLengthLabel->hide();
        const QString path = t.folder.filePath(QStringLiteral("Evening.chw"));
        WriteBytes(path, ThreeSubjects);
        t.prompts.chooseFile(path);
        // 15 s of sound, 9 s of pauses and a 60 s break make 84 s. Divided by 60 that is 1.40
        // minutes.
        ui.openSessionAction->trigger();
        QVERIFY(!ui.sessionLengthCaption->isHidden());
        QVERIFY(!ui.sessionLengthLabel->isHidden());
        // 4 + 5 + 6 seconds, three pauses of 3 and a minute's break.
        QCOMPARE(ui.sessionLengthLabel->text(), QStringLiteral("1.40 Minute(s)"));
    }
};

// The full application main is needed because these tests show widgets and use the pointer.
QTEST_MAIN(FileCommandsTest)
#include "tst_filecommands.moc"
