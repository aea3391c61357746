// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sound/mediadevice.h"
#include "core/sound/wavefile.h"

#include <QElapsedTimer>

#include <memory>

class QTimer;

namespace Chirpwise {

class PulseServer;

// The subject editor's sound device on the program's connection to the sound
// server. WAVE files are read and written with libsndfile and held in memory.
//
// Nothing here waits for the sound server: playing and recording run in
// streams on the server connection's own thread, which hands recorded samples
// and levels over; the interface thread only looks at them, briefly, under the
// connection's lock. A stream that is not ready within AnswerTimeoutMs, or that
// stops moving for as long, ends playing or recording with `failed`. Opening
// decodes the file whole, once, so that it plays again even when the file is gone.
//
// A sound counts as playing until it has been heard to its end, not merely
// until its last sample has been handed to the server: until the heard
// position, which allows for the output's latency, has reached the end, or the
// server has played out all that was written and that latency has passed.
class PulseMediaDevice : public MediaDevice
{
    Q_OBJECT

public:
    // Waited after the end is heard, so that it has been heard before the device
    // leaves Playing even when the server's timing report lags.
    static constexpr int EndMarginMs = 20;
    // How long a stream may take to become ready, or stay without progress.
    static constexpr int AnswerTimeoutMs = 2000;
    // How often the interface thread looks at a stream's progress.
    static constexpr int CheckIntervalMs = 25;

    explicit PulseMediaDevice(PulseServer& server, QObject* parent = nullptr);
    ~PulseMediaDevice() override;
    Q_DISABLE_COPY_MOVE(PulseMediaDevice)

    qint64 length() const override;
    qint64 position() const override;
    bool open(const QString& fileName) override;
    bool play() override;
    void stop() override;
    void close() override;
    bool record() override;
    Outcome<RunTimeError> save(const QString& fileName) override;
    void rewind() override;

    // A stream and what its callbacks on the connection's thread share with the
    // device; only touched under the connection's lock.
    struct Stream;

private:
    bool holdsSound() const { return state() != State::NotOpen; }
    void onStateChanged(State state);

    // Connects a stream on the server for `own`, which must outlive it; false
    // when no server is connected or it refuses at once.
    bool connectStream(Stream& own, bool playback, int sampleRate, int channels);
    // Ends the stream; returns what it recorded and was not yet taken.
    QByteArray closeStream();
    bool startPlaying();
    void check();
    void checkPlaying();
    void checkRecording();
    // Ends playing or recording because the server failed or did not answer.
    void fail();
    // These end the stream and keep the position; the state is left to callers.
    void endPlaying(qint64 positionFrames);
    void stopAll();

    PulseServer& m_server;
    QElapsedTimer m_clock;
    WaveFile m_sound;
    qint64 m_positionFrames = 0;
    // Runs only while playing or recording.
    QTimer* m_statusTimer;
    QTimer* m_checkTimer;

    std::unique_ptr<Stream> m_stream;
    // When the current play or recording started, on m_clock, and when it last
    // moved on.
    qint64 m_startedAt = 0;
    qint64 m_lastProgressAt = 0;
    qint64 m_playStartFrame = 0;
    qint64 m_playFrames = 0;
    qint64 m_heardFrames = 0;
    // When the whole sound was heard, -1 until then.
    qint64 m_allHeardAt = -1;
    // When the server was seen to have played all out (-1 until then), and when
    // the output's latency is over after that.
    qint64 m_drainedAt = -1;
    qint64 m_endDueAt = 0;
    int m_checksSinceLevel = 0;
};

} // namespace Chirpwise
