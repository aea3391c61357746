// SPDX-License-Identifier: GPL-3.0-or-later
// Times the training diary in its SQLite file: one subject's write as the
// recorder makes it while a session plays (each in a transaction of its own,
// into a diary already five years long), the building of that diary through the
// same writes (two lessons a day of 20 subjects, 10 repetitions each), and the
// summaries a diary window needs: the minutes per day over twelve months and
// the totals per subject, over those months and over all years.
//
//   bench_diary [folder]   (default: a temporary folder)
#include "platform/diary/sqlitediary.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>

using namespace Chirpwise;

namespace {

constexpr int Years = 5;
constexpr int LessonsPerDay = 2;
constexpr int SubjectsPerLesson = 20;
constexpr int Repetitions = 10;
constexpr int TimedWrites = 2000;
constexpr int QueryRuns = 9;

// An hour ahead of UTC, as in much of Europe in winter.
const QTimeZone Zone(3600);

double Percentile(QList<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.at(qMin(values.size() - 1, qsizetype(values.size() * fraction)));
}

DiarySubject SubjectRow(const QString& key, int subject, const QDateTime& start)
{
    return {key,
            QStringLiteral("Phrase %1").arg(subject),
            QStringLiteral("phrase-%1.wav").arg(subject),
            Repetitions,
            start,
            start.addSecs(40),
            true,
            QString()};
}

// Writes the lessons of `days` days ending yesterday; returns the rows written.
int BuildDiary(Diary& diary, QDate today, int days)
{
    int rows = 0;
    for (int day = days; day > 0; --day) {
        const QDate date = today.addDays(-day);
        for (int lesson = 0; lesson < LessonsPerDay; ++lesson) {
            const QDateTime start(date, QTime(lesson == 0 ? 7 : 18, 30), Zone);
            const QString key = QStringLiteral("%1-%2").arg(date.toString(Qt::ISODate)).arg(lesson);
            DiarySession session{key,
                                 QStringLiteral("/home/bird/lessons.chw"),
                                 QStringLiteral("Lesson"),
                                 DiaryStartKind::Lesson,
                                 start,
                                 QDateTime(),
                                 DiaryEndReason::TimeOver};
            diary.writeSession(session);
            for (int subject = 0; subject < SubjectsPerLesson; ++subject) {
                diary.addSubject(SubjectRow(key, subject, start.addSecs(qint64(subject) * 50)));
                ++rows;
            }
            if (day % 30 == 0)
                diary.addProblem({key, DiaryProblemKind::OutputLost, QStringLiteral("Phrase 3"),
                                  QStringLiteral("phrase-3.wav"),
                                  QStringLiteral("The sound output went away."), start.addSecs(150),
                                  start.addSecs(170)});
            session.ended = start.addSecs(qint64(SubjectsPerLesson) * 50);
            diary.writeSession(session);
        }
    }
    return rows;
}

template <typename Query> void TimeQuery(const char* what, Query query)
{
    QList<double> ms;
    qsizetype rows = 0;
    for (int run = 0; run < QueryRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        rows = query();
        ms << double(timer.nsecsElapsed()) / 1e6;
    }
    std::printf("%-44s %8.2f ms median  %8.2f ms best  (%lld rows)\n", what, Percentile(ms, 0.5),
                Percentile(ms, 0), static_cast<long long>(rows));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString path = SqliteDiary::PathIn(folder);
    QFile::remove(path);
    SqliteDiary diary(path);
    if (!diary.isReady()) {
        std::fprintf(stderr, "The diary %s could not be made.\n", qPrintable(path));
        return 1;
    }
    const QDate today = QDate::currentDate();

    QElapsedTimer building;
    building.start();
    const int rows = BuildDiary(diary, today, Years * 365);
    std::printf("Built a diary of %d days: %lld sessions, %d subject rows in %.1f s "
                "(%.3f ms a write); the file is %.1f MB\n",
                Years * 365, static_cast<long long>(diary.sessions(QDate()).size()), rows,
                double(building.elapsed()) / 1000, double(building.elapsed()) / (rows * 1.05),
                double(QFileInfo(path).size()) / 1e6);

    // One subject's write as the recorder makes it, after the five years.
    QList<double> writes;
    const QDateTime start(today, QTime(7, 30), Zone);
    for (int i = 0; i < TimedWrites; ++i) {
        const DiarySubject row = SubjectRow(QStringLiteral("today"), i % SubjectsPerLesson,
                                            start.addSecs(qint64(i) * 50));
        QElapsedTimer timer;
        timer.start();
        if (!diary.addSubject(row)) {
            std::fprintf(stderr, "A write failed.\n");
            return 1;
        }
        writes << double(timer.nsecsElapsed()) / 1e6;
    }
    std::printf("One subject's write (%d writes): %.3f ms median, %.3f ms at the 95th "
                "percentile, %.3f ms at the 99th, %.3f ms at most\n",
                TimedWrites, Percentile(writes, 0.5), Percentile(writes, 0.95),
                Percentile(writes, 0.99), Percentile(writes, 1.0));

    const QDate yearAgo = today.addMonths(-12);
    TimeQuery("Minutes per day, last 12 months", [&] { return diary.days(yearAgo).size(); });
    TimeQuery("Per-subject totals, last 12 months",
              [&] { return diary.subjectTotals(yearAgo).size(); });
    TimeQuery("Per-subject totals, all years", [&] { return diary.subjectTotals(QDate()).size(); });
    TimeQuery("Subject rows of one day", [&] { return diary.subjects(today.addDays(-1)).size(); });
    TimeQuery("Reopening the diary", [&] {
        const SqliteDiary again(path);
        return again.isReady() ? 1 : 0;
    });
    return 0;
}
