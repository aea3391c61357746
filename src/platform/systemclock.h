// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/clock.h"

#include <QElapsedTimer>

namespace Chirpwise {

// The computer's clocks; its timers are precise Qt timers on the event loop.
class SystemClock : public Clock
{
public:
    SystemClock();

    QTime timeOfDay() const override;
    double secondsClock() const override;
    QDateTime currentDateTime() const override;
    qint64 monotonicMs() const override;
    void singleShot(int ms, QObject* context, std::function<void()> action) override;

private:
    QElapsedTimer m_monotonic;
};

} // namespace Chirpwise
