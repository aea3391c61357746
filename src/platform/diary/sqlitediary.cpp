// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/diary/sqlitediary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <map>

namespace Chirpwise {

namespace {

// SQLite's primary result codes that say the file is not what it should be.
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

// Each step brings the schema from the version before it to its own.
const QStringList& MigrationSteps(int toVersion)
{
    // Built once, keyed by the version each step reaches.
    static const std::map<int, QStringList> steps{
        {1,
         {QStringLiteral("CREATE TABLE sessions (id INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE, "
                         "file TEXT NOT NULL, name TEXT NOT NULL, start_kind INTEGER NOT NULL, "
                         "started_utc INTEGER NOT NULL, started_offset INTEGER NOT NULL, "
                         "started_local TEXT NOT NULL, day TEXT NOT NULL, ended_utc INTEGER, "
                         "ended_offset INTEGER, ended_local TEXT, end_reason INTEGER)"),
          QStringLiteral(
              "CREATE TABLE subjects (id INTEGER PRIMARY KEY, session_key TEXT NOT NULL, "
              "name TEXT NOT NULL, sound_file TEXT NOT NULL, repetitions_heard INTEGER NOT NULL, "
              "started_utc INTEGER NOT NULL, started_offset INTEGER NOT NULL, "
              "started_local TEXT NOT NULL, day TEXT NOT NULL, ended_utc INTEGER NOT NULL, "
              "ended_offset INTEGER NOT NULL, ended_local TEXT NOT NULL, played INTEGER NOT NULL, "
              "not_played_reason TEXT NOT NULL)"),
          QStringLiteral(
              "CREATE TABLE problems (id INTEGER PRIMARY KEY, session_key TEXT NOT NULL, "
              "kind INTEGER NOT NULL, subject_name TEXT NOT NULL, "
              "sound_file TEXT NOT NULL, text TEXT NOT NULL, at_utc INTEGER NOT NULL, "
              "at_offset INTEGER NOT NULL, at_local TEXT NOT NULL, day TEXT NOT NULL)")}},
        // The end of a problem that lasts, such as a lost output, and the
        // indexes of the queries by day and by subject.
        {2,
         {QStringLiteral("ALTER TABLE problems ADD COLUMN until_utc INTEGER"),
          QStringLiteral("ALTER TABLE problems ADD COLUMN until_offset INTEGER"),
          QStringLiteral("ALTER TABLE problems ADD COLUMN until_local TEXT"),
          QStringLiteral("CREATE INDEX sessions_by_day ON sessions (day)"),
          // Both hold every column their summaries read, so that those never
          // reach into the table itself.
          QStringLiteral("CREATE INDEX subjects_by_day ON subjects (day, played, name, "
                         "sound_file)"),
          QStringLiteral("CREATE INDEX subjects_by_subject ON subjects (name, sound_file, day, "
                         "played, repetitions_heard, ended_utc, ended_offset)"),
          QStringLiteral("CREATE INDEX problems_by_day ON problems (day)")}},
    };
    // at() throws for a version without steps; migrate only asks for 1 up to SchemaVersion.
    return steps.at(toVersion);
}

int PrimaryCode(const QSqlError& error)
{
    // The driver reports its code as text; SQLite's extended codes keep the primary code in the
    // low byte, so the mask brings any extended code back to the primary values above.
    return error.nativeErrorCode().toInt() & 0xff;
}

// A text for a column that holds no NULL: Qt binds a null string as NULL.
QVariant Text(const QString& text)
{
    // An empty but non-null string is bound, so a NOT NULL column accepts it.
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

QString DayText(const QDateTime& at)
{
    // ISO text sorts the same way the dates do, which lets the reads compare days as text with
    // "day >= ?".
    return at.date().toString(Qt::ISODate);
}

QString SinceText(QDate since)
{
    // A null date is bound as empty text rather than NULL, because a comparison with NULL matches
    // no row.
    return since.isNull() ? QString(QLatin1String("")) : since.toString(Qt::ISODate);
}

// A date-time as three columns: the instant, the offset and the local time.
QVariantList Columns(const QDateTime& at)
{
    // A null date-time writes NULL into all three columns, typed so each binds as its column's
    // kind; DateTimeAt reads it back as null.
    if (at.isNull())
        return {QVariant(QMetaType::fromType<qint64>()), QVariant(QMetaType::fromType<int>()),
                QVariant(QMetaType::fromType<QString>())};
    // These are milliseconds since the epoch in UTC, the offset in seconds and the local text;
    // only the first two are read back.
    return {at.toMSecsSinceEpoch(), at.offsetFromUtc(), at.toString(Qt::ISODateWithMs)};
}

QDateTime DateTimeAt(const QSqlQuery& query, int column)
{
    // Reads `column` as the instant and `column + 1` as its offset; a NULL instant gives a null
    // QDateTime.
    if (query.value(column).isNull())
        return {};
    return QDateTime::fromMSecsSinceEpoch(query.value(column).toLongLong(), Qt::OffsetFromUTC,
                                          query.value(column + 1).toInt());
}

} // namespace

SqliteDiary::SqliteDiary(const QString& path)
    : m_path(path),
      m_connection(QStringLiteral("diary-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // If this fails, m_ready stays false and the next write through run() tries again.
    prepare();
}

SqliteDiary::~SqliteDiary()
{
    disconnect();
}

QString SqliteDiary::PathIn(const QString& userData)
{
    return QDir(userData).filePath(QStringLiteral("diary.sqlite"));
}

QSqlDatabase SqliteDiary::database() const
{
    // false: the lookup does not open the connection; connect() does that.
    return QSqlDatabase::database(m_connection, false);
}

bool SqliteDiary::connect()
{
    // The connection is registered only once; later calls only reopen it.
    if (!QSqlDatabase::contains(m_connection)) {
        // The user's data folder is made on first use.
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(m_path);
        // A lock is not waited for: the player must not be held up.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    }
    QSqlDatabase db = database();
    return db.isOpen() || db.open();
}

void SqliteDiary::disconnect()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    // The handle is closed and its temporary copy destroyed before the name is removed.
    database().close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool SqliteDiary::prepare()
{
    if (!connect())
        return false;
    Check result = check();
    // NotNow covers a lock or another passing failure: the file is left alone and tried again on
    // the next write.
    if (result == Check::NotNow)
        return false;
    if (result != Check::Usable) {
        // A file that is not a database, is damaged, is newer or is foreign goes aside, and a new
        // file takes its place; if that also fails, preparation gives up.
        moveAside(result);
        if (!connect() || check() != Check::Usable)
            return false;
    }
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return false;
    // After check(), version 0 means a file without tables.
    const int version = query.value(0).toInt();
    query.finish();
    // A row is a few hundred bytes: small pages keep each write, and the journal
    // it adds to, small. The size can only be chosen before the first table.
    if (version == 0 && !query.exec(QStringLiteral("PRAGMA page_size = 1024")))
        return false;
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) ||
        !query.exec(QStringLiteral("PRAGMA synchronous = NORMAL")))
        return false;
    if (version < SchemaVersion) {
        // A failed migration leaves m_ready false, so writes retry the whole preparation.
        if (!migrate(version))
            return false;
        // The new schema's pages go into the file, and the journal starts empty.
        query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    m_ready = true;
    return true;
}

SqliteDiary::Check SqliteDiary::check()
{
    QSqlQuery query(database());
    // A file that is not SQLite at all fails here with an error rather than giving rows.
    if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
        const int code = PrimaryCode(query.lastError());
        if (code == SqliteNotADatabase)
            return Check::NotADatabase;
        return code == SqliteCorrupt ? Check::Damaged : Check::NotNow;
    }
    // quick_check gives a single "ok" row when it finds nothing; any other first row describes
    // damage.
    if (!query.next() || query.value(0).toString() != QLatin1String("ok"))
        return Check::Damaged;
    query.finish();
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return Check::NotNow;
    const int version = query.value(0).toInt();
    query.finish();
    // A schema from a later program is never migrated down or written to.
    if (version > SchemaVersion)
        return Check::Newer;
    if (version == 0) {
        // Every version writes its number with its tables: tables without one
        // belong to some other program.
        if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_schema")) || !query.next())
            return Check::NotNow;
        // A file with tables but no version number is treated as another program's.
        if (query.value(0).toInt() > 0)
            return Check::Foreign;
    }
    return Check::Usable;
}

bool SqliteDiary::migrate(int from)
{
    QSqlDatabase db = database();
    // Each version gets its own transaction: from 0, step 1 commits before step 2 starts, so a
    // failure in step 2 leaves the file at version 1, and the next prepare resumes there.
    for (int version = from + 1; version <= SchemaVersion; ++version) {
        if (!db.transaction())
            return false;
        QSqlQuery query(db);
        bool done = true;
        for (const QString& statement : MigrationSteps(version))
            done = done && query.exec(statement);
        // The version number is written in the same transaction as its tables, so the two always
        // agree.
        done = done && query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
        // The statement is finished before the commit, so no statement is still active when it
        // runs.
        query.finish();
        if (!done || !db.commit()) {
            db.rollback();
            return false;
        }
    }
    return true;
}

void SqliteDiary::moveAside(Check why)
{
    disconnect();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = m_path + QStringLiteral(".unreadable-") + stamp;
    // A second move within the same second gets "-2", then "-3" and so on, so nothing earlier is
    // overwritten.
    for (int n = 2; QFile::exists(aside); ++n)
        aside = m_path + QStringLiteral(".unreadable-%1-%2").arg(stamp).arg(n);
    QFile::rename(m_path, aside);
    // The journal files belong to the file moved aside, not to the new diary.
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFile::exists(m_path + suffix))
            QFile::rename(m_path + suffix, aside + suffix);
    QString reason;
    switch (why) {
    case Check::NotADatabase:
        // Only the reasons that lead to a move need text; Usable and NotNow never reach moveAside
        // from prepare.
        reason = tr("it is not a database");
        break;
    case Check::Damaged:
        reason = tr("it is damaged");
        break;
    case Check::Newer:
        reason = tr("a newer version of Chirpwise wrote it");
        break;
    case Check::Foreign:
        reason = tr("it belongs to another program");
        break;
    case Check::Usable:
    case Check::NotNow:
        break;
    }
    //: %1 is the diary's file, %2 why it could not be read, %3 where it went.
    m_message = tr("The training diary %1 could not be read: %2. It was kept as %3, and a new "
                   "diary begins.")
                    .arg(QDir::toNativeSeparators(m_path), reason, QDir::toNativeSeparators(aside));
}

bool SqliteDiary::run(const QString& statement, const QVariantList& values)
{
    // A diary that could not be opened retries on every write; reads do not retry.
    if (!m_ready && !prepare())
        return false;
    QSqlQuery query(database());
    if (!query.prepare(statement))
        return false;
    // Values are bound in order, one for each "?" in `statement`.
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

bool SqliteDiary::writeSession(const DiarySession& session)
{
    // The order matches the placeholders: key, file, name, kind, the start's three columns, its
    // day, then the end's three columns.
    QVariantList values{Text(session.key), Text(session.file), Text(session.name),
                        int(session.startKind)};
    values << Columns(session.started) << DayText(session.started) << Columns(session.ended);
    // While the session is open, its end_reason stays NULL like its end.
    values << (session.ended.isNull() ? QVariant(QMetaType::fromType<int>())
                                      : QVariant(int(session.endReason)));
    // Upsert on the unique key: writing the same session again, for instance once it ends, updates
    // its row instead of adding one.
    return run(QStringLiteral(
                   "INSERT INTO sessions (key, file, name, start_kind, started_utc, "
                   "started_offset, started_local, day, ended_utc, ended_offset, ended_local, "
                   "end_reason) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (key) DO "
                   "UPDATE SET file = excluded.file, name = excluded.name, start_kind = "
                   "excluded.start_kind, started_utc = excluded.started_utc, started_offset = "
                   "excluded.started_offset, started_local = excluded.started_local, day = "
                   "excluded.day, ended_utc = excluded.ended_utc, ended_offset = "
                   "excluded.ended_offset, ended_local = excluded.ended_local, end_reason = "
                   "excluded.end_reason"),
               values);
}

bool SqliteDiary::addSubject(const DiarySubject& subject)
{
    QVariantList values{Text(subject.sessionKey), Text(subject.name), Text(subject.soundFile),
                        subject.repetitionsHeard};
    values << Columns(subject.started) << DayText(subject.started) << Columns(subject.ended)
           << int(subject.played) << Text(subject.notPlayedReason);
    // Each call adds a row; nothing here merges repeated subjects.
    return run(QStringLiteral("INSERT INTO subjects (session_key, name, sound_file, "
                              "repetitions_heard, started_utc, started_offset, started_local, day, "
                              "ended_utc, ended_offset, ended_local, played, not_played_reason) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               values);
}

bool SqliteDiary::addProblem(const DiaryProblem& problem)
{
    QVariantList values{Text(problem.sessionKey), int(problem.kind), Text(problem.subjectName),
                        Text(problem.soundFile), Text(problem.text)};
    // A problem without an end writes NULL into the three until columns.
    values << Columns(problem.at) << DayText(problem.at) << Columns(problem.until);
    return run(QStringLiteral("INSERT INTO problems (session_key, kind, subject_name, sound_file, "
                              "text, at_utc, at_offset, at_local, day, until_utc, until_offset, "
                              "until_local) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               values);
}

namespace {

// Runs a read of the days from `since` on; the query has one placeholder for it.
QSqlQuery Read(const QSqlDatabase& db, const QString& statement, QDate since)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // If prepare fails, the query is inactive, next() returns false and the caller gets an empty
    // list.
    if (query.prepare(statement)) {
        query.addBindValue(SinceText(since));
        query.exec();
    }
    return query;
}

} // namespace

QList<DiarySession> SqliteDiary::sessions(QDate since) const
{
    QList<DiarySession> result;
    // Reads never prepare; before a successful preparation they return nothing.
    if (!m_ready)
        return result;
    QSqlQuery query = Read(database(),
                           QStringLiteral("SELECT key, file, name, start_kind, started_utc, "
                                          "started_offset, ended_utc, ended_offset, end_reason "
                                          "FROM sessions WHERE day >= ? ORDER BY started_utc, id"),
                           since);
    while (query.next()) {
        const QDateTime ended = DateTimeAt(query, 6);
        // Columns 6 and 7 are the end and its offset; a session without an end reports TimeOver,
        // whatever end_reason holds.
        result.append(
            {query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
             DiaryStartKind(query.value(3).toInt()), DateTimeAt(query, 4), ended,
             ended.isNull() ? DiaryEndReason::TimeOver : DiaryEndReason(query.value(8).toInt())});
    }
    return result;
}

QList<DiarySubject> SqliteDiary::subjects(QDate since) const
{
    QList<DiarySubject> result;
    if (!m_ready)
        return result;
    QSqlQuery query = Read(database(),
                           QStringLiteral("SELECT session_key, name, sound_file, "
                                          "repetitions_heard, started_utc, started_offset, "
                                          "ended_utc, ended_offset, played, not_played_reason "
                                          "FROM subjects WHERE day >= ? ORDER BY started_utc, id"),
                           since);
    while (query.next())
        result.append({query.value(0).toString(), query.value(1).toString(),
                       query.value(2).toString(), query.value(3).toInt(), DateTimeAt(query, 4),
                       DateTimeAt(query, 6), query.value(8).toBool(), query.value(9).toString()});
    return result;
}

QList<DiaryProblem> SqliteDiary::problems(QDate since) const
{
    QList<DiaryProblem> result;
    if (!m_ready)
        return result;
    QSqlQuery query = Read(database(),
                           QStringLiteral("SELECT session_key, kind, subject_name, sound_file, "
                                          "text, at_utc, at_offset, until_utc, until_offset "
                                          "FROM problems WHERE day >= ? ORDER BY at_utc, id"),
                           since);
    while (query.next())
        result.append({query.value(0).toString(), DiaryProblemKind(query.value(1).toInt()),
                       query.value(2).toString(), query.value(3).toString(),
                       query.value(4).toString(), DateTimeAt(query, 5), DateTimeAt(query, 7)});
    return result;
}

QList<DiaryDay> SqliteDiary::days(QDate since) const
{
    QList<DiaryDay> result;
    if (!m_ready)
        return result;
    std::map<QString, DiaryDay> days;
    // Creates a day's entry the first time that day appears in any of the three queries, and fills
    // in its date.
    const auto day = [&days](const QString& text) -> DiaryDay& {
        DiaryDay& entry = days[text];
        entry.day = QDate::fromString(text, Qt::ISODate);
        return entry;
    };
    // coalesce counts an open session as 0 ms; 90000 ms summed over a day gives 1.5 minutes.
    QSqlQuery minutes =
        Read(database(),
             QStringLiteral("SELECT day, sum(coalesce(ended_utc - started_utc, 0)) FROM sessions "
                            "WHERE day >= ? GROUP BY day"),
             since);
    while (minutes.next())
        day(minutes.value(0).toString()).minutes = minutes.value(1).toLongLong() / 60000.0;
    // The CASE gives NULL for unplayed rows, which count ignores; name and sound file are joined
    // with a separator character, so each pair counts once a day.
    QSqlQuery subjects =
        Read(database(),
             QStringLiteral("SELECT day, count(DISTINCT CASE WHEN played THEN name || char(31) || "
                            "sound_file END) FROM subjects WHERE day >= ? GROUP BY day"),
             since);
    while (subjects.next())
        day(subjects.value(0).toString()).subjects = subjects.value(1).toInt();
    // Every problem row counts, whether or not it has an end.
    QSqlQuery problems = Read(
        database(),
        QStringLiteral("SELECT day, count(*) FROM problems WHERE day >= ? GROUP BY day"), since);
    while (problems.next())
        day(problems.value(0).toString()).problems = problems.value(1).toInt();
    // The map is ordered by ISO text, so days come out in date order.
    for (const auto& [text, entry] : days)
        result.append(entry);
    return result;
}

QList<DiarySubjectTotal> SqliteDiary::subjectTotals(QDate since) const
{
    QList<DiarySubjectTotal> result;
    if (!m_ready)
        return result;
    // With a single max(), SQLite takes the bare offset column from the row of
    // the latest end.
    QSqlQuery query = Read(
        database(),
        QStringLiteral("SELECT name, sound_file, sum(repetitions_heard), count(DISTINCT CASE WHEN "
                       "played THEN day END), max(CASE WHEN played THEN ended_utc END), "
                       "ended_offset FROM subjects WHERE day >= ? GROUP BY name, sound_file "
                       "ORDER BY name, sound_file"),
        since);
    // The columns are the total repetitions over all rows, the number of days played, and the
    // latest played end with its offset.
    while (query.next())
        result.append({query.value(0).toString(), query.value(1).toString(),
                       query.value(2).toLongLong(), query.value(3).toInt(), DateTimeAt(query, 4)});
    return result;
}

} // namespace Chirpwise
