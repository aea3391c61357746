// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/fields/fieldkeys.h"

#include <QKeyEvent>
#include <algorithm>

namespace Chirpwise {

bool IsTypedCharacter(const QKeyEvent& event)
{
    const QString text = event.text();
    // Any Ctrl, Alt or Meta makes the key a shortcut; Backspace and Tab carry control characters,
    // which are not printable.
    return !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
           !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

bool MovesBetweenFields(Qt::FocusReason reason)
{
    // Every other reason, such as Tab, Backtab or a click, counts as the user moving between
    // fields.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace Chirpwise
