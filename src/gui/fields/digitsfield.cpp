// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/fields/digitsfield.h"

#include "core/session/sessionfile.h"
#include "gui/fields/fieldkeys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>
#include <algorithm>
#include <iterator>
#include <utility>

namespace Chirpwise {

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// What the empty field shows without the focus: its display format.
QString EmptyDisplay()
{
    return QStringLiteral("0");
}

// Keeps the digits of what the user put into the field and drops the rest; text
// with no digit at all is refused, which leaves the field as it was. The field's
// own text, set by the program, is left alone.
class InsertedDigitsFilter : public QValidator
{
public:
    explicit InsertedDigitsFilter(QLineEdit* field) : QValidator(field), m_field(field)
    {
        connect(field, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_accepted = text; });
    }

    State validate(QString& input, int& pos) const override
    {
        // Setting the text clears the undo history; an edit of the user's adds to it.
        if (!m_field->isUndoAvailable())
            return Acceptable;
        // The inserted part is what lies between what the text kept at either end.
        const qsizetype kept = m_accepted.size();
        qsizetype prefix = 0;
        while (prefix < kept && prefix < input.size() && m_accepted[prefix] == input[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < kept - prefix && suffix < input.size() - prefix &&
               m_accepted[kept - 1 - suffix] == input[input.size() - 1 - suffix])
            ++suffix;
        const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
        QString digits;
        std::copy_if(inserted.cbegin(), inserted.cend(), std::back_inserter(digits), IsDigit);
        if (digits.size() == inserted.size())
            return Acceptable;
        if (digits.isEmpty())
            return Invalid;
        input = input.left(prefix) + digits + input.right(suffix);
        pos = int(prefix + digits.size());
        return Acceptable;
    }

private:
    QLineEdit* m_field;
    QString m_accepted;
};

} // namespace

DigitsField::DigitsField(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(int(MaxTypedNumberLength));
    setValidator(new InsertedDigitsFilter(this));
    setPlaceholderText(EmptyDisplay());
}

void DigitsField::keyPressEvent(QKeyEvent* event)
{
    if (IsTypedCharacter(*event)) {
        const QString text = event->text();
        if (!std::all_of(text.cbegin(), text.cend(), IsDigit)) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void DigitsField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    setPlaceholderText(QString());
    if (!MovesBetweenFields(event->reason()))
        return;
    selectAll();
    m_selectAfterPress = event->reason() == Qt::MouseFocusReason;
}

void DigitsField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    setPlaceholderText(EmptyDisplay());
    m_selectAfterPress = false;
    if (!MovesBetweenFields(event->reason()))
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

} // namespace Chirpwise
