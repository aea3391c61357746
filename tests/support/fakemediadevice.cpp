// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakemediadevice.h"

#include "support/fakeclock.h"

#include "core/files/atomicsave.h"

#include <QFile>

namespace Chirpwise {

namespace {
const QByteArray StandInMark = QByteArrayLiteral("fake sound, ms: ");
}

FakeMediaDevice::FakeMediaDevice(FakeClock& clock, QObject* parent)
    : MediaDevice(parent), m_clock(clock)
{
    // Each stateChanged signal goes to onStateChanged, which is what drops the end and status
    // reports scheduled for the previous play or recording.
    connect(this, &MediaDevice::stateChanged, this, &FakeMediaDevice::onStateChanged);
}

void FakeMediaDevice::onStateChanged(State state)
{
    // Replacing the context deletes the old one, so the clock's weak pointer to it goes null and
    // every action scheduled on it is skipped.
    m_scheduled = std::make_unique<QObject>();
    // Status reports run only while playing or recording; in any other state the fresh context has
    // nothing scheduled on it.
    if (state == State::Playing || state == State::Recording)
        scheduleStatus();
}

void FakeMediaDevice::scheduleStatus()
{
    // Each report schedules the next on the same context, so reports repeat every UpdateIntervalMs
    // until the next state change replaces that context.
    m_clock.singleShot(UpdateIntervalMs, m_scheduled.get(), [this] {
        Q_EMIT statusUpdate();
        scheduleStatus();
    });
}

void FakeMediaDevice::log(const QString& call, const QString& detail)
{
    QString line = QString::number(m_clock.monotonicMs()) + QLatin1Char(' ') + call;
    if (!detail.isEmpty())
        line += QLatin1Char(' ') + detail;
    trace << line;
}

qint64 FakeMediaDevice::position() const
{
    // While playing, the position comes from elapsed fake time: started from 500 at 2000 ms, at
    // 3000 ms it reads 1500, capped at the length.
    if (state() == State::Playing)
        return qMin(m_length, m_position + m_clock.monotonicMs() - m_playStartedAt);
    return m_position;
}

void FakeMediaDevice::handRecording(qint64 ms)
{
    // Ignored outside recording; handing over 300 then 200 ms moves the position to 500 and the
    // length grows with it.
    if (state() != State::Recording)
        return;
    m_position += ms;
    m_length = qMax(m_length, m_position);
}

void FakeMediaDevice::halt()
{
    if (state() != State::Playing && state() != State::Recording)
        return;
    // The computed position is frozen first, because position() stops adding elapsed time once the
    // state leaves Playing.
    m_position = position();
    setState(State::Stopped);
}

bool FakeMediaDevice::open(const QString& fileName)
{
    log(QStringLiteral("Open"), fileName);
    halt();
    const auto sound = sounds.constFind(fileName);
    m_position = 0;
    qint64 length = 0;
    if (sound != sounds.constEnd())
        length = *sound;
    else if (!writeFiles || !readStandIn(fileName, length)) {
        // A failed open leaves the device not open, with no file and zero length.
        m_length = 0;
        setFileName(QString());
        setState(State::NotOpen);
        return false;
    }
    m_length = length;
    setFileName(fileName);
    setState(State::Stopped);
    return true;
}

bool FakeMediaDevice::play()
{
    log(QStringLiteral("Play"));
    if (state() == State::NotOpen || state() == State::Recording)
        return false;
    // Already playing is accepted without restarting, so the scheduled end stays as it was.
    if (state() == State::Playing)
        return true;
    m_playStartedAt = m_clock.monotonicMs();
    // The state is set before scheduling the end, because the stateChanged handler replaces
    // m_scheduled; scheduled earlier, the end would sit on the context being dropped.
    setState(State::Playing);
    // The end falls after the rest of the sound: from 500 in a 2000 ms sound it fires 1500 fake ms
    // later.
    m_clock.singleShot(static_cast<int>(m_length - m_position), m_scheduled.get(), [this] {
        m_position = m_length;
        setState(State::Stopped);
        Q_EMIT finished();
    });
    return true;
}

void FakeMediaDevice::stop()
{
    log(QStringLiteral("Stop"));
    halt();
}

void FakeMediaDevice::close()
{
    log(QStringLiteral("Close"));
    m_length = 0;
    m_position = 0;
    setFileName(QString());
    setState(State::NotOpen);
}

bool FakeMediaDevice::record()
{
    log(QStringLiteral("Record"));
    if (state() == State::NotOpen)
        return false;
    // A recording starts empty; only handRecording makes it longer.
    m_position = 0;
    m_length = 0;
    setState(State::Recording);
    return true;
}

Outcome<RunTimeError> FakeMediaDevice::save(const QString& fileName)
{
    log(QStringLiteral("Save"), fileName);
    halt();
    // With nothing open the saved sound is zero milliseconds long.
    const qint64 length = state() == State::NotOpen ? 0 : m_length;
    // The file is written before anything else changes, so a failed write returns with sounds,
    // length and state untouched.
    if (writeFiles) {
        if (Outcome<RunTimeError> written = writeStandIn(fileName, length); written.failed())
            return written;
    }
    // Later opens of this name find it here without reading the file.
    sounds.insert(fileName, length);
    m_length = length;
    m_position = 0;
    setFileName(fileName);
    setState(State::Stopped);
    return {};
}

void FakeMediaDevice::rewind()
{
    log(QStringLiteral("Prev"));
    halt();
    // Rewind only stops and returns to the start; it does not resume playing.
    m_position = 0;
}

Outcome<RunTimeError> FakeMediaDevice::writeStandIn(const QString& fileName, qint64 lengthMs) const
{
    return SaveAtomically(fileName, StandInMark + QByteArray::number(lengthMs));
}

bool FakeMediaDevice::readStandIn(const QString& fileName, qint64& lengthMs) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    if (!content.startsWith(StandInMark))
        return false;
    bool ok = false;
    // The rest must parse as a whole number, otherwise ok stays false and the open fails.
    lengthMs = content.mid(StandInMark.size()).toLongLong(&ok);
    return ok;
}

} // namespace Chirpwise
