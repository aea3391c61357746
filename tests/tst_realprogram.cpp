// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the built program on the test display and drives it with xdotool the
// way a user would: keys go to the window that has the keyboard focus.

#include "core/sound/wavefile.h"
#include "platform/diary/sqlitediary.h"
#include "support/programdriver.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

using namespace Chirpwise;

namespace {

const QString Program = QStringLiteral(CHIRPWISE_PROGRAM);
constexpr int StartTimeoutMs = 20000;

// Writes `seconds` of a quiet tone as a WAVE file in the program's recording
// format: 8-bit unsigned mono at 22050 Hz.
bool WriteTone(const QString& path, int seconds)
{
    WaveFile tone;
    QVector<qint16> samples(qsizetype(tone.sampleRate()) * seconds);
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] =
            qint16(4000 * std::sin(2 * std::numbers::pi * 440 * double(i) / tone.sampleRate()));
    tone.append(QByteArray(reinterpret_cast<const char*>(samples.constData()),
                           samples.size() * qsizetype(sizeof(qint16))));
    return !tone.save(path).failed();
}

} // namespace

class RealProgramTest : public QObject
{
    Q_OBJECT

    std::vector<std::unique_ptr<QProcess>> m_processes;
    std::unique_ptr<QTemporaryDir> m_config;
    QString m_instance;

    QProcessEnvironment baseEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config->path());
        // The user's copy of the sample and the recordings stay in the test's folder too.
        environment.insert(QStringLiteral("XDG_DATA_HOME"),
                           m_config->filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"),
                           m_config->filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("CHIRPWISE_INSTANCE"), m_instance);
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return environment;
    }

    // Starts the program and waits until it shows a window or ends. A start
    // that could not reach the display at all is tried again: the shared test
    // machine's display now and then refuses a connection.
    QProcess& start(const QProcessEnvironment& environment, const QStringList& arguments = {})
    {
        for (int attempt = 1;; ++attempt) {
            auto& process = m_processes.emplace_back(std::make_unique<QProcess>());
            process->setProcessEnvironment(environment);
            process->setStandardOutputFile(QProcess::nullDevice());
            process->setWorkingDirectory(m_config->path());
            process->start(Program, arguments);
            [&] {
                QTRY_VERIFY_WITH_TIMEOUT(!Running(*process) ||
                                             !Windows(*process, QStringLiteral(".*")).isEmpty(),
                                         StartTimeoutMs);
            }();
            const QByteArray errors = process->readAllStandardError();
            std::fputs(errors.constData(), stderr);
            if (attempt == 5 || Running(*process) ||
                !errors.contains("could not connect to display"))
                return *process;
            // Give a display that refused a connection a moment before the next try.
            QTest::qWait(500);
        }
    }

    QString diaryPath() const
    {
        return SqliteDiary::PathIn(m_config->filePath(QStringLiteral("data/Chirpwise/Chirpwise")));
    }

    QString settingsPath() const
    {
        return m_config->filePath(QStringLiteral("Chirpwise/Chirpwise.conf"));
    }

    // Waits for the main window, then gives what start-up does on the running
    // loop (the welcome help of the first run, the start-up sound) a moment.
    static QString waitForMainWindow(QProcess& process, int settleMs = 3000)
    {
        QStringList windows;
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(
                !Running(process) ||
                    !(windows = Windows(process, QStringLiteral("Chirpwise"))).isEmpty(),
                StartTimeoutMs);
        }();
        if (windows.isEmpty())
            return {};
        QTest::qWait(settleMs);
        return windows.first();
    }

    // Settings of a user who has run the program before (no welcome help) and
    // hears a start-up sound of twenty seconds; it is playing when this returns.
    QString startWithALongStartupSound()
    {
        const QString sound = m_config->filePath(QStringLiteral("long.wav"));
        [&] {
            QVERIFY(WriteTone(sound, 20));
            QSettings settings(settingsPath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("General/LastEntry"),
                              QDateTime::currentDateTime().toString(Qt::ISODate));
            settings.setValue(QStringLiteral("General/PlaySoundAtStartup"), QStringLiteral("Yes"));
            settings.setValue(QStringLiteral("General/SoundFile"), sound);
            settings.sync();
            QCOMPARE(settings.status(), QSettings::NoError);
        }();
        if (QTest::currentTestFailed())
            return {};
        QProcess& program = start(baseEnvironment());
        const QString main = waitForMainWindow(program, 0);
        if (main.isEmpty())
            return {};
        [&] { QTRY_VERIFY_WITH_TIMEOUT(PlaysSound(program), StartTimeoutMs); }();
        return PlaysSound(program) ? main : QString();
    }

    // Exits from the Session menu and answers Yes to "Exit Chirpwise?". Ctrl+X
    // would reach the Name field, which has the focus at start-up, as Cut.
    static void exitFromTheMenu(QProcess& program, const QString& main)
    {
        PressIn(main, QStringLiteral("alt+s"));
        QTest::qWait(1000);
        XDoTool({QStringLiteral("key"), QStringLiteral("x")});
        // The question box carries the program's title too: it is the new one.
        QString question;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(question = OtherWindow(program, QStringLiteral("Chirpwise"), main)).isEmpty(),
            StartTimeoutMs);
        QVERIFY(Running(program));
        PressIn(question, QStringLiteral("Return"));
    }

    // The kilobytes the process holds in memory.
    static qint64 ResidentKb(const QProcess& process)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        static const QRegularExpression rss(QStringLiteral("VmRSS:\\s*(\\d+) kB"));
        return rss.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
    }

    struct StartFigures
    {
        qint64 ms = -1;
        qint64 kb = -1;
    };

    // Starts a returning user's program that reopens `lastSession` and reports a
    // problem with it in a box before its main window shows; the time until the
    // box shows and the memory held then. The program is ended again.
    StartFigures startReportingTheLastSession(const QString& lastSession)
    {
        [&] {
            QSettings settings(settingsPath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("General/LastEntry"),
                              QDateTime::currentDateTime().toString(Qt::ISODate));
            settings.setValue(QStringLiteral("General/PlaySoundAtStartup"), QStringLiteral("No"));
            settings.setValue(QStringLiteral("General/OpenLastSession"), QStringLiteral("Yes"));
            settings.setValue(QStringLiteral("General/LastSession"), lastSession);
            settings.sync();
            QCOMPARE(settings.status(), QSettings::NoError);
        }();
        QElapsedTimer clock;
        clock.start();
        QProcess& program = start(baseEnvironment());
        StartFigures figures{clock.elapsed(), ResidentKb(program)};
        [&] {
            QVERIFY(Running(program));
            const QStringList boxes = Windows(program, QStringLiteral("Chirpwise"));
            QCOMPARE(boxes.size(), 1);
            PressIn(boxes.first(), QStringLiteral("Return"));
            // The main window follows the box, with an empty session.
            QTRY_COMPARE_WITH_TIMEOUT(Windows(program, QStringLiteral("Chirpwise")).size(), 1,
                                      StartTimeoutMs);
            program.kill();
            QVERIFY(program.waitForFinished(StartTimeoutMs));
        }();
        return figures;
    }

    // A second copy hands its arguments to the first and ends at once, without
    // a word and without a window of its own.
    void startASecondCopyThatEnds(const QStringList& arguments = {})
    {
        QProcess& second = start(baseEnvironment(), arguments);
        QTRY_VERIFY_WITH_TIMEOUT(!Running(second), StartTimeoutMs);
        QVERIFY(EndedCleanly(second));
        QVERIFY2(second.readAllStandardError().isEmpty(), "the second copy said something");
    }

    // Sends `signalNumber` to the program and waits for its end.
    static void endWith(QProcess& program, int signalNumber)
    {
        QVERIFY(::kill(pid_t(program.processId()), signalNumber) == 0);
        QTRY_VERIFY_WITH_TIMEOUT(!Running(program), StartTimeoutMs);
    }

    QString savedSetting(const char* key) const
    {
        return QSettings(settingsPath(), QSettings::IniFormat)
            .value(QStringLiteral("General/") + QLatin1String(key))
            .toString();
    }

    // The settings a clean end writes: the start time noted at start-up and the
    // window's size.
    void verifySettingsSavedSince(const QDateTime& started) const
    {
        const QDateTime lastEntry = QDateTime::fromString(savedSetting("LastEntry"), Qt::ISODate);
        QVERIFY(lastEntry.isValid());
        QVERIFY(lastEntry >= started);
        QVERIFY(!savedSetting("WindowWidth").isEmpty());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(Program).isExecutable(), qPrintable(Program));
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            if (qEnvironmentVariable("CHIRPWISE_REQUIRE_SOUND") == QLatin1String("1"))
                QFAIL("DISPLAY is not set: run this test inside the test desktop (scripts/test).");
            QSKIP("No display: the real program needs one (scripts/test provides it).");
        }
    }

    void init()
    {
        m_config = std::make_unique<QTemporaryDir>();
        QVERIFY(m_config->isValid());
        // A name of each test's own: no copy an earlier test left, nor the user's
        // own program, answers to it.
        m_instance = m_config->filePath(QStringLiteral("instance"));
    }

    void cleanup()
    {
        EndAll(m_processes);
        m_config.reset();
    }

    void firstRunOpensTheSampleAndSavesSettingsOnExit()
    {
        QProcess& program = start(baseEnvironment());
        const QString main = waitForMainWindow(program);
        QVERIFY2(!main.isEmpty(), "the main window did not appear");
        QVERIFY(Running(program));
        const QDateTime started = QDateTime::currentDateTime().addSecs(-60);

        exitFromTheMenu(program, main);
        QTRY_VERIFY_WITH_TIMEOUT(!Running(program), StartTimeoutMs);
        QVERIFY(EndedCleanly(program));

        QVERIFY2(QFileInfo::exists(settingsPath()), qPrintable(settingsPath()));
        QSettings saved(settingsPath(), QSettings::IniFormat);
        const QDateTime lastEntry = QDateTime::fromString(
            saved.value(QStringLiteral("General/LastEntry")).toString(), Qt::ISODate);
        QVERIFY(lastEntry.isValid());
        QVERIFY(lastEntry >= started);
        const QString lastSession = saved.value(QStringLiteral("General/LastSession")).toString();
        // The user's own copy, not the one shipped beside the program.
        QCOMPARE(lastSession,
                 m_config->filePath(QStringLiteral("data/Chirpwise/Chirpwise/Sample.chw")));
        QVERIFY(QFileInfo(lastSession).isFile());
    }

    // The second copy names its file relative to its own folder; the first
    // opens it, and keeps it as the last session when SIGTERM ends it.
    void aSecondCopyHandsItsFileToTheFirst()
    {
        QProcess& first = start(baseEnvironment());
        QVERIFY2(!waitForMainWindow(first).isEmpty(), "the main window did not appear");
        const QString other = m_config->filePath(QStringLiteral("Other session.chw"));
        {
            QFile file(other);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[General]\r\nTrainingSessionName=Other\r\nTotalSubjects=0\r\n");
        }

        startASecondCopyThatEnds({QStringLiteral("Other session.chw")});
        if (QTest::currentTestFailed())
            return;
        QTest::qWait(1000);
        QVERIFY(Running(first));
        QVERIFY(!Windows(first, QStringLiteral("Chirpwise")).isEmpty());

        endWith(first, SIGTERM);
        QVERIFY(EndedCleanly(first));
        QCOMPARE(savedSetting("LastSession"), other);
    }

    void aCopyOnAnotherSessionBusRunsItsOwnWindow()
    {
        QProcess& first = start(baseEnvironment());
        QVERIFY2(!waitForMainWindow(first, 0).isEmpty(), "the main window did not appear");

        QTemporaryDir busFolder(QStringLiteral("/tmp/chirpwise-bus.XXXXXX"));
        QProcess bus;
        bus.start(
            QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"),
             QStringLiteral("--print-address"),
             QStringLiteral("--address=unix:path=") + busFolder.filePath(QStringLiteral("bus"))});
        QVERIFY(bus.waitForStarted() && bus.waitForReadyRead());
        QProcessEnvironment environment = baseEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QString::fromUtf8(bus.readLine().trimmed()));

        QProcess& second = start(environment);
        const QString own = waitForMainWindow(second, 0);
        bus.terminate();
        bus.waitForFinished();
        QVERIFY2(!own.isEmpty(), "the copy on another bus showed no window");
        QVERIFY(Running(first));
    }

    // Ends the program while its start-up sound plays: the sound stops, and the
    // settings are saved as on a normal exit; nothing is asked.
    void aTerminationSignalEndsTheProgramCleanly_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void aTerminationSignalEndsTheProgramCleanly()
    {
        QFETCH(int, signalNumber);
        const QString main = startWithALongStartupSound();
        QVERIFY2(!main.isEmpty(), "the program showed no window playing its start-up sound");
        QProcess& program = *m_processes.back();
        QSettings(settingsPath(), QSettings::IniFormat).remove(QStringLiteral("General/LastEntry"));
        const QDateTime started = QDateTime::currentDateTime().addSecs(-60);

        endWith(program, signalNumber);
        QVERIFY(EndedCleanly(program));
        verifySettingsSavedSince(started);
    }

    // The desktop's volume mixer shows the program's sounds under its own name
    // and icon and the sound's title, with no role: a role would give them the
    // volume of every other program of that role.
    void theSoundsCarryTheProgramsNameInTheMixer()
    {
        QVERIFY2(!startWithALongStartupSound().isEmpty(),
                 "the program showed no window playing its start-up sound");
        const QString stream = SinkInput(*m_processes.back());
        QVERIFY2(stream.contains(QLatin1String("application.name = \"Chirpwise\"")),
                 qPrintable(stream));
        QVERIFY2(
            stream.contains(QLatin1String("application.icon_name = \"org.chirpwise.Chirpwise\"")),
            qPrintable(stream));
        QVERIFY2(stream.contains(QLatin1String("media.name = \"Start-up sound\"")),
                 qPrintable(stream));
        QVERIFY2(!stream.contains(QLatin1String("media.role")), qPrintable(stream));
    }

    void versionAndHelpNeedNoDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("errors");
        QTest::newRow("--version")
            << QStringList{QStringLiteral("--version")} << 0
            << QStringLiteral("^Chirpwise \\d+\\.\\d+\\.\\d+\n$") << QStringLiteral("^$");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0
                                << QStringLiteral("^Usage: .*chirpwise \\[options\\] "
                                                  "\\[FILE.chw\\]\n.*--play <FILE.chw>")
                                << QStringLiteral("^$");
        QTest::newRow("--help-all")
            << QStringList{QStringLiteral("--help-all")} << 0
            << QStringLiteral("--play <FILE.chw>.*-stylesheet <file>") << QStringLiteral("^$");
        QTest::newRow("an unknown option")
            << QStringList{QStringLiteral("--loud"), QStringLiteral("Morning.chw")} << 2
            << QStringLiteral("^$")
            << QStringLiteral("^Chirpwise: Unknown option 'loud'.\n\nUsage: ");
    }

    void versionAndHelpNeedNoDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, printed);
        QFETCH(QString, errors);
        QProcessEnvironment environment = baseEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"})
            environment.remove(QLatin1String(name));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(Program, arguments);
        QVERIFY(program.waitForFinished(StartTimeoutMs));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        const QRegularExpression::PatternOption dotAll =
            QRegularExpression::DotMatchesEverythingOption;
        QVERIFY2(QRegularExpression(printed, dotAll).match(out).hasMatch(), qPrintable(out));
        QVERIFY2(QRegularExpression(errors, dotAll).match(err).hasMatch(), qPrintable(err));
    }

    void aSecondCopyDuringTheStartupSoundEndsToo()
    {
        const QString main = startWithALongStartupSound();
        QVERIFY2(!main.isEmpty(), "the first copy showed no window playing its start-up sound");
        QProcess& first = *m_processes.back();

        startASecondCopyThatEnds();
        if (QTest::currentTestFailed())
            return;
        // The second copy came and went while the first still played its sound.
        QVERIFY(PlaysSound(first));
        QVERIFY(Running(first));
        QCOMPARE(Windows(first, QStringLiteral("Chirpwise")), QStringList{main});
    }

    void closingDuringTheStartupSoundEndsTheProgram()
    {
        const QString main = startWithALongStartupSound();
        QVERIFY2(!main.isEmpty(), "the program showed no window playing its start-up sound");
        QProcess& program = *m_processes.back();

        exitFromTheMenu(program, main);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(!Running(program), StartTimeoutMs);
        QVERIFY(EndedCleanly(program));
    }

    void playsTheSampleWithoutADisplayUntilInterrupted()
    {
        QProcessEnvironment environment = baseEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QLatin1String(name));
        QProcess& program = *m_processes.emplace_back(std::make_unique<QProcess>());
        program.setProcessEnvironment(environment);
        const QString sample = QFileInfo(Program).dir().filePath(QStringLiteral("Sample.chw"));
        program.start(Program, {QStringLiteral("--play"), sample});
        QByteArray printed;
        QTRY_VERIFY_WITH_TIMEOUT(
            !Running(program) || (printed += program.readAllStandardOutput()).contains("Playing"),
            StartTimeoutMs);
        QVERIFY2(Running(program), program.readAllStandardError().constData());
        QTRY_VERIFY_WITH_TIMEOUT(PlaysSound(program), StartTimeoutMs);

        // Ctrl-C ends the session and lets the sound device go.
        QVERIFY(::kill(pid_t(program.processId()), SIGINT) == 0);
        QTRY_VERIFY_WITH_TIMEOUT(!Running(program), StartTimeoutMs);
        QVERIFY(EndedCleanly(program));
        printed += program.readAllStandardOutput();
        const QList<QByteArray> lines = printed.trimmed().split('\n');
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  Playing \\S"))
                    .match(QString::fromUtf8(lines.first()))
                    .hasMatch());
        QVERIFY2(printed.contains("  User ended session.\n"), printed.constData());
        QVERIFY(program.readAllStandardError().isEmpty());

        // The session is in the diary as played from the command line.
        const SqliteDiary diary(diaryPath());
        const QList<DiarySession> sessions = diary.sessions(QDate());
        QCOMPARE(sessions.size(), 1);
        QCOMPARE(sessions.first().startKind, DiaryStartKind::CommandLine);
        QCOMPARE(sessions.first().file, sample);
        QCOMPARE(sessions.first().name, QStringLiteral("Sample Session"));
        QCOMPARE(sessions.first().endReason, DiaryEndReason::StoppedByUser);
        QVERIFY(sessions.first().ended >= sessions.first().started);
        const QList<DiarySubject> subjects = diary.subjects(QDate());
        QCOMPARE(subjects.size(), 1);
        QCOMPARE(subjects.first().name, QStringLiteral("Hello"));
        QVERIFY(subjects.first().repetitionsHeard >= 1);
    }

    // The last session replayed at start-up goes into the diary as such, and a
    // termination signal ends it there as closed with the program.
    void aReplayedSessionIsInTheDiaryUntilTheProgramCloses()
    {
        const QString sample = QFileInfo(Program).dir().filePath(QStringLiteral("Sample.chw"));
        [&] {
            QSettings settings(settingsPath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("General/LastEntry"),
                              QDateTime::currentDateTime().toString(Qt::ISODate));
            settings.setValue(QStringLiteral("General/PlaySoundAtStartup"), QStringLiteral("No"));
            settings.setValue(QStringLiteral("General/OpenLastSession"), QStringLiteral("Yes"));
            settings.setValue(QStringLiteral("General/RunLastSession"), QStringLiteral("Yes"));
            settings.setValue(QStringLiteral("General/LastSession"), sample);
            settings.sync();
            QCOMPARE(settings.status(), QSettings::NoError);
        }();
        QProcess& program = start(baseEnvironment());
        QVERIFY(!waitForMainWindow(program, 0).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(PlaysSound(program), StartTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(SqliteDiary(diaryPath()).sessions(QDate()).size(), 1,
                                  StartTimeoutMs);

        endWith(program, SIGTERM);
        QVERIFY(EndedCleanly(program));
        const SqliteDiary diary(diaryPath());
        const QList<DiarySession> sessions = diary.sessions(QDate());
        QCOMPARE(sessions.size(), 1);
        QCOMPARE(sessions.first().startKind, DiaryStartKind::ReplayAtStartup);
        QCOMPARE(sessions.first().file, sample);
        QCOMPARE(sessions.first().endReason, DiaryEndReason::ProgramClosed);
        QVERIFY(!sessions.first().ended.isNull());
        QCOMPARE(diary.subjects(QDate()).size(), 1);
    }

    // A last session that never ends or is huge is refused before it is read, so
    // the start is as quick and small as one that reports a missing last session.
    void aHugeOrEndlessLastSessionIsRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("lastSession");
        QTest::newRow("endless device") << QStringLiteral("/dev/zero");
        QTest::newRow("2 GB") << QStringLiteral("huge.chw");
    }

    void aHugeOrEndlessLastSessionIsRefusedAtOnce()
    {
        QFETCH(QString, lastSession);
        if (!lastSession.startsWith(QLatin1Char('/'))) {
            lastSession = m_config->filePath(lastSession);
            QFile huge(lastSession);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(qint64(2) << 30));
        }
        const StartFigures missing =
            startReportingTheLastSession(m_config->filePath(QStringLiteral("gone.chw")));
        const StartFigures refused = startReportingTheLastSession(lastSession);
        QVERIFY(!QTest::currentTestFailed());
        qInfo("box shown after %lld ms with %lld kB (a missing last session: %lld ms, %lld kB)",
              refused.ms, refused.kb, missing.ms, missing.kb);
        QVERIFY(refused.kb > 0 && missing.kb > 0);
        QCOMPARE_LT(refused.ms, missing.ms + 1000);
        QCOMPARE_LT(refused.kb, missing.kb + qint64(20) * 1024);
    }

    void withoutASoundServerItSaysSoAndEnds()
    {
        QTemporaryDir emptyRuntime;
        QVERIFY(emptyRuntime.isValid());
        QFile::setPermissions(emptyRuntime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = baseEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), emptyRuntime.path());
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent"));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

        QProcess& program = start(environment);
        QStringList boxes;
        QTRY_VERIFY_WITH_TIMEOUT(
            !Running(program) || !(boxes = Windows(program, QStringLiteral("Chirpwise"))).isEmpty(),
            StartTimeoutMs);
        QVERIFY2(!boxes.isEmpty(), "no message box appeared");
        QCOMPARE(boxes.size(), 1);
        // Only the box: the program stops before its main window shows.
        QTest::qWait(500);
        QCOMPARE(Windows(program, QStringLiteral("Chirpwise")).size(), 1);
        PressIn(boxes.first(), QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(!Running(program), StartTimeoutMs);
        // A program that could not do its work ends with status 1.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
    }

    // A signal while a start-up box waits for an answer ends the program as
    // cleanly as later on: status 0, and the settings saved.
    void aTerminationSignalDuringAStartupBoxEndsCleanly_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void aTerminationSignalDuringAStartupBoxEndsCleanly()
    {
        QFETCH(int, signalNumber);
        {
            QSettings settings(settingsPath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("General/LastEntry"),
                              QStringLiteral("2020-01-01T08:00:00"));
            settings.setValue(QStringLiteral("General/PlaySoundAtStartup"), QStringLiteral("No"));
            settings.setValue(QStringLiteral("General/OpenLastSession"), QStringLiteral("Yes"));
            settings.setValue(QStringLiteral("General/LastSession"),
                              m_config->filePath(QStringLiteral("gone.chw")));
            settings.sync();
            QCOMPARE(settings.status(), QSettings::NoError);
        }
        const QDateTime started = QDateTime::currentDateTime().addSecs(-60);
        QProcess& program = start(baseEnvironment());
        QVERIFY(Running(program));
        QCOMPARE(Windows(program, QStringLiteral("Chirpwise")).size(), 1);
        // The box waits for an answer.
        QTest::qWait(500);

        endWith(program, signalNumber);
        QVERIFY(EndedCleanly(program));
        verifySettingsSavedSince(started);
    }

    // Qt's own options reach the window's QApplication: a style sheet it cannot
    // read is complained about, and the window still shows.
    void qtsOwnOptionsReachTheWindow()
    {
        const QString sheet = m_config->filePath(QStringLiteral("broken.qss"));
        {
            QFile file(sheet);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("QWidget { color: red; }}} {");
        }
        QProcess& program = *m_processes.emplace_back(std::make_unique<QProcess>());
        program.setProcessEnvironment(baseEnvironment());
        program.setStandardOutputFile(QProcess::nullDevice());
        program.start(Program, {QStringLiteral("-style"), QStringLiteral("fusion"),
                                QStringLiteral("-stylesheet"), sheet, QStringLiteral("-reverse")});
        QByteArray errors;
        QTRY_VERIFY_WITH_TIMEOUT(
            !Running(program) ||
                (errors += program.readAllStandardError()).contains("Could not parse"),
            StartTimeoutMs);
        QVERIFY2(Running(program), errors.constData());
        QVERIFY2(!waitForMainWindow(program, 0).isEmpty(), "the main window did not appear");
    }

    // A session with no play time ends as it starts; the program ends too.
    void playingASessionWithoutPlayTimeEnds()
    {
        QProcessEnvironment environment = baseEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QLatin1String(name));
        QVERIFY(WriteTone(m_config->filePath(QStringLiteral("tone.wav")), 1));
        const QString session = m_config->filePath(QStringLiteral("Nothing.chw"));
        {
            QFile file(session);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[General]\r\nTrainingSessionName=Nothing\r\nPlayFor=0\r\n"
                       "BreakTime=0\r\nTotalSubjects=1\r\n[Subject1]\r\nSubjectName=Tone\r\n"
                       "AudioFile=" +
                       QFile::encodeName(m_config->filePath(QStringLiteral("tone.wav"))) +
                       "\r\nRepetitions=1\r\n");
        }
        QProcess& program = *m_processes.emplace_back(std::make_unique<QProcess>());
        program.setProcessEnvironment(environment);
        program.start(Program, {QStringLiteral("--play"), session});
        QTRY_VERIFY_WITH_TIMEOUT(!Running(program), StartTimeoutMs);
        QVERIFY(EndedCleanly(program));
        const QByteArray printed = program.readAllStandardOutput();
        QVERIFY2(printed.endsWith("  Session ended.\n"), printed.constData());
        QVERIFY(!printed.contains("Playing"));
    }
};

QTEST_GUILESS_MAIN(RealProgramTest)
#include "tst_realprogram.moc"
