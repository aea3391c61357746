// SPDX-License-Identifier: GPL-3.0-or-later
// WAVE files: whatever bytes a sound file holds, a sound that loads must save
// to a file that loads as the same sound, and save again to the same bytes.
// Any difference aborts.
//
// WaveFile reads from a path, so each input goes to one file of this process,
// in memory (/dev/shm) where there is one.

#include "core/sound/wavefile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace Chirpwise;

namespace {

[[noreturn]] void Mismatch(const char* what, qint64 first, qint64 second)
{
    std::fprintf(stderr, "round trip changed %s: %lld, then %lld\n", what, first, second);
    std::abort();
}

void Compare(const char* what, qint64 first, qint64 second)
{
    if (first != second)
        Mismatch(what, first, second);
}

// The file each input is written to, removed when the fuzzer ends normally.
struct InputFile
{
    InputFile()
        : path(QStringLiteral("%1/chirpwise-fuzz-%2.wav")
                   .arg(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                            ? QStringLiteral("/dev/shm")
                            : QDir::tempPath())
                   .arg(getpid()))
    {
    }
    ~InputFile() { QFile::remove(path); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const QString path;
};

void WriteFile(const QString& path, const char* data, qsizetype size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data, size) != size) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

void CompareSounds(const WaveFile& first, const WaveFile& second)
{
    Compare("the sample rate", first.sampleRate(), second.sampleRate());
    Compare("the channels", first.channels(), second.channels());
    Compare("the bits per sample", first.bitsPerSample(), second.bitsPerSample());
    Compare("the frames", first.frames(), second.frames());
    const auto* a = reinterpret_cast<const qint16*>(first.samples().constData());
    const auto* b = reinterpret_cast<const qint16*>(second.samples().constData());
    const qint64 count = first.samples().size() / qint64(sizeof(qint16));
    for (qint64 i = 0; i < count; ++i)
        Compare("a sample", a[i], b[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const InputFile input;
    const QString& path = input.path;
    WriteFile(path, reinterpret_cast<const char*>(data), qsizetype(size));

    const WaveHeader header = ReadWaveHeader(path);
    WaveFile first;
    if (!first.load(path))
        return 0;
    // A sound that loads is one its header calls playable, or cut short (what is
    // left of it still loads, for the editor), of the same format.
    if (header.verdict != WaveHeader::Verdict::CutShort)
        Compare("the header's verdict", int(WaveHeader::Verdict::Playable), int(header.verdict));
    Compare("the header's sample rate", header.sampleRate, first.sampleRate());
    Compare("the header's channels", header.channels, first.channels());
    if (first.frames() > header.frames)
        Mismatch("the frames beyond the header's", header.frames, first.frames());

    // An 8-bit file is read as 16-bit samples that 8 bits hold exactly, so
    // saving keeps every sample, whichever width the sound is saved with.
    const QByteArray saved = first.fileBytes();
    WriteFile(path, saved.constData(), saved.size());
    WaveFile second;
    if (!second.load(path))
        Mismatch("whether the saved sound loads", 1, 0);
    CompareSounds(first, second);
    if (second.fileBytes() != saved)
        Mismatch("the saved bytes (their size)", saved.size(), second.fileBytes().size());
    return 0;
}
