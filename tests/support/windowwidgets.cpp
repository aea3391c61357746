// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/windowwidgets.h"

#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/subjectlistview.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace Chirpwise {

namespace {

// Sets `member` to the object of its class and `name` in the window's bars or
// contents.
template <typename T> void Find(const MainWindow& window, T*& member, const char* name)
{
    // Searches the menu bar, the window's own toolbar, the central widget and the status bar, in
    // that order. The first place holding a match wins, so a name found in the menu bar hides the
    // same name further on.
    const QString wanted = QString::fromLatin1(name);
    // Only a direct child named "toolbar" counts, and it may be absent; the loop skips null
    // places.
    auto* toolbar =
        window.findChild<QToolBar*>(QStringLiteral("toolbar"), Qt::FindDirectChildrenOnly);
    for (QObject* place : {static_cast<QObject*>(window.menuBar()), static_cast<QObject*>(toolbar),
                           static_cast<QObject*>(window.centralWidget()),
                           static_cast<QObject*>(window.statusBar())}) {
        if (!place)
            continue;
        // Each place is first checked itself, because findChild only searches descendants. That is
        // how the name "toolbar" finds the toolbar it is searching. Otherwise the place's
        // descendants are searched by class and name.
        member = qobject_cast<T*>(place);
        if (!member || place->objectName() != wanted)
            member = place->findChild<T*>(wanted);
        if (member)
            return;
    }
    // qFatal ends the whole test run, so a missing widget name is reported at once and never
    // leaves a null member behind.
    qFatal("the main window has no %s", name);
}

} // namespace

// Each Find either sets its member or ends the run. Once construction is done, every member is
// non-null. The calls don't depend on one another, so their order does not matter.
WindowWidgets::WindowWidgets(const MainWindow& window)
{
    Find(window, toolbar, "toolbar");
    Find(window, sessionMenu, "sessionMenu");
    Find(window, newSessionAction, "newSessionAction");
    Find(window, openSessionAction, "openSessionAction");
    Find(window, saveSessionAction, "saveSessionAction");
    Find(window, saveSessionAsAction, "saveSessionAsAction");
    Find(window, startStopAction, "startStopAction");
    Find(window, optionsAction, "optionsAction");
    Find(window, exitAction, "exitAction");
    Find(window, subjectMenu, "subjectMenu");
    Find(window, addSubjectAction, "addSubjectAction");
    Find(window, enableSubjectAction, "enableSubjectAction");
    Find(window, sortMenu, "sortMenu");
    Find(window, sortByEnabledAction, "sortByEnabledAction");
    Find(window, sortByNameAction, "sortByNameAction");
    Find(window, sortByRepetitionsAction, "sortByRepetitionsAction");
    Find(window, sortByPauseAction, "sortByPauseAction");
    Find(window, sortByLengthAction, "sortByLengthAction");
    Find(window, menuCancelSeparator, "menuCancelSeparator");
    Find(window, menuCancelAction, "menuCancelAction");
    Find(window, helpMenu, "helpMenu");
    Find(window, contentArea, "contentArea");
    Find(window, central, "central");
    Find(window, sessionFrame, "sessionFrame");
    Find(window, nameLabel, "nameLabel");
    Find(window, nameField, "nameField");
    Find(window, playForOption, "playForOption");
    Find(window, playForField, "playForField");
    Find(window, minutesLabel, "minutesLabel");
    Find(window, startOption, "startOption");
    Find(window, startField, "startField");
    Find(window, endLabel, "endLabel");
    Find(window, endField, "endField");
    Find(window, subjectFrame, "subjectFrame");
    Find(window, subjectListArea, "subjectListArea");
    Find(window, subjectList, "subjectList");
    Find(window, addSubjectButton, "addSubjectButton");
    Find(window, copySubjectButton, "copySubjectButton");
    Find(window, editSubjectButton, "editSubjectButton");
    Find(window, deleteSubjectButton, "deleteSubjectButton");
    Find(window, enableSubjectButton, "enableSubjectButton");
    Find(window, pauseLabel, "pauseLabel");
    Find(window, subjectPauseField, "subjectPauseField");
    Find(window, pauseUnitLabel, "pauseUnitLabel");
    Find(window, breakLabel, "breakLabel");
    Find(window, breakField, "breakField");
    Find(window, breakUnitLabel, "breakUnitLabel");
    Find(window, showImagesBox, "showImagesBox");
    Find(window, showImagesButton, "showImagesButton");
    Find(window, startStopButton, "startStopButton");
    Find(window, sessionLengthCaption, "sessionLengthCaption");
    Find(window, sessionLengthLabel, "sessionLengthLabel");
    Find(window, activityLabel, "activityLabel");
    Find(window, passProgress, "passProgress");
    Find(window, fileNameLabel, "fileNameLabel");
}

QAction* WindowWidgets::toolbarButton(const QString& text) const
{
    // Separators are skipped. A button matches only by its iconText, the caption the toolbar
    // shows, and the first match in the toolbar's order is returned.
    for (QAction* action : toolbar->actions())
        if (!action->isSeparator() && action->iconText() == text)
            return action;
    // qFatal does not return, so no value is needed after it.
    qFatal("the toolbar has no button %s", qPrintable(text));
}

} // namespace Chirpwise
