// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/tonefile.h"

#include "core/sound/wavefile.h"

#include <QtEndian>
#include <cmath>

namespace Chirpwise {

bool WriteTone(const QString& path, int ms, int amplitude)
{
    constexpr int Rate = 22050;
    WaveFile tone(Rate, 1, 16);
    // For 500 ms: 22050 × 500 / 1000 = 11025 frames, or 22050 bytes. qint64 keeps the product from
    // overflowing for long tones.
    const qint64 frames = qint64(Rate) * ms / 1000;
    QByteArray samples(frames * qsizetype(sizeof(qint16)), Qt::Uninitialized);
    for (qint64 i = 0; i < frames; ++i) {
        // Sample i is amplitude · sin(2π · 440 · i / 22050), rounded, then stored little-endian as
        // a WAVE file holds it.
        const auto sample =
            qint16(std::lround(amplitude * std::sin(2 * M_PI * 440 * double(i) / Rate)));
        qToLittleEndian(sample, samples.data() + i * qsizetype(sizeof(qint16)));
    }
    tone.append(samples);
    return !tone.save(path).failed();
}

} // namespace Chirpwise
