// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sound/soundoutput.h"

#include <QHash>
#include <QStringList>

namespace Chirpwise {

class FakeClock;

// A sound output on the fake clock: a repetition lasts the sound's length in fake
// milliseconds and its pause follows exactly. Every call is written to `trace`
// with the fake time.
class FakeSoundOutput : public SoundOutput
{
public:
    explicit FakeSoundOutput(FakeClock& clock, QObject* parent = nullptr);

    // Makes `path` a sound that loads, `lengthMs` long; other names fail to load.
    void addSound(const QString& path, qint64 lengthMs) { sounds.insert(path, lengthMs); }
    // The output goes away: what plays stops, unheard.
    void loseOutput();
    // An output is back: the repetition that was cut off is heard again from its start.
    void restoreOutput();
    // What plays turns out unreadable: it stops, and `reason` is reported.
    void failPlaying(const QString& reason);

    Outcome<QString> load(const QString& fileName) override;
    qint64 lengthMs() const override { return m_length; }
    void play(int repetitions, qint64 pauseMs) override;
    void stop() override;
    void close() override;
    State state() const override { return m_state; }
    void setDevice(const QString& name) override { device = name; }

    // "<ms> Load <file>", "<ms> Play <repetitions> x <length> + <pause>", "<ms> Stop",
    // "<ms> Close", "<ms> Lost", "<ms> Restored", "<ms> Failed", in order.
    QStringList trace;
    QHash<QString, qint64> sounds;
    // The output device last chosen.
    QString device;

private:
    void log(const QString& line);
    // Schedules repetition `repetition` to be heard from now on, and all after it.
    void startRepetition(int repetition);

    // Ends what is scheduled: the pending steps are dropped from the clock.
    void cancelSteps();

    FakeClock& m_clock;
    // Parent of the scheduled steps of the current play; replaced to cancel them.
    QObject* m_steps;
    State m_state = State::Closed;
    qint64 m_length = 0;
    int m_repetitions = 0;
    qint64 m_pauseMs = 0;
    int m_current = 0;
};

} // namespace Chirpwise
