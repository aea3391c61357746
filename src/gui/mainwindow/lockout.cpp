// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/lockout.h"

#include "gui/mainwindow/mainwindowui.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace Chirpwise {

namespace {

// `all` adds the start/end controls to the set; `enabled` sets every control in the set to one
// state.
void SetControls(const MainWindowUi& ui, bool all, bool enabled)
{
    // Locking the buttons also stills the menu entries that click them.
    for (QPushButton* button : {ui.addSubjectButton, ui.editSubjectButton, ui.deleteSubjectButton,
                                ui.copySubjectButton, ui.enableSubjectButton})
        button->setEnabled(enabled);

    // Positions 8 and 9 are "Start" and "End".
    for (int position : {1, 2, 3, 4, 5, 6, 7, 11, 12, 14})
        ui.toolbarActions.at(position - 1)->setEnabled(enabled);
    // Indices 7 and 8 are positions 8 and 9, the Start and End actions, which change only with
    // `all`.
    if (all) {
        ui.toolbarActions.at(7)->setEnabled(enabled);
        ui.toolbarActions.at(8)->setEnabled(enabled);
    }

    ui.nameField->setEnabled(enabled);
    // Locked, the name field takes the colour of a button face; unlocked, the
    // window background colour of an entry field.
    QPalette palette = ui.nameField->palette();
    const QPalette standard = QApplication::palette(ui.nameField);
    // Base takes the standard Base colour when unlocked and the standard Button colour when
    // locked.
    palette.setColor(QPalette::Base, standard.color(enabled ? QPalette::Base : QPalette::Button));
    ui.nameField->setPalette(palette);
    // When unlocked, the schedule fields follow the play option, so a checked "play for" opens
    // only the minutes field; when locked, all three are off.
    if (enabled) {
        const bool playFor = ui.playForOption->isChecked();
        ui.startField->setEnabled(!playFor);
        ui.endField->setEnabled(!playFor);
        ui.playForField->setEnabled(playFor);
    } else {
        ui.startField->setEnabled(false);
        ui.endField->setEnabled(false);
        ui.playForField->setEnabled(false);
    }
    ui.startOption->setEnabled(enabled);
    ui.playForOption->setEnabled(enabled);

    for (QWidget* widget :
         {static_cast<QWidget*>(ui.nameLabel), static_cast<QWidget*>(ui.endLabel),
          static_cast<QWidget*>(ui.minutesLabel), static_cast<QWidget*>(ui.breakField),
          static_cast<QWidget*>(ui.breakLabel), static_cast<QWidget*>(ui.breakUnitLabel),
          static_cast<QWidget*>(ui.subjectPauseField), static_cast<QWidget*>(ui.pauseLabel),
          static_cast<QWidget*>(ui.pauseUnitLabel)})
        widget->setEnabled(enabled);

    // Disabling a menu's own action disables the whole menu in the menu bar.
    ui.subjectMenu->menuAction()->setEnabled(enabled);
    ui.helpMenu->menuAction()->setEnabled(enabled);
    for (QAction* action : {ui.newSessionAction, ui.openSessionAction, ui.saveSessionAction,
                            ui.saveSessionAsAction, ui.optionsAction})
        action->setEnabled(enabled);
    // The start/stop command changes only with `all`, so a playing session can still be ended.
    if (all)
        ui.startStopAction->setEnabled(enabled);
}

} // namespace

void LockControls(const MainWindowUi& ui, bool all)
{
    SetControls(ui, all, false);
}

void UnlockControls(const MainWindowUi& ui, bool all)
{
    SetControls(ui, all, true);
}

} // namespace Chirpwise
