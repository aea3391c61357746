// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>

class QAction;
class QActionGroup;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace Chirpwise {

// Locks the main window's editing controls while a session plays, leaving the
// means to end it usable, and while the program starts, when it also locks the
// means to start a session, the subject list and the picture switches.
class ControlLock : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        // The commands locked while a session plays.
        QActionGroup* commands;
        // The widgets locked while a session plays.
        QList<QWidget*> editing;
        // Locked while a session plays; unlocked, the start and end times take
        // input only for a session between two times, the minutes only for one
        // that plays for some minutes.
        QLineEdit* nameField;
        QRadioButton* playForOption;
        QLineEdit* playForField;
        QLineEdit* startField;
        QLineEdit* endField;
        // Locked only while the program starts.
        QActionGroup* startEnd;
        QAction* startStopCommand;
        QList<QWidget*> startWidgets;
    };

    explicit ControlLock(const Controls& controls, QObject* parent = nullptr);

    void setPlaying(bool playing);
    void setStartingUp(bool startingUp);

private:
    void lockEditing();

    Controls m_controls;
    bool m_playing = false;
    bool m_startingUp = false;
};

} // namespace Chirpwise
