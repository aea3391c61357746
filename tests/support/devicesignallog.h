// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sound/mediadevice.h"

#include <QMetaEnum>
#include <QStringList>

namespace Chirpwise {

// Writes a sound device's state changes ("Playing", "Stopped", ...) and its
// "finished" and "failed" reports to `log`, in the order they come. The log must
// outlive the device.
inline void LogDeviceSignals(MediaDevice& device, QStringList& log)
{
    QObject::connect(&device, &MediaDevice::stateChanged, &device,
                     [&log](MediaDevice::State state) {
                         log << QString::fromLatin1(
                             QMetaEnum::fromType<MediaDevice::State>().valueToKey(int(state)));
                     });
    QObject::connect(&device, &MediaDevice::finished, &device,
                     [&log] { log << QStringLiteral("finished"); });
    QObject::connect(&device, &MediaDevice::failed, &device,
                     [&log] { log << QStringLiteral("failed"); });
}

} // namespace Chirpwise
