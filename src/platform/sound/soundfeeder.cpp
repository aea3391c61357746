// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/soundfeeder.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Chirpwise {

namespace {

constexpr qint64 UsPerSecond = 1'000'000;
constexpr qint64 UsPerMs = 1000;
// Until the server reports a heard position the stream is looked at this often.
constexpr int FirstPositionPollMs = 10;
// Between events the stream is topped up this often.
constexpr int TopUpMs = SoundFeeder::BufferMs / 4;
// An event this close ahead is reported now rather than after one more wake.
constexpr qint64 EventToleranceUs = 1000;

// At exit the streams are closed, and the server's answers to that are let in,
// this long before the sound thread ends: Qt's client of the sound server is
// torn down after it without holding its own lock, and must find nothing in
// flight.
constexpr int ExitSettleMs = 250;
// A sound thread held up by a hung server is left behind at exit after this.
constexpr int ExitWaitMs = 3000;

// The sound thread, an object living on it to run calls there, and the feeders
// alive, which are made on any thread and deleted on the sound thread.
struct SoundThread
{
    std::unique_ptr<QThread> thread;
    std::unique_ptr<QObject> host;
    std::mutex mutex;
    std::vector<SoundFeeder*> feeders;
};

SoundThread& soundThreadData()
{
    static SoundThread data;
    return data;
}

} // namespace

QThread* SoundFeeder::soundThread()
{
    static QThread* const thread = [] {
        SoundThread& data = soundThreadData();
        data.thread = std::make_unique<QThread>();
        data.thread->setObjectName(QStringLiteral("sound feeder"));
        data.host = std::make_unique<QObject>();
        data.host->moveToThread(data.thread.get());
        data.thread->start();
        // Runs while the application object is destroyed, after the feeders and
        // before Qt Multimedia's own teardown at exit.
        qAddPostRoutine(endSoundThread);
        return data.thread.get();
    }();
    return thread;
}

void SoundFeeder::endSoundThread()
{
    SoundThread& data = soundThreadData();
    QThread* thread = data.thread.get();
    QObject* host = data.host.get();
    QMetaObject::invokeMethod(host, [&data, host, thread] {
        {
            const std::lock_guard lock(data.mutex);
            for (SoundFeeder* feeder : data.feeders)
                feeder->forget();
        }
        // The event loop deletes the stopped sinks meanwhile.
        QTimer::singleShot(ExitSettleMs, host, [thread] { thread->quit(); });
    });
    if (!thread->wait(QDeadlineTimer(ExitWaitMs))) {
        // Waiting on a hung server: neither the thread nor what lives on it may
        // be destroyed now.
        Q_UNUSED(data.host.release());
        Q_UNUSED(data.thread.release());
        return;
    }
    data.host.reset();
    data.thread.reset();
}

SoundFeeder::SoundFeeder() : m_wakeTimer(this), m_reconnectTimer(this), m_serverWatcher(this)
{
    {
        SoundThread& data = soundThreadData();
        const std::lock_guard lock(data.mutex);
        data.feeders.push_back(this);
    }
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_clock.start();
    m_wakeTimer.setSingleShot(true);
    m_wakeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_wakeTimer, &QTimer::timeout, this, &SoundFeeder::wake);
    m_reconnectTimer.setSingleShot(true);
    m_reconnectTimer.setInterval(RetryMs);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &SoundFeeder::tryRestore);
    connect(&m_serverWatcher, &QFileSystemWatcher::directoryChanged, this,
            &SoundFeeder::onOutputsChanged);
}

SoundFeeder::~SoundFeeder()
{
    {
        SoundThread& data = soundThreadData();
        const std::lock_guard lock(data.mutex);
        data.feeders.erase(std::find(data.feeders.begin(), data.feeders.end(), this));
    }
    closeStream();
}

void SoundFeeder::play(const SoundSchedule& schedule)
{
    stop();
    m_schedule = schedule;
    if (const std::optional<Failure> failure = decode()) {
        forget();
        Q_EMIT failed(schedule.generation, *failure);
        return;
    }
    if (!m_devices) {
        m_devices = new QMediaDevices(this);
        connect(m_devices, &QMediaDevices::audioOutputsChanged, this,
                &SoundFeeder::onOutputsChanged);
    }
    m_format.setSampleRate(m_sound.sampleRate());
    m_format.setChannelCount(m_sound.channels());
    m_format.setSampleFormat(QAudioFormat::Int16);
    m_soundFrames = m_sound.frames();
    m_pauseFrames = m_sound.msToFrames(qMax<qint64>(0, schedule.pauseMs));
    m_heardRepetition = 0;
    if (!startFrom(1))
        loseOutput();
}

std::optional<SoundFeeder::Failure> SoundFeeder::decode()
{
    if (m_decoded == m_schedule.sound)
        return std::nullopt;
    // The sound held before goes first, so that two never fill the memory at once.
    m_sound = WaveFile();
    m_decoded = 0;
    if (!m_sound.load(m_schedule.fileName))
        return Failure::Unreadable;
    // A file cut short or rewritten since its header was read.
    if (m_sound.frames() * 10 < m_schedule.frames * 9)
        return Failure::CutShort;
    m_decoded = m_schedule.sound;
    return std::nullopt;
}

void SoundFeeder::stop()
{
    m_waitingForOutput = false;
    m_reconnectTimer.stop();
    if (!m_serverWatcher.directories().isEmpty())
        m_serverWatcher.removePaths(m_serverWatcher.directories());
    closeStream();
    m_schedule = SoundSchedule();
}

void SoundFeeder::forget()
{
    stop();
    m_sound = WaveFile();
    m_decoded = 0;
}

bool SoundFeeder::startFrom(int repetition)
{
    m_first = repetition;
    m_nextEvent = 0;
    m_writtenFrames = 0;
    m_handedOutFrames = 0;
    m_readings = 0;
    m_lastHeardUs = -1;
    if (!openStream())
        return false;
    m_lastProgressUs = nowUs();
    handOut();
    if (!m_sink)
        return false;
    m_wakeTimer.start(FirstPositionPollMs);
    return true;
}

bool SoundFeeder::openStream()
{
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return false;
    // Without a parent: Qt gives the sink's backend the same parent, which would
    // delete it under a sink still waiting for its deferred deletion.
    SinkPointer sink(new QAudioSink(output, m_format));
    sink->setBufferSize(m_format.bytesForDuration(BufferMs * UsPerMs));
    sink->start(this);
    if (sink->state() == QAudio::StoppedState || sink->error() != QAudio::NoError)
        return false;
    connect(sink.get(), &QAudioSink::stateChanged, this, &SoundFeeder::onSinkStateChanged);
    m_sink = std::move(sink);
    return true;
}

void SoundFeeder::closeStream()
{
    m_wakeTimer.stop();
    if (!m_sink)
        return;
    SinkPointer sink = std::move(m_sink);
    sink->disconnect(this);
    // Disconnects the stream, which drops what the server still holds of it.
    sink->stop();
}

void SoundFeeder::DeleteLater::operator()(QObject* object) const
{
    object->deleteLater();
}

void SoundFeeder::wake()
{
    if (!m_sink)
        return;
    const qint64 now = nowUs();
    noteHeardPosition(now);
    if (m_sink->state() == QAudio::StoppedState || now - m_lastProgressUs > StallMs * UsPerMs) {
        loseOutput();
        return;
    }
    handOut();
    const int lastEvent = 2 * count() + 1;
    while (m_sink && m_readings > 0 && m_nextEvent <= lastEvent &&
           heardAtUs(eventFrame(m_nextEvent)) <= now + EventToleranceUs)
        reportEvent(m_nextEvent++);
    if (!m_sink)
        return;

    qint64 next = now + TopUpMs * UsPerMs;
    if (m_readings == 0)
        next = now + FirstPositionPollMs * UsPerMs;
    else if (m_nextEvent <= lastEvent)
        next = std::min(next, heardAtUs(eventFrame(m_nextEvent)));
    m_wakeTimer.start(int(std::max<qint64>(0, (next - now + UsPerMs - 1) / UsPerMs)));
}

void SoundFeeder::handOut()
{
    const qsizetype free = m_sink->bytesFree();
    if (free < 0) {
        // The server dropped the stream (a removed device, for one).
        loseOutput();
        return;
    }
    m_handedOutFrames = m_writtenFrames + free / bytesPerFrame();
    if (m_handedOutFrames > m_writtenFrames)
        Q_EMIT readyRead();
}

qint64 SoundFeeder::bytesAvailable() const
{
    return (m_handedOutFrames - m_writtenFrames) * bytesPerFrame() + QIODevice::bytesAvailable();
}

qint64 SoundFeeder::readData(char* data, qint64 maxSize)
{
    if (!m_sink)
        return 0;
    const int frameBytes = bytesPerFrame();
    const qint64 scheduleEnd = count() * period();
    qint64 frames = std::min(maxSize / frameBytes, m_handedOutFrames - m_writtenFrames);
    const qint64 read = frames;
    while (frames > 0) {
        const qint64 at = m_writtenFrames;
        const qint64 within = period() > 0 && at < scheduleEnd ? at % period() : period();
        qint64 run = frames;
        if (within < m_soundFrames) {
            run = std::min(frames, m_soundFrames - within);
            std::memcpy(data, m_sound.samples().constData() + within * frameBytes,
                        run * frameBytes);
        } else {
            if (at < scheduleEnd)
                run = std::min(run, period() - within);
            std::memset(data, 0, run * frameBytes);
        }
        data += run * frameBytes;
        m_writtenFrames += run;
        frames -= run;
    }
    return read * frameBytes;
}

void SoundFeeder::noteHeardPosition(qint64 nowUs)
{
    const qint64 heardUs = m_sink->processedUSecs();
    if (heardUs > m_lastHeardUs) {
        m_lastHeardUs = heardUs;
        m_lastProgressUs = nowUs;
    }
    if (heardUs <= 0)
        return;
    m_zeroUs[m_readings % m_zeroUs.size()] = nowUs - heardUs;
    ++m_readings;
}

qint64 SoundFeeder::heardAtUs(qint64 frame) const
{
    // The median keeps one late or early report from moving the whole schedule.
    const auto used = std::min<std::size_t>(m_readings, m_zeroUs.size());
    std::array<qint64, std::tuple_size_v<decltype(m_zeroUs)>> sorted = m_zeroUs;
    std::nth_element(sorted.begin(), sorted.begin() + used / 2, sorted.begin() + used);
    return sorted[used / 2] + frame * UsPerSecond / m_format.sampleRate();
}

qint64 SoundFeeder::eventFrame(int index) const
{
    if (index < 2 * count())
        return index / 2 * period() + (index % 2) * m_soundFrames;
    const qint64 end = count() * period();
    if (index == 2 * count())
        return end;
    return end + m_format.framesForDuration(LingerMs * UsPerMs);
}

void SoundFeeder::reportEvent(int index)
{
    const quint64 generation = m_schedule.generation;
    const int repetition = m_first + index / 2;
    if (index == 2 * count() + 1) {
        closeStream();
    } else if (index == 2 * count()) {
        Q_EMIT finished(generation);
    } else if (index % 2 == 0) {
        m_heardRepetition = repetition;
        Q_EMIT repetitionStarted(generation, repetition);
    } else {
        Q_EMIT repetitionEnded(generation, repetition);
    }
}

void SoundFeeder::loseOutput()
{
    const bool playing = m_nextEvent <= 2 * count();
    closeStream();
    if (!playing || m_waitingForOutput)
        return;
    m_waitingForOutput = true;
    watchServer();
    m_reconnectTimer.start();
    Q_EMIT outputLost(m_schedule.generation);
}

void SoundFeeder::watchServer()
{
    const QString server = qEnvironmentVariable("PULSE_SERVER");
    const QString socket =
        server.startsWith(QLatin1String("unix:"))
            ? server.mid(5)
            : qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1String("/pulse/native");
    const QFileInfo folder(QFileInfo(socket).path());
    // Watched from the nearest folder that exists; a change there looks again.
    m_serverWatcher.addPath(folder.isDir() ? folder.filePath() : folder.path());
}

void SoundFeeder::onSinkStateChanged(QAudio::State)
{
    // A stop nobody asked for: the server went away or refused the stream.
    if (m_sink && m_sink->state() == QAudio::StoppedState)
        loseOutput();
}

void SoundFeeder::onOutputsChanged()
{
    if (!m_waitingForOutput)
        return;
    watchServer();
    tryRestore();
}

void SoundFeeder::tryRestore()
{
    if (!m_waitingForOutput)
        return;
    // The repetition that was cut off is heard again from its start.
    if (!startFrom(std::max(m_heardRepetition, m_first))) {
        m_reconnectTimer.start();
        return;
    }
    m_waitingForOutput = false;
    m_reconnectTimer.stop();
    m_serverWatcher.removePaths(m_serverWatcher.directories());
    Q_EMIT outputRestored(m_schedule.generation);
}

} // namespace Chirpwise
