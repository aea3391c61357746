// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace Chirpwise {

// An entry field for a whole number: typed characters other than the digits 0-9
// are discarded, and text pasted or dropped into it keeps only its digits (text
// with none changes nothing). Text the program puts in stays as it is, so a value
// read from a file is kept whole. Its text is not validated. It holds as many
// characters as a session file's typed numbers keep.
//
// Empty and without the focus it shows "0", the number an empty field counts as;
// its text stays empty.
//
// Coming in selects the whole text, so that typing replaces it; leaving removes
// the selection and puts the caret at the start.
class DigitsField : public QLineEdit
{
    Q_OBJECT

public:
    explicit DigitsField(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Set when a click gave the focus: the press that follows would put the caret
    // at the click and undo the selection made on coming in.
    bool m_selectAfterPress = false;
};

} // namespace Chirpwise
