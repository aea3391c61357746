// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace Chirpwise {

// How loud a stretch of sound is, in decibels below full scale (dBFS): the
// largest sample and the root mean square. A full-scale square wave reads 0 for
// both, a full-scale sine 0 and about -3; silence reads SilenceDb.
struct SoundLevel
{
    // What silence, and anything quieter, reads.
    static constexpr double SilenceDb = -100.0;

    double peakDb = SilenceDb;
    double rmsDb = SilenceDb;
};

// The level of `count` signed 16-bit samples, all channels alike.
SoundLevel MeasureLevel(const qint16* samples, qsizetype count);

} // namespace Chirpwise
