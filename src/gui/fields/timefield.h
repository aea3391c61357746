// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace Chirpwise {

class Clock;
class Prompts;

// An entry field for a time of day in the "09:11 PM" form, edited in overtype:
// the character at the editing position is highlighted and the next typed
// character replaces it. Typed letters become capitals; the input mask decides
// which characters each position accepts. Left and Right move the editing
// position one place.
//
// Leaving the field with text that is not a time of day (ParseTimeText) tells
// the user, puts the current time of day in the field and brings the focus back.
//
// displayText() is always the eight positions, unfilled ones shown as blanks;
// text() leaves unfilled positions out, so it is the eight-character form
// whenever every position is filled, which leaving the field guarantees.
class TimeField : public QLineEdit
{
    Q_OBJECT

public:
    TimeField(Prompts& prompts, const Clock& clock, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Start of the highlight, or the caret when nothing is selected.
    int editingPosition() const;
    // Highlights the character at `position`; at the end, only puts the caret there.
    void highlight(int position);

    Prompts& m_prompts;
    const Clock& m_clock;
    // True while the message about an invalid time is showing: the box takes the
    // focus and must not start the check again.
    bool m_checking = false;
};

} // namespace Chirpwise
