// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/session/sessiondocument.h"

#include <QObject>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace Chirpwise {

class LabelFitter;

// Binds the main window's session fields to the document: what the user types
// goes to the document, and a session the document replaces fills the fields.
// The play options enable the fields that belong to them.
class SessionForm : public QObject
{
    Q_OBJECT

public:
    struct Widgets
    {
        QLineEdit* name;
        QRadioButton* playForOption;
        QLineEdit* playFor;
        QRadioButton* betweenOption;
        QLineEdit* start;
        QLineEdit* end;
        QLineEdit* subjectPause;
        QLineEdit* breakTime;
        QLabel* sessionLength;
        QLabel* fileName;
    };

    SessionForm(const Widgets& widgets, SessionDocument& document, QObject* parent = nullptr);

    // Enables the fields of the selected play option and disables the others'.
    void enableScheduleFields();

private:
    QLineEdit* field(SessionDocument::Field field) const;
    void fill();

    Widgets m_widgets;
    SessionDocument& m_document;
    // Shows the file name as far as the label has room.
    LabelFitter* m_fileName;
    // Set while the fields are filled from the document.
    bool m_filling = false;
};

} // namespace Chirpwise
