// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Chirpwise {

// Writes `ms` of a 440 Hz tone as a 16-bit mono WAVE file at 22,050 Hz, with
// peaks of `amplitude` (half of full scale unless told). False when it cannot
// be written.
bool WriteTone(const QString& path, int ms, int amplitude = 16384);

} // namespace Chirpwise
