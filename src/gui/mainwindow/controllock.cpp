// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/controllock.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

namespace Chirpwise {

ControlLock::ControlLock(const Controls& controls, QObject* parent)
    : QObject(parent), m_controls(controls)
{
}

void ControlLock::setPlaying(bool playing)
{
    // Only the flag is stored here; lockEditing() works out the enabled state from both flags.
    m_playing = playing;
    lockEditing();
}

void ControlLock::setStartingUp(bool startingUp)
{
    m_startingUp = startingUp;
    // The start widgets, the start/end group and the start/stop command depend only on starting
    // up, never on playing.
    for (QWidget* widget : m_controls.startWidgets)
        widget->setEnabled(!startingUp);
    m_controls.startEnd->setEnabled(!startingUp);
    m_controls.startStopCommand->setEnabled(!startingUp);
    lockEditing();
}

void ControlLock::lockEditing()
{
    // Editing is open only while nothing plays and the program is not starting.
    const bool enabled = !m_playing && !m_startingUp;
    m_controls.commands->setEnabled(enabled);
    for (QWidget* widget : m_controls.editing)
        widget->setEnabled(enabled);

    QLineEdit* name = m_controls.nameField;
    name->setEnabled(enabled);
    // Locked, the name field takes the colour of a button face; unlocked, the
    // window background colour of an entry field.
    QPalette palette = name->palette();
    // The colour is taken from the application's standard palette for this widget, not from the
    // field's current palette, so unlocking restores the standard colour even after an earlier
    // lock.
    const QPalette standard = QApplication::palette(name);
    palette.setColor(QPalette::Base, standard.color(enabled ? QPalette::Base : QPalette::Button));
    name->setPalette(palette);

    // With the "play for" option checked, only the minutes field takes input; otherwise only the
    // start and end fields do. All three stay locked while editing is locked.
    const bool playFor = m_controls.playForOption->isChecked();
    m_controls.startField->setEnabled(enabled && !playFor);
    m_controls.endField->setEnabled(enabled && !playFor);
    m_controls.playForField->setEnabled(enabled && playFor);
}

} // namespace Chirpwise
