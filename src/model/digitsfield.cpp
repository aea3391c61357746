#include "model/digitsfield.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

namespace {

// A character typed for the text, as opposed to an editing key (Backspace, Delete,
// Return and Tab carry control characters) or a shortcut such as Ctrl+V.
bool isTypedCharacter(const QKeyEvent& event)
{
    const QString text = event.text();
    return !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
           !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

// Switching windows or opening a context menu moves the focus away and back
// without the user leaving the field.
bool movesBetweenFields(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

DigitsField::DigitsField(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(MaxLength);
}

void DigitsField::keyPressEvent(QKeyEvent* event)
{
    if (isTypedCharacter(*event)) {
        const QString text = event->text();
        const bool digits =
            std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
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
    if (!movesBetweenFields(event->reason()))
        return;
    selectAll();
    m_selectAfterPress = event->reason() == Qt::MouseFocusReason;
}

void DigitsField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_selectAfterPress = false;
    if (!movesBetweenFields(event->reason()))
        return;
    deselect();
    setCursorPosition(0);
}

void DigitsField::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (std::exchange(m_selectAfterPress, false))
        selectAll();
}
