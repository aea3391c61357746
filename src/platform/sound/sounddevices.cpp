// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/sounddevices.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace Chirpwise {

int SoundOutputDeviceCount()
{
    // Counts the outputs Qt Multimedia lists at this moment; nothing is cached here.
    return int(QMediaDevices::audioOutputs().size());
}

} // namespace Chirpwise
