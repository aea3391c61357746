#pragma once

#include <QByteArray>
#include <QString>

namespace Chirpwise {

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

    // Reads `path` wholly. Returns false, and leaves this sound unchanged, when it
    // is not a readable WAVE file.
    bool load(const QString& path);
    // Writes the sound to `path`. An existing file is replaced only once the new one
    // has been written whole, so a failed save leaves it as it was.
    bool save(const QString& path) const;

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
