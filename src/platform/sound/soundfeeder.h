// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sound/wavefile.h"

#include <QAudio>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QIODevice>
#include <QMediaDevices>
#include <QString>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>

class QThread;

namespace Chirpwise {

// One play request: `repetitions` times the sound of `fileName`, each followed by
// `pauseMs` of silence. `sound` tells one load of a file from another, so that a
// sound is decoded once however often it plays; `frames` is the length its
// header gave when it was loaded. `generation` tells the answers to this request
// from older ones.
struct SoundSchedule
{
    QString fileName;
    quint64 sound = 0;
    qint64 frames = 0;
    int repetitions = 0;
    qint64 pauseMs = 0;
    quint64 generation = 0;
};

// Feeds a schedule of sound and silence ahead into one output stream and says
// when each repetition is heard to start and end.
//
// It lives on the sound thread, so a busy interface thread neither starves the
// stream nor delays what is written. Every repetition sits at an exact frame of
// the stream, so the schedule cannot drift; the moment a frame is heard is the
// stream's heard position (QAudioSink::processedUSecs) mapped onto the monotonic
// clock. The stream is open only while something plays: after the schedule it
// lingers a moment and closes, and no timer runs until the next play.
//
// The output stream reads the schedule from this device. What it may read is
// handed out a buffer's worth at a time; in between, the device has nothing to
// read, which stops the output's own polling, so the thread wakes a few times a
// second rather than fifty.
class SoundFeeder : public QIODevice
{
    Q_OBJECT

public:
    // Sound handed to the server ahead of what is heard: the sound thread may
    // stall for about half of it without a gap.
    static constexpr int BufferMs = 1000;
    // The stream stays open this long after the schedule is heard to its end, so
    // that the tail of the last sound is never cut off.
    static constexpr int LingerMs = 250;
    // A stream whose heard position does not move for this long has lost its
    // output.
    static constexpr int StallMs = 2500;
    // While the output is lost a stream is tried this often, besides at once on
    // a sign that the server is back: a server that hung and runs again gives no
    // sign, and Qt's client, which reconnects 3 s after it lost the server, may
    // refuse a stream for that long after one. A try fails at once while the
    // server is away; on a hung server it waits on the sound thread.
    static constexpr int RetryMs = 1000;

    // The thread all feeders live on. It runs as long as the program, because the
    // sound server's client in Qt stays bound to the thread that first opened an
    // output and reconnects through that thread's event loop.
    static QThread* soundThread();

    // Why a sound could not be played.
    enum class Failure
    {
        // Its file could no longer be read as a sound.
        Unreadable,
        // It held far less sound than its header said when it was loaded.
        CutShort,
    };
    Q_ENUM(Failure)

    SoundFeeder();
    ~SoundFeeder() override;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

    // Replaces whatever plays by `schedule`, on a fresh stream. The sound is
    // decoded here, on the sound thread, the first time a load of it plays.
    void play(const SoundSchedule& schedule);
    // Drops what is written and closes the stream at once.
    void stop();
    // Stops and lets the decoded sound go.
    void forget();

Q_SIGNALS:
    void repetitionStarted(quint64 generation, int repetition);
    void repetitionEnded(quint64 generation, int repetition);
    void finished(quint64 generation);
    void outputLost(quint64 generation);
    void outputRestored(quint64 generation);
    void failed(quint64 generation, Chirpwise::SoundFeeder::Failure failure);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Ends the sound thread at exit: every stream is closed and every sink
    // deleted there first, so that none is left for Qt's teardown of its sound
    // server client.
    static void endSoundThread();
    // Decodes the schedule's sound unless it is the one held; says what went wrong.
    std::optional<Failure> decode();
    bool startFrom(int repetition);
    bool openStream();
    void closeStream();
    void wake();
    // Lets the output read as much as it has room for.
    void handOut();
    void noteHeardPosition(qint64 nowUs);
    // Frame of event `index`: 2k is the start of the k-th repetition written, 2k+1
    // its end, then the schedule's end and the end of the linger.
    qint64 eventFrame(int index) const;
    qint64 heardAtUs(qint64 frame) const;
    void reportEvent(int index);
    void loseOutput();
    void onSinkStateChanged(QAudio::State state);
    void onOutputsChanged();
    void tryRestore();
    void watchServer();
    qint64 nowUs() const { return m_clock.nsecsElapsed() / 1000; }
    int bytesPerFrame() const { return m_format.bytesPerFrame(); }
    int count() const { return m_schedule.repetitions - m_first + 1; }
    qint64 period() const { return m_soundFrames + m_pauseFrames; }

    QElapsedTimer m_clock;
    QTimer m_wakeTimer;
    QTimer m_reconnectTimer;
    // Made on the sound thread when first needed: the first use of Qt's media
    // devices connects to the sound server, which must never hold up the
    // interface thread.
    QMediaDevices* m_devices = nullptr;
    // Qt 6.4 never reports a new output on the PulseAudio interface, so the
    // server's socket is watched too: it appears when the server is back.
    QFileSystemWatcher m_serverWatcher;

    SoundSchedule m_schedule;
    // The decoded sound and the load it comes from.
    WaveFile m_sound;
    quint64 m_decoded = 0;
    QAudioFormat m_format;
    qint64 m_soundFrames = 0;
    qint64 m_pauseFrames = 0;
    // Repetition at the start of the current stream, and the last one heard.
    int m_first = 1;
    int m_heardRepetition = 0;
    int m_nextEvent = 0;
    bool m_waitingForOutput = false;

    // Deleting a sink runs the event loop (Qt's PulseAudio sink does), which must
    // happen neither inside a call here nor while this feeder is destroyed: the
    // event loop deletes it once control is back there.
    struct DeleteLater
    {
        void operator()(QObject* object) const;
    };
    using SinkPointer = std::unique_ptr<QAudioSink, DeleteLater>;
    SinkPointer m_sink;
    qint64 m_writtenFrames = 0;
    qint64 m_handedOutFrames = 0;
    // Recent readings of the monotonic time, in microseconds, at which the stream's
    // first frame was heard; their median places every frame.
    std::array<qint64, 9> m_zeroUs{};
    int m_readings = 0;
    qint64 m_lastHeardUs = -1;
    qint64 m_lastProgressUs = 0;
};

} // namespace Chirpwise
