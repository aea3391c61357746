// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Chirpwise {

// The number of sound outputs the sound server offers; 0 when no server runs or
// it has no output.
int SoundOutputDeviceCount();

} // namespace Chirpwise
