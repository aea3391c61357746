// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Chirpwise {

// Keeps the computer from suspending and the screen from blanking while a
// session plays unattended. Both calls may be repeated: a second inhibit while
// held, or a release while not held, does nothing.
class SleepGuard
{
public:
    virtual ~SleepGuard() = default;

    // Holds the computer awake; `reason` is shown by desktops that list who
    // keeps them awake.
    virtual void inhibit(const QString& reason) = 0;
    virtual void release() = 0;
};

} // namespace Chirpwise
