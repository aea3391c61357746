#include "support/fakemediadevice.h"

#include "support/fakeclock.h"

#include <QFile>

namespace Chirpwise {

namespace {
const QByteArray StandInMark = QByteArrayLiteral("fake sound, ms: ");
}

FakeMediaDevice::FakeMediaDevice(FakeClock& clock, QObject* parent)
    : MediaDevice(parent), m_clock(clock)
{
    scheduleStatus();
}

void FakeMediaDevice::scheduleStatus()
{
    m_clock.singleShot(UpdateIntervalMs, this, [this] {
        Q_EMIT statusUpdate();
        scheduleStatus();
    });
}

void FakeMediaDevice::log(const QString& command, const QString& detail)
{
    QString line = QString::number(m_clock.monotonicMs()) + QLatin1Char(' ') + command;
    if (!detail.isEmpty())
        line += QLatin1Char(' ') + detail;
    trace << line;
}

qint64 FakeMediaDevice::position() const
{
    if (m_mode == Playing)
        return qMin(m_length, m_position + m_clock.monotonicMs() - m_playStartedAt);
    return m_position;
}

void FakeMediaDevice::handRecording(qint64 ms)
{
    if (m_mode != Recording)
        return;
    m_position += ms;
    m_length = qMax(m_length, m_position);
}

int FakeMediaDevice::setRecordFormat(const WaveFormat& wanted)
{
    if (m_formatResult == 0)
        format = wanted;
    return m_formatResult;
}

void FakeMediaDevice::open()
{
    log(QStringLiteral("Open"), fileName());
    const auto sound = sounds.constFind(fileName());
    m_position = 0;
    ++m_playGeneration;
    qint64 length = 0;
    if (sound != sounds.constEnd())
        length = *sound;
    else if (!writeFiles || !readStandIn(length)) {
        m_mode = NotOpen;
        m_length = 0;
        return;
    }
    m_mode = Stopped;
    m_length = length;
}

void FakeMediaDevice::play()
{
    log(QStringLiteral("Play"));
    if (m_mode == NotOpen || m_mode == Recording)
        return;
    const qint64 remaining = m_length - m_position;
    m_mode = Playing;
    m_playStartedAt = m_clock.monotonicMs();
    const int generation = ++m_playGeneration;
    m_clock.singleShot(static_cast<int>(remaining), this, [this, generation] {
        if (generation != m_playGeneration)
            return;
        m_mode = Stopped;
        m_position = m_length;
        Q_EMIT done(1);
    });
}

void FakeMediaDevice::stop()
{
    log(QStringLiteral("Stop"));
    if (m_mode == Playing || m_mode == Recording) {
        m_position = position();
        m_mode = Stopped;
        ++m_playGeneration;
    }
}

void FakeMediaDevice::close()
{
    log(QStringLiteral("Close"));
    m_mode = NotOpen;
    m_length = 0;
    m_position = 0;
    ++m_playGeneration;
}

void FakeMediaDevice::record()
{
    log(QStringLiteral("Record"));
    if (m_mode == NotOpen)
        return;
    ++m_playGeneration;
    m_mode = Recording;
    m_position = m_from;
    m_length = m_from;
}

void FakeMediaDevice::save()
{
    log(QStringLiteral("Save"), fileName());
    if (m_mode == Playing || m_mode == Recording)
        return;
    if (writeFiles && !writeStandIn(m_mode == NotOpen ? 0 : m_length))
        return;
    sounds.insert(fileName(), m_mode == NotOpen ? 0 : m_length);
    if (m_mode == NotOpen)
        m_length = 0;
    m_mode = Stopped;
}

void FakeMediaDevice::rewind()
{
    log(QStringLiteral("Prev"));
    if (m_mode == Stopped)
        m_position = 0;
}

bool FakeMediaDevice::writeStandIn(qint64 lengthMs) const
{
    QFile file(fileName());
    return file.open(QIODevice::WriteOnly) &&
           file.write(StandInMark + QByteArray::number(lengthMs)) > 0;
}

bool FakeMediaDevice::readStandIn(qint64& lengthMs) const
{
    QFile file(fileName());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    if (!content.startsWith(StandInMark))
        return false;
    bool ok = false;
    lengthMs = content.mid(StandInMark.size()).toLongLong(&ok);
    return ok;
}

} // namespace Chirpwise
