// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/pulsemediadevice.h"

#include "core/sound/soundlevel.h"
#include "platform/sound/pulseserver.h"

#include <QByteArray>
#include <QList>
#include <QTimer>

#include <pulse/pulseaudio.h>

#include <functional>
#include <optional>
#include <utility>

namespace Chirpwise {

namespace {

constexpr qint64 UsPerSecond = 1'000'000;
// What a preview keeps queued on the server: short, so that Stop is heard at
// once, yet enough for a busy machine.
constexpr pa_usec_t PlayBufferUs = 200'000;

// Sounds are held, played and recorded as 16-bit samples whatever their file's
// width (see WaveFile).
pa_sample_spec HeldSpec(int sampleRate, int channels)
{
    return {PA_SAMPLE_S16NE, uint32_t(sampleRate), uint8_t(channels)};
}

// The chosen device's name when the server has it; empty for the default.
QByteArray DeviceToUse(const QString& chosen, const QList<SoundDeviceInfo>& devices)
{
    return !chosen.isEmpty() && ListsDevice(devices, chosen) ? chosen.toUtf8() : QByteArray();
}

} // namespace

// Only touched under the connection's lock: by libpulse's callbacks on the
// connection's thread and by the device on the interface thread.
struct PulseMediaDevice::Stream
{
    pa_stream* stream = nullptr;
    bool ready = false;
    bool failed = false;
    qsizetype blockBytes = 0;

    // Playing: the held samples (shared, not copied) from `begin` on, written
    // up to `written`, and the level of each block written.
    QByteArray samples;
    qsizetype begin = 0;
    qsizetype written = 0;
    QList<SoundLevel> levels;
    // The server's answer to the drain once all is written: it has played
    // everything out, bar its own output's latency.
    pa_operation* drain = nullptr;
    bool drained = false;

    // Recording: what arrived and was not yet taken, and the part of a block
    // not yet measured. `onLevel` runs on the connection's thread.
    QByteArray recorded;
    QByteArray block;
    std::function<void(SoundLevel)> onLevel;
};

namespace {

using Stream = PulseMediaDevice::Stream;

void OnStreamState(pa_stream* stream, void* data)
{
    auto* own = static_cast<Stream*>(data);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        own->ready = true;
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        own->failed = true;
        break;
    case PA_STREAM_UNCONNECTED:
    case PA_STREAM_CREATING:
        break;
    }
}

// Measures each block once it is written whole, or the last, shorter one.
void MeasureWritten(Stream& own)
{
    for (;;) {
        const qsizetype from = own.begin + own.levels.size() * own.blockBytes;
        const qsizetype bytes = qMin(own.blockBytes, own.written - from);
        if (bytes <= 0 || (bytes < own.blockBytes && own.written < own.samples.size()))
            return;
        own.levels.append(
            MeasureLevel(reinterpret_cast<const qint16*>(own.samples.constData() + from),
                         bytes / qsizetype(sizeof(qint16))));
    }
}

void OnDrained(pa_stream* /*stream*/, int success, void* data)
{
    auto* own = static_cast<Stream*>(data);
    own->drained = success != 0;
    pa_operation_unref(std::exchange(own->drain, nullptr));
}

void OnWritable(pa_stream* stream, size_t requested, void* data)
{
    auto* own = static_cast<Stream*>(data);
    const qsizetype chunk = qMin(own->samples.size() - own->written, qsizetype(requested));
    if (chunk <= 0)
        return;
    pa_stream_write(stream, own->samples.constData() + own->written, size_t(chunk), nullptr, 0,
                    PA_SEEK_RELATIVE);
    own->written += chunk;
    MeasureWritten(*own);
    // Draining also starts a sound shorter than the server's prebuffer.
    if (own->written == own->samples.size() && !own->drain)
        own->drain = pa_stream_drain(stream, OnDrained, own);
}

void OnReadable(pa_stream* stream, size_t /*available*/, void* data)
{
    auto* own = static_cast<Stream*>(data);
    for (;;) {
        const void* bytes = nullptr;
        size_t size = 0;
        if (pa_stream_peek(stream, &bytes, &size) < 0 || size == 0)
            return;
        // A hole in the recording is silence.
        const QByteArray piece = bytes
                                     ? QByteArray(static_cast<const char*>(bytes), qsizetype(size))
                                     : QByteArray(qsizetype(size), '\0');
        pa_stream_drop(stream);
        own->recorded += piece;
        own->block += piece;
        while (own->block.size() >= own->blockBytes) {
            own->onLevel(MeasureLevel(reinterpret_cast<const qint16*>(own->block.constData()),
                                      own->blockBytes / qsizetype(sizeof(qint16))));
            own->block.remove(0, own->blockBytes);
        }
    }
}

void DisconnectWhenReady(pa_stream* stream, void* /*data*/)
{
    if (pa_stream_get_state(stream) == PA_STREAM_READY)
        pa_stream_disconnect(stream);
}

// Under the lock: no callback comes for `own` after this.
void Release(Stream& own)
{
    if (own.drain) {
        pa_operation_cancel(own.drain);
        pa_operation_unref(std::exchange(own.drain, nullptr));
    }
    if (!own.stream)
        return;
    pa_stream_set_write_callback(own.stream, nullptr, nullptr);
    pa_stream_set_read_callback(own.stream, nullptr, nullptr);
    // A stream the server is still making cannot be disconnected yet; it is
    // once it is made, or the server would keep it for as long as we are connected.
    if (pa_stream_get_state(own.stream) == PA_STREAM_CREATING) {
        pa_stream_set_state_callback(own.stream, DisconnectWhenReady, nullptr);
    } else {
        pa_stream_set_state_callback(own.stream, nullptr, nullptr);
        pa_stream_disconnect(own.stream);
    }
    pa_stream_unref(own.stream);
    own.stream = nullptr;
}

} // namespace

PulseMediaDevice::PulseMediaDevice(PulseServer& server, QObject* parent)
    : MediaDevice(parent), m_server(server), m_statusTimer(new QTimer(this)),
      m_checkTimer(new QTimer(this))
{
    m_clock.start();
    m_statusTimer->setInterval(UpdateIntervalMs);
    connect(m_statusTimer, &QTimer::timeout, this, &MediaDevice::statusUpdate);
    m_checkTimer->setInterval(CheckIntervalMs);
    m_checkTimer->setTimerType(Qt::PreciseTimer);
    connect(m_checkTimer, &QTimer::timeout, this, &PulseMediaDevice::check);
    connect(this, &MediaDevice::stateChanged, this, &PulseMediaDevice::onStateChanged);
}

PulseMediaDevice::~PulseMediaDevice()
{
    // Nobody listens to a device going away.
    blockSignals(true);
    stopAll();
}

void PulseMediaDevice::onStateChanged(State state)
{
    if (state == State::Playing || state == State::Recording) {
        m_statusTimer->start();
        m_checkTimer->start();
        m_checksSinceLevel = 0;
    } else {
        m_statusTimer->stop();
        m_checkTimer->stop();
    }
}

qint64 PulseMediaDevice::length() const
{
    return m_sound.lengthMs();
}

qint64 PulseMediaDevice::position() const
{
    if (state() == State::Playing)
        return m_sound.framesToMs(m_playStartFrame + m_heardFrames);
    return m_sound.framesToMs(m_positionFrames);
}

bool PulseMediaDevice::open(const QString& fileName)
{
    stopAll();
    // The whole sound is decoded here, once: playing it again reads no file, even
    // when the file has gone meanwhile.
    WaveFile sound;
    const bool loaded = sound.load(fileName);
    m_sound = loaded ? sound : WaveFile();
    m_positionFrames = 0;
    setFileName(loaded ? fileName : QString());
    setState(loaded ? State::Stopped : State::NotOpen);
    return loaded;
}

bool PulseMediaDevice::connectStream(Stream& own, bool playback, int sampleRate, int channels)
{
    const pa_sample_spec spec = HeldSpec(sampleRate, channels);
    if (!pa_sample_spec_valid(&spec))
        return false;
    const QByteArray device = playback ? DeviceToUse(outputDevice(), m_server.outputs())
                                       : DeviceToUse(inputDevice(), m_server.inputs());
    own.blockBytes = qMax(qsizetype(1), qsizetype(sampleRate) * LevelIntervalMs / 1000) * channels *
                     qsizetype(sizeof(qint16));

    // Never waits: libpulse only queues the requests for the connection's thread.
    const PulseServer::Lock lock(m_server);
    own.stream = m_server.newStream(playback ? tr("Preview") : tr("Recording"), spec);
    if (!own.stream)
        return false;
    pa_stream_set_state_callback(own.stream, OnStreamState, &own);
    pa_buffer_attr attributes{};
    attributes.maxlength = uint32_t(-1);
    attributes.tlength = uint32_t(-1);
    attributes.prebuf = uint32_t(-1);
    attributes.minreq = uint32_t(-1);
    attributes.fragsize = uint32_t(-1);
    const char* deviceName = device.isEmpty() ? nullptr : device.constData();
    int connected = 0;
    if (playback) {
        attributes.tlength = uint32_t(pa_usec_to_bytes(PlayBufferUs, &spec));
        pa_stream_set_write_callback(own.stream, OnWritable, &own);
        connected = pa_stream_connect_playback(own.stream, deviceName, &attributes,
                                               pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING |
                                                                 PA_STREAM_AUTO_TIMING_UPDATE |
                                                                 PA_STREAM_ADJUST_LATENCY),
                                               nullptr, nullptr);
    } else {
        attributes.fragsize = uint32_t(pa_usec_to_bytes(pa_usec_t(LevelIntervalMs) * 1000, &spec));
        pa_stream_set_read_callback(own.stream, OnReadable, &own);
        connected =
            pa_stream_connect_record(own.stream, deviceName, &attributes, PA_STREAM_ADJUST_LATENCY);
    }
    if (connected < 0) {
        Release(own);
        return false;
    }
    return true;
}

QByteArray PulseMediaDevice::closeStream()
{
    if (!m_stream)
        return {};
    const std::unique_ptr<Stream> own = std::move(m_stream);
    const PulseServer::Lock lock(m_server);
    Release(*own);
    return std::move(own->recorded);
}

bool PulseMediaDevice::play()
{
    if (state() == State::Playing)
        return true;
    if (state() != State::Stopped)
        return false;
    const qint64 frames = m_sound.frames() - m_positionFrames;
    if (frames <= 0) {
        Q_EMIT finished();
        return true;
    }
    if (!m_server.isReady())
        return false;
    m_playStartFrame = m_positionFrames;
    m_playFrames = frames;
    m_heardFrames = 0;
    m_allHeardAt = -1;
    m_drainedAt = -1;
    if (!startPlaying())
        return false;
    setState(State::Playing);
    return true;
}

bool PulseMediaDevice::startPlaying()
{
    auto own = std::make_unique<Stream>();
    own->samples = m_sound.samples();
    own->begin = m_playStartFrame * m_sound.bytesPerFrame();
    own->written = own->begin;
    if (!connectStream(*own, true, m_sound.sampleRate(), m_sound.channels()))
        return false;
    m_stream = std::move(own);
    m_startedAt = m_lastProgressAt = m_clock.elapsed();
    return true;
}

void PulseMediaDevice::check()
{
    if (state() == State::Playing)
        checkPlaying();
    else if (state() == State::Recording)
        checkRecording();
}

void PulseMediaDevice::checkPlaying()
{
    const qint64 now = m_clock.elapsed();
    const bool levelDue = ++m_checksSinceLevel * CheckIntervalMs >= LevelIntervalMs;
    bool ready = false;
    bool failedNow = false;
    bool drained = false;
    pa_usec_t heardUs = 0;
    std::optional<SoundLevel> heardLevel;
    {
        const PulseServer::Lock lock(m_server);
        ready = m_stream->ready;
        failedNow = m_stream->failed;
        drained = m_stream->drained;
        if (ready && pa_stream_get_time(m_stream->stream, &heardUs) < 0)
            heardUs = 0;
        if (levelDue) {
            const qint64 heardBytes =
                qint64(heardUs) * m_sound.sampleRate() / UsPerSecond * m_sound.bytesPerFrame();
            const qsizetype block = qsizetype(heardBytes / m_stream->blockBytes);
            if (block < m_stream->levels.size())
                heardLevel = m_stream->levels.at(block);
        }
    }
    if (failedNow) {
        fail();
        return;
    }
    if (!ready) {
        if (now - m_startedAt >= AnswerTimeoutMs)
            fail();
        return;
    }
    if (heardLevel) {
        m_checksSinceLevel = 0;
        Q_EMIT level(heardLevel->peakDb, heardLevel->rmsDb);
    }
    const qint64 heard = qMin(qint64(heardUs) * m_sound.sampleRate() / UsPerSecond, m_playFrames);
    if (heard > m_heardFrames) {
        m_heardFrames = heard;
        m_lastProgressAt = now;
    }
    // Once drained, the heard position stops short of the end by the output's
    // latency, which is waited for from then on.
    if (drained && m_drainedAt < 0) {
        m_drainedAt = now;
        m_endDueAt = now + (m_playFrames - m_heardFrames) * 1000 / m_sound.sampleRate();
    }
    // The server counts whole microseconds from a byte position; allow for its rounding.
    if (m_heardFrames >= m_playFrames - m_sound.sampleRate() / 1000 ||
        (m_drainedAt >= 0 && now >= m_endDueAt)) {
        m_heardFrames = m_playFrames;
        if (m_allHeardAt < 0)
            m_allHeardAt = now;
        if (now - m_allHeardAt < EndMarginMs)
            return;
        endPlaying(m_playStartFrame + m_playFrames);
        setState(State::Stopped);
        Q_EMIT finished();
        return;
    }
    if (now - m_lastProgressAt >= AnswerTimeoutMs)
        fail();
}

void PulseMediaDevice::checkRecording()
{
    const qint64 now = m_clock.elapsed();
    bool ready = false;
    bool failedNow = false;
    QByteArray recorded;
    {
        const PulseServer::Lock lock(m_server);
        ready = m_stream->ready;
        failedNow = m_stream->failed;
        recorded = std::exchange(m_stream->recorded, {});
    }
    if (!recorded.isEmpty()) {
        m_lastProgressAt = now;
        m_sound.append(recorded);
        m_positionFrames = m_sound.frames();
    }
    if (failedNow || now - (ready ? m_lastProgressAt : m_startedAt) >= AnswerTimeoutMs)
        fail();
}

void PulseMediaDevice::fail()
{
    stopAll();
    setState(State::Stopped);
    Q_EMIT failed();
}

void PulseMediaDevice::endPlaying(qint64 positionFrames)
{
    closeStream();
    m_positionFrames = positionFrames;
}

void PulseMediaDevice::stopAll()
{
    if (state() == State::Playing) {
        endPlaying(m_playStartFrame + m_heardFrames);
    } else if (state() == State::Recording) {
        m_sound.append(closeStream());
        m_positionFrames = m_sound.frames();
    }
}

void PulseMediaDevice::stop()
{
    stopAll();
    if (holdsSound())
        setState(State::Stopped);
}

void PulseMediaDevice::close()
{
    stopAll();
    m_sound = WaveFile();
    m_positionFrames = 0;
    setFileName(QString());
    setState(State::NotOpen);
}

bool PulseMediaDevice::record()
{
    if (state() == State::Recording)
        return true;
    stop();
    // An empty sound has the recording format.
    WaveFile sound;
    auto own = std::make_unique<Stream>();
    own->onLevel = [this](SoundLevel measured) {
        QMetaObject::invokeMethod(
            this,
            [this, measured] {
                if (state() == State::Recording)
                    Q_EMIT level(measured.peakDb, measured.rmsDb);
            },
            Qt::QueuedConnection);
    };
    if (!connectStream(*own, false, sound.sampleRate(), sound.channels()))
        return false;
    // The recording replaces the held sound whole, as if an empty file had been
    // opened.
    m_sound = sound;
    m_positionFrames = 0;
    m_stream = std::move(own);
    m_startedAt = m_lastProgressAt = m_clock.elapsed();
    setState(State::Recording);
    return true;
}

Outcome<RunTimeError> PulseMediaDevice::save(const QString& fileName)
{
    stop();
    // With nothing held, an empty sound of the recording format.
    const WaveFile sound = holdsSound() ? m_sound : WaveFile();
    // Holding the file as written, rather than the sound in memory, makes the
    // device play exactly what was saved (an 8-bit file keeps less than was
    // recorded).
    if (Outcome<RunTimeError> saved = sound.save(fileName); saved.failed())
        return saved;
    WaveFile saved;
    if (!saved.load(fileName))
        return RunTimeError::fromNumber(RunTimeError::DeviceIoError);
    m_sound = saved;
    m_positionFrames = 0;
    setFileName(fileName);
    setState(State::Stopped);
    return {};
}

void PulseMediaDevice::rewind()
{
    stop();
    m_positionFrames = 0;
}

} // namespace Chirpwise
