// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

class QKeyEvent;

namespace Chirpwise {

// A character typed for the text, as opposed to an editing key (Backspace, Delete,
// Return and Tab carry control characters) or a shortcut such as Ctrl+V.
bool IsTypedCharacter(const QKeyEvent& event);

// Switching windows or opening a context menu moves the focus away and back
// without the user leaving the field.
bool MovesBetweenFields(Qt::FocusReason reason);

} // namespace Chirpwise
