#include "platform/streamingsoundoutput.h"

namespace Chirpwise {

StreamingSoundOutput::StreamingSoundOutput(QObject* parent) : SoundOutput(parent)
{
    m_pause.setSingleShot(true);
    m_pause.setTimerType(Qt::PreciseTimer);
    connect(&m_pause, &QTimer::timeout, this, &StreamingSoundOutput::playNext);
    connect(&m_device, &MediaDevice::done, this, &StreamingSoundOutput::onDeviceDone);
}

bool StreamingSoundOutput::load(const QString& fileName)
{
    stop();
    m_device.setFileName(fileName);
    m_device.setCommand(QStringLiteral("Open"));
    if (m_device.mode() == MediaDevice::NotOpen) {
        m_state = State::Closed;
        m_error = tr("The sound file %1 could not be read.").arg(fileName);
        return false;
    }
    m_state = State::Ready;
    m_error.clear();
    return true;
}

void StreamingSoundOutput::play(int repetitions, qint64 pauseMs)
{
    if (m_state != State::Ready)
        return;
    m_repetitions = repetitions;
    m_current = 0;
    m_pause.setInterval(int(pauseMs));
    m_state = State::Playing;
    playNext();
}

void StreamingSoundOutput::playNext()
{
    if (m_current >= m_repetitions) {
        m_state = State::Ready;
        Q_EMIT finished();
        return;
    }
    ++m_current;
    // The rewind reports itself done at once; that is no end of a repetition.
    m_rewinding = true;
    m_device.setCommand(QStringLiteral("Prev"));
    m_rewinding = false;
    m_device.setCommand(QStringLiteral("Play"));
    Q_EMIT repetitionStarted(m_current);
}

void StreamingSoundOutput::onDeviceDone()
{
    if (m_rewinding || m_state != State::Playing || m_pause.isActive() ||
        m_device.mode() == MediaDevice::Playing)
        return;
    Q_EMIT repetitionEnded(m_current);
    m_pause.start();
}

void StreamingSoundOutput::stop()
{
    m_pause.stop();
    if (m_state == State::Playing)
        m_state = State::Ready;
    m_device.setCommand(QStringLiteral("Stop"));
}

void StreamingSoundOutput::close()
{
    stop();
    m_device.setCommand(QStringLiteral("Close"));
    m_state = State::Closed;
}

} // namespace Chirpwise
