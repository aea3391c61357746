// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/player/sessionplayer.h"
#include "core/session/sessiondocument.h"
#include "core/session/sessionfile.h"
#include "core/session/subjectlistmodel.h"
#include "gui/mainwindow/playercontrols.h"
#include "gui/mainwindow/statusdisplay.h"
#include "gui/mainwindow/subjectlistview.h"
#include "gui/picture/photowindow.h"
#include "support/testwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Chirpwise;

namespace {

// Plays sessions on the fake clock and writes down, with the fake time in
// milliseconds, every status shown, every call of the sound output (in its own
// trace), every change of a row of the subject list and every move of the
// current row.
struct PlayerRig
{
    // The rig's fields are built before this body runs, so `t` already exists here. The three
    // connections are made before any session is opened, so the first status and row change of a
    // session are caught. Each connection uses the window as its context object, so Qt drops it
    // together with the window.
    explicit PlayerRig(QTime timeOfDay = QTime(9, 0)) : t(timeOfDay)
    {
        // Each status is kept as `ms "text" percent`, for example `2500 "Playing Hello" 2`. The
        // quotes let statusTexts() cut the text back out even when it holds spaces.
        QObject::connect(&t.part<StatusDisplay>(), &StatusDisplay::updated, t.window.get(),
                         [this](const QString& text, int percent) {
                             statuses << stamp(QStringLiteral("\"") + text + QStringLiteral("\" ") +
                                               QString::number(percent));
                         });
        // The roles argument is ignored, so a change to any role writes down the whole row. A
        // range of rows gives one entry per row, in row order; a one-row change gives exactly one
        // entry.
        QObject::connect(model(), &QAbstractItemModel::dataChanged, t.window.get(),
                         [this](const QModelIndex& first, const QModelIndex& last) {
                             // Both ends of the range are included, so first == last still records
                             // that row.
                             for (int row = first.row(); row <= last.row(); ++row)
                                 rows << stamp(rowState(row));
                         });
        // The list shows a current cell only while it has the focus; the one row
        // selected is the current row.
        QObject::connect(list().selectionModel(), &QItemSelectionModel::selectionChanged,
                         t.window.get(), [this] {
                             // This records the list's current row, not the selected indexes; the
                             // comment above is why the two count as the same here.
                             rows << stamp(QStringLiteral("current ") +
                                           QString::number(list().currentRow()));
                         });
    }

    // The model is fetched through the document on every call rather than kept in a field.
    SubjectListModel* model() { return t.document().subjects(); }
    SubjectListView& list() { return *t.ui().subjectList; }

    // The stamp is the fake clock's monotonic time in milliseconds, not wall time. That is why the
    // expected lists can name exact moments such as 9000 or 60000.
    QString stamp(const QString& what) const
    {
        return QString::number(t.clock.monotonicMs()) + QLatin1Char(' ') + what;
    }

    // What the list shows of a row: the name, the Repetitions column, the played
    // check and whether it is the row being played.
    QString rowState(int row)
    {
        // This reads one role of one column of `row`. The played flag and the playing flag sit in
        // different columns and roles, so each needs its own column.
        const auto cell = [this, row](int column, int role) {
            return model()->data(model()->index(row, column), role);
        };
        // An example result is `Hello reps 2 played false playing`. The ` playing` suffix is left
        // out when the row is not the one being played. verifyIdle() depends on that to compare
        // against the plain form.
        return cell(SubjectListModel::NameColumn, Qt::DisplayRole).toString() +
               QStringLiteral(" reps ") +
               cell(SubjectListModel::RepetitionsColumn, Qt::DisplayRole).toString() +
               QStringLiteral(" played ") +
               (cell(SubjectListModel::PlayedColumn, SubjectListModel::PlayedRole).toBool()
                    ? QStringLiteral("true")
                    : QStringLiteral("false")) +
               (cell(SubjectListModel::NameColumn, SubjectListModel::PlayingRole).toBool()
                    ? QStringLiteral(" playing")
                    : QString());
    }

    // A subject whose sound is `soundMs` long; its files exist in the program folder.
    void addSubject(const QString& name, int soundMs, int reps, int pause, bool enabled,
                    const QString& picture = QString())
    {
        // The sound name is relative and lower-cased, so "Hello" becomes `hello.wav`. The fake
        // output is given the full path, which is why the trace shows `Load` followed by the
        // folder path.
        const QString sound = name.toLower() + QStringLiteral(".wav");
        // An empty file is enough for the sound to exist on disk.
        // emptyListOrMissingFilesRefuseToStart deletes it to make the sound missing.
        QFile file(t.folder.filePath(sound));
        // A failing QVERIFY inside this void helper returns only from the helper. The test goes
        // on, but it is already marked failed.
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The fake output is told the length by path, so Play durations come from `soundMs` and
        // not from the empty file. For example, 1500 here gives `Play 2 x 1500 + 1000` for two
        // repetitions with a one-second pause.
        t.output.addSound(t.folder.filePath(sound), soundMs);
        if (!picture.isEmpty()) {
            // A picture file is written only when a name is given. Qt picks the image format from
            // the extension, for example .bmp.
            QImage image(32, 24, QImage::Format_RGB32);
            image.fill(Qt::green);
            QVERIFY(image.save(t.folder.filePath(picture)));
        }
        // The repetitions and the pause are narrowed to qint16. The subject keeps the relative
        // sound and picture names, not full paths.
        session.subjects << Subject{
            name, sound, picture, qint16(reps), qint16(pause), QStringLiteral("5"), enabled};
    }

    // "pause|break|minutes" plays for some minutes; "pause|break|start|end"
    // between two times of day.
    void schedule(const QString& fields)
    {
        // The string needs at least three fields, or `parts.at(2)` is out of range. For example,
        // "3|1|1" gives a subject pause of 3, a break of 1 and one minute of play. "0|0|09:00
        // AM|09:01 AM" plays between those two times.
        const QStringList parts = fields.split(QLatin1Char('|'));
        session.subjectPause = parts.at(0);
        session.breakTime = parts.at(1);
        // Exactly three fields selects PlayFor, and any other count takes the Between branch,
        // which reads a fourth field.
        if (parts.size() == 3) {
            session.schedule = {PlayMode::PlayFor, parts.at(2), QString(), QString()};
        } else {
            session.schedule = {PlayMode::Between, QStringLiteral("5"), parts.at(2), parts.at(3)};
        }
    }

    // Writes the session to a file and opens it, as the user would.
    void open()
    {
        // The session file is written to the same folder as the sound and picture files that
        // addSubject created.
        const QString path = t.folder.filePath(QStringLiteral("session.chw"));
        // `failed()` is false when the write succeeded. A failure stops the helper before the
        // document is opened.
        QVERIFY(!WriteSessionFile(path, session).failed());
        t.document().openFile(path);
        // The count includes disabled subjects, so this checks that every subject written was read
        // back.
        QCOMPARE(t.document().subjectCount(), int(session.subjects.size()));
        // Only the row log is cleared, because opening changes rows and the current row. The
        // status log is not cleared; the tests expect opening to add no statuses.
        rows.clear();
    }

    // Presses the start button `ms` into the session, as the user would.
    void pressAt(qint64 ms)
    {
        // The press is queued on the fake clock, relative to its current time. When it is queued
        // before start(), that means `ms` after the session begins. While a session plays, the
        // same button ends it, so this is how the tests make a stop.
        t.clock.singleShot(int(ms), t.window.get(), [this] { t.ui().startStopButton->click(); });
    }

    // Presses the start button and runs the clock until the session is over.
    void clickStartAndPlay()
    {
        // The click starts the session at once. runUntil then advances the fake clock, running the
        // queued actions, until the window reports it is no longer playing. Its result must be
        // true for the test to pass.
        t.ui().startStopButton->click();
        QVERIFY(t.clock.runUntil([this] { return !t.window->isPlaying(); }));
    }

    // Opens the session and plays it; playing it marks nothing as modified.
    void start()
    {
        // open() clears the row log, so `rows` holds only what playing changes.
        open();
        QVERIFY(!t.document().isModified());
        clickStartAndPlay();
        // Playing moves the current row and changes the marks in the model. This check shows that
        // none of that counts as an edit to the document.
        QVERIFY(!t.document().isModified());
    }

    // This takes the text between the first two quotes of each status. For example, `9000 "Playing
    // Zero" 10` gives `Playing Zero`, and an empty status gives an empty string.
    QStringList statusTexts() const
    {
        QStringList texts;
        for (const QString& line : statuses)
            texts << line.section(QLatin1Char('"'), 1, 1);
        return texts;
    }

    // The list after a session: no marks left, no row being played, the counts
    // back, and the first row the current row and the one row selected.
    void verifyIdle()
    {
        const WindowWidgets ui = t.ui();
        // `&` marks the mnemonic letter in Qt labels, so the button and the menu action must both
        // be back to their start labels.
        QCOMPARE(ui.startStopButton->text(), QStringLiteral("S&tart"));
        QCOMPARE(ui.startStopAction->text(), QStringLiteral("S&tart Session"));
        // When no session plays, the checked toolbar button is End.
        QVERIFY(ui.toolbarButton(QStringLiteral("End"))->isChecked());
        QVERIFY(ui.subjectListArea->isEnabled());
        QVERIFY(ui.addSubjectButton->isEnabled());
        // The sound output must be closed again after every session, however it ended.
        QCOMPARE(t.output.state(), SoundOutput::State::Closed);
        QCOMPARE(model()->playingRow(), -1);
        // Each row must be back to its repetitions from the session data, not played and without
        // the playing suffix. A row whose countdown was left part-way would fail here.
        for (int row = 0; row < model()->rowCount(); ++row) {
            QVERIFY(!model()->isPlayed(row));
            QCOMPARE(rowState(row), session.subjects.at(row).name + QStringLiteral(" reps ") +
                                        QString::number(session.subjects.at(row).repetitions) +
                                        QStringLiteral(" played false"));
        }
        // An empty list has no current row or selection to check.
        if (model()->rowCount() == 0)
            return;
        QCOMPARE(list().currentRow(), 0);
        const QItemSelectionModel& selection = *list().selectionModel();
        // Exactly one row must be selected, and every selected index must lie in row 0.
        QCOMPARE(selection.selectedRows().size(), 1);
        for (const QModelIndex& index : selection.selectedIndexes())
            QCOMPARE(index.row(), 0);
    }

    TestWindow t;
    TrainingSession session;
    QStringList statuses;
    QStringList rows;
};

} // namespace

// What the window shows while the player plays the open session: the status
// line, the subject list's marks and current row, the picture window and the
// state of the buttons. What the player itself does is tst_player's.
class PlayerControlsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void playsAPassOfThreeSubjectsForSomeMinutes()
    {
        PlayerRig rig;
        // Only Hello has a picture, so it is the only subject that can show the picture window.
        rig.addSubject(QStringLiteral("Hello"), 1500, 2, 1, true, QStringLiteral("hello.bmp"));
        // Off is disabled and Zero has zero repetitions, so neither loads or plays a sound. The
        // trace below has a single Load.
        rig.addSubject(QStringLiteral("Off"), 800, 3, 1, false);
        rig.addSubject(QStringLiteral("Zero"), 900, 0, 2, true);
        // 15 + 3 x 3 + 60 = 84 seconds a pass.
        rig.schedule(QStringLiteral("3|1|1"));
        // A failing check inside the timer callback only leaves the callback, so this flag carries
        // the result back to the test.
        bool pictureShownWhilePlaying = false;
        // At 700 ms Hello is in its first 1500 ms repetition, which starts at 0.
        rig.t.clock.singleShot(700, rig.t.window.get(), [&] {
            // The picture shows once a worker thread has decoded it.
            QTRY_VERIFY(rig.t.part<PhotoWindow>().isVisible());
            pictureShownWhilePlaying = true;
        });
        rig.start();

        // Two 1500 ms repetitions, each followed by the one-second pause, end at 2 × 2500 = 5000
        // ms. That is when the output is closed.
        QCOMPARE(rig.t.output.trace,
                 (QStringList{
                     QStringLiteral("0 Load ") + rig.t.folder.filePath(QStringLiteral("hello.wav")),
                     QStringLiteral("0 Play 2 x 1500 + 1000"), QStringLiteral("5000 Close")}));
        // Hello ends at 5000 and the pause between subjects starts at 6000. Its three seconds run
        // to 9000, when the pass reaches Zero. The session ends at 60000, which is the one minute
        // of the schedule.
        QCOMPARE(
            rig.statuses,
            (QStringList{
                QStringLiteral("0 \"\" 0"), QStringLiteral("0 \"Playing Hello\" 0"),
                QStringLiteral("2500 \"Playing Hello\" 2"),
                QStringLiteral("5000 \"Playing Hello\" 5"),
                QStringLiteral("6000 \"Pausing between subjects.\" 7"),
                QStringLiteral("9000 \"\" 10"), QStringLiteral("9000 \"Playing Zero\" 10"),
                QStringLiteral(
                    "11000 \"Break between subject list.  [1.0 minute(s) remaining.]\" 13"),
                QStringLiteral(
                    "14000 \"Break between subject list.  [.9 minute(s) remaining.]\" 16"),
                QStringLiteral(
                    "20000 \"Break between subject list.  [.8 minute(s) remaining.]\" 23"),
                QStringLiteral(
                    "26000 \"Break between subject list.  [.7 minute(s) remaining.]\" 30"),
                QStringLiteral(
                    "32000 \"Break between subject list.  [.6 minute(s) remaining.]\" 38"),
                QStringLiteral(
                    "38000 \"Break between subject list.  [.5 minute(s) remaining.]\" 45"),
                QStringLiteral(
                    "44000 \"Break between subject list.  [.4 minute(s) remaining.]\" 52"),
                QStringLiteral(
                    "50000 \"Break between subject list.  [.3 minute(s) remaining.]\" 59"),
                QStringLiteral(
                    "56000 \"Break between subject list.  [.2 minute(s) remaining.]\" 66"),
                QStringLiteral("60000 \"\" 0"), QStringLiteral("60000 \"Session ended.\" 0")}));

        // The playing row counts its repetitions down, then shows them again once
        // it is played.
        const QStringList& rows = rig.rows;
        // The first thing playing does is make row 0 the current row, at time 0.
        QCOMPARE(rows.first(), QStringLiteral("0 current 0"));
        QVERIFY(rows.contains(QStringLiteral("0 Hello reps 2 played false playing")));
        QVERIFY(rows.contains(QStringLiteral("2500 Hello reps 1 played false playing")));
        QVERIFY(rows.contains(QStringLiteral("5000 Hello reps 0 played false playing")));
        // At 5000 the row is marked played and shows its two repetitions again, while it is still
        // the playing row.
        QVERIFY(rows.contains(QStringLiteral("5000 Hello reps 2 played true playing")));
        // A disabled subject is passed over: it becomes the current row for a
        // moment and counts nothing down.
        QVERIFY(rows.contains(QStringLiteral("9000 current 1")));
        // Hello loses its playing mark only when the pass moves on at 9000.
        QVERIFY(rows.contains(QStringLiteral("9000 Hello reps 2 played true")));
        QVERIFY(rows.contains(QStringLiteral("9000 Off reps 3 played false playing")));
        // These two checks show that Off was never counted down and never marked played.
        QVERIFY(!rows.join(QLatin1Char('\n')).contains(QStringLiteral("Off reps 2")));
        QVERIFY(!rows.join(QLatin1Char('\n')).contains(QStringLiteral("Off reps 3 played true")));
        QVERIFY(rows.contains(QStringLiteral("9000 current 2")));
        // With zero repetitions, Zero is marked played at once without a sound.
        QVERIFY(rows.contains(QStringLiteral("9000 Zero reps 0 played true playing")));
        // The end takes the marks away and makes the first row current again.
        QVERIFY(rows.contains(QStringLiteral("60000 Zero reps 0 played true")));
        // Being the last entry, this also shows that nothing in the list changes after the session
        // ends.
        QCOMPARE(rows.last(), QStringLiteral("60000 current 0"));
        QVERIFY(pictureShownWhilePlaying);
        // The picture window is hidden when the session ends.
        QVERIFY(!rig.t.part<PhotoWindow>().isVisible());
        rig.verifyIdle();
        // The activity label keeps the last status text once the session is over.
        QCOMPARE(rig.t.ui().activityLabel->text(), QStringLiteral("Session ended."));
    }

    void eachPassStartsWithTheMarksCleared()
    {
        PlayerRig rig;
        rig.addSubject(QStringLiteral("One"), 1000, 1, 0, true);
        rig.addSubject(QStringLiteral("Two"), 1000, 1, 0, true);
        // With no subject pause and no break, each pass is just the two subjects, one after the
        // other.
        rig.schedule(QStringLiteral("0|0|1"));
        bool firstPlayedInSecondPass = true;
        bool secondPlayedInSecondPass = true;
        int currentInSecondPass = -1;
        // Each subject plays for a second and is marked, then a second goes by:
        // the first pass plays One from 0 and Two from 2000, the second starts at 4000.
        rig.t.clock.singleShot(4500, rig.t.window.get(), [&] {
            firstPlayedInSecondPass = rig.model()->isPlayed(0);
            secondPlayedInSecondPass = rig.model()->isPlayed(1);
            currentInSecondPass = rig.list().currentRow();
        });
        // The press at 5000 ends the session during the second pass.
        rig.pressAt(5000);
        rig.start();
        // One is marked played at 2000, after its one-second sound and one second of silence. By
        // then it is no longer the playing row.
        QVERIFY(rig.rows.contains(QStringLiteral("2000 One reps 1 played true")));
        // Two is still the playing row when it is marked played at 3000.
        QVERIFY(rig.rows.contains(QStringLiteral("3000 Two reps 1 played true playing")));
        QVERIFY(!firstPlayedInSecondPass);
        QVERIFY(!secondPlayedInSecondPass);
        // The second pass moves the current row back to 0.
        QCOMPARE(currentInSecondPass, 0);
        rig.verifyIdle();
    }

    void playsBetweenTwoTimesOfDay()
    {
        // The clock starts 30 seconds before the 09:00 AM start time.
        PlayerRig rig(QTime(8, 59, 30));
        rig.addSubject(QStringLiteral("Hello"), 1000, 1, 0, true);
        rig.schedule(QStringLiteral("0|0|09:00 AM|09:01 AM"));
        rig.start();
        QCOMPARE(rig.statuses.first(), QStringLiteral("0 \"Session will start at 09:00 AM\" 0"));
        // Entry 0 of the trace is the Load. The first Play waits the 30 seconds until 09:00, which
        // is 30000 ms.
        QCOMPARE(rig.t.output.trace.at(1), QStringLiteral("30000 Play 1 x 1000 + 0"));
        QCOMPARE(rig.statusTexts().last(), QStringLiteral("Session ended."));
        // The session ends at 09:01, which is 30000 + 60000 = 90000 ms of fake time.
        QCOMPARE(rig.statuses.last().section(QLatin1Char(' '), 0, 0), QStringLiteral("90000"));
        rig.verifyIdle();
    }

    void startTimes_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // `firstPlay` is the fake time in milliseconds of the first Play command.
        QTest::addColumn<qint64>("firstPlay"); // -1: nothing plays
        QTest::addColumn<bool>("startMessage");
        QTest::newRow("now between start and end") << QTime(9, 10) << QStringLiteral("09:00 AM")
                                                   << QStringLiteral("09:20 AM") << 0LL << false;
        // From 08:00 to 09:00 is one hour, 3600000 ms.
        QTest::newRow("start later today") << QTime(8, 0) << QStringLiteral("09:00 AM")
                                           << QStringLiteral("09:20 AM") << 3600000LL << true;
        // The 09:20 end is already past at 10:00, so play waits for 09:00 the next day: 23 hours,
        // 82800000 ms.
        QTest::newRow("end already passed: the next day")
            << QTime(10, 0) << QStringLiteral("09:00 AM") << QStringLiteral("09:20 AM")
            << 82800000LL << true;
        // A now equal to the end time counts as outside the window.
        QTest::newRow("at the end time: nothing plays")
            << QTime(9, 20) << QStringLiteral("09:00 AM") << QStringLiteral("09:20 AM") << -1LL
            << false;
        // An end earlier than the start makes the window run across midnight. 08:00 is still
        // inside the window that began at 09:00 PM the evening before, so play starts at once.
        QTest::newRow("end earlier than start: on until the morning")
            << QTime(8, 0) << QStringLiteral("09:00 PM") << QStringLiteral("08:30 AM") << 0LL
            << false;
        // From noon, play waits nine hours for 09:00 PM, which is 32400000 ms.
        QTest::newRow("end earlier than start: from the evening")
            << QTime(12, 0) << QStringLiteral("09:00 PM") << QStringLiteral("08:30 AM")
            << 32400000LL << true;
    }

    void startTimes()
    {
        QFETCH(QTime, now);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(qint64, firstPlay);
        QFETCH(bool, startMessage);
        PlayerRig rig(now);
        rig.addSubject(QStringLiteral("Hello"), 1000, 1, 0, true);
        rig.schedule(QStringLiteral("0|0|") + start + QLatin1Char('|') + end);
        // The press lands 500 ms into the one-second sound, so every case with a Play ends as a
        // user stop.
        if (firstPlay >= 0)
            rig.pressAt(firstPlay + 500); // stop while the first sound plays
        rig.start();
        // This compares whether the first status is the start message with the expected flag, so
        // it also checks that the message is absent when not expected.
        QCOMPARE(rig.statusTexts().first() == QStringLiteral("Session will start at ") + start,
                 startMessage);
        if (firstPlay < 0) {
            QVERIFY(!rig.t.output.trace.join(QLatin1Char(' ')).contains(QStringLiteral("Play")));
            QCOMPARE(rig.statusTexts().last(), QStringLiteral("Session ended."));
        } else {
            // Entry 0 is the Load, so the first Play is entry 1.
            QVERIFY(rig.t.output.trace.size() > 1);
            QVERIFY(rig.t.output.trace.at(1).startsWith(QString::number(firstPlay) +
                                                        QStringLiteral(" Play ")));
            QVERIFY(rig.statusTexts().contains(QStringLiteral("User ended session.")));
            // A user stop ends with an empty status line, not with "Session ended.".
            QCOMPARE(rig.statusTexts().last(), QString());
        }
        rig.verifyIdle();
    }

    void stopRequests_data()
    {
        QTest::addColumn<qint64>("at");
        QTest::addColumn<QString>("during");
        QTest::addColumn<int>("playing"); // the row being played when the user stops
        // 700 ms falls inside Hello's first 1500 ms repetition.
        QTest::newRow("a repetition") << 700LL << QStringLiteral("Playing Hello") << 0;
        // 2200 ms falls in the second of silence between the first repetition's end at 1500 and
        // the second's start at 2500.
        QTest::newRow("the pause after a repetition")
            << 2200LL << QStringLiteral("Playing Hello") << 0;
        // Hello's three repetitions end at 7500. The 9500 press falls in the three-second pause
        // that follows.
        QTest::newRow("the pause after a subject")
            << 9500LL << QStringLiteral("Pausing between subjects.") << 0;
        // By 30000 Bye, row 1, has played and the break is running, yet Bye is still the playing
        // row.
        QTest::newRow("the break")
            << 30000LL << QStringLiteral("Break between subject list.  [.7 minute(s) remaining.]")
            << 1;
    }

    void stopRequests()
    {
        QFETCH(qint64, at);
        QFETCH(QString, during);
        QFETCH(int, playing);
        PlayerRig rig;
        rig.addSubject(QStringLiteral("Hello"), 1500, 3, 1, true);
        rig.addSubject(QStringLiteral("Bye"), 1000, 1, 0, true);
        rig.schedule(QStringLiteral("3|1|10"));
        // -2 is never a row index, so if the probe never ran, both comparisons fail.
        int playingRow = -2;
        int currentRow = -2;
        // The probe is queued before pressAt with the same time, so it records the rows just
        // before the press acts on them.
        rig.t.clock.singleShot(int(at), rig.t.window.get(), [&] {
            playingRow = rig.model()->playingRow();
            currentRow = rig.list().currentRow();
        });
        rig.pressAt(at);
        rig.start();

        QCOMPARE(playingRow, playing);
        QCOMPARE(currentRow, playing);
        const QStringList texts = rig.statusTexts();
        // The status just before "User ended session." tells what the player was doing when
        // stopped.
        const qsizetype stopped = texts.indexOf(QStringLiteral("User ended session."));
        QVERIFY(stopped > 0);
        QCOMPARE(texts.at(stopped - 1), during);
        // The subject that was playing finishes its steps without sound: its second
        // of silence, then the session ends with an empty status line.
        QCOMPARE(texts.last(), QString());
        // The last status comes no more than one second after the press.
        QVERIFY(rig.statuses.last().section(QLatin1Char(' '), 0, 0).toLongLong() <= at + 1000);
        // Any Play command must have been issued before the press. Other commands, such as Close,
        // may come later.
        for (const QString& command : rig.t.output.trace)
            QVERIFY2(!command.contains(QLatin1String(" Play ")) ||
                         command.section(QLatin1Char(' '), 0, 0).toLongLong() < at,
                     qPrintable(command));
        rig.verifyIdle();
    }

    // Whichever row was current when the session started or stopped, the first
    // row is afterwards the current row and the only one selected.
    void theFirstRowIsTheOneSelectedAfterASession_data()
    {
        QTest::addColumn<int>("selectedBefore");
        QTest::addColumn<qint64>("stopAt"); // -1: the play time runs out
        // One plays from 0, Two from 3000, Three from 6000.
        QTest::newRow("stopped while the last row plays") << 0 << 6500LL;
        QTest::newRow("stopped in the pause after the first row") << 2 << 2500LL;
        QTest::newRow("play time over, started on the last row") << 2 << -1LL;
        // A current row of -1 clears the current row before the session.
        QTest::newRow("play time over, nothing selected") << -1 << -1LL;
    }

    void theFirstRowIsTheOneSelectedAfterASession()
    {
        QFETCH(int, selectedBefore);
        QFETCH(qint64, stopAt);
        PlayerRig rig;
        rig.addSubject(QStringLiteral("One"), 1000, 1, 0, true);
        rig.addSubject(QStringLiteral("Two"), 1000, 1, 0, true);
        rig.addSubject(QStringLiteral("Three"), 1000, 1, 0, true);
        rig.schedule(QStringLiteral("1|0|1"));
        rig.open();
        // The row is chosen after open(), so this selection is not written to the row log.
        rig.list().setCurrentRow(selectedBefore);
        if (stopAt >= 0)
            rig.pressAt(stopAt);
        rig.clickStartAndPlay();
        QCOMPARE(rig.statusTexts().last(),
                 stopAt < 0 ? QStringLiteral("Session ended.") : QString());
        rig.verifyIdle();
    }

    void emptyListOrMissingFilesRefuseToStart_data()
    {
        QTest::addColumn<bool>("withSubject");
        QTest::addColumn<QString>("message");
        QTest::newRow("no subjects") << false << QStringLiteral("There are no subjects to play.");
        QTest::newRow("missing sound")
            << true
            << QStringLiteral(
                   "Chirpwise could not find one or more a the specified sound or image files "
                   "for this training session.\rPlease edit each subject and confirm that you "
                   "have correct paths and filenames for each sound and image.");
    }

    void emptyListOrMissingFilesRefuseToStart()
    {
        QFETCH(bool, withSubject);
        QFETCH(QString, message);
        PlayerRig rig;
        if (withSubject) {
            rig.addSubject(QStringLiteral("Hello"), 1000, 1, 0, true);
            // The fake output still knows the sound's length, so only the missing file on disk can
            // be the reason the session is refused.
            QVERIFY(QFile::remove(rig.t.folder.filePath(QStringLiteral("hello.wav"))));
        }
        rig.open();
        // Setting the current row after open() adds entries to the row log, so it is cleared again
        // on the next line. After that, a refused start must leave the log empty.
        rig.list().setCurrentRow(0);
        rig.rows.clear();
        // Start is triggered through the toolbar button rather than the main window button.
        rig.t.ui().toolbarButton(QStringLiteral("Start"))->trigger();
        QVERIFY(!rig.t.window->isPlaying());
        QCOMPARE(rig.t.prompts.messageTexts(), QStringList{message});
        QCOMPARE(rig.t.prompts.messages.first().icon, Prompts::Icon::Exclamation);
        // A refused start shows no status, changes no row and sends nothing to the sound output.
        QVERIFY(rig.statuses.isEmpty());
        QVERIFY(rig.rows.isEmpty());
        QVERIFY(rig.t.output.trace.isEmpty());
        rig.verifyIdle();
    }

    // Start checks the time fields first: an invalid time is reported and
    // corrected as when the field is left, and nothing plays.
    void anInvalidTimeRefusesToStart_data()
    {
        QTest::addColumn<QString>("schedule");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("startShown"); // after Start
        QTest::addColumn<QString>("endShown");
        const QString between = QStringLiteral("0|0|08:00 AM|10:00 AM");
        // The rig's clock starts at 9:00, so an invalid field is reset to the current time of day,
        // 09:00 AM.
        const QString now = QStringLiteral("09:00 AM");
        // 13:00 PM is not a valid time, so only the start field is reset and the valid end stays.
        QTest::newRow("start") << between << QStringLiteral("13:00 PM")
                               << QStringLiteral("10:00 AM") << now << QStringLiteral("10:00 AM");
        QTest::newRow("end, half typed")
            << between << QStringLiteral("08:00 AM") << QStringLiteral("1 :   AM")
            << QStringLiteral("08:00 AM") << now;
        // Both fields are invalid, but only one message is shown, and both fields are reset to
        // now.
        QTest::newRow("both: one complaint")
            << between << QStringLiteral("00:30 AM") << QStringLiteral("  :   PM") << now << now;
    }

    void anInvalidTimeRefusesToStart()
    {
        QFETCH(QString, schedule);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, startShown);
        QFETCH(QString, endShown);
        PlayerRig rig;
        rig.addSubject(QStringLiteral("Hello"), 1000, 1, 0, true);
        rig.schedule(schedule);
        rig.open();
        rig.list().setCurrentRow(0);
        const WindowWidgets ui = rig.t.ui();
        // The fields are set after the file is opened, so the document holds the valid times until
        // Start checks them.
        ui.startField->setText(start);
        ui.endField->setText(end);
        rig.t.ui().toolbarButton(QStringLiteral("Start"))->trigger();
        QVERIFY(!rig.t.window->isPlaying());
        QCOMPARE(rig.t.prompts.messageTexts(),
                 QStringList{QStringLiteral("The time entered in invalid!")});
        QCOMPARE(rig.t.prompts.messages.first().icon, Prompts::Icon::Exclamation);
        QCOMPARE(ui.startField->text(), startShown);
        QCOMPARE(ui.endField->text(), endShown);
        // The corrected start time is written into the document as well as shown in the field.
        QCOMPARE(rig.t.document().text(SessionDocument::Field::Start), startShown);
        QVERIFY(rig.statuses.isEmpty());
        QVERIFY(rig.t.output.trace.isEmpty());
        rig.verifyIdle();
    }

    // Playing for some minutes, the time fields play no part.
    void anInvalidTimeDoesNotStopAPlayForSession()
    {
        PlayerRig rig;
        rig.addSubject(QStringLiteral("Hello"), 1000, 1, 0, true);
        rig.schedule(QStringLiteral("0|0|1"));
        rig.open();
        // In PlayFor mode the invalid start field is ignored, so Start shows no message.
        rig.t.ui().startField->setText(QStringLiteral("13:00 PM"));
        // The press at 500 ms stops the session during its first sound.
        rig.pressAt(500);
        rig.clickStartAndPlay();
        QVERIFY(rig.t.prompts.messages.isEmpty());
        // The Load at time 0 shows that playing began at once.
        QVERIFY(rig.t.output.trace.first().startsWith(QStringLiteral("0 Load ")));
        rig.verifyIdle();
    }

    void allDisabledWithNoBreakWaitsASecondBetweenPasses()
    {
        PlayerRig rig;
        rig.addSubject(QStringLiteral("Off"), 1000, 1, 0, false);
        rig.schedule(QStringLiteral("0|0|1"));
        // The press at 3500 ms stops the session; with nothing enabled it would otherwise run for
        // the whole minute.
        rig.pressAt(3500);
        rig.start();
        QVERIFY(rig.t.output.trace.isEmpty());
        // One pass a second: the pass start clears the status each time.
        QCOMPARE(rig.statuses.mid(0, 4),
                 (QStringList{QStringLiteral("0 \"\" 0"), QStringLiteral("1000 \"\" 0"),
                              QStringLiteral("2000 \"\" 0"), QStringLiteral("3000 \"\" 0")}));
        QVERIFY(rig.statusTexts().contains(QStringLiteral("User ended session.")));
        // Fewer than ten clock actions in 3.5 seconds shows that the passes do not repeat without
        // waiting.
        QVERIFY(rig.t.clock.actionsRun() < 10);
        rig.verifyIdle();
    }

    void zeroMinutesEndsBeforeTheFirstSubject()
    {
        PlayerRig rig;
        rig.addSubject(QStringLiteral("Hello"), 1000, 1, 0, true);
        // A schedule of zero minutes ends the session before anything loads.
        rig.schedule(QStringLiteral("0|0|0"));
        rig.start();
        QVERIFY(rig.t.output.trace.isEmpty());
        QCOMPARE(rig.statusTexts(), (QStringList{QString(), QStringLiteral("Session ended.")}));
        rig.verifyIdle();
    }

    void lastEnabledSubjectBeforeDisabledRowsStillPauses()
    {
        PlayerRig rig;
        rig.addSubject(QStringLiteral("Hello"), 1000, 1, 0, true);
        rig.addSubject(QStringLiteral("Off"), 1000, 1, 0, false);
        // The subject pause is 2 seconds and the only row after Hello is disabled.
        rig.schedule(QStringLiteral("2|0|1"));
        // The press at 2500 ms falls inside Hello's two-second subject pause, which starts at
        // 2000.
        rig.pressAt(2500);
        rig.start();
        // Playing Hello appears twice, once when it starts and once as its repetition count
        // changes. The pause between subjects is still shown even though no enabled subject
        // follows.
        QCOMPARE(rig.statusTexts().mid(0, 4),
                 (QStringList{QString(), QStringLiteral("Playing Hello"),
                              QStringLiteral("Playing Hello"),
                              QStringLiteral("Pausing between subjects.")}));
    }

    void hidingThePictureStopsPicturesForTheSession()
    {
        PlayerRig rig;
        rig.addSubject(QStringLiteral("One"), 1000, 1, 0, true, QStringLiteral("one.bmp"));
        rig.addSubject(QStringLiteral("Two"), 1000, 1, 0, true, QStringLiteral("two.bmp"));
        rig.schedule(QStringLiteral("0|0|1"));
        PhotoWindow& photo = rig.t.part<PhotoWindow>();
        bool secondShown = true;
        // At 500 ms One's picture is up; pressing the window's hide button turns pictures off.
        rig.t.clock.singleShot(500, rig.t.window.get(), [&] {
            QTRY_VERIFY(photo.isVisible());
            photo.findChild<QPushButton*>(QStringLiteral("hideButton"))->click();
        });
        // At 2500 ms Two is playing, since it starts at 2000, but its picture stays hidden.
        rig.t.clock.singleShot(2500, rig.t.window.get(), [&] { secondShown = photo.isVisible(); });
        rig.pressAt(3000);
        rig.start();
        // Hiding the window also unchecks the show-images box, and that stays unchecked after the
        // session.
        QVERIFY(!rig.t.ui().showImagesBox->isChecked());
        QVERIFY(!secondShown);
    }

    void startButtonOfTheToolbarAlsoStops()
    {
        PlayerRig rig;
        // The five-second sound is still playing at 1000 ms, when the probe runs.
        rig.addSubject(QStringLiteral("Hello"), 5000, 1, 0, true);
        rig.schedule(QStringLiteral("0|0|1"));
        rig.t.clock.singleShot(1000, rig.t.window.get(), [&] {
            QVERIFY(rig.t.part<SessionPlayer>().isPlaying());
            QVERIFY(rig.t.ui().toolbarButton(QStringLiteral("Start"))->isChecked());
            QVERIFY(!rig.t.ui().addSubjectButton->isEnabled());
            // The list stays usable while a session plays, so that its marks show.
            QVERIFY(rig.t.ui().subjectListArea->isEnabled());
            QVERIFY(rig.t.ui().subjectList->isEnabled());
            QCOMPARE(rig.t.ui().startStopButton->text(), QStringLiteral("&End"));
            QCOMPARE(rig.t.ui().startStopAction->text(), QStringLiteral("&End Session"));
            QVERIFY(rig.model()
                        ->data(rig.model()->index(0, SubjectListModel::NameColumn),
                               SubjectListModel::PlayingRole)
                        .toBool());
            // While a session plays, the checked Start toolbar button ends the session when
            // triggered.
            rig.t.ui().toolbarButton(QStringLiteral("Start"))->trigger();
        });
        rig.start();
        QVERIFY(!rig.t.part<SessionPlayer>().isPlaying());
        QVERIFY(rig.statusTexts().contains(QStringLiteral("User ended session.")));
        // The output is closed at the stop itself, not when the five-second sound would have
        // ended.
        QCOMPARE(rig.t.output.trace.last(), QStringLiteral("1000 Close"));
        rig.verifyIdle();
    }

    void anUnreadablePictureIsReportedInTheStatusLine()
    {
        PlayerRig rig;
        rig.addSubject(QStringLiteral("Hello"), 1000, 1, 0, true);
        rig.schedule(QStringLiteral("0|0|1"));
        rig.t.clock.singleShot(500, rig.t.window.get(), [&] {
            // The problem is reported straight to the controls, so no real unreadable file is
            // needed.
            rig.t.part<PlayerControls>().reportPictureProblem(
                QStringLiteral("The picture hello.bmp could not be read."));
        });
        rig.pressAt(700);
        rig.start();
        // The report is shown as a status at the moment it is made, 500 ms.
        QVERIFY(rig.statuses.contains(
            QStringLiteral("500 \"The picture hello.bmp could not be read.\" 10")));
        // A picture problem shows no message box.
        QVERIFY(rig.t.prompts.messages.isEmpty());
    }
};

// QTEST_MAIN supplies main(), which creates the application object the widgets need.
QTEST_MAIN(PlayerControlsTest)
#include "tst_playercontrols.moc"
