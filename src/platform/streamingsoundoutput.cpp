#include "platform/streamingsoundoutput.h"

namespace Chirpwise {

StreamingSoundOutput::StreamingSoundOutput(QObject* parent) : SoundOutput(parent)
{
    m_pause.setSingleShot(true);
    m_pause.setTimerType(Qt::PreciseTimer);
    connect(&m_pause, &QTimer::timeout, this, &StreamingSoundOutput::playNext);
    connect(&m_device, &MediaDevice::finished, this, &StreamingSoundOutput::onDeviceDone);
    connect(&m_device, &MediaDevice::failed, this, &StreamingSoundOutput::onDeviceDone);
}

bool StreamingSoundOutput::load(const QString& fileName)
{
    stop();
    if (!m_device.open(fileName)) {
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
    m_device.rewind();
    const bool started = m_device.play();
    Q_EMIT repetitionStarted(m_current);
    if (!started)
        onDeviceDone();
}

void StreamingSoundOutput::onDeviceDone()
{
    if (m_state != State::Playing || m_pause.isActive() ||
        m_device.state() == MediaDevice::State::Playing)
        return;
    Q_EMIT repetitionEnded(m_current);
    m_pause.start();
}

void StreamingSoundOutput::stop()
{
    m_pause.stop();
    if (m_state == State::Playing)
        m_state = State::Ready;
    m_device.stop();
}

void StreamingSoundOutput::close()
{
    stop();
    m_device.close();
    m_state = State::Closed;
}

} // namespace Chirpwise
