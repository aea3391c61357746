// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/player/sleepguard.h"

namespace Chirpwise {

// Remembers whether the computer is held awake, and why.
class FakeSleepGuard : public SleepGuard
{
public:
    void inhibit(const QString& why) override
    {
        held = true;
        reason = why;
    }
    void release() override { held = false; }

    bool held = false;
    QString reason;
};

} // namespace Chirpwise
