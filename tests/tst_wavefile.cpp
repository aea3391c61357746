// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sound/wavefile.h"
#include "support/filebytes.h"
#include "support/namedpipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sndfile.h>

using namespace Chirpwise;

namespace {

// A ramp of multiples of 256, so that 8-bit files hold the same values exactly.
qint16 rampSample(qint64 index)
{
    // The index is scaled by 256, wrapped to 16 bits and shifted to signed: index 0 gives -32768,
    // 1 gives -32512, 255 gives 32512 and 256 starts again at -32768. The low byte is always zero.
    return qint16((index * 256) % 65536 - 32768);
}

// Writes a file with libsndfile itself, so that reading is tested against the library.
void writeSound(const QString& path, int format, int sampleRate, int channels, qint64 frames)
{
    // The zeroed SF_INFO gets only the three fields libsndfile needs for writing; frames is filled
    // in by the library.
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    QVERIFY2(file, sf_strerror(nullptr));
    // Samples are interleaved, so the ramp runs on across the channels: in stereo, index 0 is the
    // left and index 1 the right channel of the first frame.
    QList<qint16> samples(frames * channels);
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = rampSample(i);
    // sf_writef_short counts frames, not samples, so a short write shows up as a count below
    // frames.
    QCOMPARE(sf_writef_short(file, samples.constData(), frames), frames);
    sf_close(file);
}

// Four bytes, least significant first, the order of RIFF sizes: 18 becomes 12 00 00 00 in hex.
QByteArray LittleEndian32(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

// The sound files the device plays and records; libsndfile is the judge of what a
// valid WAVE file is.
class WaveFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Builds the shared fixtures once: good.wav holds 2205 frames of 8-bit mono at 22050 Hz, which
    // is 0.1 s; empty.wav has no bytes; cut-header.wav keeps only the first 30 bytes of good.wav,
    // which end inside the format chunk; text.wav begins with RIFF but is text; aiff.wav holds
    // AIFF data under a .wav name; folder.wav is a directory.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        writeSound(m_dir.filePath(QStringLiteral("good.wav")), SF_FORMAT_WAV | SF_FORMAT_PCM_U8,
                   22050, 1, 2205);
        WriteBytes(m_dir.filePath(QStringLiteral("empty.wav")), {});
        QFile good(m_dir.filePath(QStringLiteral("good.wav")));
        QVERIFY(good.open(QIODevice::ReadOnly));
        WriteBytes(m_dir.filePath(QStringLiteral("cut-header.wav")), good.read(30));
        WriteBytes(m_dir.filePath(QStringLiteral("text.wav")),
                   "RIFF is how this text begins, but it is no sound.\n");
        writeSound(m_dir.filePath(QStringLiteral("aiff.wav")), SF_FORMAT_AIFF | SF_FORMAT_PCM_16,
                   22050, 1, 100);
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.wav")));
    }

    // bitsPerSample is what the WaveFile reports, so 24-bit files read as 16-bit. Each row is
    // written with libsndfile and then loaded.
    void readsFramesRateChannelsAndLength_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<qint64>("lengthMs");
        QTest::addColumn<int>("bitsPerSample");

        const int u8 = SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
        const int s16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        // 22050 frames at 22050 Hz is 1000 ms; 66150 frames at 44100 Hz is 1500 ms.
        QTest::newRow("recording format, 1 s") << u8 << 22050 << 1 << 22050LL << 1000LL << 8;
        QTest::newRow("16-bit stereo, 1.5 s") << s16 << 44100 << 2 << 66150LL << 1500LL << 16;
        QTest::newRow("24-bit is held as 16-bit")
            << (SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 48000 << 1 << 4800LL << 100LL << 16;
        QTest::newRow("extensible WAVE")
            << (SF_FORMAT_WAVEX | SF_FORMAT_PCM_16) << 8000 << 2 << 800LL << 100LL << 16;
        // Lengths round to the nearest millisecond, a half up.
        QTest::newRow("50.02 ms is 50") << u8 << 22050 << 1 << 1103LL << 50LL << 8;
        // 1102 / 22050 s is about 49.98 ms, rounded up to 50.
        QTest::newRow("49.98 ms is 50") << u8 << 22050 << 1 << 1102LL << 50LL << 8;
        // 3 / 8000 s is 0.375 ms, rounded down to 0; 12 / 8000 s is exactly 1.5 ms, and the half
        // goes up to 2.
        QTest::newRow("0.375 ms is 0") << s16 << 8000 << 1 << 3LL << 0LL << 16;
        QTest::newRow("1.5 ms is 2") << s16 << 8000 << 1 << 12LL << 2LL << 16;
        // A file with no frames still loads, with a length of 0.
        QTest::newRow("no frames") << u8 << 22050 << 1 << 0LL << 0LL << 8;
    }

    void readsFramesRateChannelsAndLength()
    {
        QFETCH(int, format);
        QFETCH(int, sampleRate);
        QFETCH(int, channels);
        QFETCH(qint64, frames);
        QFETCH(qint64, lengthMs);
        QFETCH(int, bitsPerSample);
        // sound.wav is rewritten for each row, so no row sees the previous row's data.
        const QString path = m_dir.filePath(QStringLiteral("sound.wav"));
        writeSound(path, format, sampleRate, channels, frames);

        WaveFile sound;
        QVERIFY(sound.load(path));
        QCOMPARE(sound.frames(), frames);
        QCOMPARE(sound.sampleRate(), sampleRate);
        QCOMPARE(sound.channels(), channels);
        QCOMPARE(sound.lengthMs(), lengthMs);
        QCOMPARE(sound.bitsPerSample(), bitsPerSample);
        // samples() holds native 16-bit values whatever the file's width. The ramp's zero low
        // bytes let 8-bit and 24-bit files match it exactly.
        const auto* samples = reinterpret_cast<const qint16*>(sound.samples().constData());
        for (qint64 i = 0; i < frames * channels; ++i)
            QCOMPARE(samples[i], rampSample(i));
    }

    void readsWhatIsLeftOfAFileCutShort()
    {
        const QString path = m_dir.filePath(QStringLiteral("cut.wav"));
        // 1000 frames of 16-bit mono at 8000 Hz; the resize then drops the last 1000 bytes, which
        // is 500 frames of two bytes each.
        writeSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 1000);
        QFile file(path);
        QVERIFY(file.resize(file.size() - 500 * 2));

        WaveFile sound;
        QVERIFY(sound.load(path));
        // The data chunk still claims 1000 frames, but only the 500 left in the file are loaded.
        QCOMPARE(sound.frames(), 500);
    }

    // The header alone tells a sound too long to hold, or one whose file was cut
    // short, before a sample is decoded.
    void headerTellsWhetherTheSoundPlays_data()
    {
        // The edit column names how header.wav is changed before its header is read; an empty edit
        // leaves the written file whole.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<WaveHeader::Verdict>("verdict");
        using Verdict = WaveHeader::Verdict;
        QTest::newRow("whole") << QString() << Verdict::Playable;
        QTest::newRow("a twentieth cut off") << QStringLiteral("cut 5") << Verdict::Playable;
        QTest::newRow("half cut off") << QStringLiteral("cut 50") << Verdict::CutShort;
        QTest::newRow("all sound cut off") << QStringLiteral("cut 100") << Verdict::CutShort;
        // A data size of 0 or 0xFFFFFFFF counts as no claim at all, so cutting half the samples
        // away still leaves a Playable sound.
        QTest::newRow("data size left 0, half cut off")
            << QStringLiteral("size 0") << Verdict::Playable;
        QTest::newRow("data size left at its most, half cut off")
            << QStringLiteral("size max") << Verdict::Playable;
        QTest::newRow("eleven minutes") << QStringLiteral("eleven minutes") << Verdict::TooLong;
        QTest::newRow("300 MB of samples in a minute")
            << QStringLiteral("300 MB") << Verdict::TooLong;
        QTest::newRow("text named .wav") << QStringLiteral("text") << Verdict::Unreadable;
        QTest::newRow("missing") << QStringLiteral("missing") << Verdict::Unreadable;
    }

    void headerTellsWhetherTheSoundPlays()
    {
        QFETCH(QString, edit);
        QFETCH(WaveHeader::Verdict, verdict);
        const QString path = m_dir.filePath(QStringLiteral("header.wav"));
        // Removing the file first means the missing row finds nothing and no row sees the previous
        // row's file.
        QFile::remove(path);
        if (edit == QLatin1String("eleven minutes")) {
            // 11 minutes at 1000 Hz is 660000 frames of one byte, a small file that is still too
            // long to play.
            writeSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1000, 1, qint64(11) * 60 * 1000);
        } else if (edit == QLatin1String("text")) {
            QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("text.wav")), path));
        } else if (edit != QLatin1String("missing")) {
            writeSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 1000);
            QByteArray bytes = ReadBytes(path);
            // data is the offset of the four-byte size that follows the "data" tag. If the tag is
            // missing, indexOf gives -1 and data is 3, which the check below refuses.
            const qsizetype data = bytes.indexOf("data") + 4;
            QVERIFY(data > 4);
            // The bytes after the size field are the samples: 1000 frames of 2 bytes, 2000 bytes.
            const qsizetype sound = bytes.size() - data - 4;
            const auto setSize = [&](qint64 size) {
                qToLittleEndian(quint32(size), bytes.data() + data);
            };
            if (edit.startsWith(QLatin1String("cut "))) {
                // "cut 50" chops 2000 * 50 / 100 = 1000 bytes from the end, half the samples.
                bytes.chop(sound * edit.mid(4).toInt() / 100);
            } else if (edit.startsWith(QLatin1String("size "))) {
                setSize(edit.endsWith(QLatin1String("max")) ? 0xFFFFFFFF : 0);
                bytes.chop(sound / 2);
            } else if (edit == QLatin1String("300 MB")) {
                // Keeps the header up to and including the data size field and drops every sample.
                bytes = bytes.first(data + 4);
                // Eight channels at 384 kHz: sparse, so no disk space is taken.
                qToLittleEndian(quint16(8), bytes.data() + 22);
                qToLittleEndian(quint32(384000), bytes.data() + 24);
                qToLittleEndian(quint32(384000 * 16), bytes.data() + 28);
                qToLittleEndian(quint16(16), bytes.data() + 32);
                // 300 << 20 is 314572800 bytes.
                setSize(qint64(300) << 20);
            }
            WriteBytes(path, bytes);
            if (edit == QLatin1String("300 MB")) {
                QFile file(path);
                // Extends the file to the size the header claims, so the verdict rests on the size
                // and not on a file cut short.
                QVERIFY(file.resize(data + 4 + (qint64(300) << 20)));
            }
        }

        const WaveHeader header = ReadWaveHeader(path);
        QCOMPARE(header.verdict, verdict);
        if (edit.isEmpty()) {
            QCOMPARE(header.sampleRate, 8000);
            QCOMPARE(header.channels, 1);
            QCOMPARE(header.frames, 1000);
            // 1000 frames at 8000 Hz is 125 ms.
            QCOMPARE(header.lengthMs(), 125);
        }
        // Nothing too long is decoded.
        WaveFile sound;
        // Loading succeeds only for Playable and CutShort; TooLong and Unreadable files are
        // refused.
        QCOMPARE(sound.load(path), verdict == WaveHeader::Verdict::Playable ||
                                       verdict == WaveHeader::Verdict::CutShort);
    }

    // Text chunks whose sizes claim more than the file holds would send the
    // decoder round for ever; sound text chunks are no reason to refuse a file.
    void textChunksThatClaimTooMuchAreRefused_data()
    {
        // list holds the bytes appended after a valid sound; playable says whether the file must
        // still load.
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<bool>("playable");
        // An INAM chunk of 14 bytes: tag, a size of 6, and a five-letter text with its NUL. The
        // LIST size of 4 + 14 covers the INFO tag and this chunk.
        const QByteArray name = QByteArray("INAM") + LittleEndian32(6) + QByteArray("Polly", 6);
        QTest::newRow("a title") << QByteArray("LIST" + LittleEndian32(4 + 14) + "INFO" + name)
                                 << true;
        // The INAM size is far beyond the 18 bytes the list holds.
        QTest::newRow("a part larger than its list")
            << QByteArray("LIST" + LittleEndian32(4 + 14) + "INFO" + "INAM" +
                          LittleEndian32(0xFFFFFFA8) + QByteArray("Polly", 6))
            << false;
        QTest::newRow("a list larger than the file")
            << QByteArray("LIST" + LittleEndian32(0xFFFFFFFF) + "INFO" + name) << false;
        // mid(12) drops the found file's RIFF header, so only its chunks are appended.
        const QByteArray found =
            ReadBytes(QStringLiteral(CHIRPWISE_TEST_DATA "/wave/info-size-wraps.wav"));
        QTest::newRow("a bare INFO larger than the file, found by fuzzing")
            << found.mid(12) << false;
    }

    void textChunksThatClaimTooMuchAreRefused()
    {
        QFETCH(QByteArray, list);
        QFETCH(bool, playable);
        const QString path = m_dir.filePath(QStringLiteral("listed.wav"));
        writeSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 100);
        // The chunks go after the written sound, and the RIFF size at offset 4 becomes the file
        // size minus the 8 bytes of tag and size, so they lie inside the RIFF.
        QByteArray bytes = ReadBytes(path) + list;
        qToLittleEndian(quint32(bytes.size() - 8), bytes.data() + 4);
        WriteBytes(path, bytes);

        QCOMPARE(ReadWaveHeader(path).verdict,
                 playable ? WaveHeader::Verdict::Playable : WaveHeader::Verdict::Unreadable);
        WaveFile sound;
        QCOMPARE(sound.load(path), playable);
        // A refused file leaves the fresh WaveFile empty, with 0 frames.
        QCOMPARE(sound.frames(), playable ? 100 : 0);
    }

    void writesWhatLibsndfileReadsBack_data()
    {
        QTest::addColumn<int>("sampleRate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bitsPerSample");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<int>("format");

        const int u8 = SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
        QTest::newRow("recording format") << 22050 << 1 << 8 << 2205LL << u8;
        QTest::newRow("recording format, empty") << 22050 << 1 << 8 << 0LL << u8;
        QTest::newRow("16-bit stereo")
            << 44100 << 2 << 16 << 441LL << (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    }

    void writesWhatLibsndfileReadsBack()
    {
        QFETCH(int, sampleRate);
        QFETCH(int, channels);
        QFETCH(int, bitsPerSample);
        QFETCH(qint64, frames);
        QFETCH(int, format);
        // The WaveFile starts empty with the given format; append takes native 16-bit samples as
        // raw bytes whatever the width the file is saved in.
        WaveFile sound(sampleRate, channels, bitsPerSample);
        QByteArray samples;
        for (qint64 i = 0; i < frames * channels; ++i) {
            const qint16 sample = rampSample(i);
            samples.append(reinterpret_cast<const char*>(&sample), sizeof sample);
        }
        sound.append(samples);
        const QString path = m_dir.filePath(QStringLiteral("written.wav"));
        // save returns a result whose failed() tells whether writing went wrong.
        QVERIFY(!sound.save(path).failed());

        SF_INFO info{};
        SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        QVERIFY2(file, sf_strerror(nullptr));
        QList<qint16> read(frames * channels + 1);
        const sf_count_t readFrames = sf_readf_short(file, read.data(), frames + 1);
        sf_close(file);
        // libsndfile must see plain WAVE with the expected encoding: unsigned 8-bit for 8 bits,
        // signed 16-bit for 16.
        QCOMPARE(info.format, format);
        QCOMPARE(info.samplerate, sampleRate);
        QCOMPARE(info.channels, channels);
        QCOMPARE(info.frames, frames);
        // One frame more than written was asked for, so an equal count shows the file holds no
        // extra frames.
        QCOMPARE(readFrames, frames);
        for (qint64 i = 0; i < frames * channels; ++i)
            QCOMPARE(read[i], rampSample(i));
    }

    // Each name is a fixture made in initTestCase, except missing.wav, which is never made.
    void refusesWhatIsNotAReadableWaveFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty file") << QStringLiteral("empty.wav");
        QTest::newRow("header cut short") << QStringLiteral("cut-header.wav");
        QTest::newRow("text named .wav") << QStringLiteral("text.wav");
        QTest::newRow("AIFF named .wav") << QStringLiteral("aiff.wav");
        QTest::newRow("missing file") << QStringLiteral("missing.wav");
        QTest::newRow("folder") << QStringLiteral("folder.wav");
    }

    void refusesWhatIsNotAReadableWaveFile()
    {
        QFETCH(QString, name);
        WaveFile sound;
        // good.wav is loaded first so that a refused load can be seen to keep the sound already
        // held: 2205 frames at 22050 Hz.
        QVERIFY(sound.load(m_dir.filePath(QStringLiteral("good.wav"))));

        QVERIFY(!sound.load(m_dir.filePath(name)));
        QCOMPARE(sound.frames(), 2205);
        QCOMPARE(sound.sampleRate(), 22050);
    }

    // A named pipe with no writer would hold the reader in open() for ever, the
    // window or the player with it.
    void aNamedPipeIsRefusedWithoutWaiting()
    {
        const NamedPipe pipe(QStringLiteral("hello.wav"));
        QVERIFY(pipe.isMade());

        // Both calls are checked only after they return, so reaching these lines at all shows
        // neither of them blocked on the pipe.
        QCOMPARE(ReadWaveHeader(pipe.path()).verdict, WaveHeader::Verdict::Unreadable);
        WaveFile sound;
        QVERIFY(!sound.load(pipe.path()));

        QVERIFY(!pipe.heldAReader());
        // The refused load leaves the WaveFile empty.
        QCOMPARE(sound.frames(), 0);
    }

    void failedSaveLeavesTheTargetAlone_data()
    {
        QTest::addColumn<QString>("target");
        // The save fails because the parent folder is missing, because the parent is a regular
        // file, or because the target is itself a folder.
        QTest::newRow("missing folder") << QStringLiteral("no-such-folder/new.wav");
        QTest::newRow("below a regular file") << QStringLiteral("text.wav/new.wav");
        QTest::newRow("existing folder") << QStringLiteral("folder.wav");
    }

    void failedSaveLeavesTheTargetAlone()
    {
        QFETCH(QString, target);
        const QString path = m_dir.filePath(target);
        const QDir dir(m_dir.path());
        const auto filter = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        // The listing includes hidden entries, so a temporary file left behind by a failed save
        // would show up as a difference.
        const QStringList before = dir.entryList(filter);
        const QByteArray text = ReadBytes(m_dir.filePath(QStringLiteral("text.wav")));

        // A default WaveFile holds no sound; each target must still make save fail.
        QVERIFY(WaveFile().save(path).failed());
        QCOMPARE(dir.entryList(filter), before);
        // The regular file under the second target keeps its bytes, and the folder target is still
        // a folder.
        QCOMPARE(ReadBytes(m_dir.filePath(QStringLiteral("text.wav"))), text);
        QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("folder.wav"))).isDir());
    }

private:
    // One temporary directory for the whole test object, removed with it. initTestCase fills it
    // with fixtures that every test reads, while sound.wav, header.wav and the other work files
    // are rewritten by the tests.
    QTemporaryDir m_dir;
};

// QTEST_GUILESS_MAIN creates only a QCoreApplication, as no widget is used.
QTEST_GUILESS_MAIN(WaveFileTest)
#include "tst_wavefile.moc"
