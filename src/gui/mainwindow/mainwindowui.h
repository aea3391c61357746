// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QList>

class QAction;
class QActionGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolBar;
class QToolButton;
class QWidget;

namespace Chirpwise {

class Clock;
class SubjectListView;
class Prompts;

// The main window's widgets, built in code on layouts that size them from the
// font, and named as the rest of the program and the tests look them up.
struct MainWindowUi
{
    Q_DECLARE_TR_FUNCTIONS(MainWindowUi)

public:
    // The toolbar's buttons run the menus' commands; New and Open are locked
    // while a save runs, unlike the menu's, Help and Exit while a session plays,
    // unlike the menus' Contents and Exit.
    QToolBar* toolbar = nullptr;
    QAction* toolbarNewAction = nullptr;
    QAction* toolbarOpenAction = nullptr;
    QAction* toolbarSaveAction = nullptr;
    QAction* toolbarOptionsAction = nullptr;
    // "Start" and "End": exactly one of them shows pressed, "Start" while a
    // session plays. Either of them starts an idle session and ends a playing one.
    QActionGroup* startEndGroup = nullptr;
    QAction* toolbarStartAction = nullptr;
    QAction* toolbarEndAction = nullptr;
    QAction* toolbarHelpAction = nullptr;
    QAction* webSiteAction = nullptr;
    QAction* toolbarExitAction = nullptr;

    // The commands locked while a session plays: the Session menu's but Start
    // and Exit, the toolbar's but Start and End, and the Subject List and Help
    // menus.
    QActionGroup* lockedWhilePlaying = nullptr;

    QMenu* sessionMenu = nullptr;
    QAction* newSessionAction = nullptr;
    QAction* openSessionAction = nullptr;
    QAction* saveSessionAction = nullptr;
    QAction* saveSessionAsAction = nullptr;
    // The session files last opened or saved.
    QMenu* recentMenu = nullptr;
    QAction* startStopAction = nullptr;
    QAction* optionsAction = nullptr;
    QAction* exitAction = nullptr;

    QMenu* subjectMenu = nullptr; // "Subject &List"
    QAction* addSubjectAction = nullptr;
    QAction* copySubjectAction = nullptr;
    QAction* editSubjectAction = nullptr;
    QAction* deleteSubjectAction = nullptr;
    QAction* enableSubjectAction = nullptr;
    QMenu* sortMenu = nullptr;
    QAction* sortByEnabledAction = nullptr;
    QAction* sortByNameAction = nullptr;
    QAction* sortByRepetitionsAction = nullptr;
    QAction* sortByPauseAction = nullptr;
    QAction* sortByLengthAction = nullptr;
    QAction* menuCancelSeparator = nullptr;
    QAction* menuCancelAction = nullptr;

    QMenu* helpMenu = nullptr;
    QAction* helpContentsAction = nullptr;
    QAction* helpSearchAction = nullptr;
    QAction* helpOnHelpAction = nullptr;
    QAction* checkUpdatesAction = nullptr;
    QAction* aboutAction = nullptr;

    // Holds `central`, which keeps its layout's minimum: on a screen smaller
    // than that, the window scrolls it rather than squeezing it.
    QScrollArea* contentArea = nullptr;
    QWidget* central = nullptr;
    QWidget* framesArea = nullptr;
    QFrame* toolbarLine = nullptr; // the sunken line under the toolbar

    QGroupBox* sessionFrame = nullptr; // "Training Session"
    QLabel* nameLabel = nullptr;       // "Name:"
    QLineEdit* nameField = nullptr;
    QRadioButton* playForOption = nullptr;
    QLineEdit* playForField = nullptr;
    QLabel* minutesLabel = nullptr; // "minute(s)"
    QRadioButton* startOption = nullptr;
    QLineEdit* startField = nullptr;
    QLabel* endLabel = nullptr; // "End:"
    QLineEdit* endField = nullptr;

    QGroupBox* subjectFrame = nullptr;  // "Subject List"
    QWidget* subjectListArea = nullptr; // the subject list's container
    SubjectListView* subjectList = nullptr;
    QPushButton* addSubjectButton = nullptr;
    QPushButton* copySubjectButton = nullptr;
    QPushButton* editSubjectButton = nullptr;
    QPushButton* deleteSubjectButton = nullptr;
    QPushButton* enableSubjectButton = nullptr;
    QLabel* pauseLabel = nullptr;
    QLineEdit* subjectPauseField = nullptr;
    QLabel* pauseUnitLabel = nullptr;
    QLabel* breakLabel = nullptr;
    QLineEdit* breakField = nullptr;
    QLabel* breakUnitLabel = nullptr;
    QCheckBox* showImagesBox = nullptr;
    QToolButton* showImagesButton = nullptr; // shows and toggles "Show Images"

    QWidget* bottomPanel = nullptr; // the bottom panel
    QLabel* leftPicture = nullptr;
    QLabel* rightPicture = nullptr;
    QFrame* controlPanel = nullptr;
    QToolButton* startStopButton = nullptr; // Start / End
    QFrame* statusPanel = nullptr;          // the status display
    QLabel* sessionLengthCaption = nullptr;
    QLabel* sessionLengthLabel = nullptr;
    QLabel* activityCaption = nullptr;
    QLabel* activityLabel = nullptr;
    QProgressBar* passProgress = nullptr; // progress of the current pass

    // The status bar's three panels: session file, date, time.
    QLabel* fileNameLabel = nullptr;
    QLabel* dateLabel = nullptr;
    QLabel* timeLabel = nullptr;

    void setupUi(QMainWindow* window, Prompts& prompts, const Clock& clock);

private:
    void setupToolbar(QMainWindow* window);
    void setupMenus(QMainWindow* window);
    void setupTrainingSession(Prompts& prompts, const Clock& clock);
    void setupSubjectList();
    void setupBottomPanel();
    void setupStatusBar(QMainWindow* window);
};

} // namespace Chirpwise
