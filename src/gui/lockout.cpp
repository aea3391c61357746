/*
 * Enables or disables the main window's editing controls as one group: the subject-key buttons,
 * most toolbar actions, the session name, the play range choice and its fields, the break and
 * pause fields, two menus and the file actions. DisableAllControls and EnableAllControls both pass
 * through SetControls, so enabling restores exactly what disabling turned off. With `all` set, the
 * toolbar's Start and End actions and the begin/end session action are switched too; otherwise
 * they are left as they are.
 */
#include "gui/lockout.h"

#include "gui/mainwindowui.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace Chirpwise {

namespace {

void SetControls(const MainWindowUi& ui, bool all, bool enabled)
{
    for (QPushButton* button : {ui.addSubjectKey, ui.editSubjectKey, ui.deleteSubjectKey,
                                ui.copySubjectKey, ui.enableSubjectKey})
        button->setEnabled(enabled);

    // Positions 8 and 9 are "Start" and "End".
    for (int position : {1, 2, 3, 4, 5, 6, 7, 11, 12, 14})
        ui.toolbarActions.at(position - 1)->setEnabled(enabled);
    if (all) {
        // Indices 7 and 8 are positions 8 and 9, the Start and End actions, which only change when
        // `all` is set.
        ui.toolbarActions.at(7)->setEnabled(enabled);
        ui.toolbarActions.at(8)->setEnabled(enabled);
    }

    ui.sessionName->setEnabled(enabled);
    // Locked, the name field takes the colour of a button face; unlocked, the
    // window background colour of an entry field.
    QPalette palette = ui.sessionName->palette();
    const QPalette standard = QApplication::palette(ui.sessionName);
    palette.setColor(QPalette::Base, standard.color(enabled ? QPalette::Base : QPalette::Button));
    ui.sessionName->setPalette(palette);
    // When unlocking, the play fields follow the choice: with option1 checked only playFor is
    // enabled, otherwise only playStart and playEnd are. When locking, all three are disabled.
    if (enabled) {
        const bool playFor = ui.option1->isChecked();
        ui.playStart->setEnabled(!playFor);
        ui.playEnd->setEnabled(!playFor);
        ui.playFor->setEnabled(playFor);
    } else {
        ui.playStart->setEnabled(false);
        ui.playEnd->setEnabled(false);
        ui.playFor->setEnabled(false);
    }
    ui.option2->setEnabled(enabled);
    ui.option1->setEnabled(enabled);

    for (QWidget* widget :
         {static_cast<QWidget*>(ui.label1), static_cast<QWidget*>(ui.label3),
          static_cast<QWidget*>(ui.label2), static_cast<QWidget*>(ui.breakTime),
          static_cast<QWidget*>(ui.breakCaption1), static_cast<QWidget*>(ui.breakCaption2),
          static_cast<QWidget*>(ui.subjectPause), static_cast<QWidget*>(ui.pauseCaption1),
          static_cast<QWidget*>(ui.pauseCaption2)})
        widget->setEnabled(enabled);

    ui.gridPopupMnu->menuAction()->setEnabled(enabled);
    ui.helpMenu->menuAction()->setEnabled(enabled);
    for (QAction* action :
         {ui.fileNewOpt, ui.fileOpenOpt, ui.fileSaveOpt, ui.fileSaveAsOpt, ui.fileOptionsOpt})
        action->setEnabled(enabled);
    if (all)
        ui.fileBegEndSession->setEnabled(enabled);
}

} // namespace

void DisableAllControls(const MainWindowUi& ui, bool all)
{
    SetControls(ui, all, false);
}

void EnableAllControls(const MainWindowUi& ui, bool all)
{
    SetControls(ui, all, true);
}

} // namespace Chirpwise
