// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/fields/timefield.h"

#include "core/clock.h"
#include "core/prompts.h"
#include "core/session/timetext.h"
#include "gui/fields/fieldkeys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <algorithm>

namespace Chirpwise {

namespace {

// What each position takes: '9' a digit, 'A' a letter, anything else is a fixed
// character. Followed by ";" and the blank shown in unfilled positions, it is
// the input mask.
constexpr QStringView Pattern = u"99:99 AA";

// Whether typing `c` with the editing position at `position` changes the text.
// The mask itself would also take a character that fits only a later position
// and blank the ones in between; overtype accepts it only where it is typed,
// past fixed characters, or the fixed character itself.
bool acceptsAt(QChar c, int position)
{
    for (; position < Pattern.size(); ++position) {
        const QChar kind = Pattern[position];
        if (kind == u'9')
            return c >= u'0' && c <= u'9';
        if (kind == u'A')
            return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (c == kind)
            return true;
    }
    return false;
}

} // namespace

TimeField::TimeField(Prompts& prompts, const Clock& clock, QWidget* parent)
    : QLineEdit(parent), m_prompts(prompts), m_clock(clock)
{
    setInputMask(Pattern.toString() + QStringLiteral("; "));
}

int TimeField::editingPosition() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TimeField::highlight(int position)
{
    if (position < displayText().size())
        setSelection(position, 1);
    else
        setCursorPosition(position);
}

void TimeField::keyPressEvent(QKeyEvent* event)
{
    // The field's own arrow handling only drops the highlight, leaving the caret at
    // one of its ends, so the arrows move the highlight here.
    const bool left = event->matches(QKeySequence::MoveToPreviousChar);
    if (left || event->matches(QKeySequence::MoveToNextChar)) {
        const int last = int(displayText().size());
        highlight(std::clamp(editingPosition() + (left ? -1 : 1), 0, last));
        event->accept();
        return;
    }

    if (IsTypedCharacter(*event)) {
        const QString capitals = event->text().toUpper();
        const int position = editingPosition();
        if (capitals.size() == 1 && !acceptsAt(capitals.front(), position)) {
            event->accept();
            return;
        }
        setSelection(position, 1);
        QKeyEvent capital(event->type(), event->key(), event->modifiers(), capitals,
                          event->isAutoRepeat(), event->count());
        QLineEdit::keyPressEvent(&capital);
        event->setAccepted(capital.isAccepted());
    } else {
        // Backspace clears the character before the highlighted one, as before a
        // caret; Delete clears the highlighted one, which the field does itself.
        // A zero-length selection puts the caret there without the mask moving it
        // off a fixed character.
        if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier &&
            selectionLength() == 1)
            setSelection(selectionStart(), 0);
        QLineEdit::keyPressEvent(event);
    }
    if (hasFocus() && !hasSelectedText())
        highlight(cursorPosition());
}

void TimeField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (MovesBetweenFields(event->reason()))
        highlight(editingPosition());
}

void TimeField::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && !hasSelectedText())
        highlight(cursorPosition());
}

void TimeField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (m_checking || !MovesBetweenFields(event->reason()) || ParseTimeText(displayText()))
        return;
    {
        const QScopedValueRollback checking(m_checking, true);
        m_prompts.warn(tr("The time entered in invalid!"), ProgramTitle(),
                       Prompts::Icon::Exclamation);
        setText(MediumTimeText(m_clock.timeOfDay()));
        setCursorPosition(0);
    }
    // The focus change that brought us here is still under way; take the focus
    // back once it has finished.
    QMetaObject::invokeMethod(
        this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

} // namespace Chirpwise
