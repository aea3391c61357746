// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Chirpwise {

// Runs scripts/desktop's `action` (stop-sound, start-sound, freeze-sound,
// thaw-sound) on the private test desktop that scripts/test started. The event
// loop runs meanwhile, so a test sees whether a window would answer.
bool RunTestDesktop(const QString& action);

// Runs pactl on the test desktop's sound server: what it printed, trimmed, or
// nothing when it failed.
std::optional<QString> Pactl(const QStringList& arguments);

} // namespace Chirpwise
