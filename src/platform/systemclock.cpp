// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/systemclock.h"

#include <QTimer>

namespace Chirpwise {

SystemClock::SystemClock()
{
    m_monotonic.start();
}

QTime SystemClock::timeOfDay() const
{
    const QTime now = QTime::currentTime();
    return QTime(now.hour(), now.minute(), now.second());
}

double SystemClock::secondsClock() const
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

QDateTime SystemClock::currentDateTime() const
{
    return QDateTime::currentDateTime();
}

qint64 SystemClock::monotonicMs() const
{
    return m_monotonic.elapsed();
}

void SystemClock::singleShot(int ms, QObject* context, std::function<void()> action)
{
    if (!context) {
        QTimer::singleShot(ms, Qt::PreciseTimer, std::move(action));
        return;
    }
    // A timer the context owns, so that destroying the context also stops the
    // timer instead of leaving it to wake the program for nothing.
    auto* timer = new QTimer(context);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, context, [timer, action = std::move(action)] {
        timer->deleteLater();
        action();
    });
    timer->start(ms);
}

} // namespace Chirpwise
