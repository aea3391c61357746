// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/diary/diary.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QSqlDatabase;
class QSqlQuery;

namespace Chirpwise {

// The diary in an SQLite file, through Qt SQL.
//
// The file is in WAL mode, so a reader never waits for a write and a write is
// whole or not there after a crash; the schema's version is its user_version,
// and each version has one step that brings the one before it up to it. A
// database that is locked is not waited for: the write fails at once and the
// writer tries it again later.
class SqliteDiary : public Diary
{
    Q_DECLARE_TR_FUNCTIONS(SqliteDiary)

public:
    static constexpr int SchemaVersion = 2;

    // Opens the diary at `path`, creating it when there is none. A file that is
    // not a database, is damaged or has a newer schema than this program knows
    // is moved aside as `path`.unreadable-DATE, `message()` says so, and a new
    // diary starts. A diary that cannot be opened or brought up to date for now
    // (a full disk, a lock) is tried again at each write.
    explicit SqliteDiary(const QString& path);
    ~SqliteDiary() override;
    SqliteDiary(const SqliteDiary&) = delete;
    SqliteDiary& operator=(const SqliteDiary&) = delete;

    // The diary's file in the user's data folder `userData`.
    static QString PathIn(const QString& userData);

    // What the user is to be told once about opening the diary; empty when all
    // went well.
    QString message() const { return m_message; }
    // Whether the file is open and up to date, so that writes may go through.
    bool isReady() const { return m_ready; }

    bool writeSession(const DiarySession& session) override;
    bool addSubject(const DiarySubject& subject) override;
    bool addProblem(const DiaryProblem& problem) override;

    QList<DiarySession> sessions(QDate since) const override;
    QList<DiarySubject> subjects(QDate since) const override;
    QList<DiaryProblem> problems(QDate since) const override;
    QList<DiaryDay> days(QDate since) const override;
    QList<DiarySubjectTotal> subjectTotals(QDate since) const override;

private:
    enum class Check
    {
        Usable,
        // Locked or out of room: try again later.
        NotNow,
        NotADatabase,
        Damaged,
        Newer,
        Foreign,
    };

    QSqlDatabase database() const;
    bool connect();
    void disconnect();
    // Opens and checks the file, moves an unreadable one aside and brings the
    // schema up to date; false while that cannot be done for now.
    bool prepare();
    Check check();
    bool migrate(int from);
    void moveAside(Check why);
    // Prepares the diary when it is not, then runs `statement` with `values`.
    bool run(const QString& statement, const QVariantList& values);

    QString m_path;
    QString m_connection;
    QString m_message;
    bool m_ready = false;
};

} // namespace Chirpwise
