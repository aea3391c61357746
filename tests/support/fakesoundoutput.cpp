#include "support/fakesoundoutput.h"

#include "support/fakeclock.h"

namespace Chirpwise {

FakeSoundOutput::FakeSoundOutput(FakeClock& clock, QObject* parent)
    : SoundOutput(parent), m_clock(clock)
{
}

void FakeSoundOutput::log(const QString& line)
{
    trace << QString::number(m_clock.monotonicMs()) + QLatin1Char(' ') + line;
}

bool FakeSoundOutput::load(const QString& fileName)
{
    log(QStringLiteral("Load ") + fileName);
    ++m_generation;
    const auto sound = sounds.constFind(fileName);
    if (sound == sounds.constEnd()) {
        m_state = State::Closed;
        m_length = 0;
        m_error = QStringLiteral("The sound file %1 could not be read.").arg(fileName);
        return false;
    }
    m_length = *sound;
    m_error.clear();
    m_state = State::Ready;
    return true;
}

void FakeSoundOutput::play(int repetitions, qint64 pauseMs)
{
    log(QStringLiteral("Play %1 x %2 + %3").arg(repetitions).arg(m_length).arg(pauseMs));
    if (m_state != State::Ready)
        return;
    m_repetitions = repetitions;
    m_pauseMs = pauseMs;
    m_state = State::Playing;
    startRepetition(1);
}

void FakeSoundOutput::startRepetition(int repetition)
{
    const int generation = ++m_generation;
    m_current = repetition;
    const qint64 period = m_length + m_pauseMs;
    for (int r = repetition; r <= m_repetitions; ++r) {
        const qint64 start = (r - repetition) * period;
        m_clock.singleShot(int(start), this, [this, generation, r] {
            if (generation != m_generation)
                return;
            m_current = r;
            Q_EMIT repetitionStarted(r);
        });
        m_clock.singleShot(int(start + m_length), this, [this, generation, r] {
            if (generation == m_generation)
                Q_EMIT repetitionEnded(r);
        });
    }
    m_clock.singleShot(int((m_repetitions - repetition + 1) * period), this, [this, generation] {
        if (generation != m_generation)
            return;
        m_state = State::Ready;
        Q_EMIT finished();
    });
}

void FakeSoundOutput::stop()
{
    log(QStringLiteral("Stop"));
    ++m_generation;
    if (m_state == State::Playing || m_state == State::WaitingForOutput)
        m_state = State::Ready;
}

void FakeSoundOutput::close()
{
    log(QStringLiteral("Close"));
    ++m_generation;
    m_state = State::Closed;
    m_length = 0;
}

void FakeSoundOutput::loseOutput()
{
    log(QStringLiteral("Lost"));
    if (m_state != State::Playing)
        return;
    ++m_generation;
    m_state = State::WaitingForOutput;
    Q_EMIT outputLost();
}

void FakeSoundOutput::restoreOutput()
{
    log(QStringLiteral("Restored"));
    if (m_state != State::WaitingForOutput)
        return;
    m_state = State::Playing;
    Q_EMIT outputRestored();
    startRepetition(m_current);
}

} // namespace Chirpwise
