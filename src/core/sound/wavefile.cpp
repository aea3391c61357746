// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sound/wavefile.h"

#include "core/files/atomicsave.h"
#include "core/files/ordinaryfile.h"
#include "core/sound/riffchunks.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>

#include <cstdio>
#include <memory>
#include <sndfile.h>

namespace Chirpwise {

namespace {

// The sample rates and channel counts a sound output can be asked to play.
constexpr int MinSampleRate = 1000;
constexpr int MaxSampleRate = 384000;
constexpr int MaxChannels = 8;

// libsndfile reads and writes through a QIODevice, so that file names in any
// script work and a save can go through QSaveFile.
QIODevice* deviceOf(void* userData)
{
    // userData is the QIODevice handed to sf_open_virtual; every callback below works on it.
    return static_cast<QIODevice*>(userData);
}

sf_count_t deviceLength(void* userData)
{
    return deviceOf(userData)->size();
}

// Turns the C whence convention into an absolute position; a negative target or a failed seek
// reports -1 to libsndfile, a success the new position.
sf_count_t deviceSeek(sf_count_t offset, int whence, void* userData)
{
    QIODevice* device = deviceOf(userData);
    qint64 target = offset;
    if (whence == SEEK_CUR)
        target += device->pos();
    else if (whence == SEEK_END)
        target += device->size();
    if (target < 0 || !device->seek(target))
        return -1;
    return device->pos();
}

sf_count_t deviceRead(void* data, sf_count_t count, void* userData)
{
    // A read error (-1) is handed to libsndfile as 0 bytes, that is, the end of the data.
    return qMax<qint64>(0, deviceOf(userData)->read(static_cast<char*>(data), count));
}

sf_count_t deviceWrite(const void* data, sf_count_t count, void* userData)
{
    return qMax<qint64>(0, deviceOf(userData)->write(static_cast<const char*>(data), count));
}

sf_count_t deviceTell(void* userData)
{
    return deviceOf(userData)->pos();
}

// The one callback table for every open below; the device itself travels in userData.
SF_VIRTUAL_IO deviceIo{deviceLength, deviceSeek, deviceRead, deviceWrite, deviceTell};

struct SndfileCloser
{
    // Lets a unique_ptr close the sound on every return path; for a writer, closing also writes
    // the final header sizes.
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

bool isWave(const SF_INFO& info)
{
    const int container = info.format & SF_FORMAT_TYPEMASK;
    // Only WAV or WAVEX containers with 1 to 8 channels, 1,000 to 384,000 samples a second and no
    // negative frame count pass; other files libsndfile opens are refused.
    return (container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX) && info.channels >= 1 &&
           info.channels <= MaxChannels && info.samplerate >= MinSampleRate &&
           info.samplerate <= MaxSampleRate && info.frames >= 0;
}

WaveHeader headerOf(const SF_INFO& info)
{
    WaveHeader header;
    // Not a wave: the default-constructed header is returned as it is.
    if (!isWave(info))
        return header;
    header.sampleRate = info.samplerate;
    header.channels = info.channels;
    header.frames = info.frames;
    // Too long either by duration or by the bytes its samples take once decoded to 16 bits; with
    // two channels, for example, a frame takes four bytes.
    const bool tooLong =
        header.lengthMs() > WaveHeader::MaxLengthMs ||
        info.frames > WaveHeader::MaxSampleBytes / (info.channels * qint64(sizeof(qint16)));
    header.verdict = tooLong ? WaveHeader::Verdict::TooLong : WaveHeader::Verdict::Playable;
    return header;
}

} // namespace

WaveHeader ReadWaveHeader(const QString& path)
{
    QFile file;
    if (!OpenOrdinaryFile(file, path))
        return {};
    // Oversized text chunks are refused before libsndfile sees the file; that check moves the file
    // position, so the file goes back to its start.
    if (HasOversizedTextChunks(file) || !file.seek(0))
        return {};
    SF_INFO info{};
    WaveHeader header;
    {
        // Scoped so that the sound is closed before IsCutShort reads the same file again.
        const SndfileHandle sound(sf_open_virtual(&deviceIo, SFM_READ, &info, &file));
        if (!sound)
            return header;
        header = headerOf(info);
    }
    // Only a playable header can become CutShort; TooLong stays as it is.
    if (header.verdict == WaveHeader::Verdict::Playable && IsCutShort(file))
        header.verdict = WaveHeader::Verdict::CutShort;
    return header;
}

WaveFile::WaveFile(int sampleRate, int channels, int bitsPerSample)
    : m_sampleRate(sampleRate), m_channels(channels), m_bitsPerSample(bitsPerSample)
{
}

bool WaveFile::load(const QString& path)
{
    QFile file;
    if (!OpenOrdinaryFile(file, path) || HasOversizedTextChunks(file) || !file.seek(0))
        return false;
    SF_INFO info{};
    const SndfileHandle sound(sf_open_virtual(&deviceIo, SFM_READ, &info, &file));
    // Only Playable passes; headerOf never gives CutShort, so a file cut short still loads with
    // what it holds.
    if (!sound || headerOf(info).verdict != WaveHeader::Verdict::Playable)
        return false;

    // Every sample is decoded to signed 16 bits whatever the file's encoding: 22,050 mono frames
    // take 44,100 bytes.
    QByteArray samples(info.frames * info.channels * qsizetype(sizeof(qint16)), Qt::Uninitialized);
    const sf_count_t read =
        sf_readf_short(sound.get(), reinterpret_cast<qint16*>(samples.data()), info.frames);
    // The members are assigned only after the read succeeds, so a failed load leaves the held
    // sound unchanged.
    if (read < 0 || sf_error(sound.get()) != SF_ERR_NO_ERROR)
        return false;
    // A file cut short in its data holds fewer frames than its header says.
    samples.truncate(read * info.channels * qsizetype(sizeof(qint16)));

    const int encoding = info.format & SF_FORMAT_SUBMASK;
    m_sampleRate = info.samplerate;
    m_channels = info.channels;
    // Unsigned 8-bit PCM is kept as 8 bits for saving; any other encoding is saved as 16-bit PCM.
    m_bitsPerSample = encoding == SF_FORMAT_PCM_U8 ? 8 : 16;
    m_samples = samples;
    return true;
}

QByteArray WaveFile::fileBytes() const
{
    // The whole file is built in memory and then handed in one piece to SaveAtomically.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SF_INFO info{};
    info.samplerate = m_sampleRate;
    info.channels = m_channels;
    info.format = SF_FORMAT_WAV | (m_bitsPerSample == 8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
    {
        const SndfileHandle sound(sf_open_virtual(&deviceIo, SFM_WRITE, &info, &buffer));
        // Writing into memory fails only for a format libsndfile refuses, which
        // the constructor's callers never ask for.
        if (sound) {
            const auto* data = reinterpret_cast<const qint16*>(m_samples.constData());
            sf_writef_short(sound.get(), data, frames());
        }
    }
    // Closing the sound above wrote the final header sizes.
    return buffer.data();
}

Outcome<RunTimeError> WaveFile::save(const QString& path) const
{
    return SaveAtomically(path, fileBytes());
}

qint64 WaveFile::framesToMs(qint64 frames) const
{
    // Rounds to the nearest millisecond: 11,025 frames at 22,050 Hz give (11,025,000 + 11,025) /
    // 22,050 = 500.
    return (frames * 1000 + m_sampleRate / 2) / m_sampleRate;
}

qint64 WaveFile::msToFrames(qint64 ms) const
{
    // Rounds to the nearest frame: 1,500 ms at 22,050 Hz give (33,075,000 + 500) / 1,000 = 33,075.
    return (ms * m_sampleRate + 500) / 1000;
}

void WaveFile::truncate(qint64 frames)
{
    // Only shortens: a negative count empties the sound, and a count at or past the end leaves it
    // as it is.
    if (frames < this->frames())
        m_samples.truncate(qMax<qint64>(0, frames) * bytesPerFrame());
}

void WaveFile::append(const QByteArray& samples)
{
    // Drops a trailing partial frame so that the samples hold whole frames only; with 2-byte
    // frames, 5 bytes append 4.
    m_samples.append(samples.first(samples.size() - samples.size() % bytesPerFrame()));
}

} // namespace Chirpwise
