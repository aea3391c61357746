/*
 * Plays a wave file held whole in memory through a feeder on the sound thread. load reads the
 * entire file on the calling thread. play builds the stream format from the file and queues the
 * samples, repetitions and pause, in frames, to the feeder. Each play and each stop advances a
 * generation, and the feeder's queued reports are passed on only while their generation is
 * current.
 */
#include "platform/streamingsoundoutput.h"

#include "platform/soundfeeder.h"

#include <QAudioFormat>
#include <QMetaObject>

namespace Chirpwise {

void StreamingSoundOutput::DeleteLater::operator()(QObject* object) const
{
    object->deleteLater();
}

StreamingSoundOutput::StreamingSoundOutput(QObject* parent)
    : SoundOutput(parent), m_feeder(new SoundFeeder)
{
    // Moved first, so the queued lambdas run on the sound thread and the feeder's reports arrive
    // here queued.
    m_feeder->moveToThread(SoundFeeder::soundThread());
    SoundFeeder* feeder = m_feeder.get();
    connect(feeder, &SoundFeeder::repetitionStarted, this,
            &StreamingSoundOutput::onRepetitionStarted);
    connect(feeder, &SoundFeeder::repetitionEnded, this, &StreamingSoundOutput::onRepetitionEnded);
    connect(feeder, &SoundFeeder::finished, this, &StreamingSoundOutput::onFinished);
    connect(feeder, &SoundFeeder::outputLost, this, &StreamingSoundOutput::onOutputLost);
    connect(feeder, &SoundFeeder::outputRestored, this, &StreamingSoundOutput::onOutputRestored);
}

StreamingSoundOutput::~StreamingSoundOutput() = default;

bool StreamingSoundOutput::load(const QString& fileName)
{
    // Stops first. A failed load drops the old sound, leaves the output Closed and keeps a
    // message; a successful load clears the message.
    stop();
    WaveFile sound;
    if (!sound.load(fileName)) {
        m_sound = WaveFile();
        m_state = State::Closed;
        m_error = tr("The sound file %1 could not be read.").arg(fileName);
        return false;
    }
    m_sound = sound;
    m_state = State::Ready;
    m_error.clear();
    return true;
}

void StreamingSoundOutput::play(int repetitions, qint64 pauseMs)
{
    if (m_state != State::Ready)
        return;
    // Advanced so that reports of an earlier play are ignored.
    ++m_generation;
    m_state = State::Playing;
    QAudioFormat format;
    format.setSampleRate(m_sound.sampleRate());
    format.setChannelCount(m_sound.channels());
    // Always 16-bit integer samples; the rate and channel count come from the file.
    format.setSampleFormat(QAudioFormat::Int16);
    const SoundSchedule schedule{m_sound.samples(), format, repetitions,
                                 m_sound.msToFrames(qMax<qint64>(0, pauseMs)), m_generation};
    SoundFeeder* feeder = m_feeder.get();
    QMetaObject::invokeMethod(feeder, [feeder, schedule] { feeder->play(schedule); });
}

void StreamingSoundOutput::stop()
{
    // Advanced even when nothing plays, so reports already on their way are ignored; a Closed
    // output stays Closed.
    ++m_generation;
    if (m_state == State::Playing || m_state == State::WaitingForOutput)
        m_state = State::Ready;
    SoundFeeder* feeder = m_feeder.get();
    QMetaObject::invokeMethod(feeder, [feeder] { feeder->stop(); });
}

void StreamingSoundOutput::close()
{
    stop();
    m_sound = WaveFile();
    m_state = State::Closed;
}

void StreamingSoundOutput::onRepetitionStarted(quint64 generation, int repetition)
{
    if (isCurrent(generation))
        Q_EMIT repetitionStarted(repetition);
}

void StreamingSoundOutput::onRepetitionEnded(quint64 generation, int repetition)
{
    if (isCurrent(generation))
        Q_EMIT repetitionEnded(repetition);
}

void StreamingSoundOutput::onFinished(quint64 generation)
{
    if (!isCurrent(generation))
        return;
    m_state = State::Ready;
    Q_EMIT finished();
}

void StreamingSoundOutput::onOutputLost(quint64 generation)
{
    if (!isCurrent(generation))
        return;
    m_state = State::WaitingForOutput;
    Q_EMIT outputLost();
}

void StreamingSoundOutput::onOutputRestored(quint64 generation)
{
    if (!isCurrent(generation))
        return;
    m_state = State::Playing;
    Q_EMIT outputRestored();
}

} // namespace Chirpwise
