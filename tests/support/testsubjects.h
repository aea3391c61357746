// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/session/subject.h"

namespace Chirpwise {

// A subject for tests: its sound file is named after it ("Hello" plays
// "hello.wav"), 3 repetitions with 2 seconds after each.
inline Subject NamedSubject(const QString& name, const QString& length = QStringLiteral("0"),
                            bool enabled = true)
{
    Subject subject;
    subject.name = name;
    subject.soundFile = name.toLower() + QStringLiteral(".wav");
    subject.repetitions = 3;
    subject.pauseSeconds = 2;
    subject.length = length;
    subject.enabled = enabled;
    return subject;
}

} // namespace Chirpwise
