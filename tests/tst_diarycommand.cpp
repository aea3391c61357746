// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built program's --diary on a diary of its own in a temporary data folder.
#include "platform/diary/sqlitediary.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace Chirpwise;

namespace {

QDateTime At(int day, QTime time)
{
    // A December 2026 date and time at a fixed offset of one hour ahead of UTC.
    return QDateTime(QDate(2026, 12, day), time, QTimeZone(3600));
}

struct Run
{
    // Stays -1, with empty output, when the program does not finish in time, since run then
    // returns a default Run.
    int status = -1;
    QString out;
    QString errors;
};

} // namespace

class TestDiaryCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void printsTheDaysAndSubjectsFromTheDateGiven();
    void speaksTheUsersLanguage();
    void saysWhenThereIsNothingToShow();
    void aDateThatIsNotIsAUsageError();
    void anUnreadableDiaryIsSetAsideAndSaidOnce();

private:
    Run run(const QStringList& arguments, const QString& language = QStringLiteral("C"));
    void writeFixture();

    // One folder for the whole test object. init() empties it before each test so no diary carries
    // over.
    QTemporaryDir m_home;
};

void TestDiaryCommand::init()
{
    // removeRecursively deletes the folder itself, so it has to be made again.
    QVERIFY(QDir(m_home.path()).removeRecursively());
    QVERIFY(QDir().mkpath(m_home.path()));
}

Run TestDiaryCommand::run(const QStringList& arguments, const QString& language)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the program's data and config folders into the temporary home, so it reads and writes
    // the fixture's diary instead of the real user's.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("LC_ALL"), language);
    // LC_ALL gets the whole locale. LANGUAGE gets its first two letters, for example "de" from
    // "de_DE.UTF-8" and "C" from "C".
    environment.insert(QStringLiteral("LANGUAGE"), language.left(2));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(CHIRPWISE_PROGRAM), arguments);
    // Allows the program 30 seconds to finish.
    if (!program.waitForFinished(30000))
        return {};
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

QString DiaryPath(const QTemporaryDir& home)
{
    // The data folder set in run(), followed by the program's own subfolders. The tests find the
    // program's diary only if this matches where the program looks.
    return SqliteDiary::PathIn(home.filePath(QStringLiteral("data/Chirpwise/Chirpwise")));
}

// Two evenings an hour ahead of UTC: the second across midnight, with a sound
// that could not be read.
void TestDiaryCommand::writeFixture()
{
    SqliteDiary diary(DiaryPath(m_home));
    QVERIFY(
        diary.writeSession({QStringLiteral("a"), QStringLiteral("/s/evening.chw"),
                            QStringLiteral("Evening"), DiaryStartKind::ByHand, At(14, QTime(20, 0)),
                            At(14, QTime(20, 30)), DiaryEndReason::TimeOver}));
    QVERIFY(diary.writeSession({QStringLiteral("b"), QStringLiteral("/s/evening.chw"),
                                QStringLiteral("Evening"), DiaryStartKind::CommandLine,
                                At(15, QTime(23, 50)), At(16, QTime(0, 5)),
                                DiaryEndReason::StoppedByUser}));
    QVERIFY(
        diary.addSubject({QStringLiteral("a"), QStringLiteral("Hello"), QStringLiteral("hello.wav"),
                          12, At(14, QTime(20, 0)), At(14, QTime(20, 1)), true, QString()}));
    QVERIFY(
        diary.addSubject({QStringLiteral("b"), QStringLiteral("Hello"), QStringLiteral("hello.wav"),
                          8, At(15, QTime(23, 59)), At(16, QTime(0, 1)), true, QString()}));
    // Pretty bird is marked false with an error, so it counts as no subject on the 16th, shows 0
    // repetitions and is never played.
    QVERIFY(diary.addSubject({QStringLiteral("b"), QStringLiteral("Pretty bird"),
                              QStringLiteral("pretty.wav"), 0, At(16, QTime(0, 2)),
                              At(16, QTime(0, 2)), false, QStringLiteral("Unreadable.")}));
    // The only problem, dated the 16th.
    QVERIFY(diary.addProblem({QStringLiteral("b"), DiaryProblemKind::UnreadableSound,
                              QStringLiteral("Pretty bird"), QStringLiteral("pretty.wav"),
                              QStringLiteral("Unreadable."), At(16, QTime(0, 2)), QDateTime()}));
}

void TestDiaryCommand::printsTheDaysAndSubjectsFromTheDateGiven()
{
    writeFixture();
    const Run all = run({QStringLiteral("--diary")});
    QCOMPARE(all.status, 0);
    QCOMPARE(all.errors, QString());
    QCOMPARE(all.out,
             QStringLiteral("Training diary\n"
                            "\n"
                            "Day         Minutes  Subjects  Problems\n"
                            "2026-12-14     30.0         1         0\n"
                            "2026-12-15     15.0         1         0\n"
                            "2026-12-16      0.0         0         1\n"
                            "\n"
                            "Subject      Sound file  Repetitions  Days  Last played\n"
                            "Hello        hello.wav            20     2  2026-12-16 00:01\n"
                            "Pretty bird  pretty.wav            0     0  never\n"));

    // From the 16th on, only that day and the subjects recorded on it remain.
    const Run since =
        run({QStringLiteral("--diary"), QStringLiteral("--since"), QStringLiteral("2026-12-16")});
    QCOMPARE(since.status, 0);
    QCOMPARE(since.out, QStringLiteral("Training diary from 2026-12-16 on\n"
                                       "\n"
                                       "Day         Minutes  Subjects  Problems\n"
                                       "2026-12-16      0.0         0         1\n"
                                       "\n"
                                       "Subject      Sound file  Repetitions  Days  Last played\n"
                                       "Pretty bird  pretty.wav            0     0  never\n"));
}

void TestDiaryCommand::speaksTheUsersLanguage()
{
    writeFixture();
    const Run german = run({QStringLiteral("--diary")}, QStringLiteral("de_DE.UTF-8"));
    QCOMPARE(german.status, 0);
    const QStringList lines = german.out.split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("Trainingstagebuch"));
    // simplified() collapses the column padding, so only the translated headings and the decimal
    // comma of 30,0 are checked.
    QCOMPARE(lines.value(2).simplified(), QStringLiteral("Tag Minuten Übungen Probleme"));
    QCOMPARE(lines.value(3).simplified(), QStringLiteral("2026-12-14 30,0 1 0"));
    QVERIFY2(german.out.contains(QLatin1String("nie\n")), qPrintable(german.out));
}

void TestDiaryCommand::saysWhenThereIsNothingToShow()
{
    // Before any fixture there is no diary to read, which is a normal empty report, not an error.
    const Run empty = run({QStringLiteral("--diary")});
    QCOMPARE(empty.status, 0);
    QCOMPARE(empty.out, QStringLiteral("The training diary holds nothing yet.\n"));
    writeFixture();
    // The date also works joined to the option with "=".
    const Run later = run({QStringLiteral("--diary"), QStringLiteral("--since=2027-01-01")});
    QCOMPARE(later.status, 0);
    QCOMPARE(later.out, QStringLiteral("The training diary holds nothing from 2027-01-01 on.\n"));
}

void TestDiaryCommand::aDateThatIsNotIsAUsageError()
{
    const Run wrong =
        run({QStringLiteral("--diary"), QStringLiteral("--since"), QStringLiteral("14.12.2026")});
    // A bad date gives exit status 2 and nothing on standard output. The message goes to standard
    // error and quotes the text given.
    QCOMPARE(wrong.status, 2);
    QCOMPARE(wrong.out, QString());
    QVERIFY2(wrong.errors.startsWith(QLatin1String(
                 "Chirpwise: --since takes a date such as 2026-12-01, not \"14.12.2026\".")),
             qPrintable(wrong.errors));
    // Nothing is made for a command that was not run.
    QVERIFY(!QFile::exists(DiaryPath(m_home)));
}

void TestDiaryCommand::anUnreadableDiaryIsSetAsideAndSaidOnce()
{
    QVERIFY(QDir().mkpath(QFileInfo(DiaryPath(m_home)).absolutePath()));
    QFile file(DiaryPath(m_home));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Puts text that is not a diary where the program's diary belongs.
    file.write("not a diary at all\n");
    file.close();

    const Run first = run({QStringLiteral("--diary")});
    QCOMPARE(first.status, 0);
    QCOMPARE(first.out, QStringLiteral("The training diary holds nothing yet.\n"));
    QCOMPARE(first.errors.count(QLatin1String("could not be read")), 1);
    // The first run still succeeds as an empty diary. It reports the problem exactly once and
    // names a file that starts "diary.sqlite.unreadable-".
    QVERIFY(first.errors.contains(QLatin1String("diary.sqlite.unreadable-")));
    const Run second = run({QStringLiteral("--diary")});
    // The second run prints no error, so the unreadable file is no longer at the diary's path.
    QCOMPARE(second.errors, QString());
}

QTEST_GUILESS_MAIN(TestDiaryCommand)
#include "tst_diarycommand.moc"
