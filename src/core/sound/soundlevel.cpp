// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sound/soundlevel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Chirpwise {

namespace {

// The size of the most negative 16-bit sample, so -32768 reads exactly 0 dB.
constexpr double FullScale = 32768.0;

double Decibels(double share)
{
    if (share <= 0)
        return SoundLevel::SilenceDb;
    // Clamped so that very quiet sound never reads below SilenceDb; a share of 0.5 gives about
    // -6.02 dB.
    return std::max(SoundLevel::SilenceDb, 20.0 * std::log10(share));
}

} // namespace

SoundLevel MeasureLevel(const qint16* samples, qsizetype count)
{
    // No samples: both readings stay at SilenceDb.
    if (count <= 0)
        return {};
    int peak = 0;
    double sumOfSquares = 0;
    for (qsizetype i = 0; i < count; ++i) {
        // Widened to int so that std::abs of -32768 fits.
        const int sample = samples[i];
        peak = std::max(peak, std::abs(sample));
        sumOfSquares += double(sample) * sample;
    }
    return {Decibels(peak / FullScale),
            Decibels(std::sqrt(sumOfSquares / double(count)) / FullScale)};
}

} // namespace Chirpwise
