// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/pulsesoundoutput.h"

#include "platform/sound/pulseserver.h"

#include <QMetaObject>
#include <QtConcurrent/QtConcurrentRun>

#include <cstring>

#include <pulse/context.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

namespace Chirpwise {

namespace {

// The nearest to the server's read position that a frame is written: closer,
// it might be read before it arrives.
constexpr int SafetyMs = 50;
// A stream that has not moved for StallMs gets this long to answer a question
// about its position, in case it was this program's loop that stood still.
constexpr int GraceMs = 1000;
// After the stream ran dry, a schedule heard this much later than it was is
// moved back into place.
constexpr int ShiftMs = 4;
// How often a new stream is looked at while the output is being restored.
constexpr int RestoreCheckMs = 100;

// Turns milliseconds into the microseconds that libpulse's clock and timers use; for example,
// Us(50) is 50000.
constexpr pa_usec_t Us(qint64 ms)
{
    return pa_usec_t(ms) * PA_USEC_PER_MSEC;
}

} // namespace

// Decoded files reach onDecoded on this object's thread through the watcher's finished signal. The
// server's readiness signal lets a play that is waiting for a connection go on.
PulseSoundOutput::PulseSoundOutput(PulseServer& server, const QString& title, QObject* parent)
    : SoundOutput(parent), m_server(server), m_title(title)
{
    connect(&m_decoding, &QFutureWatcher<Decoded>::finished, this, &PulseSoundOutput::onDecoded);
    connect(&server, &PulseServer::readyChanged, this, &PulseSoundOutput::onServerReady);
}

// The loop's lock keeps the loop thread's callbacks out while the stream and the timer are freed.
// The timer came from the context's rttime, so it is freed through the loop's API.
PulseSoundOutput::~PulseSoundOutput()
{
    const PulseServer::Lock lock(m_server);
    dropStream();
    if (m_tick)
        pa_threaded_mainloop_get_api(m_server.loop())->time_free(m_tick);
}

// forget runs first, so a file that is turned down leaves the output Closed and holding nothing.
// Only a playable header raises m_load, and that marks any sound or running decode of an earlier
// load as stale.
Outcome<QString> PulseSoundOutput::load(const QString& fileName)
{
    forget();
    const WaveHeader header = ReadWaveHeader(fileName);
    switch (header.verdict) {
    case WaveHeader::Verdict::Playable:
        break;
    case WaveHeader::Verdict::Unreadable:
        return unreadableText(fileName);
    case WaveHeader::Verdict::TooLong:
        return tr("The sound file %1 is longer than ten minutes, too long to play.").arg(fileName);
    case WaveHeader::Verdict::CutShort:
        return cutShortText(fileName);
    }
    m_fileName = fileName;
    m_header = header;
    ++m_load;
    m_state = State::Ready;
    return {};
}

void PulseSoundOutput::play(int repetitions, qint64 pauseMs)
{
    if (m_state != State::Ready)
        return;
    // Moving the generation on makes onReport drop any reports still queued from an earlier
    // schedule.
    m_generation.next();
    m_state = State::Playing;
    m_repetitions = repetitions;
    m_pauseMs = qMax<qint64>(0, pauseMs);
    // How long the caller waited after the last play was reported finished.
    m_gapUs = m_finishedAtUs > 0 ? qint64(pa_rtclock_now() - m_finishedAtUs) : -1;
    // Cleared, so that if this play is stopped instead of finishing, the next play gets a gap of
    // -1 and is placed without a gap.
    m_finishedAtUs = 0;
    // A held sound is reused only if it was decoded from the current load. Otherwise decoding
    // starts, and onDecoded starts the play if the state is still Playing.
    if (m_sound && m_soundLoad == m_load)
        startPlaying();
    else
        decode();
}

void PulseSoundOutput::stop()
{
    // Closed and Ready stay as they are. Only Playing and WaitingForOutput fall back to Ready.
    m_generation.next();
    if (m_state == State::Playing || m_state == State::WaitingForOutput)
        m_state = State::Ready;
    const PulseServer::Lock lock(m_server);
    clearSchedule();
}

void PulseSoundOutput::close()
{
    forget();
}

void PulseSoundOutput::setDevice(const QString& name)
{
    const PulseServer::Lock lock(m_server);
    m_device = name;
}

void PulseSoundOutput::forget()
{
    m_generation.next();
    m_fileName.clear();
    m_header = WaveHeader();
    m_state = State::Closed;
    // The sound held goes before the next is decoded, so that two never fill
    // the memory at once.
    m_sound.reset();
    const PulseServer::Lock lock(m_server);
    clearSchedule();
}

void PulseSoundOutput::decode()
{
    // A decode of this load under way starts the play when it is done.
    if (m_decoding.isRunning() && m_decodingLoad == m_load)
        return;
    // This recorded load number is how onDecoded tells a current result from a stale one.
    m_decodingLoad = m_load;
    // The lambda holds its own copies of the file name and the expected frame count, so it runs on
    // the thread pool without touching this object.
    m_decoding.setFuture(
        QtConcurrent::run([fileName = m_fileName, frames = m_header.frames]() -> Decoded {
            auto sound = std::make_shared<WaveFile>();
            if (!sound->load(fileName))
                return {nullptr, unreadableText(fileName)};
            // A file cut short or rewritten since its header was read.
            if (sound->frames() * 10 < frames * 9)
                return {nullptr, cutShortText(fileName)};
            // A file passes with at least nine tenths of its header's frames. With a header of
            // 1000 frames, 900 decoded frames pass (9000 is not below 9000), while 899 do not
            // (8990).
            return {std::move(sound), QString()};
        }));
}

void PulseSoundOutput::onDecoded()
{
    // The result of an older load, or of a cancelled decode, is dropped.
    if (m_decodingLoad != m_load || m_decoding.isCanceled())
        return;
    const Decoded decoded = m_decoding.result();
    // The failure is reported only while a play still waits for this result. A stop or close in
    // between stays silent.
    if (!decoded.sound) {
        // The next play reads the file again.
        if (m_state == State::Playing) {
            m_state = State::Ready;
            Q_EMIT failed(decoded.failure);
        }
        return;
    }
    // The sound is kept with its load number, so later plays of the same load skip decoding.
    m_sound = decoded.sound;
    m_soundLoad = m_load;
    if (m_state == State::Playing)
        startPlaying();
}

void PulseSoundOutput::startPlaying()
{
    const PulseServer::Lock lock(m_server);
    // m_playing is the reference that fill reads on the loop thread, which is why it is set under
    // the lock. forget can release m_sound first, and clearSchedule then resets this one.
    m_playing = m_sound;
    startSchedule(m_gapUs);
}

void PulseSoundOutput::onReport(Generation::Token generation, Report report, int repetition)
{
    // post stamps each report with its schedule's generation. A stop, play or forget since then
    // has moved the generation on, so the report is dropped.
    if (!m_generation.isCurrent(generation))
        return;
    switch (report) {
    case Report::Started:
        Q_EMIT repetitionStarted(repetition);
        break;
    case Report::Ended:
        Q_EMIT repetitionEnded(repetition);
        break;
    case Report::Finished:
        m_state = State::Ready;
        m_finishedAtUs = pa_rtclock_now();
        Q_EMIT finished();
        break;
    case Report::Lost:
        m_state = State::WaitingForOutput;
        Q_EMIT outputLost();
        break;
    case Report::Restored:
        m_state = State::Playing;
        Q_EMIT outputRestored();
        break;
    }
}

void PulseSoundOutput::onServerReady(bool ready)
{
    if (!ready)
        return;
    const PulseServer::Lock lock(m_server);
    // tick runs at once instead of waiting for a timer, because armTick arms nothing while the
    // server has no context.
    if (m_waiting || (m_scheduled && !m_stream))
        tick();
}

QString PulseSoundOutput::unreadableText(const QString& fileName)
{
    return tr("The sound file %1 could not be read.").arg(fileName);
}

QString PulseSoundOutput::cutShortText(const QString& fileName)
{
    return tr("The sound file %1 holds far less sound than it says it does.").arg(fileName);
}

void PulseSoundOutput::startSchedule(qint64 gapUs)
{
    m_scheduleGeneration = m_generation.current();
    m_soundFrames = m_playing->frames();
    // For example, a 500 ms pause at 44100 Hz is 22050 frames.
    m_pauseFrames = m_pauseMs * m_playing->sampleRate() / 1000;
    m_firstRepetition = 1;
    m_lastRepetition = m_repetitions;
    m_nextEvent = 0;
    m_heardRepetition = 0;
    m_scheduled = true;
    m_waiting = false;
    // Keeping the stream lets a new play follow the last one on the same stream. Otherwise a new
    // stream is opened, and if none can be made yet, tick tries again after RetryMs.
    if (canKeepStream()) {
        placeOnStream(gapUs);
        return;
    }
    dropStream();
    // A server still connecting, as at the program's start, is waited for a
    // while before the output counts as lost.
    m_openedAtUs = pa_rtclock_now();
    if (!openStream())
        armTick(m_openedAtUs + Us(PulseServer::RetryMs));
}

void PulseSoundOutput::clearSchedule()
{
    // What still plays goes at once; a stream that only lingers stays.
    if (m_scheduled || m_waiting)
        dropStream();
    m_scheduled = false;
    m_waiting = false;
    m_playing.reset();
    m_lastRepetition = 0;
}

bool PulseSoundOutput::openStream()
{
    dropStream();
    const int rate = m_playing->sampleRate();
    const int channels = m_playing->channels();
    // Samples are 16-bit and native-endian, which is why a frame is channels * 2 bytes everywhere
    // in this code.
    const pa_sample_spec spec{PA_SAMPLE_S16NE, uint32_t(rate), uint8_t(channels)};
    m_stream = m_server.newStream(m_title, spec);
    if (!m_stream)
        return false;
    pa_stream_set_state_callback(m_stream, &PulseSoundOutput::streamStateCallback, this);
    pa_stream_set_write_callback(m_stream, &PulseSoundOutput::streamWriteCallback, this);
    pa_stream_set_latency_update_callback(m_stream, &PulseSoundOutput::timingCallback, this);
    pa_stream_set_underflow_callback(m_stream, &PulseSoundOutput::underflowCallback, this);
    // For example, 100 ms at 48000 Hz in stereo is 4800 frames, which is 19200 bytes.
    const auto bytes = [&](int ms) { return uint32_t(qint64(ms) * rate / 1000 * channels * 2); };
    pa_buffer_attr buffer{};
    buffer.maxlength = uint32_t(-1);
    // The server's traditional latency is tlength - 2 * minreq.
    buffer.tlength = bytes(2 * RequestMs + DeviceLatencyMs);
    // A prebuf of 0 lets the server start reading at once and keep going when the buffer runs dry;
    // the writes keep it fed with sound or silence.
    buffer.prebuf = 0;
    buffer.minreq = bytes(RequestMs);
    buffer.fragsize = uint32_t(-1);
    // Timing is asked for with every write rather than automatically, which
    // would ask ever more often after each write.
    const auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING);
    const QString device = wantedDevice();
    const QByteArray deviceName = device.toUtf8();
    // Without a choice the stream goes, and follows, where the desktop sends it.
    const char* target =
        !m_device.isEmpty() && device == m_device ? deviceName.constData() : nullptr;
    // A stream that fails to connect is released, and false is returned, just as when there is no
    // connection.
    if (pa_stream_connect_playback(m_stream, target, &buffer, flags, nullptr, nullptr) < 0) {
        dropStream();
        return false;
    }
    // Frame numbers count from this stream's start, so every counter starts again at zero.
    m_streamRate = rate;
    m_streamChannels = channels;
    m_written = 0;
    m_base = 0;
    m_endFrame = -1;
    m_readIndex = 0;
    m_timingKnown = false;
    m_openedAtUs = m_progressUs = pa_rtclock_now();
    m_stallAskedUs = 0;
    m_originKnown = false;
    m_underflow = false;
    // This tick checks whether the stream got ready within RetryMs.
    armTick(m_openedAtUs + Us(PulseServer::RetryMs));
    return true;
}

void PulseSoundOutput::dropStream()
{
    if (!m_stream)
        return;
    // The callbacks are cleared before the disconnect, so nothing from this stream reaches the
    // object after it has let the stream go.
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    pa_stream_set_write_callback(m_stream, nullptr, nullptr);
    pa_stream_set_latency_update_callback(m_stream, nullptr, nullptr);
    pa_stream_set_underflow_callback(m_stream, nullptr, nullptr);
    // Returns at once, even on a hung server.
    pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    m_stream = nullptr;
    m_timingKnown = false;
}

bool PulseSoundOutput::canKeepStream() const
{
    // Only a ready stream with known timing and the same format is kept, and only once the last
    // schedule has ended (m_endFrame stays -1 until reportDueEvents records a finish).
    if (!m_stream || m_waiting || !m_timingKnown || m_endFrame < 0 ||
        pa_stream_get_state(m_stream) != PA_STREAM_READY ||
        m_streamRate != m_playing->sampleRate() || m_streamChannels != m_playing->channels())
        return false;
    const QString device = wantedDevice();
    const char* current = pa_stream_get_device_name(m_stream);
    // An empty wanted device, meaning no choice and no known default, accepts whatever device the
    // stream plays on.
    return device.isEmpty() || (current && device == QString::fromUtf8(current));
}

QString PulseSoundOutput::wantedDevice() const
{
    // The chosen device is used while the server still lists it. Otherwise the server's default is
    // used, which may be empty.
    return !m_device.isEmpty() && ListsDevice(m_server.outputs(), m_device)
               ? m_device
               : m_server.defaultOutput();
}

void PulseSoundOutput::placeOnStream(qint64 gapUs)
{
    // For example, at 48000 Hz SafetyMs is 2400 frames, so with the read position at 100000, the
    // earliest frame is 102400. If the last play ended at 110000 and the caller waited 200 ms, the
    // base becomes 110000 + 9600 = 119600, which keeps that pause.
    const qint64 earliest = readFrame() + msToFrames(SafetyMs);
    qint64 base = earliest;
    if (gapUs >= 0)
        base = qMax(earliest, m_endFrame + gapUs * m_streamRate / qint64(PA_USEC_PER_SEC));
    m_base = base;
    m_originKnown = false;
    // The silence written ahead from there on is written over.
    rewriteFrom(base);
    tick();
}

void PulseSoundOutput::rewriteFrom(qint64 frame)
{
    // Frames already sent from `frame` up to m_written are filled again from the new schedule and
    // written over with an absolute seek. m_written does not change.
    if (frame >= m_written)
        return;
    const int frameBytes = m_streamChannels * 2;
    const qint64 frames = m_written - frame;
    m_buffer.resize(std::size_t(frames * frameBytes));
    fill(m_buffer.data(), frame, frames);
    pa_stream_write(m_stream, m_buffer.data(), m_buffer.size(), nullptr, frame * frameBytes,
                    PA_SEEK_ABSOLUTE);
}

void PulseSoundOutput::holdPlace(pa_usec_t now)
{
    pa_usec_t heard = 0;
    // heardTime gives the real-time clock time at which the schedule's first frame is heard.
    if (!m_scheduled || !heardTime(m_base, now, &heard))
        return;
    // Until the stream runs dry the schedule's start is where it was measured
    // last; after, it may have been heard later, which what is still to come
    // makes up for.
    if (!m_originKnown || !m_underflow) {
        m_originUs = heard;
        m_originKnown = true;
        m_underflow = false;
        return;
    }
    m_underflow = false;
    // If an underflow delayed the stream, the start is now heard late. From 4 ms on, m_base moves
    // earlier by that much: 10 ms at 48000 Hz is 480 frames, so what is still to come keeps its
    // clock time.
    const qint64 lateUs = qint64(heard) - qint64(m_originUs);
    if (lateUs < qint64(Us(ShiftMs)))
        return;
    m_base -= lateUs * m_streamRate / qint64(PA_USEC_PER_SEC);
    rewriteFrom(readFrame() + msToFrames(SafetyMs));
}

void PulseSoundOutput::writeFrames(qint64 frames)
{
    if (frames <= 0)
        return;
    const int frameBytes = m_streamChannels * 2;
    qint64 skip = 0;
    // After the server has played past what was written (the program stood
    // still too long), the frames it missed are skipped, so that all that
    // follows still lands on its own frame.
    if (m_timingKnown) {
        // For example, with the read position at 5000 and 2400 frames of safety, the earliest
        // frame is 7400. With 7000 frames written, 400 frames are skipped, which is a relative
        // seek of 1600 bytes in stereo.
        const qint64 earliest = readFrame() + msToFrames(SafetyMs);
        skip = qMax<qint64>(0, earliest - m_written);
    }
    m_written += skip;
    m_buffer.resize(std::size_t(frames * frameBytes));
    fill(m_buffer.data(), m_written, frames);
    pa_stream_write(m_stream, m_buffer.data(), m_buffer.size(), nullptr, skip * frameBytes,
                    PA_SEEK_RELATIVE);
    m_written += frames;
    // Timing is asked for after each write; timingCallback receives the answer.
    requestTiming();
}

void PulseSoundOutput::fill(char* out, qint64 from, qint64 frames) const
{
    const int frameBytes = m_streamChannels * 2;
    // Everything starts as silence. Repetition k takes frames k*period() to
    // k*period()+m_soundFrames after m_base, and the rest of each period stays zero.
    std::memset(out, 0, std::size_t(frames * frameBytes));
    if (!m_playing || count() <= 0 || period() <= 0 || m_soundFrames <= 0)
        return;
    const char* samples = m_playing->samples().constData();
    const qint64 first = from - m_base;
    const qint64 end = first + frames;
    // The loop starts at the first repetition that can overlap. For example, with period 1000,
    // sound 600, first 1500 and 1000 frames, k=1 copies sound frames 500 to 600 into out[0..100],
    // and k=2 copies sound frames 0 to 500 into out from offset 500.
    for (qint64 k = qMax<qint64>(0, first / period()); k < count(); ++k) {
        const qint64 start = k * period();
        if (start >= end)
            break;
        const qint64 copyFrom = qMax(start, first);
        const qint64 copyTo = qMin(start + m_soundFrames, end);
        if (copyFrom < copyTo)
            std::memcpy(out + (copyFrom - first) * frameBytes,
                        samples + (copyFrom - start) * frameBytes,
                        std::size_t((copyTo - copyFrom) * frameBytes));
    }
}

void PulseSoundOutput::requestTiming()
{
    if (!m_stream)
        return;
    // The answer arrives through timingCallback; nothing waits on the operation, so it is released
    // at once.
    if (pa_operation* operation = pa_stream_update_timing_info(m_stream, nullptr, nullptr))
        pa_operation_unref(operation);
}

bool PulseSoundOutput::heardTime(qint64 frame, pa_usec_t now, pa_usec_t* heard) const
{
    pa_usec_t played = 0;
    if (!m_stream || pa_stream_get_time(m_stream, &played) < 0)
        return false;
    // The frame's stream time, minus the stream time now being played, plus now gives the moment
    // it is heard. For example, a frame at 1 s with 0.8 s played is heard 0.2 s from now; a past
    // frame clamps to 0.
    const qint64 frameUs = frame * qint64(PA_USEC_PER_SEC) / m_streamRate;
    *heard = pa_usec_t(qMax<qint64>(0, qint64(now) + frameUs - qint64(played)));
    return true;
}

qint64 PulseSoundOutput::readFrame() const
{
    pa_usec_t played = 0;
    const pa_timing_info* timing = m_stream ? pa_stream_get_timing_info(m_stream) : nullptr;
    // Without timing, the position counts as everything written, so writeFrames skips nothing and
    // placeOnStream starts after the written frames.
    if (!timing || pa_stream_get_time(m_stream, &played) < 0)
        return m_written;
    // The played time plus the sink's latency, turned into frames, is the position the server is
    // reading now.
    return qint64(played + timing->sink_usec) * m_streamRate / qint64(PA_USEC_PER_SEC);
}

void PulseSoundOutput::loseOutput()
{
    // The repetition heard last is heard again from its start.
    if (m_heardRepetition > 0)
        m_firstRepetition = m_heardRepetition;
    dropStream();
    m_nextEvent = 0;
    m_heardRepetition = 0;
    m_waiting = true;
    post(Report::Lost);
    armTick(pa_rtclock_now() + Us(PulseServer::RetryMs));
}

void PulseSoundOutput::post(Report report, int repetition)
{
    // The stamp is the schedule's own generation, not the current one, so a report from a stopped
    // schedule is dropped.
    const Generation::Token generation = m_scheduleGeneration;
    QMetaObject::invokeMethod(
        this, [this, generation, report, repetition] { onReport(generation, report, repetition); },
        Qt::QueuedConnection);
}

void PulseSoundOutput::armTick(pa_usec_t when)
{
    pa_context* context = m_server.context();
    if (!context)
        return;
    // There is one timer per output, and it is reused. A time of 0 disarms it through the loop
    // API's time_restart with no time, and it is never created just to be disarmed.
    if (m_tick) {
        if (when == 0)
            pa_threaded_mainloop_get_api(m_server.loop())->time_restart(m_tick, nullptr);
        else
            pa_context_rttime_restart(context, m_tick, when);
    } else if (when != 0) {
        m_tick = pa_context_rttime_new(context, when, &PulseSoundOutput::tickCallback, this);
    }
}

void PulseSoundOutput::tick()
{
    // tick drives everything on the loop thread: restoring a lost output, opening a stream,
    // checking readiness, reporting events, finding stalls, and dropping a lingering idle stream.
    // Each branch arms the next call.
    const pa_usec_t now = pa_rtclock_now();
    if (m_waiting && m_stream) {
        // The output is back once the server plays from the new stream. A
        // stream tried on a hung server never gets ready, and one on a server
        // still setting up may never play: either is tried again.
        const bool ready = pa_stream_get_state(m_stream) == PA_STREAM_READY;
        // A read index above zero means the server has read from this new stream.
        if (ready && m_readIndex > 0) {
            m_waiting = false;
            post(Report::Restored);
        } else if (now - m_openedAtUs >= Us(ready ? StallMs : PulseServer::RetryMs)) {
            dropStream();
        } else if (ready) {
            if (now - m_askedUs >= Us(RestoreCheckMs)) {
                m_askedUs = now;
                requestTiming();
            }
            armTick(now + Us(RestoreCheckMs));
            return;
        }
    }
    if (m_waiting) {
        if (!m_stream)
            openStream();
        armTick(now + Us(PulseServer::RetryMs));
        return;
    }
    // Without a stream, nothing is scheduled, so the timer is disarmed. A schedule keeps trying to
    // open until StallMs after m_openedAtUs and then counts as lost.
    if (!m_stream) {
        // A play that found no server yet opens its stream once there is one.
        if (!m_scheduled)
            armTick(0);
        else if (!openStream() && now - m_openedAtUs >= Us(StallMs))
            loseOutput();
        else if (!m_stream)
            armTick(now + Us(PulseServer::RetryMs));
        return;
    }
    // A stream still connecting gets until StallMs after it opened, then it is lost if playing, or
    // just dropped.
    if (pa_stream_get_state(m_stream) != PA_STREAM_READY) {
        if (now - m_openedAtUs < Us(StallMs)) {
            armTick(m_openedAtUs + Us(StallMs));
        } else if (m_scheduled) {
            loseOutput();
        } else {
            dropStream();
        }
        return;
    }
    pa_usec_t next = 0;
    const auto consider = [&next](pa_usec_t at) { next = next == 0 ? at : qMin(next, at); };
    pa_usec_t eventAt = 0;
    if (reportDueEvents(now, &eventAt))
        consider(eventAt);
    // Stall check: if there is no progress for StallMs, timing is asked for once. If there is
    // still none GraceMs later, the output is lost.
    if (now - m_progressUs < Us(StallMs)) {
        consider(m_progressUs + Us(StallMs));
    } else if (m_stallAskedUs == 0) {
        m_stallAskedUs = now;
        requestTiming();
        consider(now + Us(GraceMs));
    } else if (now - m_stallAskedUs < Us(GraceMs)) {
        consider(m_stallAskedUs + Us(GraceMs));
    } else {
        // Nothing has moved for StallMs, and the server did not answer since.
        if (m_scheduled)
            loseOutput();
        else
            dropStream();
        return;
    }
    if (!m_scheduled) {
        // A stream left idle after a finished play is kept for LingerMs for a following play, then
        // dropped.
        if (now - m_idleSinceUs >= Us(LingerMs)) {
            dropStream();
            armTick(0);
            return;
        }
        consider(m_idleSinceUs + Us(LingerMs));
    }
    armTick(next);
}

bool PulseSoundOutput::reportDueEvents(pa_usec_t now, pa_usec_t* next)
{
    if (!m_timingKnown)
        return false;
    // Events 0 to 2*count()-1 alternate between the start and the end of each repetition, and
    // event 2*count() is the finish. Each event heard within 1 ms of now is reported; otherwise
    // the time of the next event is returned.
    while (m_scheduled && m_nextEvent <= 2 * count()) {
        pa_usec_t at = 0;
        if (!heardTime(m_base + eventFrame(m_nextEvent), now, &at))
            return false;
        if (at > now + PA_USEC_PER_MSEC) {
            *next = at;
            return true;
        }
        const int index = m_nextEvent++;
        if (index < 2 * count()) {
            // For example, index 3 is the end of repetition m_firstRepetition + 1.
            const int repetition = m_firstRepetition + index / 2;
            if (index % 2 == 0) {
                m_heardRepetition = repetition;
                post(Report::Started, repetition);
            } else {
                post(Report::Ended, repetition);
            }
        } else {
            m_scheduled = false;
            m_idleSinceUs = now;
            // The end of the last period is recorded, so a following play on this stream can place
            // its gap after it.
            m_endFrame = m_base + count() * period();
            post(Report::Finished);
        }
    }
    return false;
}

qint64 PulseSoundOutput::eventFrame(int index) const
{
    const int repetitions = count();
    if (index < 2 * repetitions)
        return (index / 2) * period() + (index % 2 == 1 ? m_soundFrames : 0);
    // The finish comes LeadMs before the last period ends, but never before the last sound ends.
    // For example, with period 1000, sound 600, two repetitions and 500 lead frames, max(1500,
    // 1600) gives 1600.
    const qint64 lastEnd = repetitions > 0 ? (repetitions - 1) * period() + m_soundFrames : 0;
    return qMax(repetitions * period() - msToFrames(LeadMs), lastEnd);
}

qint64 PulseSoundOutput::msToFrames(qint64 ms) const
{
    return ms * m_streamRate / 1000;
}

void PulseSoundOutput::streamStateCallback(pa_stream* stream, void* self)
{
    auto* output = static_cast<PulseSoundOutput*>(self);
    // A callback from a stream that was already dropped is ignored.
    if (stream != output->m_stream)
        return;
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        // Stall timing counts from readiness, not from opening.
        output->m_progressUs = pa_rtclock_now();
        output->tick();
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        // A failed stream during play counts as lost. While waiting, it is only dropped, and tick
        // opens another.
        if (output->m_scheduled && !output->m_waiting)
            output->loseOutput();
        else
            output->dropStream();
        break;
    default:
        break;
    }
}

void PulseSoundOutput::streamWriteCallback(pa_stream* stream, size_t bytes, void* self)
{
    auto* output = static_cast<PulseSoundOutput*>(self);
    if (stream != output->m_stream)
        return;
    // The server asks in bytes; this turns them into whole frames.
    output->writeFrames(qint64(bytes) / (output->m_streamChannels * 2));
}

void PulseSoundOutput::timingCallback(pa_stream* stream, void* self)
{
    auto* output = static_cast<PulseSoundOutput*>(self);
    if (stream != output->m_stream)
        return;
    const pa_timing_info* timing = pa_stream_get_timing_info(stream);
    if (!timing || timing->read_index_corrupt)
        return;
    // The read index only grows as the server reads, so growth counts as progress and ends any
    // stall question.
    if (timing->read_index > output->m_readIndex) {
        output->m_readIndex = timing->read_index;
        output->m_progressUs = pa_rtclock_now();
        output->m_stallAskedUs = 0;
    }
    output->m_timingKnown = true;
    output->holdPlace(pa_rtclock_now());
    output->tick();
}

void PulseSoundOutput::underflowCallback(pa_stream* stream, void* self)
{
    auto* output = static_cast<PulseSoundOutput*>(self);
    // The flag is read and cleared by holdPlace at the next timing update.
    if (stream == output->m_stream)
        output->m_underflow = true;
}

void PulseSoundOutput::tickCallback(pa_mainloop_api*, pa_time_event*, const timeval*, void* self)
{
    static_cast<PulseSoundOutput*>(self)->tick();
}

} // namespace Chirpwise
