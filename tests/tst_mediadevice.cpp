// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/pulsemediadevice.h"
#include "platform/sound/pulseserver.h"
#include "support/devicesignallog.h"
#include "support/filebytes.h"
#include "support/smalldisk.h"
#include "support/testdesktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <sndfile.h>

using namespace Chirpwise;

namespace {

struct SoundInfo
{
    int format = 0;
    int sampleRate = 0;
    int channels = 0;
    qint64 frames = 0;
    // Largest distance of a sample from silence, as a share of full scale.
    double peak = 0;
};

// A 440 Hz tone at half of full scale, written with libsndfile itself.
void writeTone(const QString& path, int format, int sampleRate, int channels, qint64 frames)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    // QVERIFY2 returns only from this helper, so a failure is recorded here while the caller goes
    // on with its next step.
    QVERIFY2(file, sf_strerror(nullptr));
    // The samples are interleaved, so there are frames × channels of them.
    QList<qint16> samples(frames * channels);
    for (qsizetype i = 0; i < samples.size(); ++i) {
        // Integer division turns the sample index into a frame index, so every channel of one
        // frame gets the same value. For example, with 2 channels at 44100 Hz, index 5 is frame 2,
        // at t = 2/44100 s.
        const double t = double(i / channels) / sampleRate;
        // 16384 is half of the 16-bit full scale of 32768, which gives the peak of about 0.5 that
        // readInfo and the level checks expect.
        samples[i] = qint16(std::lround(16384 * std::sin(2 * M_PI * 440 * t)));
    }
    // sf_writef_short counts frames, not samples. With 0 frames nothing is written, and closing
    // leaves a file that holds only a header.
    QCOMPARE(sf_writef_short(file, samples.constData(), frames), frames);
    sf_close(file);
}

// Gives an all-zero SoundInfo when libsndfile cannot open the file.
SoundInfo readInfo(const QString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return {};
    // The whole file is read as 16-bit samples, and libsndfile scales 8-bit data up to that range.
    QList<qint16> samples(info.frames * info.channels);
    sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    int peak = 0;
    // The sample is widened to int before qAbs, because the absolute value of -32768 does not fit
    // in qint16.
    for (qint16 sample : std::as_const(samples))
        peak = qMax(peak, qAbs(int(sample)));
    // Dividing by 32768 turns the peak into a share of full scale; a tone from writeTone reads
    // back at about 0.5.
    return {info.format, info.samplerate, info.channels, info.frames, peak / 32768.0};
}

// WAV holding unsigned 8-bit PCM. Together with 22050 Hz and one channel, the saving tests require
// this format of every recording file.
constexpr int RecordingFileFormat = SF_FORMAT_WAV | SF_FORMAT_PCM_U8;

// Device names in the order the list gives them, for the contains() checks on the server's inputs
// and outputs.
QStringList Names(const QList<SoundDeviceInfo>& devices)
{
    QStringList names;
    for (const SoundDeviceInfo& device : devices)
        names << device.name;
    return names;
}

// The names of the sinks or sources that this process's streams titled `title`
// play to or record from, joined by commas; empty while there is none.
QString StreamDevice(bool record, const QString& title)
{
    // Recording streams (source-outputs) point at sources and playing streams (sink-inputs) point
    // at sinks, so the device list is chosen to match the stream list read below.
    const QString devices = record ? QStringLiteral("sources") : QStringLiteral("sinks");
    QHash<qint64, QString> names;
    // If pactl gives no output, value_or yields an empty string, fromJson fails, and array() is
    // empty, so no names are known.
    const QJsonArray listed =
        QJsonDocument::fromJson(
            Pactl({QStringLiteral("-f"), QStringLiteral("json"), QStringLiteral("list"), devices})
                .value_or(QString())
                .toUtf8())
            .array();
    // Maps each device's numeric index to its name, because a stream refers to its sink or source
    // by index only.
    for (const auto& device : listed)
        names.insert(device[QLatin1String("index")].toInteger(),
                     device[QLatin1String("name")].toString());
    const QString streams =
        record ? QStringLiteral("source-outputs") : QStringLiteral("sink-inputs");
    const QJsonArray found =
        QJsonDocument::fromJson(
            Pactl({QStringLiteral("-f"), QStringLiteral("json"), QStringLiteral("list"), streams})
                .value_or(QString())
                .toUtf8())
            .array();
    // Only this process's streams count, so another program's stream with the same title cannot
    // match. pactl reports properties as strings, hence the string comparison.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QStringList used;
    for (const auto& stream : found) {
        const QJsonValue properties = stream[QLatin1String("properties")];
        if (properties[QLatin1String("media.name")].toString() == title &&
            properties[QLatin1String("application.process.id")].toString() == pid)
            used << names.value(
                stream[record ? QLatin1String("source") : QLatin1String("sink")].toInteger());
    }
    // Two matching streams on one sink give "editorsink,editorsink", which never equals a single
    // expected name, so a stray second stream makes the check fail.
    return used.join(u',');
}

} // namespace

// The device on the real sound server: a null sink as output and its monitor,
// remapped as "loopmic", as input, so that what is played can be recorded.
class MediaDeviceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Waits up to 5000 ms for the server's first answer. Without outputs the whole test case is
    // skipped, unless CHIRPWISE_REQUIRE_SOUND is 1; then it fails, so a run that needs sound
    // cannot pass by skipping.
    void initTestCase()
    {
        m_server.waitForFirstAnswer(5000);
        if (m_server.outputs().isEmpty()) {
            if (qgetenv("CHIRPWISE_REQUIRE_SOUND") == "1")
                QFAIL("no sound server: no audio outputs");
            QSKIP("no sound server: no audio outputs");
        }
        QVERIFY(m_dir.isValid());
        // The lengths at 22050 Hz: second.wav has 22050 frames (1000 ms), short.wav 6615 (300 ms),
        // empty.wav 0, and long.wav 66150 (3000 ms).
        writeTone(path("second.wav"), RecordingFileFormat, 22050, 1, 22050);
        writeTone(path("short.wav"), RecordingFileFormat, 22050, 1, 6615);
        writeTone(path("empty.wav"), RecordingFileFormat, 22050, 1, 0);
        writeTone(path("long.wav"), RecordingFileFormat, 22050, 1, 3LL * 22050);
        // The files from here on are ones that open must reject.
        WriteBytes(path("zero-bytes.wav"), {});
        QFile second(path("second.wav"));
        QVERIFY(second.open(QIODevice::ReadOnly));
        // Only the first 30 bytes of a valid file, so its header stops partway through.
        WriteBytes(path("cut-header.wav"), second.read(30));
        // Begins with the RIFF tag that a WAV file begins with, yet holds no valid WAV structure.
        WriteBytes(path("text.wav"), "RIFF is how this text begins, but it is no sound.\n");
        // A directory with a .wav name serves as a file that cannot be opened and as a save target
        // that cannot be written.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.wav")));
    }

    // The lengths are rounded to the nearest millisecond. 27563/22050 s is 1250.02 ms, giving
    // 1250, and 44144/44100 s is 1000.998 ms, giving 1001, where cutting off would give 1000.
    void opensWithItsLengthToTheMillisecond_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<qint64>("lengthMs");
        QTest::newRow("recording format") << RecordingFileFormat << 22050 << 1 << 27563LL << 1250LL;
        QTest::newRow("16-bit stereo")
            << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 44100 << 2 << 44144LL << 1001LL;
        QTest::newRow("no frames") << RecordingFileFormat << 22050 << 1 << 0LL << 0LL;
    }

    // Each row writes over opened.wav before a fresh device opens it.
    void opensWithItsLengthToTheMillisecond()
    {
        QFETCH(int, format);
        QFETCH(int, sampleRate);
        QFETCH(int, channels);
        QFETCH(qint64, frames);
        QFETCH(qint64, lengthMs);
        writeTone(path("opened.wav"), format, sampleRate, channels, frames);
        PulseMediaDevice device(m_server);
        QCOMPARE(device.state(), MediaDevice::State::NotOpen);

        QVERIFY(device.open(path("opened.wav")));
        QCOMPARE(device.state(), MediaDevice::State::Stopped);
        QCOMPARE(device.fileName(), path("opened.wav"));
        QCOMPARE(device.length(), lengthMs);
        QCOMPARE(device.position(), 0);
    }

    void badFilesLeaveTheDeviceNotOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty file") << QStringLiteral("zero-bytes.wav");
        QTest::newRow("header cut short") << QStringLiteral("cut-header.wav");
        QTest::newRow("text named .wav") << QStringLiteral("text.wav");
        QTest::newRow("missing file") << QStringLiteral("missing.wav");
        QTest::newRow("folder") << QStringLiteral("folder.wav");
    }

    // A good file is opened first, so the row proves that a failed open also drops the sound held
    // before, not just that a fresh device stays untouched.
    void badFilesLeaveTheDeviceNotOpen()
    {
        QFETCH(QString, name);
        PulseMediaDevice device(m_server);
        QVERIFY(device.open(path("second.wav")));

        QVERIFY(!device.open(m_dir.filePath(name)));
        QCOMPARE(device.state(), MediaDevice::State::NotOpen);
        QCOMPARE(device.length(), 0);
        QCOMPARE(device.fileName(), QString());
        // Play on a device that is not open answers false and does not change the state.
        QVERIFY(!device.play());
        QCOMPARE(device.state(), MediaDevice::State::NotOpen);
    }

    // short.wav lasts 300 ms, and each step below is measured against that.
    void playsUntilTheEndIsHeard()
    {
        PulseMediaDevice device(m_server);
        device.open(path("short.wav"));
        QCOMPARE(device.length(), 300);
        QSignalSpy finished(&device, &MediaDevice::finished);
        QElapsedTimer clock;
        clock.start();

        QVERIFY(device.play());
        QCOMPARE(device.state(), MediaDevice::State::Playing);
        // Watch the heard position for as long as the sound counts as playing.
        qint64 lastPlayingPosition = -1;
        QEventLoop loop;
        QTimer watch;
        // A precise 1 ms timer samples the position as close as it can to the moment the state
        // leaves Playing.
        watch.setTimerType(Qt::PreciseTimer);
        connect(&watch, &QTimer::timeout, &loop, [&] {
            if (device.state() == MediaDevice::State::Playing)
                lastPlayingPosition = device.position();
            else
                loop.quit();
        });
        watch.start(1);
        // Safety stop at the length plus 1000 ms. If it is the one that ends the loop, the elapsed
        // time is at least 1300, and the next check fails.
        QTimer::singleShot(300 + 1000, &loop, &QEventLoop::quit);
        loop.exec();
        QVERIFY2(clock.elapsed() < 300 + 1000, "still playing");
        // It cannot have been heard to its end before it lasted its length, and it
        // counts as playing until the heard position has reached the end.
        QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed())));
        // The last position seen while Playing is the full length, so the state changes only after
        // the heard position has reached the end.
        QCOMPARE(lastPlayingPosition, 300);
        QCOMPARE(device.state(), MediaDevice::State::Stopped);
        QCOMPARE(device.position(), device.length());
        QCOMPARE(finished.size(), 1);

        // At its end the sound finishes at once, without playing.
        QVERIFY(device.play());
        // Play at the end answers true, yet the state never leaves Stopped.
        QCOMPARE(device.state(), MediaDevice::State::Stopped);
        QCOMPARE(device.position(), 300);
        // The spy counts the second finished with no wait, so at the end it is emitted within
        // play() itself.
        QCOMPARE(finished.size(), 2);
        device.rewind();
        QCOMPARE(device.position(), 0);
    }

    // The order the sound panel and the player rely on: the change to Stopped,
    // then the end; a stop or a close ends playing without it.
    void reportsStateChangesAndTheEnd_data()
    {
        // "end" names what is done right after play, and an empty value lets the sound run out.
        // "seen" is the log as LogDeviceSignals writes it; its first Stopped comes from open.
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("seen");
        QTest::newRow("played to the end")
            << QString()
            << QStringList{QStringLiteral("Stopped"), QStringLiteral("Playing"),
                           QStringLiteral("Stopped"), QStringLiteral("finished")};
        QTest::newRow("stopped") << QStringLiteral("stop")
                                 << QStringList{QStringLiteral("Stopped"),
                                                QStringLiteral("Playing"),
                                                QStringLiteral("Stopped")};
        QTest::newRow("rewound") << QStringLiteral("rewind")
                                 << QStringList{QStringLiteral("Stopped"),
                                                QStringLiteral("Playing"),
                                                QStringLiteral("Stopped")};
        QTest::newRow("closed") << QStringLiteral("close")
                                << QStringList{QStringLiteral("Stopped"), QStringLiteral("Playing"),
                                               QStringLiteral("NotOpen")};
    }

    void reportsStateChangesAndTheEnd()
    {
        QFETCH(QString, end);
        QFETCH(QStringList, seen);
        QStringList log;
        PulseMediaDevice device(m_server);
        LogDeviceSignals(device, log);
        // Checks that finished only ever comes with the position at the length. QCOMPARE in a
        // lambda returns from the lambda, and the failure is still recorded.
        connect(&device, &MediaDevice::finished, this,
                [&] { QCOMPARE(device.position(), device.length()); });
        device.open(path("short.wav"));
        QVERIFY(device.play());
        // The end action runs at once after play, long before the 300 ms sound could end by
        // itself.
        if (end == QLatin1String("stop"))
            device.stop();
        else if (end == QLatin1String("rewind"))
            device.rewind();
        else if (end == QLatin1String("close"))
            device.close();

        // Up to the length plus 1000 ms for the log to reach the expected entries.
        QTRY_COMPARE_WITH_TIMEOUT(log, seen, 300 + 1000);
        // Nothing more comes once the sound would have been heard to its end.
        QTest::qWait(800);
        QCOMPARE(log, seen);
    }

    // The file is removed after open and the sound is played twice, so open must already have read
    // everything needed to play.
    void rewoundSoundPlaysAgainWithoutItsFile()
    {
        const QString copy = path("copy.wav");
        QVERIFY(QFile::copy(path("short.wav"), copy));
        PulseMediaDevice device(m_server);
        device.open(copy);
        QVERIFY(QFile::remove(copy));
        QSignalSpy finished(&device, &MediaDevice::finished);

        for (int round = 1; round <= 2; ++round) {
            // Without the rewind, the second round would begin at the end and finish at once
            // without playing, as playsUntilTheEndIsHeard shows.
            device.rewind();
            QVERIFY(device.play());
            QCOMPARE(device.state(), MediaDevice::State::Playing);
            QVERIFY(finished.wait(2000));
        }
        // After the last round the position rests at the 300 ms end.
        QCOMPARE(device.position(), 300);
    }

    // long.wav lasts 3000 ms, long enough for two updates about a second apart.
    void statusUpdatesComeOnlyWhilePlaying()
    {
        PulseMediaDevice device(m_server);
        QSignalSpy updates(&device, &MediaDevice::statusUpdate);
        device.open(path("long.wav"));
        // Opening alone must not start updates: none come in 1.5 s.
        QVERIFY(!updates.wait(1500));

        QElapsedTimer clock;
        clock.start();
        QVERIFY(device.play());
        QVERIFY(updates.wait(2000));
        const qint64 first = clock.elapsed();
        QVERIFY(updates.wait(2000));
        // The gap between two successive updates must be 900–1100 ms, about once a second.
        const qint64 interval = clock.elapsed() - first;
        QVERIFY2(interval >= 900 && interval <= 1100, qPrintable(QString::number(interval)));

        device.stop();
        const qsizetype seen = updates.size();
        QVERIFY(!updates.wait(1500));
        QCOMPARE(updates.size(), seen);
        // Nothing of the device's is left running.
        for (const QTimer* timer : device.findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            QVERIFY(!timer->isActive());
    }

    // second.wav lasts 1000 ms.
    void stopKeepsThePositionAndPlayGoesOnFromThere()
    {
        PulseMediaDevice device(m_server);
        device.open(path("second.wav"));
        device.play();
        QTRY_VERIFY_WITH_TIMEOUT(device.position() >= 300, 2000);
        QCOMPARE(device.state(), MediaDevice::State::Playing);

        device.stop();
        QCOMPARE(device.state(), MediaDevice::State::Stopped);
        const qint64 stoppedAt = device.position();
        // The upper bound shows that stop came before the sound had reached its end.
        QVERIFY2(stoppedAt >= 300 && stoppedAt < 1000, qPrintable(QString::number(stoppedAt)));
        QTest::qWait(300);
        // While stopped, the position does not move.
        QCOMPARE(device.position(), stoppedAt);

        QElapsedTimer clock;
        clock.start();
        device.play();
        QCOMPARE(device.state(), MediaDevice::State::Playing);
        // The timeout is the part left plus 1000 ms; stopped at 320 it is 680 + 1000 = 1680 ms.
        QTRY_VERIFY_WITH_TIMEOUT(device.state() != MediaDevice::State::Playing,
                                 1000 - stoppedAt + 1000);
        // The end cannot be reached sooner than the part that was left.
        QVERIFY(clock.elapsed() >= 1000 - stoppedAt);
        QCOMPARE(device.position(), 1000);
    }

    // Closing in the middle of playing must reset the state, length, position and file name all at
    // once.
    void closeReleasesEverything()
    {
        PulseMediaDevice device(m_server);
        device.open(path("second.wav"));
        device.play();
        QTRY_VERIFY_WITH_TIMEOUT(device.position() > 0, 2000);

        device.close();
        QCOMPARE(device.state(), MediaDevice::State::NotOpen);
        QCOMPARE(device.length(), 0);
        QCOMPARE(device.position(), 0);
        QCOMPARE(device.fileName(), QString());
    }

    // An empty sound acts like one at its end: play answers true, stays Stopped and emits finished
    // at once.
    void emptySoundPlaysNothing()
    {
        PulseMediaDevice device(m_server);
        device.open(path("empty.wav"));
        QCOMPARE(device.length(), 0);
        QSignalSpy finished(&device, &MediaDevice::finished);

        QVERIFY(device.play());
        QCOMPARE(device.state(), MediaDevice::State::Stopped);
        QCOMPARE(device.position(), 0);
        QCOMPARE(finished.size(), 1);
    }

    // The player plays into the null sink, and the recorder records its monitor through loopmic,
    // so the recording should hold the tone.
    void recordsWhatIsPlayedInTheRecordingFormat()
    {
        PulseMediaDevice player(m_server);
        player.open(path("second.wav"));
        PulseMediaDevice recorder(m_server);
        QStringList seen;
        LogDeviceSignals(recorder, seen);

        player.play();
        QVERIFY(recorder.record());
        QCOMPARE(recorder.state(), MediaDevice::State::Recording);
        // The length only grows once the server delivers data, which can take a while after
        // record().
        QTRY_VERIFY_WITH_TIMEOUT(recorder.length() > 0, 3000);
        const qint64 started = recorder.length();
        // At least 900 ms recorded, and at least 100 ms more than when the first data came, so
        // recording is seen to go on after its first chunk.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.length() >= qMax<qint64>(900, started + 100), 3000);
        recorder.stop();
        QCOMPARE(recorder.state(), MediaDevice::State::Stopped);
        const qint64 recorded = recorder.length();

        // save() gives an Outcome; failed() is false on success.
        QVERIFY(!recorder.save(path("recorded.wav")).failed());
        // Saving does not change the state, and the device now names the saved file.
        QCOMPARE(recorder.state(), MediaDevice::State::Stopped);
        QCOMPARE(recorder.fileName(), path("recorded.wav"));
        QCOMPARE(recorder.length(), recorded);
        // Record from a device that was never opened goes straight to Recording, and stop brings
        // only Stopped, with no finished.
        QCOMPARE(seen, (QStringList{QStringLiteral("Recording"), QStringLiteral("Stopped")}));
        const SoundInfo saved = readInfo(path("recorded.wav"));
        QCOMPARE(saved.format, RecordingFileFormat);
        QCOMPARE(saved.channels, 1);
        QCOMPARE(saved.sampleRate, 22050);
        // Adding half of 22050 before dividing rounds frames to the nearest millisecond. For
        // example, 22062 frames give 1001 ms, which must equal the length the device reported.
        QCOMPARE((saved.frames * 1000 + 11025) / 22050, recorded);
        // The tone is at half of full scale; anything near that is no silence.
        QVERIFY2(saved.peak > 0.25, qPrintable(QString::number(saved.peak)));
    }

    // Recording on a held 3000 ms sound replaces it from the start.
    void recordingFromTheStartReplacesTheSound()
    {
        PulseMediaDevice device(m_server);
        device.open(path("long.wav"));
        QCOMPARE(device.length(), 3000);

        device.record();
        QTRY_VERIFY_WITH_TIMEOUT(device.length() > 0, 3000);
        // Had the recording been added to the held sound, the length would already be 3000 or
        // more.
        QVERIFY(device.length() < 3000);
        device.stop();
        QVERIFY(device.length() < 3000);
    }

    // The held sound is 44.1 kHz 16-bit stereo, yet the saved file must be in the recording
    // format.
    void recordingOverASoundOfAnotherFormatIsInTheRecordingFormat()
    {
        writeTone(path("stereo.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 44100);
        PulseMediaDevice device(m_server);
        QVERIFY(device.open(path("stereo.wav")));

        QVERIFY(device.record());
        QTRY_VERIFY_WITH_TIMEOUT(device.length() >= 100, 3000);
        device.stop();
        QVERIFY(!device.save(path("format.wav")).failed());
        const SoundInfo saved = readInfo(path("format.wav"));
        QCOMPARE(saved.format, RecordingFileFormat);
        QCOMPARE(saved.channels, 1);
        QCOMPARE(saved.sampleRate, 22050);
    }

    // Opening a missing file fails, and saving with nothing held must still write a header-only
    // recording file. The device then holds it as Stopped.
    void saveWithNothingHeldMakesAnEmptyRecordingFile()
    {
        PulseMediaDevice device(m_server);
        const QString name = path("new.wav");
        QVERIFY(!device.open(name));
        QCOMPARE(device.state(), MediaDevice::State::NotOpen);

        QVERIFY(!device.save(name).failed());
        QCOMPARE(device.state(), MediaDevice::State::Stopped);
        QCOMPARE(device.length(), 0);
        QCOMPARE(device.fileName(), name);
        const SoundInfo saved = readInfo(name);
        QCOMPARE(saved.format, RecordingFileFormat);
        QCOMPARE(saved.channels, 1);
        QCOMPARE(saved.sampleRate, 22050);
        QCOMPARE(saved.frames, 0);
    }

    // The targets are a missing parent, a regular file used as a parent, and an existing
    // directory. openFirst checks that a held sound survives the failed save.
    void failedSaveKeepsWhatWasHeld_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("openFirst");
        QTest::newRow("missing folder") << QStringLiteral("no-such-folder/new.wav") << false;
        QTest::newRow("below a regular file") << QStringLiteral("text.wav/new.wav") << false;
        QTest::newRow("existing folder") << QStringLiteral("folder.wav") << false;
        QTest::newRow("open sound, missing folder")
            << QStringLiteral("no-such-folder/new.wav") << true;
    }

    void failedSaveKeepsWhatWasHeld()
    {
        QFETCH(QString, target);
        QFETCH(bool, openFirst);
        PulseMediaDevice device(m_server);
        if (openFirst)
            device.open(path("second.wav"));

        QVERIFY(device.save(m_dir.filePath(target)).failed());
        QCOMPARE(device.state(),
                 openFirst ? MediaDevice::State::Stopped : MediaDevice::State::NotOpen);
        QCOMPARE(device.length(), openFirst ? 1000 : 0);
        QCOMPARE(device.fileName(), openFirst ? path("second.wav") : QString());
        // The existing folder must not have been replaced or removed.
        QVERIFY(QFileInfo(path("folder.wav")).isDir());
    }

    void saveOnAFullDiskKeepsTheOldFile()
    {
        // SmallDisk gives a small file system here; without it the test is skipped.
        SmallDisk disk;
        if (!disk.isMounted())
            QSKIP("cannot mount a small file system here");
        const QString target = disk.filePath(QStringLiteral("hello.wav"));
        WriteBytes(target, "the old recording");
        // Filling comes after the old file is written, so the file exists but no room is left to
        // replace it.
        disk.fill();
        PulseMediaDevice device(m_server);
        QVERIFY(device.open(path("second.wav")));

        const Outcome<RunTimeError> saved = device.save(target);
        QVERIFY(saved.failed());
        QCOMPARE(saved.reason().number, int(RunTimeError::DiskFull));
        QCOMPARE(ReadBytes(target), QByteArray("the old recording"));
        // Hidden is included, so a leftover file with a leading dot would show; only the filler
        // and the untouched old file may remain.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral("filler"), QStringLiteral("hello.wav")}));
        // The device still holds its sound, so nothing recorded is lost.
        QCOMPARE(device.fileName(), path("second.wav"));
        QCOMPARE(device.length(), 1000);
    }

    // What the loopback microphone hears of a tone played into the null sink:
    // quiet before it, loud while it plays; the player reports the tone's level too.
    void levelsFollowWhatIsPlayedAndRecorded()
    {
        PulseMediaDevice recorder(m_server);
        QElapsedTimer clock;
        QList<std::pair<qint64, double>> heard;
        // RMS never exceeds the peak for any block of samples, so rmsDb ≤ peakDb must hold for
        // every level.
        connect(&recorder, &MediaDevice::level, this, [&](double peakDb, double rmsDb) {
            QVERIFY(rmsDb <= peakDb);
            heard.append({clock.elapsed(), peakDb});
        });
        QVERIFY(recorder.record());
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.length() > 0, 3000);
        // Half a second of silence gives about 10 levels at 50 ms each; at least 5 are required,
        // and all must be below -50 dB.
        QTest::qWait(500);
        const qsizetype before = heard.size();
        QVERIFY2(before >= 5, qPrintable(QString::number(before)));
        for (qsizetype i = 0; i < before; ++i)
            QVERIFY2(heard.at(i).second < -50, qPrintable(QString::number(heard.at(i).second)));

        PulseMediaDevice player(m_server);
        QList<double> played;
        connect(&player, &MediaDevice::level, this,
                [&](double peakDb, double) { played << peakDb; });
        QVERIFY(player.open(path("second.wav")));
        QVERIFY(player.play());
        // The spy can be made after play, because finished for a 1000 ms sound comes later from
        // the event loop.
        QSignalSpy finished(&player, &MediaDevice::finished);
        QVERIFY(finished.wait(3000));
        // 300 ms more lets the server's latency carry the tail of the tone to the recorder.
        QTest::qWait(300);
        const qint64 toneEnd = clock.elapsed();
        recorder.stop();

        qsizetype loud = 0;
        for (qsizetype i = before; i < heard.size(); ++i)
            loud += heard.at(i).second > -30 ? 1 : 0;
        // About a second of tone is 20 levels; allow for the server's latency.
        QVERIFY2(loud >= 12, qPrintable(QString::number(loud)));
        // One level every 50 ms of recording.
        const double expected = double(toneEnd) / MediaDevice::LevelIntervalMs;
        // For example, toneEnd 1900 ms gives 38 expected levels, and 26.6 to 49.4 levels are
        // accepted.
        QVERIFY2(heard.size() >= expected * 0.7 && heard.size() <= expected * 1.3,
                 qPrintable(QStringLiteral("%1 of %2").arg(heard.size()).arg(expected)));
        // The tone is at half of full scale, about -6 dBFS.
        QVERIFY2(played.size() >= 10, qPrintable(QString::number(played.size())));
        const double loudest = *std::max_element(played.cbegin(), played.cend());
        // 20·log10(0.5) is -6.02, so the loudest level played must lie between -7 and -5 dB.
        QVERIFY2(loudest > -7 && loudest < -5, qPrintable(QString::number(loudest)));
    }

    // The streams carry their own titles in the mixer and go to the chosen
    // devices; a chosen device the server does not have is the default.
    void streamsAreNamedAndGoWhereChosen_data()
    {
        QTest::addColumn<bool>("record");
        QTest::addColumn<QString>("chosen");
        // "(default)" marks a row whose expected device is the server's default, looked up during
        // the test.
        QTest::addColumn<QString>("expected");
        QTest::newRow("preview on a chosen output")
            << false << QStringLiteral("editorsink") << QStringLiteral("editorsink");
        QTest::newRow("preview on a missing output")
            << false << QStringLiteral("no-such-sink") << QStringLiteral("(default)");
        QTest::newRow("recording from a chosen microphone")
            << true << QStringLiteral("editormic") << QStringLiteral("editormic");
        QTest::newRow("recording from the default")
            << true << QString() << QStringLiteral("(default)");
    }

    void streamsAreNamedAndGoWhereChosen()
    {
        QFETCH(bool, record);
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        // load-module prints the new module's index, which unload-module takes later. An empty
        // result means the load failed.
        const QString module =
            Pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                   QStringLiteral("sink_name=editorsink")})
                .value_or(QString());
        const QString microphone =
            Pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                   QStringLiteral("master=editorsink.monitor"),
                   QStringLiteral("source_name=editormic")})
                .value_or(QString());
        // The remap source is unloaded first, as it is built on the sink's monitor. The guard also
        // runs when a QVERIFY returns early.
        auto unload = qScopeGuard([&module, &microphone] {
            Pactl({QStringLiteral("unload-module"), microphone});
            Pactl({QStringLiteral("unload-module"), module});
        });
        // These checks come after the guard, so a failed load still unloads the other module.
        QVERIFY(!module.isEmpty());
        QVERIFY(!microphone.isEmpty());
        // Waits until PulseServer lists the new sink and source before the device is asked to use
        // them.
        QTRY_VERIFY_WITH_TIMEOUT(Names(m_server.outputs()).contains(QStringLiteral("editorsink")),
                                 3000);
        QTRY_VERIFY_WITH_TIMEOUT(Names(m_server.inputs()).contains(QStringLiteral("editormic")),
                                 3000);
        // The default is asked of the server at run time, so the row does not depend on how the
        // machine is set up.
        if (expected == QLatin1String("(default)"))
            expected = Pactl({record ? QStringLiteral("get-default-source")
                                     : QStringLiteral("get-default-sink")})
                           .value_or(QString());

        PulseMediaDevice device(m_server);
        if (record) {
            // The choice is set before record(). An empty name asks for the default.
            device.setInputDevice(chosen);
            QVERIFY(device.record());
        } else {
            device.setOutputDevice(chosen);
            QVERIFY(device.open(path("long.wav")));
            QVERIFY(device.play());
        }
        // The titles the device gives its streams: Recording while recording, Preview while
        // playing.
        const QString title = record ? QStringLiteral("Recording") : QStringLiteral("Preview");
        // Polled, because the stream shows up in pactl only some time after it starts; until then
        // StreamDevice returns empty.
        QTRY_COMPARE_WITH_TIMEOUT(StreamDevice(record, title), expected, 3000);
        device.stop();
    }

    // With the server frozen, Play and Record still answer at once and the
    // window's thread keeps its pace; after a while they give up and say so.
    // Once the server runs again the device plays again. Last, as the server
    // takes a moment to settle after it was frozen.
    void playAndRecordAnswerWithTheServerFrozen_data()
    {
        QTest::addColumn<bool>("record");
        QTest::newRow("play") << false;
        QTest::newRow("record") << true;
    }

    void playAndRecordAnswerWithTheServerFrozen()
    {
        QFETCH(bool, record);
        // The freeze and thaw commands exist only on that test desktop.
        if (qEnvironmentVariableIsEmpty("CHIRPWISE_TEST_DESKTOP"))
            QSKIP("needs the private test desktop of scripts/test");
        PulseMediaDevice device(m_server);
        QVERIFY(device.open(path("long.wav")));
        QStringList seen;
        LogDeviceSignals(device, seen);
        QVERIFY(RunTestDesktop(QStringLiteral("freeze-sound")));
        // The guard thaws the server on any early exit; it is dismissed below, so the thaw's
        // result can be checked.
        auto thaw = qScopeGuard([] { RunTestDesktop(QStringLiteral("thaw-sound")); });

        QElapsedTimer clock;
        clock.start();
        QVERIFY(record ? device.record() : device.play());
        const qint64 answered = clock.elapsed();
        // Under 100 ms although the server cannot answer, so neither play nor record waits for it.
        QVERIFY2(answered < 100, qPrintable(QString::number(answered)));
        const QString going = record ? QStringLiteral("Recording") : QStringLiteral("Playing");
        // The state change is reported at once, before any answer from the server.
        QCOMPARE(seen, QStringList{going});

        // A 50 ms timer on this thread is never late by more than 100 ms meanwhile.
        qint64 lastTick = clock.elapsed();
        qint64 worstGap = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        connect(&tick, &QTimer::timeout, this, [&] {
            worstGap = qMax(worstGap, clock.elapsed() - lastTick);
            lastTick = clock.elapsed();
        });
        tick.start(50);
        // When the device gives up, the log must show exactly the start, then Stopped, then
        // failed.
        const QStringList failed{going, QStringLiteral("Stopped"), QStringLiteral("failed")};
        QTRY_COMPARE_WITH_TIMEOUT(seen, failed, 5000);
        tick.stop();
        const qint64 gaveUp = clock.elapsed();
        // Giving up takes no less than AnswerTimeoutMs minus 100 ms of slack, and less than 4000
        // ms.
        QVERIFY2(gaveUp >= PulseMediaDevice::AnswerTimeoutMs - 100 && gaveUp < 4000,
                 qPrintable(QString::number(gaveUp)));
        // A gap under 150 ms means the 50 ms tick was never more than 100 ms late.
        QVERIFY2(worstGap < 150, qPrintable(QString::number(worstGap)));
        QCOMPARE(device.state(), MediaDevice::State::Stopped);

        thaw.dismiss();
        QVERIFY(RunTestDesktop(QStringLiteral("thaw-sound")));
        // The server needs a moment after thawing before it is ready again.
        QTRY_VERIFY_WITH_TIMEOUT(m_server.isReady(), 5000);
        // A new open and a full play prove that the device works again after the failure.
        QVERIFY(device.open(path("short.wav")));
        QSignalSpy finished(&device, &MediaDevice::finished);
        QVERIFY(device.play());
        QVERIFY(finished.wait(3000));
    }

private:
    // Builds a path for a name inside the test's temporary directory.
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    // One server connection is shared by every device in every test.
    PulseServer m_server;
    // Holds all the files the tests make; they are removed with it when the test object is
    // destroyed.
    QTemporaryDir m_dir;
};

// Runs the tests with a QCoreApplication, which gives the event loop that the signals and timers
// need without a GUI.
QTEST_GUILESS_MAIN(MediaDeviceTest)
#include "tst_mediadevice.moc"
