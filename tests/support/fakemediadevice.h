// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sound/mediadevice.h"

#include <QHash>
#include <QStringList>
#include <memory>

namespace Chirpwise {

class FakeClock;

// A sound device on the fake clock: playing lasts the sound's length in fake
// milliseconds, recordings are what the test hands over, and every call is
// written to `trace` with the fake time.
class FakeMediaDevice : public MediaDevice
{
public:
    explicit FakeMediaDevice(FakeClock& clock, QObject* parent = nullptr);

    // Makes `path` a sound the device can open, `lengthMs` long. Other names fail
    // to open, as files that are not WAVE sounds do.
    void addSound(const QString& path, qint64 lengthMs) { sounds.insert(path, lengthMs); }
    // While recording: the microphone delivers `ms` more milliseconds of sound.
    void handRecording(qint64 ms);

    qint64 length() const override { return m_length; }
    qint64 position() const override;
    bool open(const QString& fileName) override;
    bool play() override;
    void stop() override;
    void close() override;
    bool record() override;
    Outcome<RunTimeError> save(const QString& fileName) override;
    void rewind() override;

    // When set, `save` also writes a small stand-in file at the name, and leaves
    // everything as it was when that file cannot be written, as a real save does;
    // `open` then takes such stand-in files, copies included, as sounds.
    bool writeFiles = false;

    // "<ms> <call> [file]" for every call, in order; the calls are named "Open",
    // "Play", "Stop", "Close", "Record", "Save" and "Prev" (for rewind).
    QStringList trace;
    // Lengths of the sounds the device can open; `save` adds the saved file.
    QHash<QString, qint64> sounds;

private:
    void log(const QString& call, const QString& detail = QString());
    Outcome<RunTimeError> writeStandIn(const QString& fileName, qint64 lengthMs) const;
    bool readStandIn(const QString& fileName, qint64& lengthMs) const;
    // Ends playing or recording where it is.
    void halt();
    void onStateChanged(State state);
    void scheduleStatus();

    FakeClock& m_clock;
    // The context of what is scheduled on the clock for the current play or
    // recording (its end, its status reports); replaced, and so dropped from the
    // clock, whenever the state changes.
    std::unique_ptr<QObject> m_scheduled = std::make_unique<QObject>();
    qint64 m_length = 0;
    qint64 m_position = 0;
    qint64 m_playStartedAt = 0;
};

} // namespace Chirpwise
