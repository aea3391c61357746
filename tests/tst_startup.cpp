// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/subjectlistmodel.h"
#include "gui/mainwindow/startup.h"
#include "gui/mainwindow/subjectlistview.h"
#include "support/filebytes.h"
#include "support/testwindow.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Chirpwise;

namespace {

// A session file in INI form with CRLF line ends: one subject, Hello with hello.wav, played once,
// in a session named Morning.
const QByteArray OneSubject =
    "[General]\r\nTrainingSessionName=Morning\r\nPlayFor=1\r\n"
    "BreakTime=0\r\nTotalSubjects=1\r\n[Subject1]\r\nSubjectName=Hello\r\n"
    "AudioFile=hello.wav\r\nRepetitions=1\r\n";

// A main window on doubles, with the start-up sound on a fake output of its own.
struct StartupRig
{
    // The start-up sound's own output is driven by the window's clock, so advancing t.clock moves
    // the start-up sound and the session's sounds together. LastEntry marks a returning user; the
    // first-run slots clear or remove it. The start-up sound is off unless a slot turns it on.
    StartupRig() : sound(t.clock)
    {
        t.settings.values.insert(QStringLiteral("LastEntry"),
                                 QStringLiteral("2026-12-01T08:00:00"));
        t.settings.values.insert(QStringLiteral("PlaySoundAtStartup"), QStringLiteral("No"));
    }

    // Settings are read when the window is made; the rig's window is made anew.
    bool start(int devices = 1)
    {
        // run() returns whether the program goes on. Work it defers to the event loop, such as the
        // help, the start-up sound, the replay and a named file, happens only once the slot
        // advances the clock or runs the loop.
        t.makeWindow(folders);
        Startup startup(*t.window, t.document(), t.window->settings(), t.prompts, t.clock, folders,
                        t.device, &sound);
        // Noted with whether a session already played then: it must not.
        startup.setBeforeReplay([this] { beforeReplay << t.window->isPlaying(); });
        return startup.run(devices, sessionFile);
    }

    // A start-up sound `lengthMs` long that the settings ask to hear.
    void setStartupSound(qint64 lengthMs)
    {
        // The file must exist on disk, and the rig's own output must know its length, for the
        // sound to load and play.
        WriteBytes(file("Intro.wav"), "x");
        sound.addSound(file("Intro.wav"), lengthMs);
        set("PlaySoundAtStartup", QStringLiteral("Yes"));
        set("SoundFile", file("Intro.wav"));
    }

    // The last session, one subject with a second's sound, to be reopened and replayed.
    void setReplayedSession()
    {
        // hello.wav is registered with both the device and the window's output.
        WriteBytes(file("Morning.chw"), OneSubject);
        WriteBytes(file("hello.wav"), "x");
        t.device.addSound(file("hello.wav"), 1000);
        t.output.addSound(file("hello.wav"), 1000);
        set("LastSession", file("Morning.chw"));
        set("RunLastSession", QStringLiteral("Yes"));
    }

    void set(const char* key, const QString& value)
    {
        t.settings.values.insert(QString::fromLatin1(key), value);
    }

    // Builds a path inside the window's temporary folder.
    QString file(const char* name) const { return t.folder.filePath(QString::fromLatin1(name)); }

    TestWindow t;
    FakeSoundOutput sound;
    // Everything in the window's folder unless a test says otherwise.
    DataFolders folders{t.folder.path()};
    QString sessionFile;
    // One entry per call of the hook before the last session is replayed.
    QList<bool> beforeReplay;
};

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With zero sound devices, run() shows a single critical message and returns false, and the
    // window is never shown.
    void noSoundCardEndsTheProgram()
    {
        StartupRig rig;
        QVERIFY(!rig.start(0));
        QCOMPARE(
            rig.t.prompts.messageTexts(),
            QStringList{QStringLiteral("Chirpwise could not detect a sound card on your "
                                       "system.\rYou must have a sound card to use Chirpwise.")});
        QCOMPARE(rig.t.prompts.messages.first().icon, Prompts::Icon::Critical);
        QVERIFY(!rig.t.window->isVisible());
    }

    // claims and handOvers are queues of answers, one per call, and calls is the order in which
    // the calls must happen. The last two rows show the give-up rule: after two failed claims,
    // whether the second hand-over works decides the outcome. A copy that never answers is not
    // allowed to keep this one from running.
    void onlyOneCopyRuns_data()
    {
        QTest::addColumn<QList<bool>>("claims");
        QTest::addColumn<QList<bool>>("handOvers");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<QStringList>("calls");
        const QString claim = QStringLiteral("claim");
        const QString hand = QStringLiteral("hand over");
        QTest::newRow("alone") << QList<bool>{true} << QList<bool>{} << true << QStringList{claim};
        QTest::newRow("running copy took the file: this copy ends")
            << QList<bool>{false} << QList<bool>{true} << false << QStringList{claim, hand};
        QTest::newRow("gone meanwhile: this copy takes its place")
            << QList<bool>{false, true} << QList<bool>{false} << true
            << QStringList{claim, hand, claim};
        QTest::newRow("gone, and a third copy came: it takes the file")
            << QList<bool>{false, false} << QList<bool>{false, true} << false
            << QStringList{claim, hand, claim, hand};
        QTest::newRow("held by a copy that never answers: this one runs")
            << QList<bool>{false, false} << QList<bool>{false, false} << true
            << QStringList{claim, hand, claim, hand};
    }

    // No message box in any case: a later copy ends without a word.
    void onlyOneCopyRuns()
    {
        QFETCH(QList<bool>, claims);
        QFETCH(QList<bool>, handOvers);
        QFETCH(bool, goesOn);
        QFETCH(QStringList, calls);
        QStringList made;
        // takeFirst on an empty list is an error, so a call beyond a row's queued answers cannot
        // pass unnoticed. The calls are also recorded in `made`, in order.
        const auto claim = [&] {
            made << QStringLiteral("claim");
            return claims.takeFirst();
        };
        const auto handOver = [&] {
            made << QStringLiteral("hand over");
            return handOvers.takeFirst();
        };
        QCOMPARE(ClaimOnlyCopy(claim, handOver), goesOn);
        QCOMPARE(made, calls);
    }

    // With every setting cleared, this counts as a first run. Sample.chw is opened, and the
    // start-up sound plays Intro.wav although no setting names it. Opening the sample sets
    // lastSession and lastStarted, yet leaves the document unmodified.
    void firstRunOpensTheSampleAndTheWelcomeHelp()
    {
        StartupRig rig;
        rig.t.settings.values.clear();
        WriteBytes(rig.file("Sample.chw"), OneSubject);
        WriteBytes(rig.file("hello.wav"), "x");
        WriteBytes(rig.file("Intro.wav"), "x");
        rig.t.device.addSound(rig.file("hello.wav"), 1000);
        rig.sound.addSound(rig.file("Intro.wav"), 2000);
        QVERIFY(rig.start());
        const MainWindow& window = *rig.t.window;
        QCOMPARE(rig.t.ui().nameField->text(), QStringLiteral("Morning"));
        QCOMPARE(rig.t.ui().fileNameLabel->text(), rig.file("Sample.chw"));
        QCOMPARE(rig.t.window->settings().lastSession, rig.file("Sample.chw"));
        QVERIFY(!rig.t.window->settings().lastStarted.isEmpty());
        QVERIFY(!rig.t.window->document().isModified());
        // The help and the sound wait for the event loop: start-up returns first.
        QVERIFY(rig.t.prompts.helpRequests.isEmpty());
        QVERIFY(rig.sound.trace.isEmpty());
        // advance(0) runs the work queued with zero delay: here, the welcome help and the start of
        // the sound.
        rig.t.clock.advance(0);
        QCOMPARE(rig.t.prompts.helpRequests, QList<HelpTopic>{HelpTopic::Welcome});
        // The sound closes exactly when its 2000 ms have passed.
        rig.t.clock.advance(2000);
        QCOMPARE(rig.sound.trace, (QStringList{QStringLiteral("0 Load ") + rig.file("Intro.wav"),
                                               QStringLiteral("0 Play 1 x 2000 + 0"),
                                               QStringLiteral("2000 Close")}));
        QVERIFY(rig.t.prompts.messages.isEmpty());
        QVERIFY(window.isVisible());
        QVERIFY(rig.t.ui().startStopButton->isEnabled());
        QVERIFY(rig.t.ui().addSubjectButton->isEnabled());
    }

    // The user folder does not exist yet. The shipped sample and its sound are copied into it, and
    // the copy is what gets opened and saved, while the shipped file stays byte for byte as it
    // was.
    void firstRunOpensTheUsersCopyOfTheSampleAndSavesThere()
    {
        StartupRig rig;
        rig.t.settings.values.clear();
        rig.set("PlaySoundAtStartup", QStringLiteral("No"));
        const QString shipped = rig.file("shipped");
        const QString user = rig.file("user");
        QVERIFY(QDir().mkpath(shipped));
        WriteBytes(QDir(shipped).filePath(QStringLiteral("Sample.chw")), OneSubject);
        WriteBytes(QDir(shipped).filePath(QStringLiteral("hello.wav")), "x");
        rig.folders = DataFolders(user, {shipped}, rig.file("cache"));
        const QString copy = QDir(user).filePath(QStringLiteral("Sample.chw"));
        // The device learns the sound at the copy's path, not at the shipped path.
        rig.t.device.addSound(QDir(user).filePath(QStringLiteral("hello.wav")), 1000);
        QVERIFY(rig.start());
        rig.t.clock.advance(0);

        MainWindow& window = *rig.t.window;
        QCOMPARE(rig.t.ui().fileNameLabel->text(), copy);
        QCOMPARE(window.settings().lastSession, copy);
        QCOMPARE(ReadBytes(QDir(user).filePath(QStringLiteral("hello.wav"))), QByteArray("x"));
        QVERIFY(rig.t.prompts.messages.isEmpty());

        rig.t.ui().nameField->setText(QStringLiteral("Evening"));
        rig.t.ui().saveSessionAction->trigger();
        QVERIFY(rig.t.prompts.messages.isEmpty());
        QVERIFY(ReadBytes(copy).contains("TrainingSessionName=Evening\r\n"));
        QCOMPARE(ReadBytes(QDir(shipped).filePath(QStringLiteral("Sample.chw"))), OneSubject);
    }

    // The user folder path is a file, so the copy cannot be made. Start-up still goes on, with one
    // message, no last session and an empty file name.
    void firstRunSaysWhenTheSampleCannotBeCopied()
    {
        StartupRig rig;
        rig.t.settings.values.clear();
        rig.set("PlaySoundAtStartup", QStringLiteral("No"));
        const QString shipped = rig.file("shipped");
        QVERIFY(QDir().mkpath(shipped));
        WriteBytes(QDir(shipped).filePath(QStringLiteral("Sample.chw")), OneSubject);
        // A file stands where the user's data folder would go.
        WriteBytes(rig.file("user"), "x");
        rig.folders = DataFolders(rig.file("user"), {shipped}, rig.file("cache"));
        QVERIFY(rig.start());

        QCOMPARE(rig.t.prompts.messageTexts(),
                 QStringList{QStringLiteral("Chirpwise could not copy its sample session into ") +
                             rig.file("user") + QLatin1Char('.')});
        QVERIFY(rig.t.window->settings().lastSession.isEmpty());
        QVERIFY(rig.t.ui().fileNameLabel->text().isEmpty());
        QVERIFY(rig.t.window->isVisible());
    }

    // Only the exact word "Yes" turns a setting on: "yes" in small letters opens nothing. The
    // session is replayed only if it is also reopened.
    void theLastSessionIsReopenedAndReplayedOnlyWhenAsked_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("run");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("played");
        QTest::newRow("open and run")
            << QStringLiteral("Yes") << QStringLiteral("Yes") << true << true;
        QTest::newRow("open only")
            << QStringLiteral("Yes") << QStringLiteral("No") << true << false;
        QTest::newRow("run without open")
            << QStringLiteral("No") << QStringLiteral("Yes") << false << false;
        QTest::newRow("yes in small letters")
            << QStringLiteral("yes") << QStringLiteral("Yes") << false << false;
    }

    void theLastSessionIsReopenedAndReplayedOnlyWhenAsked()
    {
        QFETCH(QString, open);
        QFETCH(QString, run);
        QFETCH(bool, opened);
        QFETCH(bool, played);
        StartupRig rig;
        WriteBytes(rig.file("Morning.chw"), OneSubject);
        WriteBytes(rig.file("hello.wav"), "x");
        rig.t.output.addSound(rig.file("hello.wav"), 1000);
        rig.set("LastSession", rig.file("Morning.chw"));
        rig.set("OpenLastSession", open);
        rig.set("RunLastSession", run);
        QVERIFY(rig.start());
        // The replay starts once the loop runs.
        rig.t.clock.advance(0);
        QVERIFY(rig.t.clock.runUntil([&] { return !rig.t.window->isPlaying(); }));
        const WindowWidgets ui = rig.t.ui();
        QCOMPARE(ui.nameField->text(), opened ? QStringLiteral("Morning") : QString());
        // Without the last session the window shows a new one.
        QCOMPARE(ui.playForField->text(), opened ? QStringLiteral("1") : QStringLiteral("5"));
        QCOMPARE(ui.startField->text(), opened ? QStringLiteral(": ") : QStringLiteral("09:11 PM"));
        QCOMPARE(ui.breakField->text(), opened ? QStringLiteral("0") : QStringLiteral("20"));
        QCOMPARE(ui.subjectPauseField->text(), QStringLiteral("15"));
        // The reopened session's first subject is current, for the subject commands.
        QCOMPARE(ui.subjectList->currentRow(), opened ? 0 : -1);
        QCOMPARE(ui.subjectList->selectionModel()->selectedRows().size(), opened ? 1 : 0);
        QCOMPARE(rig.t.output.trace.contains(QStringLiteral("0 Play 1 x 1000 + 0")), played);
        // When a replay happens, the hook runs exactly once, before it, and the window is not yet
        // playing at that moment. Without a replay the hook never runs.
        QCOMPARE(rig.beforeReplay, played ? QList<bool>{false} : QList<bool>());
        QVERIFY(!rig.t.window->isPlaying());
        QVERIFY(!rig.t.window->document().isModified());
        QVERIFY(rig.t.prompts.messages.isEmpty());
    }

    // Probes one millisecond either side of the sound's 2000 ms end show that the replay waits for
    // the start-up sound and starts right after it. The click at 2001 stops the replay.
    void theLastSessionIsReplayedAfterTheStartupSound()
    {
        StartupRig rig;
        rig.setStartupSound(2000);
        rig.setReplayedSession();
        QStringList seen;
        const auto look = [&](const char* when) {
            seen << QString::fromLatin1(when) + (rig.t.window->isPlaying()
                                                     ? QStringLiteral(": playing")
                                                     : QStringLiteral(": idle"));
        };
        rig.t.clock.singleShot(1999, &rig.sound, [&] { look("sound"); });
        rig.t.clock.singleShot(2001, &rig.sound, [&] {
            look("after the sound");
            rig.t.ui().startStopButton->click();
        });
        QVERIFY(rig.start());
        rig.t.clock.advance(3000);
        QCOMPARE(seen, (QStringList{QStringLiteral("sound: idle"),
                                    QStringLiteral("after the sound: playing")}));
        QCOMPARE(rig.sound.trace.last(), QStringLiteral("2000 Close"));
    }

    // The replay is off, so only the user's click starts a session. The click at 1000 ms closes
    // the five-second start-up sound then and there, and the timer at 500 ms after that stops the
    // session.
    void startingASessionEndsTheStartupSound()
    {
        StartupRig rig;
        rig.setStartupSound(5000);
        rig.setReplayedSession();
        rig.set("RunLastSession", QStringLiteral("No"));
        QVERIFY(rig.start());
        rig.t.clock.advance(1000);
        QCOMPARE(rig.sound.state(), SoundOutput::State::Playing);
        rig.t.clock.singleShot(500, &rig.sound, [&] {
            if (rig.t.window->isPlaying())
                rig.t.ui().startStopButton->click();
        });
        rig.t.ui().startStopButton->click();
        rig.t.clock.advance(1000);
        QCOMPARE(rig.sound.trace, (QStringList{QStringLiteral("0 Load ") + rig.file("Intro.wav"),
                                               QStringLiteral("0 Play 1 x 5000 + 0"),
                                               QStringLiteral("1000 Close")}));
        QVERIFY(rig.t.prompts.messages.isEmpty());
    }

    // What main() does: start-up, then the event loop, which must end once the
    // window closes, whatever start-up still had to do.
    void closingTheWindowEndsTheProgram_data()
    {
        QTest::addColumn<int>("closeAtMs");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("before the start-up sound") << 0 << QStringList();
        QTest::newRow("during the start-up sound")
            << 1000
            << QStringList{QStringLiteral("0 Play 1 x 5000 + 0"), QStringLiteral("1000 Close")};
    }

    void closingTheWindowEndsTheProgram()
    {
        QFETCH(int, closeAtMs);
        QFETCH(QStringList, heard);
        StartupRig rig;
        rig.setStartupSound(5000);
        rig.setReplayedSession();
        bool closed = false;
        // The Yes queued beforehand answers the "Exit Chirpwise?" prompt that close() raises.
        rig.t.clock.singleShot(closeAtMs, &rig.sound, [&] {
            rig.t.prompts.answer(Prompts::Answer::Yes);
            closed = rig.t.window->close();
        });
        QVERIFY(rig.start());
        // The fake clock is advanced only once the real event loop runs, so its timers fire inside
        // exec(), as they would in the program.
        QTimer::singleShot(0, &rig.sound, [&] { rig.t.clock.advance(10000); });
        // Only a loop that runs on after the window closed gets this far.
        QTimer::singleShot(20000, &rig.sound, [] { QCoreApplication::exit(1); });
        // An exit code of 0 means the loop ended because the window closed.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(closed);
        QCOMPARE(rig.t.prompts.messageTexts(), QStringList{QStringLiteral("Exit Chirpwise?")});
        QStringList played = rig.sound.trace;
        // Load lines are dropped, so only what was actually played and closed is compared. Closing
        // at 0 ms comes before any Play line.
        played.removeIf([](const QString& line) { return line.contains(QLatin1String(" Load ")); });
        QCOMPARE(played, heard);
        // Nothing of start-up follows the close: no replayed session.
        QVERIFY(!rig.t.window->isPlaying());
    }

    // Besides the not-found message, the replay is still attempted. It ends with the empty-session
    // message, because the missing file gives no subjects.
    void missingLastSessionIsReportedAndStillReplayed()
    {
        StartupRig rig;
        rig.set("LastSession", rig.file("Gone.chw"));
        rig.set("RunLastSession", QStringLiteral("Yes"));
        QVERIFY(rig.start());
        rig.t.clock.advance(0);
        QCOMPARE(rig.t.prompts.messageTexts(),
                 (QStringList{QStringLiteral("The last session file played, ") +
                                  rig.file("Gone.chw") + QStringLiteral(", could not be found."),
                              QStringLiteral("There are no subjects to play.")}));
    }

    // A last session that is a device or a huge file is refused before it is read:
    // the window comes up at once with an empty session, and nothing is replayed.
    void anEndlessOrHugeLastSessionIsRefused_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("message");
        QTest::newRow("endless device")
            << QStringLiteral("/dev/zero")
            << QStringLiteral(
                   "/dev/zero is not a file, so it cannot be opened as a training session.");
        QTest::newRow("2 GB") << QStringLiteral("huge.chw")
                              << QStringLiteral("The file %1 is larger than 64 MB, so it cannot be "
                                                "a training session. It was not opened.");
    }

    // A row whose path does not start with '/' is the huge-file row. A 2 GiB file (2 << 30 bytes)
    // is made by resizing, without writing data, and its path is filled into the message.
    void anEndlessOrHugeLastSessionIsRefused()
    {
        QFETCH(QString, last);
        QFETCH(QString, message);
        StartupRig rig;
        if (!last.startsWith(QLatin1Char('/'))) {
            last = rig.file("huge.chw");
            QFile file(last);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(qint64(2) << 30));
            message = message.arg(last);
        }
        rig.set("LastSession", last);
        rig.set("RunLastSession", QStringLiteral("Yes"));
        QVERIFY(rig.start());
        rig.t.clock.advance(0);
        QVERIFY(rig.t.window->isVisible());
        QCOMPARE(rig.t.prompts.messageTexts(),
                 (QStringList{message, QStringLiteral("There are no subjects to play.")}));
        // The refused file leaves an empty, unnamed document, and the replay finds nothing to
        // play.
        QCOMPARE(rig.t.window->document().subjectCount(), 0);
        QCOMPARE(rig.t.window->document().fileName(), QString());
        QVERIFY(!rig.t.window->isPlaying());
    }

    // No replay and no clock advance are involved: the missing hello.wav is reported while run()
    // itself executes. The subject is still loaded.
    void missingSubjectFilesAreReported()
    {
        StartupRig rig;
        WriteBytes(rig.file("Morning.chw"), OneSubject);
        rig.set("LastSession", rig.file("Morning.chw"));
        QVERIFY(rig.start());
        QCOMPARE(
            rig.t.prompts.messageTexts(),
            QStringList{QStringLiteral("Chirpwise could not find one or more specified sound or "
                                       "image files for this training session.\rPlease edit each "
                                       "subject and confirm that you have correct paths and "
                                       "filenames for each sound and image.")});
        QCOMPARE(rig.t.window->document().subjectCount(), 1);
    }

    // The bare file name is looked up in the window's folder. Closing the window writes the full
    // path back into the SoundFile setting.
    void aBareStartupSoundNameIsTakenFromTheProgramFolderAndSavedSo()
    {
        StartupRig rig;
        rig.setStartupSound(500);
        rig.set("SoundFile", QStringLiteral("Intro.wav"));
        QVERIFY(rig.start());
        rig.t.clock.advance(0);
        QCOMPARE(rig.sound.trace.first(), QStringLiteral("0 Load ") + rig.file("Intro.wav"));
        rig.t.prompts.answer(Prompts::Answer::Yes);
        QVERIFY(rig.t.window->close());
        QCOMPARE(rig.t.settings.values.value(QStringLiteral("SoundFile")), rig.file("Intro.wav"));
    }

    // A missing start-up sound is reported, and nothing is loaded or played on the rig's output.
    void aMissingStartupSoundIsReported()
    {
        StartupRig rig;
        rig.set("PlaySoundAtStartup", QStringLiteral("Yes"));
        rig.set("SoundFile", rig.file("Nothing.wav"));
        QVERIFY(rig.start());
        rig.t.clock.advance(0);
        QCOMPARE(
            rig.t.prompts.messageTexts(),
            QStringList{QStringLiteral("Chirpwise is unable to find the specified sound file to "
                                       "play at Startup.\rPlease edit Program Options to confirm "
                                       "that you have the correct path and filename.")});
        QVERIFY(rig.sound.trace.isEmpty());
    }

    // The session has no file name. In the last row the Yes leads to a save, which the prompts
    // cancel, so the window stays open. Whatever the answer, exactly one question is asked.
    void closingAsksOneQuestion_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("question");
        const QString save = QStringLiteral(
            "You have made changes to this training session.  Do you wish to save them?");
        QTest::newRow("unchanged, yes")
            << false << int(Prompts::Answer::Yes) << true << QStringLiteral("Exit Chirpwise?");
        QTest::newRow("unchanged, no")
            << false << int(Prompts::Answer::No) << false << QStringLiteral("Exit Chirpwise?");
        QTest::newRow("changed, no") << true << int(Prompts::Answer::No) << true << save;
        QTest::newRow("changed, cancel") << true << int(Prompts::Answer::Cancel) << false << save;
        QTest::newRow("changed, yes, save cancelled")
            << true << int(Prompts::Answer::Yes) << false << save;
    }

    void closingAsksOneQuestion()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(QString, question);
        StartupRig rig;
        QVERIFY(rig.start());
        if (changed)
            rig.t.ui().nameField->setText(QStringLiteral("Edited"));
        rig.t.window->settings().defaultRepetitions = QStringLiteral("9");
        rig.t.prompts.answer(Prompts::Answer(answer));
        QCOMPARE(rig.t.window->close(), closes);
        QCOMPARE(rig.t.prompts.messageTexts(), QStringList{question});
        // Settings are stored only when the window really closes: Repetitions is 9 exactly in the
        // rows where it closes.
        QCOMPARE(rig.t.settings.values.value(QStringLiteral("Repetitions")) == QStringLiteral("9"),
                 closes);
    }

    // The subject is added straight to the document's model, so no dialog is involved. At 500 ms
    // into playing, close() must fail without asking anything. The click after it stops the
    // session, so runUntil can end.
    void closingIsRefusedWhilePlaying()
    {
        StartupRig rig;
        QVERIFY(rig.start());
        MainWindow& window = *rig.t.window;
        Subject hello;
        hello.name = QStringLiteral("Hello");
        hello.soundFile = rig.file("hello.wav");
        hello.repetitions = 1;
        WriteBytes(hello.soundFile, "x");
        rig.t.output.addSound(hello.soundFile, 1000);
        window.document().subjects()->append(hello);
        bool closed = true;
        rig.t.clock.singleShot(500, &window, [&] {
            closed = window.close();
            rig.t.ui().startStopButton->click();
        });
        rig.t.ui().startStopButton->click();
        QVERIFY(rig.t.clock.runUntil([&] { return !window.isPlaying(); }));
        QVERIFY(!closed);
        QVERIFY(rig.t.prompts.messages.isEmpty());
        QVERIFY(window.isVisible());
    }

    // A file named on the command line takes the reopened last session's place
    // and opens once the window is up, before the start-up sound and after the
    // first run's sample; it is not replayed.
    void aNamedFileOpensInsteadOfTheLastSession_data()
    {
        QTest::addColumn<bool>("firstRun");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("returning user")
            << false << QStringLiteral("Other.chw") << QStringLiteral("Evening") << QStringList();
        QTest::newRow("first run")
            << true << QStringLiteral("Other.chw") << QStringLiteral("Evening") << QStringList();
        QTest::newRow("refused: an empty session stays")
            << false << QStringLiteral("Folder.chw") << QString()
            << QStringList{QStringLiteral("%1 is not a file, so it cannot be opened as a "
                                          "training session.")};
        QTest::newRow("refused on the first run: the sample stays")
            << true << QStringLiteral("Folder.chw") << QStringLiteral("Morning")
            << QStringList{QStringLiteral("%1 is not a file, so it cannot be opened as a "
                                          "training session.")};
    }

    // setReplayedSession turns on the replay, so this checks that a named file takes precedence
    // over both the reopened and the replayed last session. Folder.chw is made a directory so that
    // it is refused. Each message gets the full path filled in.
    void aNamedFileOpensInsteadOfTheLastSession()
    {
        QFETCH(bool, firstRun);
        QFETCH(QString, named);
        QFETCH(QString, name);
        QFETCH(QStringList, messages);
        StartupRig rig;
        rig.setStartupSound(2000);
        rig.setReplayedSession();
        if (firstRun) {
            rig.t.settings.values.remove(QStringLiteral("LastEntry"));
            WriteBytes(rig.file("Sample.chw"), OneSubject);
        }
        WriteBytes(rig.file("Other.chw"), QByteArray(OneSubject).replace("Morning", "Evening"));
        QVERIFY(QDir(rig.t.folder.path()).mkdir(QStringLiteral("Folder.chw")));
        const QString path = rig.file(named.toLatin1().constData());
        for (QString& message : messages)
            message = message.arg(path);

        rig.sessionFile = path;
        QVERIFY(rig.start());
        MainWindow& window = *rig.t.window;
        // Not yet: the window shows first.
        QVERIFY(window.isVisible());
        // At this point only the first run's sample is open; the named file waits for the event
        // loop.
        QCOMPARE(rig.t.ui().nameField->text(), firstRun ? QStringLiteral("Morning") : QString());
        QVERIFY(rig.sound.trace.isEmpty());
        rig.t.clock.advance(0);
        QCOMPARE(rig.t.ui().nameField->text(), name);
        QCOMPARE(rig.t.prompts.messageTexts(), messages);
        QCOMPARE(rig.t.prompts.helpRequests.size(), firstRun ? 1 : 0);
        // Two lines means the start-up sound was loaded and started after the named file opened,
        // and has not yet closed.
        QCOMPARE(rig.sound.trace.size(), 2);
        QVERIFY(
            rig.t.clock.runUntil([&] { return rig.sound.state() == SoundOutput::State::Closed; }));
        // A second after the sound ends nothing is playing, so the named file was not replayed.
        rig.t.clock.advance(1000);
        QVERIFY(!window.isPlaying());
        // lastSession moves to the named file only when it opened. A refused file leaves the
        // setting alone.
        if (name == QLatin1String("Evening"))
            QCOMPARE(window.settings().lastSession, path);
    }

    // A mistyped name is not opened silently: the user hears that the file does
    // not exist and gets a new session bound to that name, its times filled in.
    void aMissingNamedFileIsReportedAndOpensAsANewSession_data()
    {
        QTest::addColumn<bool>("firstRun");
        QTest::newRow("returning user") << false;
        QTest::newRow("first run") << true;
    }

    // The missing file is not created. The new session is bound to its path, shows a new session's
    // defaults, and is unmodified, so closing raises no save question. The Information icon marks
    // this as a notice, not an error.
    void aMissingNamedFileIsReportedAndOpensAsANewSession()
    {
        QFETCH(bool, firstRun);
        StartupRig rig;
        if (firstRun) {
            rig.t.settings.values.remove(QStringLiteral("LastEntry"));
            WriteBytes(rig.file("Sample.chw"), OneSubject);
        }
        rig.sessionFile = rig.file("nosuch.chw");
        QVERIFY(rig.start());
        rig.t.clock.advance(0);
        QCOMPARE(rig.t.prompts.messageTexts(),
                 QStringList{QStringLiteral("The session file %1 does not exist. A new session of "
                                            "that name is open; saving it creates the file.")
                                 .arg(rig.sessionFile)});
        QCOMPARE(rig.t.prompts.messages.first().icon, Prompts::Icon::Information);
        const WindowWidgets ui = rig.t.ui();
        QCOMPARE(rig.t.document().fileName(), rig.sessionFile);
        QCOMPARE(ui.nameField->text(), QString());
        QCOMPARE(rig.t.document().subjectCount(), 0);
        QCOMPARE(ui.startField->text(), QStringLiteral("09:11 PM"));
        QCOMPARE(ui.endField->text(), QStringLiteral("09:11 PM"));
        QCOMPARE(ui.playForField->text(), QStringLiteral("5"));
        QVERIFY(!rig.t.document().isModified());
        QVERIFY(!QFile::exists(rig.sessionFile));
        QCOMPARE(rig.t.prompts.helpRequests.size(), firstRun ? 1 : 0);
    }

    // The replay after the start-up sound is of the last session only, not of a
    // file handed over while the sound played.
    void aFileHandedOverDuringTheStartupSoundIsNotReplayed()
    {
        // Other.chw is opened at 1000 ms, while the two-second sound plays. At the sound's end no
        // replay follows and the hook never runs, so Evening stays open and silent.
        StartupRig rig;
        rig.setStartupSound(2000);
        rig.setReplayedSession();
        WriteBytes(rig.file("Other.chw"), QByteArray(OneSubject).replace("Morning", "Evening"));
        rig.t.clock.singleShot(1000, &rig.sound,
                               [&] { rig.t.window->openSessionFile(rig.file("Other.chw")); });
        QVERIFY(rig.start());
        rig.t.clock.advance(3000);
        QCOMPARE(rig.t.ui().nameField->text(), QStringLiteral("Evening"));
        QVERIFY(!rig.t.window->isPlaying());
        QVERIFY(rig.beforeReplay.isEmpty());
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
