// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/pulseserver.h"
#include "platform/sound/pulsesoundoutput.h"
#include "support/testdesktop.h"
#include "support/tonefile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace Chirpwise;

namespace {

// The gap is measured from the moment `finished` reaches this thread; under the
// sanitizers that hand-over alone takes about 10 ms.
#ifdef CHIRPWISE_SANITIZED_BUILD
constexpr double JoinToleranceMs = 25;
#else
constexpr double JoinToleranceMs = 10;
#endif

constexpr int Rate = 22050;

// Records what is played into the null sink from its monitor, with parec in a
// process of its own.
class Monitor
{
public:
    Monitor()
    {
        m_started.start();
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, [this] {
            const QByteArray read = m_parec.readAllStandardOutput();
            // The first reads may still hold the end of what a test before
            // played; every test waits longer than this before it plays.
            if (m_started.elapsed() >= SettleMs)
                m_heard += read;
        });
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("--device=nullsink.monitor"), QStringLiteral("--raw"),
                       QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(Rate),
                       QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
        QVERIFY(m_parec.waitForStarted());
    }
    ~Monitor()
    {
        m_parec.kill();
        m_parec.waitForFinished();
    }
    Q_DISABLE_COPY_MOVE(Monitor)

    // Stretches of tone, as [start, end) in milliseconds of the recording.
    QList<QPair<double, double>> tones() const
    {
        QList<QPair<double, double>> found;
        const auto* samples = reinterpret_cast<const qint16*>(m_heard.constData());
        const qsizetype count = m_heard.size() / 2;
        // A tone ends after 20 ms without a loud sample.
        const qsizetype quiet = Rate / 50;
        qsizetype lastLoud = -quiet - 1;
        for (qsizetype i = 0; i < count; ++i) {
            if (std::abs(samples[i]) < 1600)
                continue;
            if (i - lastLoud > quiet)
                found.append({i * 1000.0 / Rate, 0});
            found.last().second = i * 1000.0 / Rate;
            lastLoud = i;
        }
        return found;
    }

private:
    static constexpr int SettleMs = 150;

    QProcess m_parec;
    QElapsedTimer m_started;
    QByteArray m_heard;
};

// What an output reported, in order, with the milliseconds since play.
struct Reports
{
    explicit Reports(SoundOutput& output)
    {
        clock.start();
        const auto note = [this](const QString& what) {
            lines << what;
            times << clock.elapsed();
        };
        QObject::connect(&output, &SoundOutput::repetitionStarted,
                         [note](int r) { note(QStringLiteral("start %1").arg(r)); });
        QObject::connect(&output, &SoundOutput::repetitionEnded,
                         [note](int r) { note(QStringLiteral("end %1").arg(r)); });
        QObject::connect(&output, &SoundOutput::finished,
                         [note] { note(QStringLiteral("finished")); });
        QObject::connect(&output, &SoundOutput::outputLost,
                         [note] { note(QStringLiteral("lost")); });
        QObject::connect(&output, &SoundOutput::outputRestored,
                         [note] { note(QStringLiteral("restored")); });
        QObject::connect(&output, &SoundOutput::failed, [note](const QString& reason) {
            note(QStringLiteral("failed: ") + reason);
        });
    }
    qint64 timeOf(const QString& line) const { return times.value(lines.indexOf(line), -1); }

    QElapsedTimer clock;
    QStringList lines;
    QList<qint64> times;
};

QStringList Lines(const char* lines)
{
    return QString::fromLatin1(lines).split(u'|');
}

// A WAVE file of `seconds` of 8-bit mono silence at 8,000 Hz, the smallest
// form of a long sound.
QByteArray LongWave(int seconds)
{
    const quint32 dataBytes = 8000U * quint32(seconds);
    QByteArray bytes("RIFF");
    const auto put32 = [&bytes](quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((value >> (8 * i)) & 0xff));
    };
    const auto put16 = [&bytes](quint16 value) {
        bytes.append(char(value & 0xff));
        bytes.append(char(value >> 8));
    };
    put32(36 + dataBytes);
    bytes.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(8000);
    put16(1);
    put16(8);
    bytes.append("data");
    put32(dataBytes);
    bytes.append(QByteArray(dataBytes, char(0x80)));
    return bytes;
}

} // namespace

// The player's output on the real sound server: what it plays is recorded back
// through the null sink's monitor.
class PulseSoundOutputTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_server.waitForFirstAnswer(5000);
        if (m_server.outputs().isEmpty()) {
            if (qEnvironmentVariable("CHIRPWISE_REQUIRE_SOUND") == QLatin1String("1"))
                QFAIL("no sound output device");
            QSKIP("no sound server");
        }
        QVERIFY(m_folder.isValid());
        QVERIFY(WriteTone(path(QStringLiteral("short.wav")), 300));
        QVERIFY(WriteTone(path(QStringLiteral("long.wav")), 2000));
    }

    void loadRefusesWhatIsNoReadableWave_data()
    {
        const QString unreadable = QStringLiteral("The sound file %1 could not be read.");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("text") << QByteArray("RIFF but not a sound at all\n") << unreadable;
        QTest::newRow("empty") << QByteArray() << unreadable;
        QTest::newRow("missing") << QByteArray("-") << unreadable;
        QTest::newRow("over ten minutes")
            << LongWave(10 * 60 + 1)
            << QStringLiteral("The sound file %1 is longer than ten minutes, too long to play.");
    }

    void loadRefusesWhatIsNoReadableWave()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const QString file = path(QStringLiteral("bad.wav"));
        QFile::remove(file);
        if (bytes != "-") {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        PulseSoundOutput output(m_server, QStringLiteral("Test"));
        QVERIFY(!output.load(path(QStringLiteral("short.wav"))).failed());
        QCOMPARE(output.state(), SoundOutput::State::Ready);

        const Outcome<QString> loaded = output.load(file);
        QVERIFY(loaded.failed());
        QCOMPARE(loaded.reason(), error.arg(file));
        QCOMPARE(output.state(), SoundOutput::State::Closed);
        QCOMPARE(output.lengthMs(), 0);
        output.play(1, 0);
        QCOMPARE(output.state(), SoundOutput::State::Closed);
    }

    void playsRepetitionsAndPausesInOrder()
    {
        PulseSoundOutput output(m_server, QStringLiteral("Test"));
        QVERIFY(!output.load(path(QStringLiteral("short.wav"))).failed());
        QCOMPARE(output.lengthMs(), 300);
        Monitor monitor;
        QTest::qWait(300);
        Reports reports(output);
        output.play(3, 400);
        QCOMPARE(output.state(), SoundOutput::State::Playing);
        QTRY_VERIFY_WITH_TIMEOUT(reports.lines.contains(QStringLiteral("finished")), 10000);

        QCOMPARE(reports.lines, Lines("start 1|end 1|start 2|end 2|start 3|end 3|finished"));
        QCOMPARE(output.state(), SoundOutput::State::Ready);
        // Each report comes about when it is heard: a repetition every 700 ms.
        for (int r = 2; r <= 3; ++r) {
            const qint64 step = reports.timeOf(QStringLiteral("start %1").arg(r)) -
                                reports.timeOf(QStringLiteral("start %1").arg(r - 1));
            QVERIFY2(step > 550 && step < 850, qPrintable(QString::number(step)));
        }
        const qint64 sounding =
            reports.timeOf(QStringLiteral("end 3")) - reports.timeOf(QStringLiteral("start 3"));
        QVERIFY2(sounding > 200 && sounding < 400, qPrintable(QString::number(sounding)));
        // The end comes a little before the last pause is over, so that what
        // plays next can follow on the same stream.
        const qint64 lastPause =
            reports.timeOf(QStringLiteral("finished")) - reports.timeOf(QStringLiteral("end 3"));
        const qint64 expectedPause = 400 - PulseSoundOutput::LeadMs;
        QVERIFY2(lastPause > expectedPause - 100 && lastPause < expectedPause + 100,
                 qPrintable(QString::number(lastPause)));

        // And the sound server heard three tones of 300 ms, 700 ms apart.
        QTest::qWait(300);
        const auto tones = monitor.tones();
        QCOMPARE(tones.size(), 3);
        for (qsizetype i = 0; i < tones.size(); ++i) {
            const double length = tones[i].second - tones[i].first;
            QVERIFY2(length > 280 && length < 320, qPrintable(QString::number(length)));
            if (i > 0) {
                const double step = tones[i].first - tones[i - 1].first;
                QVERIFY2(step > 680 && step < 720, qPrintable(QString::number(step)));
            }
        }
    }

    void playsAgainAfterFinishing()
    {
        // The start-up sound's use: one repetition, no pause, then another sound.
        PulseSoundOutput output(m_server, QStringLiteral("Test"));
        Reports reports(output);
        for (const char* name : {"short.wav", "long.wav"}) {
            reports.lines.clear();
            QVERIFY(!output.load(path(QLatin1String(name))).failed());
            output.play(1, 0);
            QTRY_COMPARE_WITH_TIMEOUT(output.state(), SoundOutput::State::Ready, 10000);
            QCOMPARE(reports.lines, Lines("start 1|end 1|finished"));
        }
        output.close();
        QCOMPARE(output.state(), SoundOutput::State::Closed);
    }

    void stopDropsWhatIsBufferedAtOnce()
    {
        PulseSoundOutput output(m_server, QStringLiteral("Test"));
        QVERIFY(!output.load(path(QStringLiteral("long.wav"))).failed());
        Monitor monitor;
        QTest::qWait(300);
        Reports reports(output);
        output.play(2, 0);
        QTRY_VERIFY_WITH_TIMEOUT(reports.lines.contains(QStringLiteral("start 1")), 5000);
        QTest::qWait(300);
        output.stop();
        QCOMPARE(output.state(), SoundOutput::State::Ready);

        // What was written ahead is not heard, and nothing more is reported.
        QTest::qWait(2500);
        QCOMPARE(reports.lines, Lines("start 1"));
        const auto tones = monitor.tones();
        QCOMPARE(tones.size(), 1);
        const double heard = tones[0].second - tones[0].first;
        QVERIFY2(heard < 1000, qPrintable(QString::number(heard)));
        // The sound stays loaded and plays again.
        output.play(1, 0);
        QTRY_COMPARE_WITH_TIMEOUT(output.state(), SoundOutput::State::Ready, 10000);
        QCOMPARE(reports.lines.last(), QStringLiteral("finished"));
    }

    void loadReadsOnlyTheHeader()
    {
        // Just under the limit: the length comes from the header at once, and the
        // samples are read when the sound plays.
        const QString file = path(QStringLiteral("nine minutes.wav"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(LongWave(9 * 60 + 59));
        out.close();
        PulseSoundOutput output(m_server, QStringLiteral("Test"));
        QVERIFY(!output.load(file).failed());
        QCOMPARE(output.state(), SoundOutput::State::Ready);
        QCOMPARE(output.lengthMs(), (9 * 60 + 59) * 1000);
        // Cut down to nothing after loading, it fails only once asked to play.
        QVERIFY(QFile::resize(file, 44));
        Reports reports(output);
        output.play(1, 0);
        QTRY_COMPARE_WITH_TIMEOUT(reports.lines.size(), 1, 10000);
        QCOMPARE(
            reports.lines,
            {QStringLiteral("failed: The sound file %1 holds far less sound than it says it does.")
                 .arg(file)});
    }

    void failsWhenTheFileChangedSinceLoading_data()
    {
        QTest::addColumn<int>("keepPercent");
        QTest::addColumn<QString>("reason");
        QTest::newRow("removed") << -1 << QStringLiteral("The sound file %1 could not be read.");
        QTest::newRow("not a sound any more")
            << 0 << QStringLiteral("The sound file %1 could not be read.");
        QTest::newRow("cut to half")
            << 50 << QStringLiteral("The sound file %1 holds far less sound than it says it does.");
        QTest::newRow("cut by a little") << 95 << QString();
    }

    void failsWhenTheFileChangedSinceLoading()
    {
        QFETCH(int, keepPercent);
        QFETCH(QString, reason);
        const QString file = path(QStringLiteral("changed.wav"));
        QFile::remove(file);
        QVERIFY(WriteTone(file, 1000));
        PulseSoundOutput output(m_server, QStringLiteral("Test"));
        QVERIFY(!output.load(file).failed());
        const qint64 size = QFileInfo(file).size();
        if (keepPercent < 0)
            QVERIFY(QFile::remove(file));
        else if (keepPercent == 0)
            QVERIFY(QFile::resize(file, 12));
        else
            QVERIFY(QFile::resize(file, 44 + (size - 44) * keepPercent / 100));
        Reports reports(output);
        output.play(2, 0);
        if (reason.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(output.state(), SoundOutput::State::Ready, 10000);
            QCOMPARE(reports.lines, Lines("start 1|end 1|start 2|end 2|finished"));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(reports.lines.size(), 1, 10000);
        QCOMPARE(reports.lines, {QStringLiteral("failed: ") + reason.arg(file)});
        QCOMPARE(output.state(), SoundOutput::State::Ready);
        // Nothing more of that play is reported.
        QTest::qWait(1500);
        QCOMPARE(reports.lines.size(), 1);

        // Made whole again, the file is read again on the next play.
        QFile::remove(file);
        QVERIFY(WriteTone(file, 1000));
        reports.lines.clear();
        output.play(1, 0);
        QTRY_COMPARE_WITH_TIMEOUT(output.state(), SoundOutput::State::Ready, 10000);
        QCOMPARE(reports.lines, Lines("start 1|end 1|finished"));
    }

    void decodesOncePerLoad()
    {
        const QString file = path(QStringLiteral("once.wav"));
        QVERIFY(WriteTone(file, 300));
        PulseSoundOutput output(m_server, QStringLiteral("Test"));
        Reports reports(output);
        QVERIFY(!output.load(file).failed());
        output.play(1, 0);
        QTRY_COMPARE_WITH_TIMEOUT(output.state(), SoundOutput::State::Ready, 10000);
        // The sound is held from the first play: the file is not read again.
        QVERIFY(QFile::remove(file));
        output.play(1, 0);
        QTRY_COMPARE_WITH_TIMEOUT(reports.lines.size(), 6, 10000);
        QCOMPARE(reports.lines, Lines("start 1|end 1|finished|start 1|end 1|finished"));
        // A new load reads the file, which is gone.
        QVERIFY(output.load(file).failed());
    }

    void goesOnWhenTheSoundServerComesBack()
    {
        if (qEnvironmentVariableIsEmpty("CHIRPWISE_TEST_DESKTOP"))
            QSKIP("needs the private test desktop of scripts/test");
        const QString file = path(QStringLiteral("comes back.wav"));
        QVERIFY(WriteTone(file, 300));
        PulseSoundOutput output(m_server, QStringLiteral("Test"));
        QVERIFY(!output.load(file).failed());
        Reports reports(output);
        output.play(8, 500);
        QTRY_VERIFY_WITH_TIMEOUT(reports.lines.contains(QStringLiteral("start 2")), 5000);

        QVERIFY(RunTestDesktop(QStringLiteral("stop-sound")));
        auto restart = qScopeGuard([] { RunTestDesktop(QStringLiteral("start-sound")); });
        QTRY_COMPARE_WITH_TIMEOUT(output.state(), SoundOutput::State::WaitingForOutput, 10000);
        QCOMPARE(reports.lines.count(QStringLiteral("lost")), 1);
        const qsizetype lostAt = reports.lines.indexOf(QStringLiteral("lost"));
        const QString lastStart =
            reports.lines.first(lostAt).filter(QStringLiteral("start ")).constLast();
        const int cutOff = lastStart.section(u' ', 1).toInt();
        // Nothing plays while there is no output.
        QTest::qWait(1000);
        QCOMPARE(reports.lines.size(), lostAt + 1);
        // What plays on is the sound decoded before: the file is not read again.
        QVERIFY(QFile::remove(file));

        restart.dismiss();
        QVERIFY(RunTestDesktop(QStringLiteral("start-sound")));
        QTRY_COMPARE_WITH_TIMEOUT(output.state(), SoundOutput::State::Playing, 20000);
        QCOMPARE(reports.lines[lostAt + 1], QStringLiteral("restored"));
        Monitor monitor;
        QTRY_VERIFY_WITH_TIMEOUT(reports.lines.contains(QStringLiteral("finished")), 20000);

        // The repetition that was cut off is heard again from its start, then the rest.
        QStringList expected;
        for (int r = cutOff; r <= 8; ++r)
            expected << QStringLiteral("start %1").arg(r) << QStringLiteral("end %1").arg(r);
        expected << QStringLiteral("finished");
        QCOMPARE(reports.lines.mid(lostAt + 2), expected);
        QVERIFY(!monitor.tones().isEmpty());
    }

    void theNextPlayFollowsAfterTheGapItWasGiven_data()
    {
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<QString>("second");
        QTest::newRow("same sound at once") << 400 << 0 << QStringLiteral("short.wav");
        QTest::newRow("another sound after a second") << 400 << 1000 << QStringLiteral("long.wav");
        QTest::newRow("after 3 s") << 400 << 3000 << QStringLiteral("short.wav");
    }

    // As between two subjects: the caller waits a while after `finished`, then
    // loads and plays the next sound. It is heard exactly that long after the
    // end of the last one, where the stream allows it.
    void theNextPlayFollowsAfterTheGapItWasGiven()
    {
        QFETCH(int, pauseMs);
        QFETCH(int, gapMs);
        QFETCH(QString, second);
        PulseSoundOutput output(m_server, QStringLiteral("Test"));
        QVERIFY(!output.load(path(QStringLiteral("short.wav"))).failed());
        Monitor monitor;
        QTest::qWait(300);
        Reports reports(output);
        QTimer next;
        next.setSingleShot(true);
        next.setTimerType(Qt::PreciseTimer);
        QElapsedTimer gap;
        qint64 gapUs = -1;
        connect(&next, &QTimer::timeout, this, [&] {
            output.close();
            QVERIFY(!output.load(path(second)).failed());
            gapUs = gap.nsecsElapsed() / 1000;
            output.play(1, 0);
        });
        connect(&output, &SoundOutput::finished, &next, [&] {
            if (!gap.isValid()) {
                gap.start();
                next.start(gapMs);
            }
        });
        output.play(2, pauseMs);
        QTRY_COMPARE_WITH_TIMEOUT(reports.lines.count(QStringLiteral("finished")), 2, 15000);
        QTest::qWait(300);

        const auto tones = monitor.tones();
        QCOMPARE(tones.size(), 3);
        const double step = tones[2].first - tones[1].first;
        // The gap given, to the microsecond, not the one the timer aimed at.
        const double expected = 300 + pauseMs + gapUs / 1000.0;
        QVERIFY2(std::abs(step - expected) <= JoinToleranceMs,
                 qPrintable(QStringLiteral("%1 ms, not %2 ms").arg(step).arg(expected)));
    }

    // The program's loop stands still for longer than the stream holds: what
    // was due meanwhile is lost, but what follows is heard on its frame.
    void keepsItsPlaceAfterTheLoopStoodStill()
    {
        PulseSoundOutput output(m_server, QStringLiteral("Test"));
        QVERIFY(!output.load(path(QStringLiteral("short.wav"))).failed());
        Monitor monitor;
        QTest::qWait(300);
        Reports reports(output);
        output.play(16, 200);
        QTRY_VERIFY_WITH_TIMEOUT(reports.lines.contains(QStringLiteral("start 3")), 5000);
        {
            const PulseServer::Lock lock(m_server);
            QThread::msleep(2 * PulseSoundOutput::RequestMs + 600);
        }
        QTRY_VERIFY_WITH_TIMEOUT(reports.lines.contains(QStringLiteral("finished")), 15000);
        QVERIFY(!reports.lines.contains(QStringLiteral("lost")));
        QTest::qWait(300);

        const auto tones = monitor.tones();
        QString heard;
        for (const auto& tone : tones)
            heard += QStringLiteral("%1-%2 ").arg(tone.first).arg(tone.second);
        QVERIFY2(tones.size() >= 12, qPrintable(heard));
        // Every tone starts a whole number of periods after the first, but for
        // one that the silence cut off: that one ends on its frame.
        const auto offFrame = [&tones](double ms) {
            const double periods = (ms - tones[0].first) / 500;
            return std::abs(periods - std::round(periods)) * 500;
        };
        int cutOff = 0;
        for (qsizetype i = 1; i < tones.size(); ++i) {
            if (offFrame(tones[i].first) <= 10)
                continue;
            ++cutOff;
            QVERIFY2(offFrame(tones[i].second - 300) <= 10, qPrintable(heard));
        }
        QVERIFY2(cutOff <= 1, qPrintable(heard));
        // The last tone is whole.
        const double lastLength = tones.constLast().second - tones.constLast().first;
        QVERIFY2(lastLength > 280, qPrintable(heard));
    }

    // The desktop's volume mixer shows the stream under its title and the
    // program's name, with no role that would tie its volume to other programs.
    void namesItsStreamForTheMixer()
    {
        PulseSoundOutput output(m_server, QStringLiteral("Lesson for the test"));
        QVERIFY(!output.load(path(QStringLiteral("long.wav"))).failed());
        Reports reports(output);
        output.play(1, 0);
        QTRY_VERIFY_WITH_TIMEOUT(reports.lines.contains(QStringLiteral("start 1")), 5000);
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"),
                    {QStringLiteral("list"), QStringLiteral("sink-inputs")});
        QVERIFY(pactl.waitForFinished(10000));
        const QString inputs = QString::fromUtf8(pactl.readAllStandardOutput());
        const qsizetype at = inputs.indexOf(QLatin1String("media.name = \"Lesson for the test\""));
        QVERIFY2(at >= 0, qPrintable(inputs));
        const qsizetype from = inputs.lastIndexOf(QLatin1String("Sink Input #"), at);
        const QString stream =
            inputs.mid(from, inputs.indexOf(QLatin1String("Sink Input #"), at) - from);
        QVERIFY2(stream.contains(QLatin1String("application.name = \"Chirpwise\"")),
                 qPrintable(stream));
        QVERIFY2(
            stream.contains(QLatin1String("application.icon_name = \"org.chirpwise.Chirpwise\"")),
            qPrintable(stream));
        QVERIFY2(!stream.contains(QLatin1String("media.role")), qPrintable(stream));
    }

private:
    QString path(const QString& name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
    PulseServer m_server;
};

QTEST_MAIN(PulseSoundOutputTest)
#include "tst_pulsesoundoutput.moc"
