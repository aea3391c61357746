/*
 * Feeds a repeating schedule of samples and silence into a pull-mode audio sink and reports when
 * each repetition is heard. startFrom opens a sink that reads from this device. handOut grants as
 * many frames as the sink's buffer has room for, and readData writes them by placing each frame
 * within the schedule's period. wake runs on a single-shot timer that it rearms itself; it reads
 * the heard position, detects stalls, tops up and reports events that are due. A lost output
 * closes the stream, and playing restarts from the repetition that was cut off, on a sign from the
 * server or on a timed retry.
 */
#include "platform/soundfeeder.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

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

// Held here so that endSoundThread reaches the same thread that soundThread made.
std::unique_ptr<QThread>& soundThreadHolder()
{
    static std::unique_ptr<QThread> thread;
    return thread;
}

void endSoundThread()
{
    // There is nothing to end if no feeder ever asked for the thread; otherwise wait blocks until
    // the thread's event loop has returned.
    if (const auto& thread = soundThreadHolder()) {
        thread->quit();
        thread->wait();
    }
}

} // namespace

QThread* SoundFeeder::soundThread()
{
    static QThread* const thread = [] {
        auto& holder = soundThreadHolder();
        holder = std::make_unique<QThread>();
        holder->setObjectName(QStringLiteral("sound feeder"));
        holder->start();
        // Runs while the application object is destroyed, after the feeders.
        qAddPostRoutine(endSoundThread);
        return holder.get();
    }();
    return thread;
}

SoundFeeder::SoundFeeder()
    : m_wakeTimer(this), m_reconnectTimer(this), m_devices(this), m_serverWatcher(this)
{
    // Unbuffered sends each read straight to readData, with no read-ahead kept inside QIODevice.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_clock.start();
    m_wakeTimer.setSingleShot(true);
    m_wakeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_wakeTimer, &QTimer::timeout, this, &SoundFeeder::wake);
    m_reconnectTimer.setSingleShot(true);
    m_reconnectTimer.setInterval(ReconnectMs);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &SoundFeeder::tryRestore);
    connect(&m_devices, &QMediaDevices::audioOutputsChanged, this, &SoundFeeder::onOutputsChanged);
    connect(&m_serverWatcher, &QFileSystemWatcher::directoryChanged, this,
            &SoundFeeder::onOutputsChanged);
}

SoundFeeder::~SoundFeeder()
{
    closeStream();
}

void SoundFeeder::play(const SoundSchedule& schedule)
{
    stop();
    m_schedule = schedule;
    // 88200 bytes of stereo 16-bit sound make 22050 frames; the qMax keeps an empty format from
    // dividing by zero.
    m_soundFrames = schedule.samples.size() / qMax(1, bytesPerFrame());
    m_heardRepetition = 0;
    if (!startFrom(1))
        loseOutput();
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

bool SoundFeeder::startFrom(int repetition)
{
    // Frames count from 0 on every stream, and m_first says which repetition starts at frame 0.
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
    // Polls fast until a first heard position exists, since the time of every event depends on
    // one.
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
    SinkPointer sink(new QAudioSink(output, m_schedule.format));
    // One second of sound, for example 176400 bytes at 44100 Hz stereo 16-bit.
    sink->setBufferSize(m_schedule.format.bytesForDuration(BufferMs * UsPerMs));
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
    // Disconnected first, so this stop is not taken for a lost output; the local pointer posts the
    // sink's deletion when it leaves scope.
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
    // A stopped sink, or a heard position that has not grown for over 2.5 s, means the output is
    // gone.
    if (m_sink->state() == QAudio::StoppedState || now - m_lastProgressUs > StallMs * UsPerMs) {
        loseOutput();
        return;
    }
    handOut();
    const int lastEvent = 2 * count() + 1;
    // Reporting the end of the linger closes the stream, which ends this loop.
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
    // Rounded up so the timer never fires early: 1500 us ahead becomes 2 ms, and a time already
    // past becomes 0.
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
    // With 1000 frames written and 4000 free bytes at 4 bytes a frame, the output may read up to
    // frame 2000.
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
        // Take 100 sound frames, 50 frames of pause and 2 repetitions: frame 120 lies 20 frames
        // into a pause. From frame 300 on, within equals period(), so everything reads as silence.
        const qint64 within = period() > 0 && at < scheduleEnd ? at % period() : period();
        qint64 run = frames;
        if (within < m_soundFrames) {
            run = std::min(frames, m_soundFrames - within);
            std::memcpy(data, m_schedule.samples.constData() + within * frameBytes,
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
    // The stall timeout runs from the last time the heard position grew.
    if (heardUs > m_lastHeardUs) {
        m_lastHeardUs = heardUs;
        m_lastProgressUs = nowUs;
    }
    if (heardUs <= 0)
        return;
    // Each reading is the monotonic time at which frame 0 was heard, and the ring keeps the last
    // nine.
    m_zeroUs[m_readings % m_zeroUs.size()] = nowUs - heardUs;
    ++m_readings;
}

qint64 SoundFeeder::heardAtUs(qint64 frame) const
{
    // The median keeps one late or early report from moving the whole schedule.
    const auto used = std::min<std::size_t>(m_readings, m_zeroUs.size());
    std::array<qint64, std::tuple_size_v<decltype(m_zeroUs)>> sorted = m_zeroUs;
    // Needs at least one reading, which wake makes sure of. With 3 readings the median lands at
    // index 1, and frame 22050 at 44100 Hz then lies 500000 us after it.
    std::nth_element(sorted.begin(), sorted.begin() + used / 2, sorted.begin() + used);
    return sorted[used / 2] + frame * UsPerSecond / m_schedule.format.sampleRate();
}

qint64 SoundFeeder::eventFrame(int index) const
{
    // Take 2 repetitions, a period of 150 and 100 sound frames: events 0 to 3 fall at frames 0,
    // 100, 150 and 250, event 4 at 300, and event 5 one linger later.
    if (index < 2 * count())
        return index / 2 * period() + (index % 2) * m_soundFrames;
    const qint64 end = count() * period();
    if (index == 2 * count())
        return end;
    return end + m_schedule.format.framesForDuration(LingerMs * UsPerMs);
}

void SoundFeeder::reportEvent(int index)
{
    const quint64 generation = m_schedule.generation;
    // After a restart from repetition 3, event 0 is the start of repetition 3.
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
    // Once finished has been reported, a loss only closes the stream.
    const bool playing = m_nextEvent <= 2 * count();
    closeStream();
    // Keeps a failed retry, whose handOut may land here, from reporting the loss a second time.
    if (!playing || m_waitingForOutput)
        return;
    m_waitingForOutput = true;
    watchServer();
    Q_EMIT outputLost(m_schedule.generation);
}

void SoundFeeder::watchServer()
{
    const QString server = qEnvironmentVariable("PULSE_SERVER");
    const QString socket =
        server.startsWith(QLatin1String("unix:"))
            ? server.mid(5)
            : qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1String("/pulse/native");
    // If the socket's folder does not exist yet, its parent is watched; onOutputsChanged calls
    // this again so the nearer folder is watched once it appears.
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
    m_triesLeft = ReconnectTries;
    tryRestore();
}

void SoundFeeder::tryRestore()
{
    if (!m_waitingForOutput)
        return;
    // The repetition that was cut off is heard again from its start.
    if (!startFrom(std::max(m_heardRepetition, m_first))) {
        // Post-decrement: with 2 tries left, two more timed tries follow, and after that only a
        // sign from the server starts another.
        if (m_triesLeft-- > 0)
            m_reconnectTimer.start();
        return;
    }
    m_waitingForOutput = false;
    m_reconnectTimer.stop();
    m_serverWatcher.removePaths(m_serverWatcher.directories());
    Q_EMIT outputRestored(m_schedule.generation);
}

} // namespace Chirpwise
