// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/filenames.h"
#include "core/session/sessiondocument.h"
#include "core/session/sessionfile.h"
#include "core/session/subjectlistmodel.h"
#include "core/settings/programsettings.h"
#include "support/fakeclock.h"
#include "support/fakeprompts.h"
#include "support/filebytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <thread>

// A save cut off at any moment, as when the program is killed while a session is
// written, must leave the session file and its backup each one whole version: a
// child process saves the largest session over and over and is killed with
// SIGKILL at random moments of a save.

using namespace Chirpwise;

namespace {

// Set for the child: the session file it saves over and over.
const char ChildFileVariable[] = "CHIRPWISE_KILLEDSAVES_FILE";

// The most subjects a session file holds.
constexpr int MostSubjects = 32767;
constexpr int Kills = 50;

// Version 'A' or 'B' of the largest session. Every subject carries the letter in
// its name and sound file, and both versions are the same size, so a file made
// of parts of both, or cut short, is neither.
TrainingSession Version(char letter)
{
    const QString tag(QLatin1Char{letter});
    TrainingSession session;
    session.name = QStringLiteral("Largest session ") + tag;
    session.schedule.mode = PlayMode::Between;
    session.schedule.playFor = QStringLiteral("45");
    session.schedule.start = QStringLiteral("07:30 AM");
    session.schedule.end = QStringLiteral("08:15 AM");
    session.subjectPause = QStringLiteral("15");
    session.breakTime = QStringLiteral("20");
    session.subjects.reserve(MostSubjects);
    for (int n = 1; n <= MostSubjects; ++n) {
        Subject subject;
        const QString number = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
        subject.name = QStringLiteral("Phrase %1 %2").arg(number, tag);
        subject.soundFile = QStringLiteral("phrase%1%2.wav").arg(number, tag);
        subject.pictureFile = QStringLiteral("picture%1.jpg").arg(number);
        subject.repetitions = 3;
        subject.pauseSeconds = 2;
        subject.length = QStringLiteral("2.5");
        session.subjects.append(subject);
    }
    return session;
}

// Makes the document hold `session`, every value of it, as edits.
void Adopt(SessionDocument& document, const TrainingSession& session)
{
    document.setText(SessionDocument::Field::Name, session.name);
    document.setPlayMode(session.schedule.mode);
    document.setText(SessionDocument::Field::PlayFor, session.schedule.playFor);
    document.setText(SessionDocument::Field::Start, session.schedule.start);
    document.setText(SessionDocument::Field::End, session.schedule.end);
    document.setText(SessionDocument::Field::SubjectPause, session.subjectPause);
    document.setText(SessionDocument::Field::BreakTime, session.breakTime);
    document.subjects()->setSubjects(session.subjects);
}

// A document on test doubles, as the program holds one.
struct Document
{
    Document() : document(prompts, settings, clock) {}

    FakeClock clock;
    FakePrompts prompts;
    ProgramSettings settings;
    SessionDocument document;
};

// The child: opens the file and saves it over and over, A and B in turn, each
// save on its own turn of the event loop. After each save it writes
// "saved <letter> <ms the save took>" to its output; a failed save ends it with
// the error.
int SaveOverAndOver(const QString& file)
{
    const TrainingSession versions[] = {Version('A'), Version('B')};
    Document d;
    d.document.openFile(file);
    int next = d.document.session() == versions[0] ? 1 : 0;
    QTimer saves;
    QObject::connect(&saves, &QTimer::timeout, &saves, [&] {
        QElapsedTimer timer;
        timer.start();
        Adopt(d.document, versions[next]);
        if (!d.document.save()) {
            std::fprintf(stderr, "save failed: %s\n",
                         qPrintable(d.prompts.messageTexts().join(QLatin1Char('\n'))));
            QCoreApplication::exit(1);
            return;
        }
        std::printf("saved %c %lld\n", next == 0 ? 'A' : 'B', timer.elapsed());
        std::fflush(stdout);
        next = 1 - next;
    });
    saves.start(0);
    return QCoreApplication::exec();
}

// The saves a child reported: "saved <letter> <ms>" lines.
struct Saves
{
    explicit Saves(const QByteArray& output)
    {
        QList<QByteArray> lines = output.split('\n');
        // The last piece is empty, or a line the kill cut off.
        lines.removeLast();
        for (const QByteArray& line : lines) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() != 3 || words[0] != "saved" || words[1].size() != 1) {
                last = '?';
                return;
            }
            last = words[1][0];
            totalMs += words[2].toLongLong();
            ++count;
        }
    }
    qint64 averageMs() const { return count > 0 ? qMax<qint64>(totalMs / count, 1) : 0; }

    int count = 0;
    qint64 totalMs = 0;
    // The version of the last save, or '?' for none.
    char last = '?';
};

// The files in the folder besides the session and its backup.
QSet<QString> LeftOver(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.removeOne(QStringLiteral("Largest.chw"));
    names.removeOne(QStringLiteral("Largest.bak"));
    return {names.begin(), names.end()};
}

} // namespace

class KilledSavesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedSavesLoseNothing()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("Largest.chw"));
        const QString backup = BackupName(file);
        const TrainingSession versions[] = {Version('A'), Version('B')};
        const QByteArray bytes[] = {SessionFileBytes(versions[0]), SessionFileBytes(versions[1])};
        QCOMPARE(bytes[0].size(), bytes[1].size());
        QVERIFY(bytes[0] != bytes[1]);
        const auto versionOf = [&bytes](const QByteArray& found) {
            return found == bytes[0] ? 'A' : found == bytes[1] ? 'B' : '?';
        };

        // Two saves here, B and then A, time a save and leave both files whole.
        // The children's own figures take over from the first kill on, as the
        // load on the machine changes.
        WriteBytes(file, bytes[0]);
        qint64 saveMs = 0;
        {
            Document d;
            d.document.openFile(file);
            QElapsedTimer timer;
            timer.start();
            for (const TrainingSession& version : {versions[1], versions[0]}) {
                Adopt(d.document, version);
                QVERIFY(d.document.save());
            }
            saveMs = qMax<qint64>(timer.elapsed() / 2, 1);
        }
        QCOMPARE(ReadBytes(file), bytes[0]);
        QCOMPARE(ReadBytes(backup), bytes[1]);
        qInfo("one save of %d subjects (%lld bytes) takes about %lld ms", MostSubjects,
              qint64(bytes[0].size()), saveMs);

        // Where each kill landed, by what it left: the backup not yet replaced,
        // the backup replaced but not the file, or both replaced.
        int duringBackup = 0;
        int beforeRename = 0;
        int afterRename = 0;
        QSet<QString> leftOver;
        for (int kill = 1; kill <= Kills; ++kill) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(ChildFileVariable), file);
            child.setProcessEnvironment(environment);
            child.start(QCoreApplication::applicationFilePath());
            QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
            // A first whole save after the last kill shows that nothing the kill
            // left behind stops the next save.
            QVERIFY2(child.waitForReadyRead(30000) && child.canReadLine(),
                     child.readAllStandardError().constData());
            // Spread over two saves, one of each version, so that the kills land
            // in every part of a save: the backup read and written, the file
            // written, synced and renamed. The first line came at the end of a save.
            const auto delay = std::chrono::microseconds(
                QRandomGenerator::global()->bounded(qint64(2 * saveMs * 1000)));
            std::this_thread::sleep_for(delay);
            QVERIFY2(child.state() == QProcess::Running, child.readAllStandardError().constData());
            child.kill();
            QVERIFY(child.waitForFinished());
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);

            const QByteArray output = child.readAllStandardOutput();
            const Saves saves(output);
            QVERIFY2(saves.count > 0 && saves.last != '?', output.constData());
            const char last = saves.last;
            saveMs = saves.averageMs();

            const char session = versionOf(ReadBytes(file));
            const char previous = versionOf(ReadBytes(backup));
            const QString where = QStringLiteral("kill %1 after %2 saves, %3 us in: file %4, "
                                                 "backup %5")
                                      .arg(kill)
                                      .arg(saves.count)
                                      .arg(delay.count())
                                      .arg(QChar::fromLatin1(session))
                                      .arg(QChar::fromLatin1(previous));
            QVERIFY2(session != '?', qPrintable(where));
            QVERIFY2(previous != '?', qPrintable(where));
            // The version saved last is still there, as the file or as its backup.
            if (session == last) {
                ++(previous == last ? beforeRename : duringBackup);
            } else {
                QVERIFY2(previous == last, qPrintable(where));
                ++afterRename;
            }

            leftOver.unite(LeftOver(folder.path()));
        }
        qInfo("kills while the backup was made: %d, after it and before the file was "
              "replaced: %d, after the file was replaced: %d",
              duringBackup, beforeRename, afterRename);
        qInfo("files the kills left behind: %s",
              leftOver.isEmpty() ? "none"
                                 : qPrintable(leftOver.values().join(QStringLiteral(", "))));
        QVERIFY(duringBackup > 0);
        QVERIFY(beforeRename > 0);

        // Whatever was left behind, a save here still replaces both files.
        Document d;
        d.document.openFile(file);
        const char now = versionOf(ReadBytes(file));
        const char other = now == 'A' ? 'B' : 'A';
        Adopt(d.document, versions[other == 'A' ? 0 : 1]);
        QVERIFY(d.document.save());
        QCOMPARE(versionOf(ReadBytes(file)), other);
        QCOMPARE(versionOf(ReadBytes(backup)), now);
        QVERIFY(d.prompts.messages.isEmpty());
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString childFile = qEnvironmentVariable(ChildFileVariable);
    if (!childFile.isEmpty())
        return SaveOverAndOver(childFile);
    KilledSavesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killedsaves.moc"
