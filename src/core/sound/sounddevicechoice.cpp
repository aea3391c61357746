// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sound/sounddevicechoice.h"

#include "core/sound/mediadevice.h"
#include "core/sound/sounddevicelist.h"
#include "core/sound/soundoutput.h"

namespace Chirpwise {

namespace {

// Whether the server lists the chosen device; learns its description when it does.
template <typename Chosen> bool IsListed(Chosen& chosen, const QList<SoundDeviceInfo>& devices)
{
    for (const SoundDeviceInfo& device : devices) {
        if (device.name == chosen.name) {
            // An empty description from the server keeps the one learned before, so the notice can
            // still show it.
            if (!device.description.isEmpty())
                chosen.description = device.description;
            return true;
        }
    }
    return false;
}

} // namespace

SoundDeviceChoice::SoundDeviceChoice(const SoundDeviceList& devices, SoundOutput& output,
                                     MediaDevice& device, QObject* parent)
    : QObject(parent), m_devices(devices), m_output(output), m_device(device)
{
    // Every change of the server's lists runs the check again, so a device going missing is
    // noticed as it happens.
    connect(&m_devices, &SoundDeviceList::changed, this, &SoundDeviceChoice::review);
}

void SoundDeviceChoice::choose(const QString& output, const QString& microphone)
{
    // Only a new name starts afresh, with no description and not yet reported missing; choosing
    // the same name again keeps what was learned and does not repeat a notice.
    if (output != m_chosenOutput.name)
        m_chosenOutput = {output, QString(), false};
    if (microphone != m_chosenMicrophone.name)
        m_chosenMicrophone = {microphone, QString(), false};
    // The names go on as chosen even when the server does not list them; by their own rules the
    // output and device then use the desktop's default.
    m_output.setDevice(output);
    m_device.setOutputDevice(output);
    m_device.setInputDevice(microphone);
    // Checked at once, so a device already missing when chosen is reported without waiting for a
    // list change.
    review();
}

void SoundDeviceChoice::review()
{
    // Without a server nothing is listed, and nothing plays anywhere.
    if (!m_devices.isConnected())
        return;
    const auto check = [this](Chosen& chosen, const QList<SoundDeviceInfo>& devices,
                              const char* text) {
        // An empty name (the default) or a listed device clears missingTold, so the next time it
        // goes missing it is reported again.
        if (chosen.name.isEmpty() || IsListed(chosen, devices)) {
            chosen.missingTold = false;
            return;
        }
        // Already reported during this absence: later list changes stay quiet until the device is
        // back.
        if (chosen.missingTold)
            return;
        chosen.missingTold = true;
        // The text marked with QT_TR_NOOP is translated only here; the description is shown when
        // known, else the bare name.
        Q_EMIT notice(
            tr(text).arg(chosen.description.isEmpty() ? chosen.name : chosen.description));
    };
    check(m_chosenOutput, m_devices.outputs(),
          QT_TR_NOOP("The sound output “%1” is not connected; the desktop's default plays "
                     "instead."));
    check(m_chosenMicrophone, m_devices.inputs(),
          QT_TR_NOOP("The microphone “%1” is not connected; the desktop's default records "
                     "instead."));
}

} // namespace Chirpwise
