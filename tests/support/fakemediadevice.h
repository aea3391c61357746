#pragma once

#include "core/mediadevice.h"

#include <QHash>
#include <QStringList>

namespace Chirpwise {

class FakeClock;

// A sound device on the fake clock: "Play" lasts the sound's length in fake
// milliseconds, recordings are what the test hands over, and every command is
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
    // Makes `setRecordFormat` refuse every format with this result (0: accept).
    void refuseFormats(int result) { m_formatResult = result; }

    void setFrom(qint64 ms) override { m_from = ms; }
    Mode mode() const override { return m_mode; }
    qint64 length() const override { return m_length; }
    qint64 position() const override;
    int deviceId() const override { return m_mode == NotOpen ? 0 : 1; }
    int setRecordFormat(const WaveFormat& format) override;

    // When set, "Save" also writes a small stand-in file at the name, and leaves
    // everything as it was when that file cannot be written, as a real save does;
    // "Open" then takes such stand-in files, copies included, as sounds.
    bool writeFiles = false;

    // "<ms> <command> [file]" for every command, in order.
    QStringList trace;
    // Lengths of the sounds the device can open; "Save" adds the saved file.
    QHash<QString, qint64> sounds;
    WaveFormat format;

protected:
    void open() override;
    void play() override;
    void stop() override;
    void close() override;
    void record() override;
    void save() override;
    void rewind() override;

private:
    void log(const QString& command, const QString& detail = QString());
    bool writeStandIn(qint64 lengthMs) const;
    bool readStandIn(qint64& lengthMs) const;
    void scheduleStatus();

    FakeClock& m_clock;
    Mode m_mode = NotOpen;
    qint64 m_length = 0;
    qint64 m_position = 0;
    qint64 m_from = 0;
    qint64 m_playStartedAt = 0;
    // Distinguishes the current play from stopped ones whose end is still scheduled.
    int m_playGeneration = 0;
    int m_formatResult = 0;
};

} // namespace Chirpwise
