// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <algorithm>

namespace Chirpwise {

// One output or microphone of the sound server: `name` is what a choice is
// stored by, `description` what the user reads.
struct SoundDeviceInfo
{
    QString name;
    QString description;

    friend bool operator==(const SoundDeviceInfo&, const SoundDeviceInfo&) = default;
};

// Whether `devices` holds the device called `name`.
inline bool ListsDevice(const QList<SoundDeviceInfo>& devices, const QString& name)
{
    return std::any_of(devices.cbegin(), devices.cend(),
                       [&name](const SoundDeviceInfo& device) { return device.name == name; });
}

// The sound server's outputs and microphones as they are now. The lists follow
// the server: they are empty while no server answers, and `changed` is raised
// whenever a device comes or goes, the default changes or the server is lost
// or found.
class SoundDeviceList : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // True while a sound server answers.
    virtual bool isConnected() const = 0;
    virtual QList<SoundDeviceInfo> outputs() const = 0;
    virtual QList<SoundDeviceInfo> inputs() const = 0;
    // The names of the desktop's default output and microphone; empty when
    // unknown.
    virtual QString defaultOutput() const = 0;
    virtual QString defaultInput() const = 0;

Q_SIGNALS:
    void changed();
};

} // namespace Chirpwise
