// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diary/diaryrecorder.h"
#include "core/player/sessionplayer.h"
#include "platform/diary/sqlitediary.h"
#include "support/diaryrecordtext.h"
#include "support/fakeclock.h"
#include "support/fakesleepguard.h"
#include "support/fakesoundoutput.h"
#include "support/memorydiary.h"
#include "support/smalldisk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUuid>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Chirpwise;

namespace {

// A connection of the test's own to a database file, closed at the end of its scope.
class RawDatabase
{
public:
    // Each connection is registered with Qt under a fresh UUID, so several RawDatabase objects can
    // be open on one file at once, next to the diary's own connection, without their names
    // clashing. A busy timeout of zero makes SQLite report a lock at once instead of waiting,
    // which the locking tests rely on to keep their timings short. The result of open() is not
    // kept: a failed open shows up later as exec() returning false or value() returning null.
    explicit RawDatabase(const QString& path)
        : m_name(QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        db.open();
    }
    // Passing false to database() fetches the registered connection without reopening it. Each
    // QSqlQuery handle lives only inside exec() or value(), so by the time the connection is
    // removed no handle of this object still uses it.
    ~RawDatabase()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // Two copies would share m_name, and the second destructor would remove a connection that the
    // first had already removed.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    bool exec(const QString& statement) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        return query.exec(statement);
    }
    // Returns column 0 of the first row. It gives a null QVariant both when the statement fails
    // and when it yields no rows, so a caller comparing with a string or number sees either case
    // as a mismatch.
    QVariant value(const QString& statement) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        if (!query.exec(statement) || !query.next())
            return {};
        return query.value(0);
    }

private:
    QString m_name;
};

// The offset is given in whole hours and turned into seconds. For example, At(16, QTime(0, 2), 1)
// has offsetFromUtc() 3600 and is the instant 23:02 UTC on 15 December.
QDateTime At(int day, QTime time, int offsetHours = 0)
{
    return QDateTime(QDate(2026, 12, day), time, QTimeZone(offsetHours * 3600));
}

// Reads the whole file. A file that cannot be opened reads as an empty array, so a missing file
// compares equal only to an empty one.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files of `folder` whose names begin with "diary.sqlite.unreadable-".
QStringList AsideFiles(const QString& folder)
{
    // Only regular files are listed. The wildcard matches whatever suffix the diary adds after
    // "unreadable-".
    return QDir(folder).entryList({QStringLiteral("diary.sqlite.unreadable-*")}, QDir::Files);
}

// A week's evening lessons in a time zone an hour ahead of UTC, the last one
// across midnight, with a subject not played and two problems.
struct Fixture
{
    // Session b starts at 23:50 local on the 15th and ends at 00:10 on the 16th, so its start day
    // and its end day differ. Session c has a null end, as a session still playing would.
    QList<DiarySession> sessions{
        {QStringLiteral("a"), QStringLiteral("/s/evening.chw"), QStringLiteral("Evening"),
         DiaryStartKind::Lesson, At(14, QTime(20, 0), 1), At(14, QTime(20, 30), 1),
         DiaryEndReason::TimeOver},
        {QStringLiteral("b"), QStringLiteral("/s/evening.chw"), QStringLiteral("Evening"),
         DiaryStartKind::CommandLine, At(15, QTime(23, 50), 1), At(16, QTime(0, 10), 1),
         DiaryEndReason::StoppedByUser},
        {QStringLiteral("c"), QStringLiteral("/s/morning.chw"), QStringLiteral("Morning"),
         DiaryStartKind::ReplayAtStartup, At(16, QTime(8, 0), 1), QDateTime(),
         DiaryEndReason::TimeOver},
    };
    // The subjects refer to sessions by their keys "a", "b" and "c". Subject index 2 starts at
    // 23:59 on the 15th and ends on the 16th, which tests which day a row is filed under. Pretty
    // bird is the only subject not played, and it carries the reason text.
    QList<DiarySubject> subjects{
        {QStringLiteral("a"), QStringLiteral("Hello"), QStringLiteral("hello.wav"), 10,
         At(14, QTime(20, 0), 1), At(14, QTime(20, 1), 1), true, QString()},
        {QStringLiteral("a"), QStringLiteral("Pretty bird"), QStringLiteral("pretty.wav"), 0,
         At(14, QTime(20, 2), 1), At(14, QTime(20, 2), 1), false,
         QStringLiteral("The sound file pretty.wav could not be read.")},
        {QStringLiteral("b"), QStringLiteral("Hello"), QStringLiteral("hello.wav"), 10,
         At(15, QTime(23, 59), 1), At(16, QTime(0, 1), 1), true, QString()},
        {QStringLiteral("b"), QStringLiteral("Hello"), QStringLiteral("hello2.wav"), 4,
         At(16, QTime(0, 2), 1), At(16, QTime(0, 3), 1), true, QString()},
        {QStringLiteral("c"), QStringLiteral("Hello"), QStringLiteral("hello.wav"), 7,
         At(16, QTime(8, 0), 1), At(16, QTime(8, 1), 1), true, QString()},
    };
    // Problem a has a null end. Problem b lasts 15 seconds, from 00:00:30 to 00:00:45 on the 16th.
    QList<DiaryProblem> problems{
        {QStringLiteral("a"), DiaryProblemKind::UnreadableSound, QStringLiteral("Pretty bird"),
         QStringLiteral("pretty.wav"),
         QStringLiteral("The sound file pretty.wav could not be read."), At(14, QTime(20, 2), 1),
         QDateTime()},
        {QStringLiteral("b"), DiaryProblemKind::OutputLost, QStringLiteral("Hello"),
         QStringLiteral("hello.wav"), QStringLiteral("The sound output went away."),
         At(16, QTime(0, 0, 30), 1), At(16, QTime(0, 0, 45), 1)},
    };

    // Writes the rows as a recorder would: each session first without its end.
    bool writeTo(Diary& diary) const
    {
        // The `written && ...` chain short-circuits: after the first failed write, no later write
        // is attempted and the result stays false. Because every session is written twice under
        // the same key, the second pass checks that writeSession replaces the row and does not add
        // a duplicate.
        bool written = true;
        for (const DiarySession& session : sessions) {
            DiarySession open = session;
            open.ended = QDateTime();
            written = written && diary.writeSession(open);
        }
        for (const DiarySubject& subject : subjects)
            written = written && diary.addSubject(subject);
        for (const DiaryProblem& problem : problems)
            written = written && diary.addProblem(problem);
        for (const DiarySession& session : sessions)
            written = written && diary.writeSession(session);
        return written;
    }
};

// What the version-1 schema held; the diary of those days wrote it so.
void WriteVersionOne(const QString& path)
{
    // The statements use positional VALUES, so they depend on the exact column order of the
    // version-1 tables. Row 'old' stores start_kind 1 and problem kind 1, and the upgrade test
    // expects these to read back as ByHand and UnreadableSound. The version-1 problems table has
    // no end columns.
    RawDatabase db(path);
    const QStringList statements{
        QStringLiteral("CREATE TABLE sessions (id INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE, "
                       "file TEXT NOT NULL, name TEXT NOT NULL, start_kind INTEGER NOT NULL, "
                       "started_utc INTEGER NOT NULL, started_offset INTEGER NOT NULL, "
                       "started_local TEXT NOT NULL, day TEXT NOT NULL, ended_utc INTEGER, "
                       "ended_offset INTEGER, ended_local TEXT, end_reason INTEGER)"),
        QStringLiteral("CREATE TABLE subjects (id INTEGER PRIMARY KEY, session_key TEXT NOT NULL, "
                       "name TEXT NOT NULL, sound_file TEXT NOT NULL, repetitions_heard INTEGER "
                       "NOT NULL, started_utc INTEGER NOT NULL, started_offset INTEGER NOT NULL, "
                       "started_local TEXT NOT NULL, day TEXT NOT NULL, ended_utc INTEGER NOT "
                       "NULL, ended_offset INTEGER NOT NULL, ended_local TEXT NOT NULL, played "
                       "INTEGER NOT NULL, not_played_reason TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE problems (id INTEGER PRIMARY KEY, session_key TEXT NOT NULL, "
                       "kind INTEGER NOT NULL, subject_name TEXT NOT NULL, sound_file TEXT NOT "
                       "NULL, text TEXT NOT NULL, at_utc INTEGER NOT NULL, at_offset INTEGER NOT "
                       "NULL, at_local TEXT NOT NULL, day TEXT NOT NULL)"),
        // 14 December 2026 19:00 UTC, 20:00 an hour ahead.
        QStringLiteral("INSERT INTO sessions VALUES (1, 'old', '/s/evening.chw', 'Evening', 1, "
                       "1797274800000, 3600, '2026-12-14T20:00:00.000+01:00', '2026-12-14', "
                       "1797276600000, 3600, '2026-12-14T20:30:00.000+01:00', 1)"),
        QStringLiteral("INSERT INTO subjects VALUES (1, 'old', 'Hello', 'hello.wav', 10, "
                       "1797274800000, 3600, '2026-12-14T20:00:00.000+01:00', '2026-12-14', "
                       "1797274860000, 3600, '2026-12-14T20:01:00.000+01:00', 1, '')"),
        QStringLiteral("INSERT INTO problems VALUES (1, 'old', 1, 'Hello', 'hello.wav', 'Gone.', "
                       "1797274800000, 3600, '2026-12-14T20:00:00.000+01:00', '2026-12-14')"),
        QStringLiteral("PRAGMA user_version = 1"),
    };
    // A failed QVERIFY2 returns from this helper only, and it reports the statement itself as the
    // failure text.
    for (const QString& statement : statements)
        QVERIFY2(db.exec(statement), qPrintable(statement));
}

} // namespace

// Every slot works in its own QTemporaryDir, except the full-disk slot, which uses SmallDisk. The
// directory and the diary file in it are deleted when the slot returns, so no slot sees another's
// rows.
class TestSqliteDiary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsComeBackAsWritten();
    void summariesAgreeWithTheDiaryInMemory();
    void aNewDiaryIsInWalModeAtTheCurrentVersion();
    void aVersionOneDiaryIsBroughtUpToDateWithItsRows();
    void anUnreadableFileIsMovedAsideAndANewDiaryBegins_data();
    void anUnreadableFileIsMovedAsideAndANewDiaryBegins();
    void aLockedDiaryFailsAtOnceAndTakesWritesOnceFree();
    void aDiaryLockedWhenOpenedIsNotMovedAside();
    void aFullDiskNeitherStopsTheSessionNorLosesItsRows();
    void killingTheWriterLosesNothingWrittenBefore();
};

// The writing diary lives in an inner scope, so its connection is closed before a second
// SqliteDiary reopens the file. The rows compared below therefore come from disk, not from
// anything the writer kept. A null QDate asks for every day.
void TestSqliteDiary::rowsComeBackAsWritten()
{
    QTemporaryDir folder;
    const Fixture fixture;
    {
        SqliteDiary diary(SqliteDiary::PathIn(folder.path()));
        QVERIFY(diary.message().isEmpty());
        QVERIFY(fixture.writeTo(diary));
    }
    const SqliteDiary diary(SqliteDiary::PathIn(folder.path()));
    QCOMPARE(diary.sessions(QDate()), fixture.sessions);
    QCOMPARE(diary.subjects(QDate()), fixture.subjects);
    QCOMPARE(diary.problems(QDate()), fixture.problems);
    // The local offset is kept, not only the instant.
    QCOMPARE(diary.sessions(QDate()).first().started.offsetFromUtc(), 3600);
    // A day is the local one: 00:02 an hour ahead is 23:02 UTC the day before.
    QCOMPARE(diary.sessions(QDate(2026, 12, 16)), fixture.sessions.mid(2));
    // Only session c starts on the 16th; session b counts on the 15th. Among the subjects, mid(3)
    // keeps hello2.wav at 00:02 and c's Hello at 08:00. The Hello at 23:59 on the 15th is left out
    // although it ends on the 16th, so a row belongs to the local day of its start.
    QCOMPARE(diary.subjects(QDate(2026, 12, 16)), fixture.subjects.mid(3));
    // Problem b, at 00:00:30 local, is 23:00:30 UTC on the 15th, yet it is listed on the 16th.
    QCOMPARE(diary.problems(QDate(2026, 12, 16)), fixture.problems.mid(1));
}

void TestSqliteDiary::summariesAgreeWithTheDiaryInMemory()
{
    QTemporaryDir folder;
    const Fixture fixture;
    SqliteDiary diary(SqliteDiary::PathIn(folder.path()));
    MemoryDiary memory;
    QVERIFY(fixture.writeTo(diary));
    QVERIFY(fixture.writeTo(memory));

    // These figures fit the fixture as follows. The 14th gets 30, from session a's 20:00 to 20:30.
    // The 15th gets all 20 of session b's minutes, because b started that day. Session c has no
    // end and adds 0. The third figure is 1, 1 and 2, which matches the played subjects counted by
    // their start day, with Pretty bird left out. The last figure matches the problems counted by
    // local day.
    const QList<DiaryDay> days{{QDate(2026, 12, 14), 30, 1, 1},
                               {QDate(2026, 12, 15), 20, 1, 0},
                               {QDate(2026, 12, 16), 0, 2, 1}};
    QCOMPARE(diary.days(QDate()), days);
    QCOMPARE(memory.days(QDate()), days);
    // A date argument keeps only the days from that date on: the 15th and the 16th.
    QCOMPARE(diary.days(QDate(2026, 12, 15)), days.mid(1));

    // Totals are grouped by subject name together with sound file, so the two Hello entries stay
    // apart. For Hello with hello.wav the figures are 10+10+7 = 27 over 3 subjects, last played at
    // c's 08:01. Pretty bird has 0 and 0 and a null lastPlayed, because it was never played. The
    // order is by name, then by file.
    const QList<DiarySubjectTotal> totals{
        {QStringLiteral("Hello"), QStringLiteral("hello.wav"), 27, 3, At(16, QTime(8, 1), 1)},
        {QStringLiteral("Hello"), QStringLiteral("hello2.wav"), 4, 1, At(16, QTime(0, 3), 1)},
        {QStringLiteral("Pretty bird"), QStringLiteral("pretty.wav"), 0, 0, QDateTime()}};
    QCOMPARE(diary.subjectTotals(QDate()), totals);
    QCOMPARE(memory.subjectTotals(QDate()), totals);
    // From the 16th on, hello.wav comes only from session c, which gives 7. It still sorts ahead
    // of hello2.wav.
    QCOMPARE(diary.subjectTotals(QDate(2026, 12, 16)).first().repetitions, 7);
    // lastPlayed keeps the local offset, not only the UTC instant.
    QCOMPARE(diary.subjectTotals(QDate(2026, 12, 16)).first().lastPlayed.offsetFromUtc(), 3600);
}

// The folder "not/yet" does not exist, so the diary must create the missing folders before it can
// create its file.
void TestSqliteDiary::aNewDiaryIsInWalModeAtTheCurrentVersion()
{
    QTemporaryDir folder;
    const QString path = SqliteDiary::PathIn(folder.filePath(QStringLiteral("not/yet")));
    {
        const SqliteDiary diary(path);
        QVERIFY(diary.isReady());
    }
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("diary.sqlite"));
    const RawDatabase db(path);
    // WAL mode is recorded in the database file itself, so a fresh connection of the test's own
    // reads it back.
    QCOMPARE(db.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    QCOMPARE(db.value(QStringLiteral("PRAGMA user_version")).toInt(), SqliteDiary::SchemaVersion);
    // The later window's queries by day and by subject go through indexes.
    QCOMPARE(db.value(QStringLiteral("SELECT group_concat(name) FROM (SELECT name FROM "
                                     "sqlite_schema WHERE type = 'index' AND name NOT LIKE "
                                     "'sqlite_%' ORDER BY name)"))
                 .toString(),
             QStringLiteral("problems_by_day,sessions_by_day,subjects_by_day,subjects_by_subject"));
}

// The upgrade must keep the version-1 rows in place, without moving the file aside or reporting
// anything, and must leave the tables able to take rows of the current schema.
void TestSqliteDiary::aVersionOneDiaryIsBroughtUpToDateWithItsRows()
{
    QTemporaryDir folder;
    const QString path = SqliteDiary::PathIn(folder.path());
    WriteVersionOne(path);

    SqliteDiary diary(path);
    QVERIFY(diary.message().isEmpty());
    QVERIFY(AsideFiles(folder.path()).isEmpty());
    QCOMPARE(diary.sessions(QDate()),
             (QList{DiarySession{QStringLiteral("old"), QStringLiteral("/s/evening.chw"),
                                 QStringLiteral("Evening"), DiaryStartKind::ByHand,
                                 At(14, QTime(20, 0), 1), At(14, QTime(20, 30), 1),
                                 DiaryEndReason::TimeOver}}));
    QCOMPARE(diary.subjects(QDate()).size(), 1);
    QCOMPARE(diary.problems(QDate()),
             (QList{DiaryProblem{QStringLiteral("old"), DiaryProblemKind::UnreadableSound,
                                 QStringLiteral("Hello"), QStringLiteral("hello.wav"),
                                 QStringLiteral("Gone."), At(14, QTime(20, 0), 1), QDateTime()}}));
    // Unlike the version-1 rows, this problem has an end time, which needs the columns the upgrade
    // adds. Its subject name and file are empty. At() without an offset gives UTC, so the problem
    // falls on the 15th.
    const DiaryProblem lasting{
        QStringLiteral("new"),         DiaryProblemKind::OutputLost, QString(),          QString(),
        QStringLiteral("Gone again."), At(15, QTime(9, 0)),          At(15, QTime(9, 5))};
    QVERIFY(diary.addProblem(lasting));
    QCOMPARE(diary.problems(QDate(2026, 12, 15)), QList{lasting});
    const RawDatabase db(path);
    // After the upgrade, the file's user_version reads as the current schema version.
    QCOMPARE(db.value(QStringLiteral("PRAGMA user_version")).toInt(), SqliteDiary::SchemaVersion);
}

// Each row has a kind, which picks how the file is spoiled, and a piece of text that the diary's
// message must contain.
void TestSqliteDiary::anUnreadableFileIsMovedAsideAndANewDiaryBegins_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("not a database") << QStringLiteral("text") << QStringLiteral("not a database");
    QTest::newRow("damaged") << QStringLiteral("damaged") << QStringLiteral("damaged");
    QTest::newRow("newer") << QStringLiteral("newer") << QStringLiteral("newer version");
    QTest::newRow("another program's")
        << QStringLiteral("foreign") << QStringLiteral("another program");
}

void TestSqliteDiary::anUnreadableFileIsMovedAsideAndANewDiaryBegins()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    QTemporaryDir folder;
    const QString path = SqliteDiary::PathIn(folder.path());
    if (kind == QLatin1String("text")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // This writes 400 lines of plain text, 5600 bytes, which lack an SQLite header altogether.
        file.write(QByteArray("Hello, Polly!\n").repeated(400));
    } else if (kind == QLatin1String("damaged")) {
        {
            SqliteDiary diary(path);
            const Fixture fixture;
            // Two hundred rounds of the fixture make the file larger than 20000 bytes, so there
            // are table pages beyond the first 4096 bytes for the overwrite to spoil.
            for (int i = 0; i < 200; ++i)
                QVERIFY(fixture.writeTo(diary));
        }
        // The header and the schema stay; the tables' pages become noise.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.size() > 20000);
        file.seek(4096);
        file.write(QByteArray(int(file.size()) - 4096, '\x5a'));
    } else if (kind == QLatin1String("newer")) {
        const RawDatabase db(path);
        // The file is a valid SQLite database with a table the diary would recognise, but it is
        // marked one schema version ahead of what this code knows.
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE sessions (id INTEGER PRIMARY KEY)")));
        QVERIFY(db.exec(
            QStringLiteral("PRAGMA user_version = %1").arg(SqliteDiary::SchemaVersion + 1)));
    } else {
        // A readable database with none of the diary's tables stands for a file that some other
        // program uses.
        const RawDatabase db(path);
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE contacts (name TEXT, phone TEXT)")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO contacts VALUES ('Polly', '555')")));
    }
    // The bytes are taken before opening, so the file moved aside can be checked to be an
    // unchanged byte-for-byte copy.
    const QByteArray before = Bytes(path);

    SqliteDiary diary(path);
    const QStringList aside = AsideFiles(folder.path());
    QCOMPARE(aside.size(), 1);
    // Exactly one file was moved aside, and its name begins with the diary's name, then
    // "unreadable-", then "20".
    QVERIFY(aside.first().startsWith(QStringLiteral("diary.sqlite.unreadable-20")));
    QCOMPARE(Bytes(folder.filePath(aside.first())), before);
    QVERIFY2(diary.message().contains(said), qPrintable(diary.message()));
    // The message names the moved file, so the user can find it.
    QVERIFY(diary.message().contains(aside.first()));
    // After the move, a new empty diary is ready and takes the whole fixture as a fresh file
    // would.
    QVERIFY(diary.isReady());
    QVERIFY(diary.sessions(QDate()).isEmpty());
    const Fixture fixture;
    QVERIFY(fixture.writeTo(diary));
    QCOMPARE(diary.subjects(QDate()), fixture.subjects);
}

// The diary is opened first, so it is already in WAL mode when the other connection takes the
// write lock.
void TestSqliteDiary::aLockedDiaryFailsAtOnceAndTakesWritesOnceFree()
{
    QTemporaryDir folder;
    const QString path = SqliteDiary::PathIn(folder.path());
    SqliteDiary diary(path);
    const Fixture fixture;
    const RawDatabase other(path);
    // BEGIN IMMEDIATE takes the write lock at once, without writing anything. Under WAL this
    // blocks writers but not readers.
    QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));

    QElapsedTimer timer;
    timer.start();
    QVERIFY(!diary.addSubject(fixture.subjects.first()));
    QVERIFY(!diary.writeSession(fixture.sessions.first()));
    // Both writes must fail within 100 ms, so the diary must not wait on a busy timeout while the
    // lock is held.
    QVERIFY(timer.elapsed() < 100);
    // Reading goes on meanwhile.
    QCOMPARE(diary.subjects(QDate()), {});

    // Once the lock is released, the same diary object writes again without being reopened, and
    // the failed writes leave nothing behind: only the one subject is found.
    QVERIFY(other.exec(QStringLiteral("COMMIT")));
    QVERIFY(diary.addSubject(fixture.subjects.first()));
    QCOMPARE(diary.subjects(QDate()), fixture.subjects.mid(0, 1));
    // A lock is not mistaken for damage, so no file is moved aside.
    QVERIFY(AsideFiles(folder.path()).isEmpty());
}

// Another program holds an old-style lock on a diary not yet in WAL mode: it is
// not read as unreadable, and it is set up at the first write after the lock.
void TestSqliteDiary::aDiaryLockedWhenOpenedIsNotMovedAside()
{
    QTemporaryDir folder;
    const QString path = SqliteDiary::PathIn(folder.path());
    const RawDatabase other(path);
    // Creating a table and dropping it again leaves a valid SQLite file with no tables, still in
    // the default rollback-journal mode.
    QVERIFY(other.exec(QStringLiteral("CREATE TABLE sessions (id INTEGER PRIMARY KEY)")));
    QVERIFY(other.exec(QStringLiteral("DROP TABLE sessions")));
    // In rollback-journal mode, an exclusive transaction that has written something keeps every
    // other connection out, readers included. The diary therefore cannot even read the schema
    // while it opens.
    QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    QVERIFY(other.exec(QStringLiteral("CREATE TABLE scratch (x)")));

    SqliteDiary diary(path);
    // The diary is not ready, but its message stays empty: being locked out is not reported as an
    // unreadable file.
    QVERIFY(!diary.isReady());
    QVERIFY(diary.message().isEmpty());
    const Fixture fixture;
    QVERIFY(!diary.addSubject(fixture.subjects.first()));

    // The rollback discards the scratch table and frees the file. The next write then sets the
    // diary up before writing the row.
    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    QVERIFY(diary.addSubject(fixture.subjects.first()));
    QVERIFY(diary.isReady());
    QCOMPARE(diary.subjects(QDate()), fixture.subjects.mid(0, 1));
    QVERIFY(AsideFiles(folder.path()).isEmpty());
}

// The diary lies on a 64 KiB disk that fills up while a session plays: the
// player keeps its time, the recorder says once that it cannot write, and once
// there is room again every row is there.
void TestSqliteDiary::aFullDiskNeitherStopsTheSessionNorLosesItsRows()
{
    // Without root the disk cannot be mounted, and the slot is skipped rather than failed.
    SmallDisk disk;
    if (!disk.isMounted())
        QSKIP("Mounting the small disk needs root.");
    const QString path = SqliteDiary::PathIn(disk.path());
    SqliteDiary diary(path);
    QVERIFY(diary.isReady());

    FakeClock clock(QTime(9, 0));
    FakeSoundOutput output(clock);
    FakeSleepGuard guard;
    // The player, the fake output and the recorder all run on one FakeClock, so the times in
    // `heard` are exact milliseconds, unaffected by how slowly the disk writes.
    SessionPlayer player(clock, output, guard, DataFolders(QStringLiteral("/sounds")));
    DiaryRecorder recorder(player, diary, clock, DiaryStartKind::ByHand,
                           [] { return QStringLiteral("/s/morning.chw"); });
    QSignalSpy failed(&recorder, &DiaryRecorder::writeFailed);
    output.addSound(QStringLiteral("/sounds/hello.wav"), 1000);
    TrainingSession session;
    session.name = QStringLiteral("Morning");
    // With no pause between subjects and no break, the repetition times depend only on the
    // schedule and the one-second sound. PlayFor "0.1" gives the six-second session.
    session.subjectPause = QStringLiteral("0");
    session.breakTime = QStringLiteral("0");
    session.schedule = {PlayMode::PlayFor, QStringLiteral("0.1"), QString(), QString()};
    session.subjects << Subject{
        QStringLiteral("Hello"), QStringLiteral("hello.wav"), QString(), 2, 1, QString(), true};
    QStringList heard;
    // The monotonic time is noted at each repetition start. The player is the connection's context
    // object, so the lambda goes away with it.
    QObject::connect(&player, &SessionPlayer::repetitionStarted, &player,
                     [&] { heard << QString::number(clock.monotonicMs()); });

    // The disk is filled before the session starts, so the recorder's very first write already
    // fails.
    disk.fill();
    player.start(session);
    QVERIFY(clock.runUntil([&player] { return !player.isPlaying(); }));

    // Each repetition heard on time: a pass every five seconds, the second cut
    // short by the end of the six seconds.
    QCOMPARE(heard,
             (QStringList{QStringLiteral("0"), QStringLiteral("2000"), QStringLiteral("5000")}));
    // The recorder reports a failure once, although every write it tried while the disk was full
    // failed.
    QCOMPARE(failed.size(), 1);
    // Four records wait in the recorder's own memory until they can be written.
    QCOMPARE(recorder.pendingRecords(), 4);

    // Once the filler file is deleted, running the clock gives the recorder time to retry. It
    // writes every waiting record without raising writeFailed again.
    QVERIFY(QFile::remove(disk.filePath(QStringLiteral("filler"))));
    QVERIFY(clock.runUntil([&recorder] { return recorder.pendingRecords() == 0; }));
    QCOMPARE(failed.size(), 1);
    const SqliteDiary reread(path);
    QCOMPARE(reread.sessions(QDate()).size(), 1);
    QCOMPARE(reread.sessions(QDate()).first().endReason, DiaryEndReason::TimeOver);
    QCOMPARE(reread.subjects(QDate()).size(), 2);
    // Two subject rows fit the two passes: the first heard at 0 and 2000, the second cut short
    // after the repetition at 5000. That is why the last row has 1 repetition heard.
    QCOMPARE(reread.subjects(QDate()).last().repetitionsHeard, 1);
}

// A child process writes subject after subject and says after each how many it
// has written; it is killed halfway through a write. Every write it finished is
// there, at most the one it was in is not, and the diary opens as it is.
void TestSqliteDiary::killingTheWriterLosesNothingWrittenBefore()
{
    // The diary is created and closed before the fork, so the schema already exists and the child
    // only adds rows.
    QTemporaryDir folder;
    const QString path = SqliteDiary::PathIn(folder.path());
    {
        const SqliteDiary created(path);
        QVERIFY(created.isReady());
    }
    // The child sends each count through the pipe only after addSubject has returned true. Every
    // reported count is therefore a write that had finished.
    int written[2];
    QVERIFY(::pipe(written) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    // The child never returns into QTest. It loops until it is killed, and it leaves through
    // _exit, without exit-time cleanup, if a write or a pipe send fails.
    if (child == 0) {
        ::close(written[0]);
        SqliteDiary diary(path);
        const DiarySubject subject = Fixture().subjects.first();
        for (int count = 1;; ++count) {
            if (!diary.addSubject(subject) ||
                ::write(written[1], &count, sizeof count) != sizeof count)
                ::_exit(1);
        }
    }
    ::close(written[1]);
    // Half a second lets the child finish many writes, so the kill is likely to land in the middle
    // of one.
    QTest::qWait(500);
    QVERIFY(::kill(child, SIGKILL) == 0);
    int status = 0;
    QVERIFY(::waitpid(child, &status, 0) == child);
    // WIFSIGNALED tells the SIGKILL apart from the child's _exit(1), which would mean a write had
    // failed before the kill.
    QVERIFY(WIFSIGNALED(status));
    int reported = 0;
    // With the child dead and the parent's write end closed, read() returns 0 once the pipe is
    // drained. The loop then ends, holding the last full count.
    for (int count = 0; ::read(written[0], &count, sizeof count) == sizeof count;)
        reported = count;
    ::close(written[0]);
    // More than ten reported writes shows the child was writing when it was killed, and had not
    // stopped at its first row.
    QVERIFY(reported > 10);

    const SqliteDiary diary(path);
    QVERIFY(diary.message().isEmpty());
    QVERIFY(AsideFiles(folder.path()).isEmpty());
    const qsizetype rows = diary.subjects(QDate()).size();
    // One row more than reported is allowed, for a kill that came after a commit but before its
    // count reached the pipe. Fewer rows would mean a finished write was lost.
    QVERIFY2(rows == reported || rows == reported + 1,
             qPrintable(QStringLiteral("%1 rows, %2 reported").arg(rows).arg(reported)));
    const RawDatabase db(path);
    // quick_check confirms that the file is intact after the kill.
    QCOMPARE(db.value(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
}

QTEST_GUILESS_MAIN(TestSqliteDiary)
#include "tst_sqlitediary.moc"
