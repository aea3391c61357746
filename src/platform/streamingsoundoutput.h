#pragma once

#include "core/soundoutput.h"
#include "core/wavefile.h"

#include <memory>

namespace Chirpwise {

class SoundFeeder;

// The player's output on the computer's sound server. A sound is decoded once
// when it is loaded; playing hands its repetitions and pauses to a feeder on the
// sound thread, which writes them ahead into one output stream, so that each
// repetition is heard exactly the sound's length plus the pause after the one
// before, whatever the interface thread is busy with. The feeder's reports of
// what is heard arrive here, on the owner's thread, as this output's signals.
class StreamingSoundOutput : public SoundOutput
{
    Q_OBJECT

public:
    explicit StreamingSoundOutput(QObject* parent = nullptr);
    ~StreamingSoundOutput() override;

    bool load(const QString& fileName) override;
    QString errorString() const override { return m_error; }
    qint64 lengthMs() const override { return m_sound.lengthMs(); }
    void play(int repetitions, qint64 pauseMs) override;
    void stop() override;
    void close() override;
    State state() const override { return m_state; }

private:
    // Reports of a play that has since been stopped or replaced are ignored.
    bool isCurrent(quint64 generation) const { return generation == m_generation; }
    void onRepetitionStarted(quint64 generation, int repetition);
    void onRepetitionEnded(quint64 generation, int repetition);
    void onFinished(quint64 generation);
    void onOutputLost(quint64 generation);
    void onOutputRestored(quint64 generation);

    // The feeder lives on the sound thread and is deleted there.
    struct DeleteLater
    {
        void operator()(QObject* object) const;
    };
    std::unique_ptr<SoundFeeder, DeleteLater> m_feeder;
    WaveFile m_sound;
    State m_state = State::Closed;
    QString m_error;
    quint64 m_generation = 0;
};

} // namespace Chirpwise
