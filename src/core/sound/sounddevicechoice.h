// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace Chirpwise {

class MediaDevice;
class SoundDeviceList;
class SoundOutput;

// Hands the chosen sound output and microphone to the player's output and the
// subject editor's device. While a chosen one is not connected those play or
// record on the desktop's default and use it again once it is back; this says
// so once for each time it goes missing.
class SoundDeviceChoice : public QObject
{
    Q_OBJECT

public:
    SoundDeviceChoice(const SoundDeviceList& devices, SoundOutput& output, MediaDevice& device,
                      QObject* parent = nullptr);

    // Empty names choose the desktop's default.
    void choose(const QString& output, const QString& microphone);

Q_SIGNALS:
    // A chosen device is not connected: a text for the status line.
    void notice(const QString& text);

private:
    // What is known of one chosen device.
    struct Chosen
    {
        QString name;
        // Shown in the notice once the server has listed the device.
        QString description;
        bool missingTold = false;
    };

    void review();

    const SoundDeviceList& m_devices;
    SoundOutput& m_output;
    MediaDevice& m_device;
    Chosen m_chosenOutput;
    Chosen m_chosenMicrophone;
};

} // namespace Chirpwise
