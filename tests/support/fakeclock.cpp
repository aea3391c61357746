#include "support/fakeclock.h"

#include <QCoreApplication>
#include <algorithm>

namespace Chirpwise {

namespace {
constexpr qint64 MsPerDay = 24LL * 60 * 60 * 1000;
}

FakeClock::FakeClock(QTime timeOfDay) : m_midnightOffsetMs(timeOfDay.msecsSinceStartOfDay()) {}

qint64 FakeClock::msSinceMidnight() const
{
    return (m_midnightOffsetMs + m_nowMs) % MsPerDay;
}

QTime FakeClock::timeOfDay() const
{
    const qint64 ms = msSinceMidnight();
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms - ms % 1000));
}

double FakeClock::secondsClock() const
{
    return msSinceMidnight() / 1000.0;
}

qint64 FakeClock::monotonicMs() const
{
    return m_nowMs;
}

void FakeClock::setTimeOfDay(QTime time)
{
    m_midnightOffsetMs = ((time.msecsSinceStartOfDay() - m_nowMs) % MsPerDay + MsPerDay) % MsPerDay;
}

void FakeClock::singleShot(int ms, QObject* context, std::function<void()> action)
{
    m_actions.push_back({m_nowMs + qMax(ms, 0), m_nextOrder++, context, std::move(action)});
}

bool FakeClock::runNextDue(qint64 limit)
{
    // An action whose context is gone is no longer scheduled, as with QTimer: a wait
    // does not stop for it.
    std::erase_if(m_actions, [](const Action& action) { return !action.context; });
    const auto next =
        std::min_element(m_actions.begin(), m_actions.end(), [](const Action& a, const Action& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
    if (next == m_actions.end() || next->at > limit)
        return false;
    const Action action = *next;
    m_actions.erase(next);
    m_nowMs = qMax(m_nowMs, action.at);
    if (action.context)
        action.run();
    return true;
}

void FakeClock::advance(qint64 ms)
{
    const qint64 until = m_nowMs + ms;
    while (runNextDue(until))
        QCoreApplication::processEvents();
    m_nowMs = until;
    QCoreApplication::processEvents();
}

void FakeClock::waitForEvents(qint64 deadlineMs)
{
    ++m_waits;
    QCoreApplication::processEvents();
    if (runNextDue(deadlineMs)) {
        // Everything else due at the same moment happens together.
        while (runNextDue(m_nowMs)) {
        }
        QCoreApplication::processEvents();
        return;
    }
    if (deadlineMs == NoDeadline)
        qFatal("FakeClock: waiting for an event that nothing will send");
    m_nowMs = qMax(m_nowMs, deadlineMs);
}

} // namespace Chirpwise
