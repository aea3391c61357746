// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/generation.h"
#include "core/sound/soundoutput.h"
#include "core/sound/wavefile.h"

#include <QFutureWatcher>

#include <memory>
#include <vector>

#include <pulse/def.h>

struct pa_stream;
struct pa_time_event;
struct pa_mainloop_api;
struct timeval;

namespace Chirpwise {

class PulseServer;

// The player's output on the sound server's stream of its own.
//
// Loading reads only the file's header; the first play of a load decodes the
// sound on a worker thread. What is heard is written from the stream's write
// callback on the server's loop thread, from an exact frame schedule:
// repetition k starts k * (sound + pause) frames after the schedule's first
// frame, so errors never add up. Frames are mapped to the moments they are
// heard with the stream's interpolated time on the monotonic clock, and each
// repetition's start and end are reported then, from a time event on the loop.
//
// Buffering: the server keeps about two seconds written ahead and asks for
// more a second at a time, so a long pause wakes the program about twice a
// second and a busy machine can hold up the loop for well over a second
// without a gap. The stream never waits to fill up again (no prebuffering): a
// write that comes too late skips the frames already played past, so that a
// cut-off sound loses its missed part and everything after it is still heard
// on its frame.
//
// Across plays the stream stays open: after a schedule's end it goes on with
// silence, and closes only after LingerMs without a play. `finished` is
// reported LeadMs before the schedule's end is heard (never before the last
// repetition's end), and the next play on the same stream writes its first
// frame over that silence, exactly as long after the end as the caller waited
// after `finished`; it is heard later only when that moment is too close to
// what the server is already playing. A play with another sound format or for
// another device opens a new stream.
//
// When the server goes away, the stream fails or its heard position stops for
// StallMs (a hung server), the output waits for an output; a new stream then
// plays the cut-off repetition again from its start. stop() drops the stream
// and all it holds at once. Nothing here waits for the server.
class PulseSoundOutput : public SoundOutput
{
    Q_OBJECT

public:
    // The server asks for more after this much has been played.
    static constexpr int RequestMs = 1000;
    // What the sound server plays ahead of the stream in one go.
    static constexpr int DeviceLatencyMs = 50;
    // How long before the end of a schedule `finished` comes.
    static constexpr int LeadMs = 200;
    // A stream whose heard position does not move for this long has lost its
    // output.
    static constexpr int StallMs = 2500;
    // How long an idle stream stays open after the end of its schedule.
    static constexpr int LingerMs = 30000;

    PulseSoundOutput(PulseServer& server, const QString& title, QObject* parent = nullptr);
    ~PulseSoundOutput() override;
    Q_DISABLE_COPY_MOVE(PulseSoundOutput)

    Outcome<QString> load(const QString& fileName) override;
    qint64 lengthMs() const override { return m_header.lengthMs(); }
    void play(int repetitions, qint64 pauseMs) override;
    void stop() override;
    void close() override;
    State state() const override { return m_state; }
    void setDevice(const QString& name) override;

private:
    enum class Report
    {
        Started,
        Ended,
        Finished,
        Lost,
        Restored,
    };
    struct Decoded
    {
        std::shared_ptr<const WaveFile> sound;
        // Set when the file could not be played.
        QString failure;
    };

    static QString unreadableText(const QString& fileName);
    static QString cutShortText(const QString& fileName);

    // On the owner's thread.
    void forget();
    void decode();
    void onDecoded();
    void startPlaying();
    void onReport(Generation::Token generation, Report report, int repetition);
    void onServerReady(bool ready);

    // With the server's loop locked, on either thread.
    void startSchedule(qint64 gapUs);
    void clearSchedule();
    bool openStream();
    void dropStream();
    bool canKeepStream() const;
    QString wantedDevice() const;
    void placeOnStream(qint64 gapUs);
    // Writes the schedule again over what was written from `frame` on.
    void rewriteFrom(qint64 frame);
    void holdPlace(pa_usec_t now);
    void writeFrames(qint64 frames);
    void fill(char* out, qint64 from, qint64 frames) const;
    void requestTiming();
    bool heardTime(qint64 frame, pa_usec_t now, pa_usec_t* heard) const;
    qint64 readFrame() const;
    void loseOutput();
    void post(Report report, int repetition = 0);
    void armTick(pa_usec_t when);
    void tick();
    bool reportDueEvents(pa_usec_t now, pa_usec_t* next);
    qint64 eventFrame(int index) const;
    int count() const { return m_lastRepetition - m_firstRepetition + 1; }
    qint64 period() const { return m_soundFrames + m_pauseFrames; }
    qint64 msToFrames(qint64 ms) const;

    static void streamStateCallback(pa_stream* stream, void* self);
    static void streamWriteCallback(pa_stream* stream, size_t bytes, void* self);
    static void timingCallback(pa_stream* stream, void* self);
    static void underflowCallback(pa_stream* stream, void* self);
    static void tickCallback(pa_mainloop_api* api, pa_time_event* event, const timeval* tv,
                             void* self);

    PulseServer& m_server;
    const QString m_title;

    // The owner's side.
    QString m_fileName;
    WaveHeader m_header;
    // Tells one load from another, so that each is decoded once.
    quint64 m_load = 0;
    State m_state = State::Closed;
    Generation m_generation;
    std::shared_ptr<const WaveFile> m_sound;
    quint64 m_soundLoad = 0;
    QFutureWatcher<Decoded> m_decoding;
    quint64 m_decodingLoad = 0;
    int m_repetitions = 0;
    qint64 m_pauseMs = 0;
    // When `finished` was last reported on the monotonic clock, or 0.
    pa_usec_t m_finishedAtUs = 0;
    // How long after it the current play was asked for, or -1.
    qint64 m_gapUs = -1;

    // The loop's side, used only under the server's lock.
    QString m_device;
    pa_stream* m_stream = nullptr;
    int m_streamRate = 0;
    int m_streamChannels = 0;
    pa_usec_t m_openedAtUs = 0;
    // Frames written to the stream, counted from its first.
    qint64 m_written = 0;
    // The stream frame where the last schedule ended, or -1.
    qint64 m_endFrame = -1;
    std::vector<char> m_buffer;
    std::shared_ptr<const WaveFile> m_playing;
    Generation::Token m_scheduleGeneration = 0;
    qint64 m_soundFrames = 0;
    qint64 m_pauseFrames = 0;
    int m_firstRepetition = 1;
    int m_lastRepetition = 0;
    // The stream frame of the schedule's first frame.
    qint64 m_base = 0;
    // Events (see eventFrame) not yet reported; none left once finished.
    int m_nextEvent = 0;
    bool m_scheduled = false;
    int m_heardRepetition = 0;
    bool m_waiting = false;
    pa_usec_t m_idleSinceUs = 0;
    pa_time_event* m_tick = nullptr;
    // Progress of the stream's read position, for telling a hung server.
    qint64 m_readIndex = -1;
    pa_usec_t m_progressUs = 0;
    pa_usec_t m_stallAskedUs = 0;
    // When a new stream was last asked where it is.
    pa_usec_t m_askedUs = 0;
    bool m_timingKnown = false;
    // When the schedule's first frame was heard, as last measured before the
    // stream ran dry (m_underflow).
    pa_usec_t m_originUs = 0;
    bool m_originKnown = false;
    bool m_underflow = false;
};

} // namespace Chirpwise
