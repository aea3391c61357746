// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/runtimeerror.h"
#include "core/outcome.h"

#include <QByteArray>
#include <QString>

namespace Chirpwise {

// What a WAVE file's header says, read without decoding its samples, so that a
// file too long to hold in memory is refused before it is read.
struct WaveHeader
{
    enum class Verdict
    {
        // A WAVE file whose sound fits the limits below.
        Playable,
        // Missing, unreadable, or not a WAVE file in a format that plays.
        Unreadable,
        // Longer than MaxLengthMs, or more than MaxSampleBytes once decoded.
        TooLong,
        // Holds far less sound than its header says: the file was cut short, and
        // what is left would pass for the whole sound.
        CutShort,
    };
    // Sounds are decoded whole into memory: ten minutes is more than any phrase
    // a bird learns, and the byte limit keeps a many-channel file in bounds.
    static constexpr qint64 MaxLengthMs = qint64(10) * 60 * 1000;
    static constexpr qint64 MaxSampleBytes = qint64(256) << 20;

    Verdict verdict = Verdict::Unreadable;
    int sampleRate = 0;
    int channels = 0;
    qint64 frames = 0;

    qint64 lengthMs() const
    {
        return sampleRate > 0 ? (frames * 1000 + sampleRate / 2) / sampleRate : 0;
    }
};

// Only an ordinary file is read: a named pipe or a device is Unreadable.
WaveHeader ReadWaveHeader(const QString& path);

// A PCM sound held wholly in memory, read from and written to WAVE files with
// libsndfile.
//
// Whatever the file holds, the samples are kept as interleaved signed 16-bit
// values in the machine's byte order, the form every sound output plays cleanly.
// `bitsPerSample()` remembers the width the file is written with: 8 (unsigned
// PCM) or 16 (signed PCM). Files of other widths or encodings are read as 16-bit.
class WaveFile
{
public:
    // An empty sound: 22,050 Hz, mono, 8-bit.
    WaveFile() = default;
    WaveFile(int sampleRate, int channels, int bitsPerSample);

    // Reads `path` wholly. Returns false, and leaves this sound unchanged, when
    // ReadWaveHeader() does not find it Playable or its samples cannot be read.
    bool load(const QString& path);
    // Writes the sound to `path` as SaveAtomically() does: an existing file is
    // replaced only once the new one is on the disk whole, so a failed save leaves
    // it as it was. Fails with what went wrong.
    Outcome<RunTimeError> save(const QString& path) const;
    // The bytes of the file save() writes.
    QByteArray fileBytes() const;

    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    int bitsPerSample() const { return m_bitsPerSample; }
    // Bytes of one frame in `samples()`.
    int bytesPerFrame() const { return m_channels * int(sizeof(qint16)); }

    qint64 frames() const { return m_samples.size() / bytesPerFrame(); }
    // Milliseconds, rounded to the nearest; a half rounds up.
    qint64 lengthMs() const { return framesToMs(frames()); }
    qint64 framesToMs(qint64 frames) const;
    qint64 msToFrames(qint64 ms) const;

    const QByteArray& samples() const { return m_samples; }
    // Keeps the first `frames` frames.
    void truncate(qint64 frames);
    // Appends interleaved 16-bit samples; a partial frame at the end is dropped.
    void append(const QByteArray& samples);

private:
    int m_sampleRate = 22050;
    int m_channels = 1;
    int m_bitsPerSample = 8;
    QByteArray m_samples;
};

} // namespace Chirpwise
