// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/player/consoleplayer.h"
#include "core/player/sessionplayer.h"
#include "core/session/sessionfile.h"
#include "support/fakeclock.h"
#include "support/fakesleepguard.h"
#include "support/fakesoundoutput.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace Chirpwise;

namespace {

// Plays session files with no window on the fake clock and the fake output,
// printing into strings.
struct ConsoleRig
{
    // Members are built in declaration order: the folder, a fake clock at 9:00, the fake output
    // driven by that clock, the guard, a player over all of them with its data in the temporary
    // folder, the two streams writing into strings, and last the console player.
    ConsoleRig()
        : clock(QTime(9, 0)), output(clock),
          player(clock, output, guard, DataFolders(folder.path())), out(&printed),
          errors(&errorText), console(player, clock, out, errors)
    {
    }

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // A session of `subjects`, played for `minutes`, with a pause of two seconds
    // between subjects and no break. Each subject's sound file is made, a second long.
    QString writeSession(const QList<Subject>& subjects,
                         const QString& minutes = QStringLiteral("1"))
    {
        // Each subject gets an empty sound file on disk, and the fake output is told it lasts 1000
        // ms; a file that cannot be created is not registered.
        for (const Subject& subject : subjects) {
            QFile sound(path(subject.soundFile));
            if (sound.open(QIODevice::WriteOnly))
                output.addSound(sound.fileName(), 1000);
        }
        TrainingSession session;
        session.name = QStringLiteral("Morning");
        // Play time is given in minutes as text, so "0.1" plays for 6 seconds.
        session.schedule = {PlayMode::PlayFor, minutes, QString(), QString()};
        session.subjectPause = QStringLiteral("2");
        session.breakTime = QStringLiteral("0");
        session.subjects = subjects;
        QString file = path(QStringLiteral("morning.chw"));
        // An empty path tells the caller the session could not be written.
        if (WriteSessionFile(file, session).failed())
            return QString();
        return file;
    }

    static Subject Hello(int repetitions = 2)
    {
        // A subject named Hello on hello.wav, repeated the given number of times; the other fields
        // are the same for every call.
        return Subject{QStringLiteral("Hello"),
                       QStringLiteral("hello.wav"),
                       QString(),
                       qint16(repetitions),
                       1,
                       QStringLiteral("1"),
                       true};
    }

    QStringList printedLines()
    {
        // The stream buffers its text, so it is flushed before the string is read; split drops
        // empty lines.
        out.flush();
        return printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Declared first so the folder exists before the player uses it and is removed only after
    // everything else is destroyed.
    QTemporaryDir folder;
    FakeClock clock;
    FakeSoundOutput output;
    FakeSleepGuard guard;
    SessionPlayer player;
    QString printed;
    QString errorText;
    QTextStream out;
    QTextStream errors;
    ConsolePlayer console;
};

} // namespace

class ConsolePlayerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printsEachStatusWithItsTimeUntilTheEnd()
    {
        ConsoleRig rig;
        QSignalSpy finished(&rig.console, &ConsolePlayer::finished);
        // 0.1 minutes gives the six seconds of play time that the expected lines below are traced
        // against.
        QVERIFY(rig.console.play(rig.writeSession({ConsoleRig::Hello()}, QStringLiteral("0.1")), {},
                                 DataFolders(rig.folder.path())));
        // The sleep guard is held while a session plays and must be released once it finishes.
        QVERIFY(rig.guard.held);
        // runUntil has to report that finished was emitted, so a session that never ends fails
        // here.
        QVERIFY(rig.clock.runUntil([&] { return !finished.isEmpty(); }));
        // Hello plays twice with a second's pause and a second after it; the next
        // pass starts at 5 s and is cut at 6 s by the end of the play time, and the
        // second after the subject still goes by. Empty status lines print nothing.
        QCOMPARE(rig.printedLines(), (QStringList{QStringLiteral("09:00:00  Playing Hello"),
                                                  QStringLiteral("09:00:02  Playing Hello"),
                                                  QStringLiteral("09:00:04  Playing Hello"),
                                                  QStringLiteral("09:00:05  Playing Hello"),
                                                  QStringLiteral("09:00:07  Session ended.")}));
        QVERIFY(!rig.guard.held);
        QVERIFY(rig.errorText.isEmpty());
    }

    void stopEndsTheSession()
    {
        ConsoleRig rig;
        QSignalSpy finished(&rig.console, &ConsolePlayer::finished);
        QVERIFY(rig.console.play(rig.writeSession({ConsoleRig::Hello(5)}), {},
                                 DataFolders(rig.folder.path())));
        // 1500 ms in is the pause after the first repetition; the stop line is stamped 09:00:01
        // because the clock shows whole seconds.
        rig.clock.advance(1500);
        rig.console.stop();
        QVERIFY(rig.clock.runUntil([&] { return !finished.isEmpty(); }));
        QCOMPARE(rig.printedLines().last(), QStringLiteral("09:00:01  User ended session."));
        QVERIFY(!rig.guard.held);
        // Stopping also closes the sound output.
        QCOMPARE(rig.output.state(), SoundOutput::State::Closed);
    }

    void nothingIsPrintedAfterTheStop_data()
    {
        // Rows give when to stop, in ms from the start, and the status line expected just before
        // "User ended session.".
        QTest::addColumn<qint64>("at");
        QTest::addColumn<QString>("before"); // the line printed before the stop
        // Hello plays 0-1000 with its pause to 2000, its second ends at 3000, the
        // pause between subjects at 5000; Bye plays from 5000, the break lasts
        // from 8000 to 68000.
        QTest::newRow("a subject that is not the last") << 500LL << QStringLiteral("Playing Hello");
        QTest::newRow("the pause after a repetition") << 1500LL << QStringLiteral("Playing Hello");
        QTest::newRow("the second after a subject") << 2500LL << QStringLiteral("Playing Hello");
        QTest::newRow("the pause between subjects")
            << 4000LL << QStringLiteral("Pausing between subjects.");
        QTest::newRow("the last subject") << 5500LL << QStringLiteral("Playing Bye");
        QTest::newRow("the break")
            << 31000LL << QStringLiteral("Break between subject list.  [.6 minute(s) remaining.]");
    }

    void nothingIsPrintedAfterTheStop()
    {
        QFETCH(qint64, at);
        QFETCH(QString, before);
        ConsoleRig rig;
        Subject bye = ConsoleRig::Hello(1);
        bye.name = QStringLiteral("Bye");
        bye.soundFile = QStringLiteral("bye.wav");
        // Ten minutes of play time, so the end of the play time cannot come before any of the stop
        // times.
        const QString file = rig.writeSession({ConsoleRig::Hello(1), bye}, QStringLiteral("10"));
        QVERIFY(!file.isEmpty());
        // writeSession always writes a break of "0", so the file is read back, given a one-minute
        // break and written again.
        TrainingSession withBreak = ReadSessionFile(file, {});
        withBreak.breakTime = QStringLiteral("1");
        QVERIFY(!WriteSessionFile(file, withBreak).failed());
        QSignalSpy finished(&rig.console, &ConsolePlayer::finished);
        QVERIFY(rig.console.play(file, {}, DataFolders(rig.folder.path())));
        rig.clock.advance(at);
        rig.console.stop();
        // A second Ctrl-C while the player finishes says nothing either.
        rig.clock.advance(100);
        rig.console.stop();
        QVERIFY(rig.clock.runUntil([&] { return !finished.isEmpty(); }));
        const QStringList lines = rig.printedLines();
        QVERIFY(lines.size() >= 2);
        // mid(10) skips the "hh:mm:ss" stamp and its two spaces, 8 + 2 characters.
        QCOMPARE(lines.last().mid(10), QStringLiteral("User ended session."));
        QCOMPARE(lines.at(lines.size() - 2).mid(10), before);
        // Despite two stops, the ending is printed only once.
        QCOMPARE(lines.filter(QStringLiteral("User ended session.")).size(), 1);
        QVERIFY(!rig.guard.held);
    }

    void refusesWhatCannotBePlayed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        QTest::newRow("no such file") << QStringLiteral("missing.chw")
                                      << QStringLiteral("The session file %1 could not be read.");
        const QString notAFile =
            QStringLiteral("%1 is not a file, so it cannot be opened as a training session.");
        // An empty name selects the temporary folder itself below, which is refused as not a file.
        QTest::newRow("a folder") << QString() << notAFile;
        // /dev/zero is not a regular file, so it is refused without being read.
        QTest::newRow("an endless device") << QStringLiteral("/dev/zero") << notAFile;
        QTest::newRow("no subjects")
            << QStringLiteral("empty") << QStringLiteral("There are no subjects to play.");
        QTest::newRow("a sound missing")
            << QStringLiteral("sound missing")
            << QStringLiteral(
                   "One or more sound files of this training session could not be found.");
    }

    void refusesWhatCannotBePlayed()
    {
        QFETCH(QString, file);
        QFETCH(QString, error);
        ConsoleRig rig;
        QString path = rig.path(file);
        // "empty" and "sound missing" build real sessions here, absolute names are used as they
        // are, and anything else is looked up inside the temporary folder.
        if (file == QLatin1String("empty")) {
            path = rig.writeSession({});
        } else if (file == QLatin1String("sound missing")) {
            path = rig.writeSession({ConsoleRig::Hello()});
            // The session is written with its sound, and the sound is then deleted, so the file
            // reads but cannot be played.
            QVERIFY(QFile::remove(rig.path(QStringLiteral("hello.wav"))));
        } else if (file.isEmpty()) {
            path = rig.folder.path();
        } else if (file.startsWith(QLatin1Char('/'))) {
            path = file;
        }
        QVERIFY(!rig.console.play(path, {}, DataFolders(rig.folder.path())));
        rig.errors.flush();
        QCOMPARE(rig.errorText.trimmed(),
                 error.contains(QLatin1String("%1")) ? error.arg(path) : error);
        QVERIFY(!rig.player.isPlaying());
        // A refused session never starts the player or takes the sleep guard, and prints nothing
        // to the normal output.
        QVERIFY(!rig.guard.held);
        QVERIFY(rig.printedLines().isEmpty());
    }
};

QTEST_GUILESS_MAIN(ConsolePlayerTest)
#include "tst_consoleplayer.moc"
