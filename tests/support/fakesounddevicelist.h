// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sound/sounddevicelist.h"

namespace Chirpwise {

// A sound server's device lists as a test sets them: set the members, then
// call announce() as the server would report a change.
class FakeSoundDeviceList : public SoundDeviceList
{
public:
    using SoundDeviceList::SoundDeviceList;

    bool isConnected() const override { return connected; }
    QList<SoundDeviceInfo> outputs() const override { return outputList; }
    QList<SoundDeviceInfo> inputs() const override { return inputList; }
    QString defaultOutput() const override { return defaultOutputName; }
    QString defaultInput() const override { return defaultInputName; }

    void announce() { Q_EMIT changed(); }

    bool connected = true;
    QList<SoundDeviceInfo> outputList;
    QList<SoundDeviceInfo> inputList;
    QString defaultOutputName;
    QString defaultInputName;
};

} // namespace Chirpwise
