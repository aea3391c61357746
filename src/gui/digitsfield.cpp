// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/digitsfield.h"

#include "core/sessionfile.h"
#include "gui/fieldkeys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

namespace Chirpwise {

DigitsField::DigitsField(QWidget* parent) : QLineEdit(parent)
{
    // The length limit is applied whether the text is typed or set by the program.
    setMaxLength(int(MaxTypedNumberLength));
}

void DigitsField::keyPressEvent(QKeyEvent* event)
{
    if (IsTypedCharacter(*event)) {
        const QString text = event->text();
        const bool digits =
            std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        // A non-digit character is accepted and dropped here, so it never reaches QLineEdit;
        // editing keys and shortcuts pass through.
        if (!digits) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void DigitsField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // When the focus comes back after a window switch or a popup, the user's caret and selection
    // are kept.
    if (!MovesBetweenFields(event->reason()))
        return;
    selectAll();
    // Only focus given by a click is followed by a press that would clear this selection.
    m_selectAfterPress = event->reason() == Qt::MouseFocusReason;
}

void DigitsField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_selectAfterPress = false;
    if (!MovesBetweenFields(event->reason()))
        return;
    deselect();
    setCursorPosition(0);
}

void DigitsField::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // exchange clears the flag, so only the first press after clicking in selects everything.
    if (std::exchange(m_selectAfterPress, false))
        selectAll();
}

} // namespace Chirpwise
