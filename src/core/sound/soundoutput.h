// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outcome.h"

#include <QObject>
#include <QString>

namespace Chirpwise {

// The player's sound output. It holds one decoded sound at a time and plays its
// repetitions on an exact schedule: each repetition is heard the sound's length
// plus the pause after the start of the one before, so that errors never add up
// over a subject. Calls return at once; what is heard is reported by signals.
class SoundOutput : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        // Nothing loaded.
        Closed,
        // A sound is loaded and nothing plays.
        Ready,
        // Repetitions or the pauses between them are being heard.
        Playing,
        // The output went away while playing; the repetition it cut off is heard
        // again from its start once an output is back.
        WaitingForOutput,
    };
    Q_ENUM(State)

    using QObject::QObject;

    // Takes the sound file to play, replacing what was loaded; it returns at once
    // and may leave the decoding to play(). It fails for a file that is not a
    // WAVE file the output plays, or is too long to hold (WaveHeader): the output
    // is then Closed, and the reason is in words for the status line.
    virtual Outcome<QString> load(const QString& fileName) = 0;
    // The loaded sound's length in milliseconds.
    virtual qint64 lengthMs() const = 0;

    // Plays the loaded sound `repetitions` times, each followed by `pauseMs` of
    // silence. The first is heard as soon as the output allows.
    virtual void play(int repetitions, qint64 pauseMs) = 0;
    // Ends what plays at once, dropping what is queued; the sound stays loaded.
    virtual void stop() = 0;
    // Stops, lets the output device go and forgets the sound.
    virtual void close() = 0;

    virtual State state() const = 0;

    // Chooses the output device by its name on the sound server; empty is the
    // desktop's default output. The next stream the output opens goes to that
    // device while the server has it, else to the default, and to the device
    // again once it is back. What already plays stays where it is.
    virtual void setDevice(const QString& name) = 0;

Q_SIGNALS:
    // Repetition `repetition` (from 1) is heard to start.
    void repetitionStarted(int repetition);
    // Repetition `repetition` is heard to its end; its pause begins.
    void repetitionEnded(int repetition);
    // The pause after the last repetition is over; the output is Ready.
    void finished();
    // The output went away while playing (the state is WaitingForOutput) or is
    // back (the state is Playing again).
    void outputLost();
    void outputRestored();
    // The sound could not be played to its end: its file could no longer be read,
    // or held far less sound than its header said. Nothing more of this play is
    // reported, the output is Ready, and `reason` is for the status line.
    void failed(const QString& reason);
};

} // namespace Chirpwise
