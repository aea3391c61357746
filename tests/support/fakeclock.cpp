// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakeclock.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <algorithm>

namespace Chirpwise {

namespace {
constexpr qint64 MsPerDay = 24LL * 60 * 60 * 1000;

// A Monday, far from any change of summer time.
QDateTime StartOfFixedDate()
{
    return QDateTime(QDate(2026, 12, 14), QTime(0, 0), QTimeZone::utc());
}
} // namespace

FakeClock::FakeClock(QTime timeOfDay) : m_dateTimeOffsetMs(timeOfDay.msecsSinceStartOfDay()) {}

qint64 FakeClock::msSinceMidnight() const
{
    return ((m_dateTimeOffsetMs + m_nowMs) % MsPerDay + MsPerDay) % MsPerDay;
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

QDateTime FakeClock::currentDateTime() const
{
    return StartOfFixedDate().addMSecs(m_dateTimeOffsetMs + m_nowMs);
}

qint64 FakeClock::monotonicMs() const
{
    return m_nowMs;
}

void FakeClock::setTimeOfDay(QTime time)
{
    moveDateTime(time.msecsSinceStartOfDay() - msSinceMidnight());
}

void FakeClock::setDateTime(const QDateTime& at)
{
    m_dateTimeOffsetMs = StartOfFixedDate().msecsTo(at) - m_nowMs;
}

void FakeClock::moveDateTime(qint64 ms)
{
    m_dateTimeOffsetMs += ms;
}

void FakeClock::singleShot(int ms, QObject* context, std::function<void()> action)
{
    m_actions.push_back({m_nowMs + qMax(ms, 0), m_nextOrder++, context, std::move(action)});
}

int FakeClock::pendingActions() const
{
    return int(std::count_if(m_actions.begin(), m_actions.end(),
                             [](const Action& action) { return !action.context.isNull(); }));
}

bool FakeClock::runNextDue(qint64 limit)
{
    // An action whose context is gone was cancelled: it neither runs nor moves time.
    std::erase_if(m_actions, [](const Action& action) { return action.context.isNull(); });
    const auto next =
        std::min_element(m_actions.begin(), m_actions.end(), [](const Action& a, const Action& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
    if (next == m_actions.end() || next->at > limit)
        return false;
    const Action action = *next;
    m_actions.erase(next);
    m_nowMs = qMax(m_nowMs, action.at);
    ++m_actionsRun;
    action.run();
    return true;
}

void FakeClock::settle()
{
    QCoreApplication::processEvents();
    // What was deleted later goes now, as it would on return to the event loop;
    // here no event loop runs, so the test's own calls are its loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FakeClock::advance(qint64 ms)
{
    const qint64 until = m_nowMs + ms;
    while (runNextDue(until))
        settle();
    m_nowMs = until;
    settle();
}

bool FakeClock::runUntil(const std::function<bool()>& done, qint64 limitMs)
{
    const qint64 until = m_nowMs + limitMs;
    settle();
    while (!done()) {
        if (!runNextDue(until))
            return false;
        settle();
    }
    return true;
}

} // namespace Chirpwise
