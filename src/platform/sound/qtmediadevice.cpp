// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/qtmediadevice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QList>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace Chirpwise {

namespace {

constexpr qint64 UsPerSecond = 1'000'000;

// Sounds are held, played and recorded as 16-bit samples whatever their file's
// width (see WaveFile). Playing 8-bit samples as such is worse: PipeWire's PulseAudio
// server pads an unsigned 8-bit stream with zero bytes, full-scale clicks, whenever
// it has no data.
QAudioFormat heldFormat(int sampleRate, int channels)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

QtMediaDevice::QtMediaDevice(QObject* parent)
    : MediaDevice(parent), m_statusTimer(new QTimer(this)), m_endTimer(new QTimer(this))
{
    m_clock.start();
    m_statusTimer->setInterval(UpdateIntervalMs);
    connect(m_statusTimer, &QTimer::timeout, this, &MediaDevice::statusUpdate);
    connect(this, &MediaDevice::stateChanged, this, &QtMediaDevice::onStateChanged);
    m_endTimer->setSingleShot(true);
    m_endTimer->setTimerType(Qt::PreciseTimer);
    connect(m_endTimer, &QTimer::timeout, this, &QtMediaDevice::checkPlayEnd);
}

QtMediaDevice::~QtMediaDevice()
{
    // Nobody listens to a device going away.
    blockSignals(true);
    stopAll();
    deleteRetired();
}

void QtMediaDevice::onStateChanged(State state)
{
    if (state == State::Playing || state == State::Recording)
        m_statusTimer->start();
    else
        m_statusTimer->stop();
}

void QtMediaDevice::retire(QObject* audio)
{
    m_retired.append(audio);
    QTimer::singleShot(0, this, &QtMediaDevice::deleteRetired);
}

void QtMediaDevice::deleteRetired()
{
    // Taken out first: each deletion runs the event loop, which may come back here.
    const QList<QObject*> retired = std::exchange(m_retired, {});
    qDeleteAll(retired);
}

qint64 QtMediaDevice::length() const
{
    return m_sound.lengthMs();
}

qint64 QtMediaDevice::position() const
{
    if (state() == State::Playing)
        return m_sound.framesToMs(m_playStartFrame + heardFrames());
    return m_sound.framesToMs(m_positionFrames);
}

bool QtMediaDevice::open(const QString& fileName)
{
    stopAll();
    // The whole sound is decoded here, once: playing it again reads no file.
    WaveFile sound;
    const bool loaded = sound.load(fileName);
    m_sound = loaded ? sound : WaveFile();
    m_positionFrames = 0;
    setFileName(loaded ? fileName : QString());
    setState(loaded ? State::Stopped : State::NotOpen);
    return loaded;
}

bool QtMediaDevice::play()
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
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return false;

    auto* sink = new QAudioSink(output, heldFormat(m_sound.sampleRate(), m_sound.channels()), this);
    // The sink reads exactly the part to play, so that it knows the stream's size.
    auto* buffer = new QBuffer(sink);
    buffer->setData(m_sound.samples().mid(m_positionFrames * m_sound.bytesPerFrame()));
    buffer->open(QIODevice::ReadOnly);
    sink->start(buffer);
    if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) {
        retire(sink);
        return false;
    }
    connect(sink, &QAudioSink::stateChanged, this, &QtMediaDevice::onSinkStateChanged);

    m_sink = sink;
    m_playStartFrame = m_positionFrames;
    m_playFrames = frames;
    m_lastHeardUs = 0;
    m_lastProgressAt = m_clock.elapsed();
    m_allPlayedAt = -1;
    setState(State::Playing);
    schedulePlayCheck(frames * UsPerSecond / m_sound.sampleRate());
    return true;
}

qint64 QtMediaDevice::heardFrames() const
{
    // On the PulseAudio backend the processed time is the server's read position
    // less its latency: what has been heard. A stopped sink reports 0.
    const qint64 heardUs = qMax(m_sink->processedUSecs(), m_lastHeardUs);
    return qMin(heardUs * m_sound.sampleRate() / UsPerSecond, m_playFrames);
}

void QtMediaDevice::checkPlayEnd()
{
    if (state() != State::Playing)
        return;
    const qint64 now = m_clock.elapsed();
    if (m_sink->state() == QAudio::StoppedState) {
        // The server failed or went away; nothing more will be heard.
        endPlaying(m_playStartFrame + heardFrames());
        setState(State::Stopped);
        Q_EMIT failed();
        return;
    }

    const qint64 heardUs = m_sink->processedUSecs();
    if (heardUs > m_lastHeardUs) {
        m_lastHeardUs = heardUs;
        m_lastProgressAt = now;
    }
    // The server counts whole microseconds from a byte position; allow for its rounding.
    const qint64 playUs = m_playFrames * UsPerSecond / m_sound.sampleRate();
    if (m_lastHeardUs >= playUs - 1000) {
        if (m_allPlayedAt < 0)
            m_allPlayedAt = now;
        const qint64 marginLeft = m_allPlayedAt + EndMarginMs - now;
        if (marginLeft > 0) {
            m_endTimer->start(int(marginLeft));
            return;
        }
        endPlaying(m_playStartFrame + m_playFrames);
        setState(State::Stopped);
        Q_EMIT finished();
        return;
    }
    if (now - m_lastProgressAt >= StallTimeoutMs) {
        endPlaying(m_playStartFrame + heardFrames());
        setState(State::Stopped);
        Q_EMIT failed();
        return;
    }
    schedulePlayCheck(playUs - m_lastHeardUs);
}

void QtMediaDevice::schedulePlayCheck(qint64 restUs)
{
    // The heard position runs with the clock, so the end is due after the rest; look
    // sooner on long sounds so that a stall is noticed.
    const qint64 restMs = (restUs + 999) / 1000;
    m_endTimer->start(int(std::clamp<qint64>(restMs, 1, MaxCheckIntervalMs)));
}

void QtMediaDevice::onSinkStateChanged(QAudio::State state)
{
    // Idle means only that the server has all the data (or ran short of it for a
    // moment); a stop without our asking is a failure and is handled at once.
    if (state == QAudio::StoppedState)
        m_endTimer->start(0);
}

void QtMediaDevice::endPlaying(qint64 positionFrames)
{
    m_endTimer->stop();
    QAudioSink* sink = std::exchange(m_sink, nullptr);
    sink->disconnect(this);
    sink->stop();
    retire(sink);
    m_positionFrames = positionFrames;
}

void QtMediaDevice::stopPlaying()
{
    if (m_sink)
        endPlaying(m_playStartFrame + heardFrames());
}

bool QtMediaDevice::record()
{
    if (state() == State::Recording)
        return true;
    stop();
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (input.isNull())
        return false;
    // An empty sound has the recording format.
    WaveFile sound;
    auto* source = new QAudioSource(input, heldFormat(sound.sampleRate(), sound.channels()), this);
    QIODevice* recordInput = source->start();
    if (!recordInput || source->error() != QAudio::NoError) {
        retire(source);
        return false;
    }
    connect(recordInput, &QIODevice::readyRead, this, &QtMediaDevice::readRecording);

    // The recording replaces the held sound whole, as if an empty file had been
    // opened.
    m_sound = sound;
    m_positionFrames = m_sound.frames();
    m_source = source;
    m_recordInput = recordInput;
    m_recordRemainder.clear();
    setState(State::Recording);
    return true;
}

void QtMediaDevice::readRecording()
{
    m_recordRemainder += m_recordInput->readAll();
    const qsizetype whole =
        m_recordRemainder.size() - m_recordRemainder.size() % m_sound.bytesPerFrame();
    m_sound.append(m_recordRemainder.first(whole));
    m_recordRemainder.remove(0, whole);
    m_positionFrames = m_sound.frames();
}

void QtMediaDevice::stopRecording()
{
    if (!m_source)
        return;
    readRecording();
    m_recordInput->disconnect(this);
    m_recordInput = nullptr;
    QAudioSource* source = std::exchange(m_source, nullptr);
    source->stop();
    retire(source);
    m_recordRemainder.clear();
}

void QtMediaDevice::stopAll()
{
    stopPlaying();
    stopRecording();
}

void QtMediaDevice::stop()
{
    stopAll();
    if (holdsSound())
        setState(State::Stopped);
}

void QtMediaDevice::close()
{
    stopAll();
    m_sound = WaveFile();
    m_positionFrames = 0;
    setFileName(QString());
    setState(State::NotOpen);
}

Outcome<RunTimeError> QtMediaDevice::save(const QString& fileName)
{
    stop();
    // With nothing held, an empty sound of the recording format.
    const WaveFile sound = holdsSound() ? m_sound : WaveFile();
    // Holding the file as written, rather than the sound in memory, makes the device
    // play exactly what was saved (an 8-bit file keeps less than was recorded).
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

void QtMediaDevice::rewind()
{
    stop();
    m_positionFrames = 0;
}

} // namespace Chirpwise
