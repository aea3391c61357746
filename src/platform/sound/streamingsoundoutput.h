// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/generation.h"
#include "core/sound/soundoutput.h"
#include "core/sound/wavefile.h"

#include "platform/sound/soundfeeder.h"

#include <memory>

namespace Chirpwise {

// The player's output on the computer's sound server. Loading reads only the
// file's header, so the window never waits on a long sound; playing hands the
// file, its repetitions and pauses to a feeder on the sound thread, which decodes
// the sound there once per load and writes it ahead into one output stream, so
// that each repetition is heard exactly the sound's length plus the pause after
// the one before, whatever the interface thread is busy with. The feeder's
// reports of what is heard arrive here, on the owner's thread, as this output's
// signals. Nothing here waits on the sound server.
class StreamingSoundOutput : public SoundOutput
{
    Q_OBJECT

public:
    explicit StreamingSoundOutput(QObject* parent = nullptr);
    ~StreamingSoundOutput() override;

    Outcome<QString> load(const QString& fileName) override;
    qint64 lengthMs() const override { return m_header.lengthMs(); }
    void play(int repetitions, qint64 pauseMs) override;
    void stop() override;
    void close() override;
    State state() const override { return m_state; }
    // Plays on the desktop's default output only.
    void setDevice(const QString&) override {}

private:
    static QString unreadableText(const QString& fileName);
    static QString cutShortText(const QString& fileName);
    // Stops, lets the feeder drop the decoded sound and leaves the output Closed.
    void forget();
    // Reports of a play that has since been stopped or replaced are ignored.
    bool isCurrent(quint64 generation) const { return m_generation.isCurrent(generation); }
    void onRepetitionStarted(quint64 generation, int repetition);
    void onRepetitionEnded(quint64 generation, int repetition);
    void onFinished(quint64 generation);
    void onOutputLost(quint64 generation);
    void onOutputRestored(quint64 generation);
    void onFailed(quint64 generation, SoundFeeder::Failure failure);

    // The feeder lives on the sound thread and is deleted there.
    struct DeleteLater
    {
        void operator()(QObject* object) const;
    };
    std::unique_ptr<SoundFeeder, DeleteLater> m_feeder;
    QString m_fileName;
    WaveHeader m_header;
    // Tells one load from another, so that the feeder decodes each once.
    quint64 m_load = 0;
    State m_state = State::Closed;
    Generation m_generation;
};

} // namespace Chirpwise
