// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/runtimeerror.h"
#include "core/outcome.h"

#include <QObject>
#include <QString>

namespace Chirpwise {

// The program's sound device: it opens a WAVE file, plays it, records into it and
// saves it. Calls return once done or started, never waiting for the sound
// server; playing and recording go on in the background and report through
// signals.
class MediaDevice : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        NotOpen,
        Stopped,
        Playing,
        Recording,
    };
    Q_ENUM(State)

    // How often `statusUpdate` is raised while playing or recording.
    static constexpr int UpdateIntervalMs = 1000;
    // How often `level` is raised while playing or recording.
    static constexpr int LevelIntervalMs = 50;

    using QObject::QObject;

    State state() const { return m_state; }
    // The file the device holds: the one last opened or saved; empty while not open.
    QString fileName() const { return m_fileName; }
    // Milliseconds.
    virtual qint64 length() const = 0;
    virtual qint64 position() const = 0;

    // Closes what was held and loads `fileName` at its start. False, leaving the
    // device not open, for a file that is not a readable WAVE file.
    virtual bool open(const QString& fileName) = 0;
    // Plays from the position on. False when playing cannot start; a sound already
    // at its end finishes at once.
    virtual bool play() = 0;
    // Ends playing or recording where it is.
    virtual void stop() = 0;
    virtual void close() = 0;
    // Records over the held sound from its start, or into an empty sound when
    // nothing is held, in the recording format: PCM, one channel, 22,050 samples
    // a second, one byte each. False when recording cannot start.
    virtual bool record() = 0;
    // Writes what the device holds (the open sound or the recording) to `fileName`
    // and holds that file; with nothing held it writes an empty file of the
    // recording format. Fails with what went wrong when the file cannot be written
    // whole; everything is then left as it was, the old file included.
    virtual Outcome<RunTimeError> save(const QString& fileName) = 0;
    // Ends playing or recording and moves to the start.
    virtual void rewind() = 0;

    // The sound server's names of the output that plays and the microphone that
    // records, from the next play or recording on. Empty, or a device the server
    // does not have, is the desktop's default.
    void setOutputDevice(const QString& name) { m_outputDevice = name; }
    void setInputDevice(const QString& name) { m_inputDevice = name; }
    QString outputDevice() const { return m_outputDevice; }
    QString inputDevice() const { return m_inputDevice; }

Q_SIGNALS:
    void stateChanged(MediaDevice::State state);
    // Playing reached the end of the sound; raised after the change to Stopped.
    void finished();
    // Playing or recording stopped early because the sound server failed, went
    // away or did not answer in time; raised after the change to Stopped.
    void failed();
    // Raised every UpdateIntervalMs while playing or recording, and never else.
    void statusUpdate();
    // How loud the sound is that is being heard or recorded: its largest sample
    // and its root mean square over the last LevelIntervalMs, in decibels below
    // full scale. Raised every LevelIntervalMs while playing or recording.
    void level(double peakDb, double rmsDb);

protected:
    // Sets the state, raising `stateChanged` when it is another.
    void setState(State state);
    void setFileName(const QString& fileName) { m_fileName = fileName; }

private:
    State m_state = State::NotOpen;
    QString m_fileName;
    QString m_outputDevice;
    QString m_inputDevice;
};

} // namespace Chirpwise
