// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakesoundoutput.h"

#include "support/fakeclock.h"

namespace Chirpwise {

// The steps' context is a child of the output, so it goes with it.
FakeSoundOutput::FakeSoundOutput(FakeClock& clock, QObject* parent)
    : SoundOutput(parent), m_clock(clock), m_steps(new QObject(this))
{
}

void FakeSoundOutput::cancelSteps()
{
    // The clock holds the steps' context weakly, so it may go at once.
    delete m_steps;
    m_steps = new QObject(this);
}

void FakeSoundOutput::log(const QString& line)
{
    trace << QString::number(m_clock.monotonicMs()) + QLatin1Char(' ') + line;
}

Outcome<QString> FakeSoundOutput::load(const QString& fileName)
{
    log(QStringLiteral("Load ") + fileName);
    // Loading first cancels whatever play was scheduled.
    cancelSteps();
    const auto sound = sounds.constFind(fileName);
    if (sound == sounds.constEnd()) {
        m_state = State::Closed;
        m_length = 0;
        // An unknown name leaves the output closed with zero length and returns the message
        // instead.
        return QStringLiteral("The sound file %1 could not be read.").arg(fileName);
    }
    m_length = *sound;
    m_state = State::Ready;
    return {};
}

void FakeSoundOutput::play(int repetitions, qint64 pauseMs)
{
    log(QStringLiteral("Play %1 x %2 + %3").arg(repetitions).arg(m_length).arg(pauseMs));
    // The call is logged even when ignored because nothing is loaded.
    if (m_state != State::Ready)
        return;
    m_repetitions = repetitions;
    m_pauseMs = pauseMs;
    m_state = State::Playing;
    startRepetition(1);
}

void FakeSoundOutput::startRepetition(int repetition)
{
    cancelSteps();
    m_current = repetition;
    // Repetitions are laid out back to back from now: length 1000, pause 500, three repetitions
    // from 1 start at 0, 1500 and 3000, end at 1000, 2500 and 4000.
    const qint64 period = m_length + m_pauseMs;
    for (int r = repetition; r <= m_repetitions; ++r) {
        const qint64 start = (r - repetition) * period;
        m_clock.singleShot(int(start), m_steps, [this, r] {
            m_current = r;
            Q_EMIT repetitionStarted(r);
        });
        m_clock.singleShot(int(start + m_length), m_steps,
                           [this, r] { Q_EMIT repetitionEnded(r); });
    }
    // Finished comes after the last pause too: 4500 in the example above.
    m_clock.singleShot(int((m_repetitions - repetition + 1) * period), m_steps, [this] {
        m_state = State::Ready;
        Q_EMIT finished();
    });
}

void FakeSoundOutput::stop()
{
    log(QStringLiteral("Stop"));
    cancelSteps();
    // A closed or ready output keeps its state; only playing or waiting returns to Ready.
    if (m_state == State::Playing || m_state == State::WaitingForOutput)
        m_state = State::Ready;
}

void FakeSoundOutput::close()
{
    log(QStringLiteral("Close"));
    cancelSteps();
    m_state = State::Closed;
    m_length = 0;
}

void FakeSoundOutput::loseOutput()
{
    log(QStringLiteral("Lost"));
    // Losing the output only matters while playing; cancelling the steps means no repetition
    // signals arrive until it is restored.
    if (m_state != State::Playing)
        return;
    cancelSteps();
    m_state = State::WaitingForOutput;
    Q_EMIT outputLost();
}

void FakeSoundOutput::failPlaying(const QString& reason)
{
    log(QStringLiteral("Failed"));
    if (m_state != State::Playing && m_state != State::WaitingForOutput)
        return;
    cancelSteps();
    m_state = State::Ready;
    Q_EMIT failed(reason);
}

void FakeSoundOutput::restoreOutput()
{
    log(QStringLiteral("Restored"));
    if (m_state != State::WaitingForOutput)
        return;
    m_state = State::Playing;
    Q_EMIT outputRestored();
    // Rebuilds the schedule from now starting with the repetition last started, so the cut-off one
    // is heard again from its start.
    startRepetition(m_current);
}

} // namespace Chirpwise
