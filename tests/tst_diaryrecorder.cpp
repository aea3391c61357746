// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diary/diaryrecorder.h"
#include "core/player/sessionplayer.h"
#include "support/diaryrecordtext.h"
#include "support/fakeclock.h"
#include "support/fakesleepguard.h"
#include "support/fakesoundoutput.h"
#include "support/memorydiary.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace Chirpwise;

namespace {

// Subject sounds are registered with the fake output under this folder, then "/", then the file
// name. The player gets the same folder, so the unreadable-sound reason reads "/sounds/lost.wav".
const QString Folder = QStringLiteral("/sounds");
// The recorder asks the lambda in RecorderRig for the session's file. recorded() expects this same
// path on every session row.
const QString SessionFile = QStringLiteral("/sessions/morning.chw");

// The fake clock's date and time: 14 December 2026, or the day after.
QDateTime At(QTime time, int day = 14)
{
    // A fixed UTC zone keeps the expected instants independent of the machine's zone. Only the
    // midnight test passes day 15.
    return QDateTime(QDate(2026, 12, day), time, QTimeZone::utc());
}

// The player on the fake clock and the fake output, recorded into a diary in memory.
struct RecorderRig
{
    // Members are built in declaration order, not list order. So guard and diary exist before
    // player and recorder take references to them, and moving a field below its user would hand
    // over an unconstructed object. ByHand is the start kind later sessions fall back to.
    explicit RecorderRig(QTime timeOfDay = QTime(9, 0))
        : clock(timeOfDay), output(clock), player(clock, output, guard, DataFolders(Folder)),
          recorder(player, diary, clock, DiaryStartKind::ByHand, [] { return SessionFile; })
    {
        // The trailing blank is deliberate: recorded() expects "Morning", so passing tests show
        // the recorder stores the name without it.
        session.name = QStringLiteral("Morning ");
        session.subjectPause = QStringLiteral("2");
        session.breakTime = QStringLiteral("0");
        // PlayFor "0.1" is the six seconds the first test describes. By the same scale, "0.05"
        // later gives three seconds and "1" a minute.
        session.schedule = {PlayMode::PlayFor, QStringLiteral("0.1"), QString(), QString()};
    }

    // A subject of `reps` repetitions with a second after each, whose sound is
    // `soundMs` long; -1: its sound cannot be read.
    void addSubject(const QString& name, int soundMs, int reps = 2, bool enabled = true)
    {
        // subject() rebuilds the file name by this same rule, so rows compare equal only if both
        // use it.
        const QString file = name.toLower() + QStringLiteral(".wav");
        // A negative length registers nothing, so the player finds no sound at that path and
        // records the subject as not played.
        if (soundMs >= 0)
            output.addSound(Folder + QLatin1Char('/') + file, soundMs);
        // reps is narrowed to qint16. A false enabled flag makes the player skip the subject
        // without any diary row, as the first test shows.
        session.subjects << Subject{name, file, QString(), qint16(reps), 1, QString(), enabled};
    }

    void at(qint64 ms, const std::function<void()>& action)
    {
        // Times are milliseconds from the fake clock's start, narrowed to int. The player is
        // passed as the context object of the call.
        clock.singleShot(int(ms), &player, action);
    }

    void play()
    {
        player.start(session);
        // Runs the fake clock until the player stops, and a false result from runUntil fails the
        // test. Calling play() twice runs two sessions one after the other, as the start-kind test
        // does.
        QVERIFY(clock.runUntil([this] { return !player.isPlaying(); }));
    }

    // The only session recorded, whose key every row carries.
    QString key() const
    {
        // QDate() asks for rows of every day; the midnight test shows this by comparing it with
        // one day's rows. With zero or several sessions the key is empty, so expected rows built
        // then match nothing.
        const QList<DiarySession> sessions = diary.sessions(QDate());
        return sessions.size() == 1 ? sessions.first().key : QString();
    }

    DiarySubject subject(const QString& name, int heard, const QDateTime& started,
                         const QDateTime& ended, const QString& notPlayed = QString()) const
    {
        // The expected row counts as played exactly when no not-played reason is given. key() is
        // read at call time, so these helpers belong after play().
        return {key(),
                name,
                name.toLower() + QStringLiteral(".wav"),
                heard,
                started,
                ended,
                notPlayed.isEmpty(),
                notPlayed};
    }

    DiarySession recorded(const QDateTime& started, const QDateTime& ended, DiaryEndReason reason,
                          DiaryStartKind kind = DiaryStartKind::ByHand) const
    {
        // The kind defaults to ByHand, the start kind the rig's recorder is built with.
        return {key(), SessionFile, QStringLiteral("Morning"), kind, started, ended, reason};
    }

    FakeClock clock;
    FakeSoundOutput output;
    FakeSleepGuard guard;
    SessionPlayer player;
    MemoryDiary diary;
    DiaryRecorder recorder;
    TrainingSession session;
};

} // namespace

// Each slot is one scenario with its own RecorderRig, so no clock, diary or player state passes
// between them.
class TestDiaryRecorder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSessionPlayedToItsTimeIsRecordedRowByRow();
    void aStopEndsTheSessionAsStoppedByTheUser();
    void anUnreadableSoundIsNotPlayedAndAProblem();
    void aSessionWhoseEverySoundFailsEndsAsFailed();
    void aSoundThatFailsWhilePlayingIsNotPlayed();
    void aLostOutputIsOneProblemFromLossToReturn();
    void anUnreadablePictureIsAProblemOfTheSubjectPlaying();
    void aSessionAcrossMidnightKeepsEachRowsOwnDay();
    void theStartKindGivenAppliesToTheNextSessionOnly();
    void aSessionThatNeverLeftItsWaitIsNotRecorded();
    void closingTheProgramEndsTheSessionAtOnce();
    void aDiaryThatRefusesWritesCatchesUpLaterAndTellsOnce();
};

// Hello, 1 s, twice with a second after each, after a subject that is off, in a
// session of six seconds with no break: the second pass is cut off by the end
// of the time, after one repetition.
void TestDiaryRecorder::aSessionPlayedToItsTimeIsRecordedRowByRow()
{
    RecorderRig rig;
    // A disabled subject leaves no row and takes no time: Hello starts at 9:00:00.
    rig.addSubject(QStringLiteral("Off"), 1000, 2, false);
    rig.addSubject(QStringLiteral("Hello"), 1000);
    rig.play();

    // Hello's first pass is a 1 s sound plus 1 s after it, twice: 9:00:00 to 9:00:04. The second
    // pass starts at 9:00:05 and its one repetition ends at 9:00:06. The session row is expected
    // to end at 9:00:07, as TimeOver.
    QCOMPARE(rig.diary.sessions(QDate()),
             QList{rig.recorded(At(QTime(9, 0)), At(QTime(9, 0, 7)), DiaryEndReason::TimeOver)});
    QCOMPARE(
        rig.diary.subjects(QDate()),
        (QList{rig.subject(QStringLiteral("Hello"), 2, At(QTime(9, 0)), At(QTime(9, 0, 4))),
               rig.subject(QStringLiteral("Hello"), 1, At(QTime(9, 0, 5)), At(QTime(9, 0, 6)))}));
    QVERIFY(rig.diary.problems(QDate()).isEmpty());
    // With a diary that accepts every write, nothing is left waiting in the recorder.
    QCOMPARE(rig.recorder.pendingRecords(), 0);
}

void TestDiaryRecorder::aStopEndsTheSessionAsStoppedByTheUser()
{
    RecorderRig rig;
    rig.addSubject(QStringLiteral("Hello"), 1000);
    // 2500 ms falls inside the second repetition, which began at 2 s.
    rig.at(2500, [&rig] { rig.player.stop(); });
    rig.play();

    // The session is expected to end at 9:00:03.5, one second after the stop. The subject row ends
    // at the stop itself, with the cut repetition counted: heard is 2.
    QCOMPARE(rig.diary.sessions(QDate()),
             QList{rig.recorded(At(QTime(9, 0)), At(QTime(9, 0, 3, 500)),
                                DiaryEndReason::StoppedByUser)});
    QCOMPARE(
        rig.diary.subjects(QDate()),
        QList{rig.subject(QStringLiteral("Hello"), 2, At(QTime(9, 0)), At(QTime(9, 0, 2, 500)))});
}

void TestDiaryRecorder::anUnreadableSoundIsNotPlayedAndAProblem()
{
    RecorderRig rig;
    // Lost comes first, so its failure is met at 9:00 before Hello plays.
    rig.addSubject(QStringLiteral("Lost"), -1);
    rig.addSubject(QStringLiteral("Hello"), 1000);
    rig.at(4000, [&rig] { rig.player.stop(); });
    rig.play();

    const QString reason = QStringLiteral("The sound file /sounds/lost.wav could not be read.");
    // The unreadable subject gets a zero-length row at 9:00 with nothing heard. Hello then starts
    // at 9:00:03, and the stop at 4 s leaves it one repetition.
    QCOMPARE(
        rig.diary.subjects(QDate()),
        (QList{rig.subject(QStringLiteral("Lost"), 0, At(QTime(9, 0)), At(QTime(9, 0)), reason),
               rig.subject(QStringLiteral("Hello"), 1, At(QTime(9, 0, 3)), At(QTime(9, 0, 4)))}));
    // A one-off failure is filed as a problem with no end time.
    QCOMPARE(
        rig.diary.problems(QDate()),
        (QList{DiaryProblem{rig.key(), DiaryProblemKind::UnreadableSound, QStringLiteral("Lost"),
                            QStringLiteral("lost.wav"), reason, At(QTime(9, 0)), QDateTime()}}));
    // Hello was heard, so the stop decides the end reason, not the failure.
    QCOMPARE(rig.diary.sessions(QDate()).first().endReason, DiaryEndReason::StoppedByUser);
}

// Three seconds of passes over a sound that cannot be read: a try each second.
void TestDiaryRecorder::aSessionWhoseEverySoundFailsEndsAsFailed()
{
    RecorderRig rig;
    rig.addSubject(QStringLiteral("Lost"), -1);
    // Half of the 0.1 that makes six seconds gives three seconds: tries at 0, 1 and 2 s.
    rig.session.schedule.playFor = QStringLiteral("0.05");
    rig.play();

    QCOMPARE(rig.diary.sessions(QDate()),
             (QList{rig.recorded(At(QTime(9, 0)), At(QTime(9, 0, 3)), DiaryEndReason::Failed)}));
    const QString reason = QStringLiteral("The sound file /sounds/lost.wav could not be read.");
    QCOMPARE(
        rig.diary.subjects(QDate()),
        (QList{
            rig.subject(QStringLiteral("Lost"), 0, At(QTime(9, 0)), At(QTime(9, 0)), reason),
            rig.subject(QStringLiteral("Lost"), 0, At(QTime(9, 0, 1)), At(QTime(9, 0, 1)), reason),
            rig.subject(QStringLiteral("Lost"), 0, At(QTime(9, 0, 2)), At(QTime(9, 0, 2)),
                        reason)}));
    // Each failed try files its own problem, so one subject yields three.
    QCOMPARE(rig.diary.problems(QDate()).size(), 3);
}

// A sound that stops being readable halfway is not played; a session with a
// subject heard after it is not a failure.
void TestDiaryRecorder::aSoundThatFailsWhilePlayingIsNotPlayed()
{
    RecorderRig rig;
    rig.addSubject(QStringLiteral("Hello"), 1000);
    // The failure arrives at 2.5 s, inside the second repetition.
    rig.at(2500, [&rig] { rig.output.failPlaying(QStringLiteral("The file went away.")); });
    rig.play();

    const QList<DiarySubject> subjects = rig.diary.subjects(QDate());
    QCOMPARE(subjects.size(), 2);
    // The first row ends at the failure with heard 2 and the output's text as its not-played
    // reason. A second row follows, and that one is played.
    QCOMPARE(subjects.first(),
             rig.subject(QStringLiteral("Hello"), 2, At(QTime(9, 0)), At(QTime(9, 0, 2, 500)),
                         QStringLiteral("The file went away.")));
    QVERIFY(subjects.last().played);
    QCOMPARE(rig.diary.problems(QDate()).size(), 1);
    // A later row was played, so the session ends by its time rather than as failed.
    QCOMPARE(rig.diary.sessions(QDate()).first().endReason, DiaryEndReason::TimeOver);
}

void TestDiaryRecorder::aLostOutputIsOneProblemFromLossToReturn()
{
    RecorderRig rig;
    // A minute, so the time never ends this session; the stop at 12 s does.
    rig.session.schedule.playFor = QStringLiteral("1");
    rig.addSubject(QStringLiteral("Hello"), 1000);
    // Loss at 0.5 s and return at 10.5 s become the problem's start and end. The problem names
    // Hello, the subject playing when the output went.
    rig.at(500, [&rig] { rig.output.loseOutput(); });
    rig.at(10500, [&rig] { rig.output.restoreOutput(); });
    rig.at(12000, [&rig] { rig.player.stop(); });
    rig.play();

    QCOMPARE(rig.diary.problems(QDate()),
             (QList{DiaryProblem{rig.key(), DiaryProblemKind::OutputLost, QStringLiteral("Hello"),
                                 QStringLiteral("hello.wav"),
                                 QStringLiteral("The sound output went away."),
                                 At(QTime(9, 0, 0, 500)), At(QTime(9, 0, 10, 500))}}));
    // The repetition the loss cut off is heard again, and counts once.
    QCOMPARE(rig.diary.subjects(QDate()),
             QList{rig.subject(QStringLiteral("Hello"), 1, At(QTime(9, 0)), At(QTime(9, 0, 12)))});
}

void TestDiaryRecorder::anUnreadablePictureIsAProblemOfTheSubjectPlaying()
{
    RecorderRig rig;
    rig.addSubject(QStringLiteral("Hello"), 1000);
    const QString text = QStringLiteral("The picture hello.jpg could not be shown.");
    // Sent at 0.3 s, while Hello's first repetition plays. The problem is therefore filed under
    // Hello, stamped with the report time and given no end.
    rig.at(300, [&rig, text] { rig.player.reportProblem(text); });
    rig.at(2000, [&rig] { rig.player.stop(); });
    rig.play();
    // Not while idle: no session to file it under.
    rig.player.reportProblem(text);

    QCOMPARE(rig.diary.problems(QDate()),
             (QList{DiaryProblem{rig.key(), DiaryProblemKind::UnreadablePicture,
                                 QStringLiteral("Hello"), QStringLiteral("hello.wav"), text,
                                 At(QTime(9, 0, 0, 300)), QDateTime()}}));
}

// From 23:59:58 to one minute past midnight, a pass every five seconds: each
// subject is on the day it started, and so is the session.
void TestDiaryRecorder::aSessionAcrossMidnightKeepsEachRowsOwnDay()
{
    // Starting two seconds before midnight falls inside the 11:59 PM to 12:01 AM window, so play
    // begins at once.
    RecorderRig rig(QTime(23, 59, 58));
    rig.session.schedule = {PlayMode::Between, QString(), QStringLiteral("11:59 PM"),
                            QStringLiteral("12:01 AM")};
    rig.addSubject(QStringLiteral("Hello"), 1000);
    rig.play();

    const QList<DiarySession> sessions = rig.diary.sessions(QDate());
    QCOMPARE(sessions.size(), 1);
    QCOMPARE(sessions.first().started, At(QTime(23, 59, 58)));
    // The end, 00:01:01, falls on the 15th.
    QCOMPARE(sessions.first().ended, At(QTime(0, 1, 1), 15));
    QCOMPARE(sessions.first().endReason, DiaryEndReason::TimeOver);
    const QList<DiarySubject> subjects = rig.diary.subjects(QDate());
    // Passes five seconds apart, starting from 0 to 60 s after the start, make 13 rows. The first,
    // 23:59:58 to 00:00:02, stays on the 14th; every later one is on the 15th.
    QCOMPARE(subjects.size(), 13);
    QCOMPARE(subjects.at(0), rig.subject(QStringLiteral("Hello"), 2, At(QTime(23, 59, 58)),
                                         At(QTime(0, 0, 2), 15)));
    QCOMPARE(subjects.at(1), rig.subject(QStringLiteral("Hello"), 2, At(QTime(0, 0, 3), 15),
                                         At(QTime(0, 0, 7), 15)));
    // Asking for the 15th returns exactly the rows that started on it.
    QCOMPARE(rig.diary.subjects(QDate(2026, 12, 15)), subjects.mid(1));
    // All 63 seconds, 23:59:58 to 00:01:01, count on the 14th as 63.0 / 60. The 15th gets 0
    // although it holds most of the rows.
    QCOMPARE(rig.diary.days(QDate()), (QList{DiaryDay{QDate(2026, 12, 14), 63.0 / 60, 1, 0},
                                             DiaryDay{QDate(2026, 12, 15), 0, 1, 0}}));
}

void TestDiaryRecorder::theStartKindGivenAppliesToTheNextSessionOnly()
{
    RecorderRig rig;
    rig.addSubject(QStringLiteral("Hello"), 1000);
    // Set once, before the first play only.
    rig.recorder.setNextStartKind(DiaryStartKind::ReplayAtStartup);
    rig.play();
    rig.play();

    const QList<DiarySession> sessions = rig.diary.sessions(QDate());
    QCOMPARE(sessions.size(), 2);
    QCOMPARE(sessions.at(0).startKind, DiaryStartKind::ReplayAtStartup);
    // The second session falls back to ByHand, the kind the recorder was built with.
    QCOMPARE(sessions.at(1).startKind, DiaryStartKind::ByHand);
    // Each session gets its own key.
    QVERIFY(sessions.at(0).key != sessions.at(1).key);
}

void TestDiaryRecorder::aSessionThatNeverLeftItsWaitIsNotRecorded()
{
    RecorderRig rig;
    // At 9:00 the 10:00 to 11:00 window is an hour away, so the stop at 60 s comes while the
    // player still waits.
    rig.session.schedule = {PlayMode::Between, QString(), QStringLiteral("10:00"),
                            QStringLiteral("11:00")};
    rig.addSubject(QStringLiteral("Hello"), 1000);
    rig.at(60000, [&rig] { rig.player.stop(); });
    rig.play();

    QVERIFY(rig.diary.sessions(QDate()).isEmpty());
    // Not even one write is tried for a session that never played.
    QCOMPARE(rig.diary.writesTried(), 0);
}

// The window stops the session on its way out and the player's end never comes:
// the session ends in the diary at that moment, once.
void TestDiaryRecorder::closingTheProgramEndsTheSessionAtOnce()
{
    RecorderRig rig;
    rig.addSubject(QStringLiteral("Hello"), 1000);
    rig.at(2500, [&rig] {
        // The flag must be set before the stop for the end to be recorded as ProgramClosed at
        // 9:00:02.5. The plain stop test's session ends one second later.
        rig.recorder.setProgramClosing();
        rig.player.stop();
    });
    rig.play();

    QCOMPARE(rig.diary.sessions(QDate()),
             QList{rig.recorded(At(QTime(9, 0)), At(QTime(9, 0, 2, 500)),
                                DiaryEndReason::ProgramClosed)});
    QCOMPARE(
        rig.diary.subjects(QDate()),
        QList{rig.subject(QStringLiteral("Hello"), 2, At(QTime(9, 0)), At(QTime(9, 0, 2, 500)))});
}

// The diary refuses from the start until 40 s: the session plays on its own
// time all the same, the failure is told once, and the rows come in order at
// the first retry after.
void TestDiaryRecorder::aDiaryThatRefusesWritesCatchesUpLaterAndTellsOnce()
{
    RecorderRig rig;
    rig.addSubject(QStringLiteral("Hello"), 1000);
    // writeFailed carries a text, read below as the spy's first argument.
    QSignalSpy failed(&rig.recorder, &DiaryRecorder::writeFailed);
    rig.diary.setRefusing(true);
    rig.at(40000, [&rig] { rig.diary.setRefusing(false); });
    rig.play();

    // The play ended well inside the 40 s of refusal, with a single signal for all the refused
    // attempts.
    QCOMPARE(failed.size(), 1);
    QVERIFY(!failed.first().first().toString().isEmpty());
    QVERIFY(rig.diary.sessions(QDate()).isEmpty());
    // The records are held by the recorder, not dropped: four of them wait.
    QCOMPARE(rig.recorder.pendingRecords(), 4);
    // Only the first of those waiting is tried each time.
    QVERIFY(rig.diary.writesTried() < 8);

    // Runs on past the 40 s when refusal stops, until the queue is empty.
    QVERIFY(rig.clock.runUntil([&rig] { return rig.recorder.pendingRecords() == 0; }));
    // The queue is empty when the fake monotonic clock reads exactly two retry periods.
    QCOMPARE(rig.clock.monotonicMs(), 2 * DiaryRecorder::RetryMs);
    // Rows written late carry the times of the play, not of the write.
    QCOMPARE(rig.diary.sessions(QDate()),
             QList{rig.recorded(At(QTime(9, 0)), At(QTime(9, 0, 7)), DiaryEndReason::TimeOver)});
    QCOMPARE(
        rig.diary.subjects(QDate()),
        (QList{rig.subject(QStringLiteral("Hello"), 2, At(QTime(9, 0)), At(QTime(9, 0, 4))),
               rig.subject(QStringLiteral("Hello"), 1, At(QTime(9, 0, 5)), At(QTime(9, 0, 6)))}));
    // Success after the failures emits nothing further.
    QCOMPARE(failed.size(), 1);
}

// Runs without widgets; the recorder and player need only the event loop.
QTEST_GUILESS_MAIN(TestDiaryRecorder)
#include "tst_diaryrecorder.moc"
