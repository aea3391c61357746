// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/datafolders.h"
#include "core/player/sessionplayer.h"
#include "core/session/trainingsession.h"
#include "platform/sound/pulseserver.h"
#include "platform/sound/pulsesoundoutput.h"
#include "platform/systemclock.h"
#include "support/fakesleepguard.h"
#include "support/testdesktop.h"
#include "support/tonefile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Chirpwise;

namespace {

const QString Waiting = QStringLiteral("Waiting for a sound device…");
// What the process may grow by while it loses its sound server and finds it again.
constexpr qint64 MaxGrowthKb = qint64(20) * 1024;

// The kilobytes of memory this process holds (VmRSS).
qint64 ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Records a sink's monitor (the null sink's unless told) with parec, in its own
// process, so that nothing of the recording runs on this thread's sound client,
// and notes when sound is first heard.
class Recorder
{
public:
    explicit Recorder(const QString& sink = QStringLiteral("nullsink"))
    {
        m_clock.start();
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, [this] { read(); });
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("--device=") + sink + QStringLiteral(".monitor"),
                       QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                       QStringLiteral("--rate=22050"), QStringLiteral("--channels=1"),
                       QStringLiteral("--latency-msec=50")});
    }
    ~Recorder()
    {
        m_parec.kill();
        m_parec.waitForFinished();
    }
    Q_DISABLE_COPY_MOVE(Recorder)

    // Milliseconds from the start of the recording to the first loud sample
    // received, or -1.
    qint64 firstHeardMs() const { return m_firstHeardMs; }

private:
    void read()
    {
        m_pending += m_parec.readAllStandardOutput();
        const auto* samples = reinterpret_cast<const qint16*>(m_pending.constData());
        const qsizetype count = m_pending.size() / 2;
        for (qsizetype i = 0; i < count && m_firstHeardMs < 0; ++i) {
            if (std::abs(samples[i]) >= 1600)
                m_firstHeardMs = m_clock.elapsed();
        }
        m_pending.remove(0, count * 2);
    }

    QProcess m_parec;
    QElapsedTimer m_clock;
    QByteArray m_pending;
    qint64 m_firstHeardMs = -1;
};

// The player on the real sound output, with what it reports.
struct RealPlayer
{
    explicit RealPlayer(const QString& folder)
        : output(server, QStringLiteral("Lesson")),
          player(clock, output, sleepGuard, DataFolders(folder))
    {
        QObject::connect(&player, &SessionPlayer::statusChanged,
                         [this](const QString& text, int) { statuses << text; });
        QObject::connect(&player, &SessionPlayer::subjectPlayed,
                         [this](int row) { played << row; });
        QObject::connect(&player, &SessionPlayer::repetitionStarted,
                         [this](int, int repetition) { starts << repetition; });
    }
    ~RealPlayer() { player.stop(); }
    Q_DISABLE_COPY_MOVE(RealPlayer)

    // One subject of many repetitions of a short tone, for ten minutes.
    void start(int pauseSeconds)
    {
        TrainingSession session;
        session.name = QStringLiteral("Lost server");
        session.schedule.playFor = QStringLiteral("10");
        session.subjectPause = QStringLiteral("0");
        session.breakTime = QStringLiteral("0");
        session.subjects = {Subject{QStringLiteral("Tone"), QStringLiteral("tone.wav"), QString(),
                                    500, qint16(pauseSeconds), QStringLiteral("200"), true}};
        player.start(session);
    }

    SystemClock clock;
    PulseServer server;
    PulseSoundOutput output;
    FakeSleepGuard sleepGuard;
    SessionPlayer player;
    QStringList statuses;
    QList<int> played;
    QList<int> starts;
};

// A null sink of its own on the test desktop's server, for as long as it lives.
class ExtraSink
{
public:
    explicit ExtraSink(const QString& name) : m_name(name) { add(); }
    ~ExtraSink() { remove(); }
    Q_DISABLE_COPY_MOVE(ExtraSink)

    void add()
    {
        m_module = Pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                          QStringLiteral("sink_name=") + m_name})
                       .value_or(QString());
    }
    void remove()
    {
        if (m_module.isEmpty())
            return;
        Pactl({QStringLiteral("set-default-sink"), QStringLiteral("nullsink")});
        Pactl({QStringLiteral("unload-module"), m_module});
        m_module.clear();
    }
    bool isAdded() const { return !m_module.isEmpty(); }

private:
    QString m_name;
    QString m_module;
};

bool HasOutput(const PulseServer& server, const QString& name)
{
    const QList<SoundDeviceInfo> outputs = server.outputs();
    return std::any_of(outputs.cbegin(), outputs.cend(),
                       [&name](const SoundDeviceInfo& output) { return output.name == name; });
}

// Measures the longest time this thread's event loop went without running a
// timer that asks for a tick every 50 ms.
class LoopWatch
{
public:
    LoopWatch()
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longestGapMs = std::max(m_longestGapMs, m_sinceTick.restart());
        });
        m_sinceTick.start();
        m_timer.start();
    }
    qint64 longestGapMs() { return std::max(m_longestGapMs, m_sinceTick.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longestGapMs = 0;
};

} // namespace

// The sound server goes away, or hangs, in the middle of a session played on the
// real output: the window goes on answering, the session waits for the server
// without counting silence as play, and sound is heard again once it is back.
class SoundServerLossTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        PulseServer server;
        server.waitForFirstAnswer(5000);
        if (server.outputs().isEmpty()) {
            if (qEnvironmentVariable("CHIRPWISE_REQUIRE_SOUND") == QLatin1String("1"))
                QFAIL("no sound output device");
            QSKIP("no sound server");
        }
        if (qEnvironmentVariableIsEmpty("CHIRPWISE_TEST_DESKTOP"))
            QSKIP("needs the private test desktop of scripts/test");
        QVERIFY(m_folder.isValid());
        QVERIFY(WriteTone(m_folder.filePath(QStringLiteral("tone.wav")), 400));
    }

    void playsOnWhenTheServerComesBack_data()
    {
        QTest::addColumn<int>("pauseSeconds");
        QTest::addColumn<int>("awaySeconds");
        QTest::newRow("pause 1, away 1 s") << 1 << 1;
        QTest::newRow("pause 0, away 1 s") << 0 << 1;
        QTest::newRow("pause 1, away 10 s") << 1 << 10;
        // The longest row: it alone keeps this test above a minute.
        QTest::newRow("pause 0, away 60 s") << 0 << 60;
    }

    void playsOnWhenTheServerComesBack()
    {
        QFETCH(int, pauseSeconds);
        QFETCH(int, awaySeconds);
        RealPlayer real(m_folder.path());
        real.start(pauseSeconds);
        QTRY_VERIFY_WITH_TIMEOUT(real.starts.size() >= 3, 15000);
        const qint64 residentBefore = ResidentKb();

        QVERIFY(RunTestDesktop(QStringLiteral("stop-sound")));
        auto restart = qScopeGuard([] { RunTestDesktop(QStringLiteral("start-sound")); });
        QTRY_VERIFY_WITH_TIMEOUT(real.statuses.contains(Waiting), 10000);
        const qsizetype lostAt = real.statuses.indexOf(Waiting);
        const qsizetype startsAtLoss = real.starts.size();
        LoopWatch watch;
        QTest::qWait(awaySeconds * 1000);
        QCOMPARE(real.statuses.constLast(), Waiting);
        restart.dismiss();
        QVERIFY(RunTestDesktop(QStringLiteral("start-sound")));
        const Recorder recorder;
        QTRY_VERIFY_WITH_TIMEOUT(recorder.firstHeardMs() >= 0, 10000);
        QVERIFY2(recorder.firstHeardMs() < 2000,
                 qPrintable(QString::number(recorder.firstHeardMs())));
        QVERIFY2(watch.longestGapMs() < 150, qPrintable(QString::number(watch.longestGapMs())));
        // The output counts as back once the server is seen to play from it.
        QTRY_COMPARE_WITH_TIMEOUT(real.statuses.constLast(), QStringLiteral("Playing Tone"), 1000);

        // Playing on to the repetition after the one heard again leaves nothing of
        // the lost streams behind.
        QTRY_VERIFY_WITH_TIMEOUT(real.starts.size() >= startsAtLoss + 2, 10000);
        const qint64 grownKb = ResidentKb() - residentBefore;
        QVERIFY2(grownKb < MaxGrowthKb, qPrintable(QString::number(grownKb)));
        QVERIFY(real.player.isPlaying());
        // While the server was away the session only waited: nothing else was
        // said, and the silence counted as nothing played, so the repetition it
        // cut off is heard again.
        const QStringList afterLoss = real.statuses.mid(lostAt + 1);
        QCOMPARE(afterLoss.count(QStringLiteral("Playing Tone")), afterLoss.size());
        QCOMPARE(real.starts.at(startsAtLoss), real.starts.at(startsAtLoss - 1));
        QVERIFY(real.played.isEmpty());
    }

    void windowAnswersWhileTheServerHangs()
    {
        RealPlayer real(m_folder.path());
        real.start(0);
        QTRY_VERIFY_WITH_TIMEOUT(real.starts.size() >= 2, 15000);

        LoopWatch watch;
        QVERIFY(RunTestDesktop(QStringLiteral("freeze-sound")));
        auto thaw = qScopeGuard([] { RunTestDesktop(QStringLiteral("thaw-sound")); });
        // The stream stopped moving: the output counts as lost.
        QTRY_COMPARE_WITH_TIMEOUT(real.statuses.constLast(), Waiting,
                                  PulseSoundOutput::StallMs + 5000);
        // The server stays hung while the output tries it again, which nothing
        // outside the output's sound thread can see; the silence counts as
        // nothing played.
        QTest::qWait(PulseServer::RetryMs * 3 / 2);
        QCOMPARE(real.statuses.constLast(), Waiting);
        QVERIFY(real.played.isEmpty());
        thaw.dismiss();
        QVERIFY(RunTestDesktop(QStringLiteral("thaw-sound")));

        const qsizetype startsAtThaw = real.starts.size();
        const Recorder recorder;
        QTRY_VERIFY_WITH_TIMEOUT(real.starts.size() > startsAtThaw, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(recorder.firstHeardMs() >= 0, 10000);
        QVERIFY2(watch.longestGapMs() < 150, qPrintable(QString::number(watch.longestGapMs())));
        QCOMPARE(real.statuses.constLast(), QStringLiteral("Playing Tone"));
        QVERIFY(real.played.isEmpty());
    }

    // While nothing plays, a new output becomes the desktop's default: the next
    // sound is heard there.
    void theNextSoundGoesToANewDefaultOutput()
    {
        PulseServer server;
        PulseSoundOutput output(server, QStringLiteral("Lesson"));
        QTRY_VERIFY_WITH_TIMEOUT(server.isReady(), 5000);
        QVERIFY(heardOn(output, QStringLiteral("nullsink")));

        ExtraSink plugged(QStringLiteral("plugged"));
        QVERIFY(plugged.isAdded());
        QTRY_VERIFY_WITH_TIMEOUT(
            Pactl({QStringLiteral("set-default-sink"), QStringLiteral("plugged")}).has_value(),
            5000);
        QTRY_COMPARE_WITH_TIMEOUT(server.defaultOutput(), QStringLiteral("plugged"), 5000);
        QVERIFY(heardOn(output, QStringLiteral("plugged")));
    }

    // An output chosen by name goes away: the sound goes to the default output
    // meanwhile, and to the chosen one again once it is back.
    void aChosenOutputIsUsedAgainWhenItReturns()
    {
        PulseServer server;
        PulseSoundOutput output(server, QStringLiteral("Lesson"));
        output.setDevice(QStringLiteral("chosen"));
        ExtraSink chosen(QStringLiteral("chosen"));
        QVERIFY(chosen.isAdded());
        QTRY_VERIFY_WITH_TIMEOUT(HasOutput(server, QStringLiteral("chosen")), 5000);
        QVERIFY(heardOn(output, QStringLiteral("chosen")));

        chosen.remove();
        QTRY_VERIFY_WITH_TIMEOUT(!HasOutput(server, QStringLiteral("chosen")), 5000);
        QVERIFY(heardOn(output, QStringLiteral("nullsink")));

        chosen.add();
        QTRY_VERIFY_WITH_TIMEOUT(HasOutput(server, QStringLiteral("chosen")), 5000);
        QVERIFY(heardOn(output, QStringLiteral("chosen")));
    }

private:
    // Plays the tone once and says whether `sink` heard it.
    bool heardOn(PulseSoundOutput& output, const QString& sink)
    {
        const Recorder recorder(sink);
        QTest::qWait(200);
        if (output.load(m_folder.filePath(QStringLiteral("tone.wav"))).failed())
            return false;
        QSignalSpy finished(&output, &SoundOutput::finished);
        output.play(1, 300);
        if (!finished.wait(10000))
            return false;
        QTest::qWait(300);
        output.close();
        return recorder.firstHeardMs() >= 0;
    }

    QTemporaryDir m_folder;
};

QTEST_MAIN(SoundServerLossTest)
#include "tst_soundserverloss.moc"
