// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Forward declarations are enough here, because the struct holds only pointers to these classes.
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolBar;
class QToolButton;
class QWidget;

namespace Chirpwise {

// MainWindow appears only by reference and SubjectListView only by pointer, so their definitions
// stay in the .cpp file.
class MainWindow;
class SubjectListView;

// The main window's widgets and commands, each found by its object name in the
// window's own bars and contents, not in the dialogs it owns.
struct WindowWidgets
{
    // Looks up every member below by its object name. It ends the test run with qFatal when any of
    // them is missing, so no member stays null after construction.
    explicit WindowWidgets(const MainWindow& window);

    // The toolbar's button that says `text` ("New", "Open", ... "Exit").
    QAction* toolbarButton(const QString& text) const;

    // Menus and commands, found through the menu bar and toolbar. The pointers are owned by the
    // window and valid only while it lives.
    QToolBar* toolbar = nullptr;
    QMenu* sessionMenu = nullptr;
    QAction* newSessionAction = nullptr;
    QAction* openSessionAction = nullptr;
    QAction* saveSessionAction = nullptr;
    QAction* saveSessionAsAction = nullptr;
    QAction* startStopAction = nullptr;
    QAction* optionsAction = nullptr;
    QAction* exitAction = nullptr;
    QMenu* subjectMenu = nullptr;
    QAction* addSubjectAction = nullptr;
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

    // Widgets of the window's contents, found under the central widget or the status bar.
    QScrollArea* contentArea = nullptr;
    QWidget* central = nullptr;
    QGroupBox* sessionFrame = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameField = nullptr;
    QRadioButton* playForOption = nullptr;
    QLineEdit* playForField = nullptr;
    QLabel* minutesLabel = nullptr;
    QRadioButton* startOption = nullptr;
    QLineEdit* startField = nullptr;
    QLabel* endLabel = nullptr;
    QLineEdit* endField = nullptr;
    QGroupBox* subjectFrame = nullptr;
    QWidget* subjectListArea = nullptr;
    // The subject list is a SubjectListView, so it is found by that class, not by a plain Qt
    // widget class.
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
    QToolButton* showImagesButton = nullptr;
    QToolButton* startStopButton = nullptr;
    QLabel* sessionLengthCaption = nullptr;
    QLabel* sessionLengthLabel = nullptr;
    QLabel* activityLabel = nullptr;
    QProgressBar* passProgress = nullptr;
    QLabel* fileNameLabel = nullptr;
};

} // namespace Chirpwise
