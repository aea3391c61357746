#pragma once

#include <QList>

class QAction;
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
class QToolBar;
class QToolButton;
class QWidget;

namespace Chirpwise {

class Clock;
class DataGrid;
class Prompts;
struct SessionWidgets;

// The main window's widgets, built in code at their designed places (in twips)
// and named as the rest of the program and the tests look them up.
struct MainWindowUi
{
    // The toolbar's fourteen positions, counted from 1 as the program names them.
    static constexpr int ToolbarPositions = 14;
    // Window coordinates are designed from the top of the client area, which in
    // this window starts below the toolbar.
    static constexpr int ToolbarHeight = 420;

    QToolBar* toolbar = nullptr;
    // Index 0 is position 1. Separators are separator actions.
    QList<QAction*> toolbarActions;
    // The toolbar button with that key ("New", "Open", ... "Exit").
    QAction* toolbarButton(const QString& key) const;

    QMenu* sessionMenu = nullptr;
    QAction* fileNewOpt = nullptr;
    QAction* fileOpenOpt = nullptr;
    QAction* fileSaveOpt = nullptr;
    QAction* fileSaveAsOpt = nullptr;
    QAction* fileBegEndSession = nullptr;
    QAction* fileOptionsOpt = nullptr;
    QAction* fileExitOpt = nullptr;

    QMenu* gridPopupMnu = nullptr; // "&Subject List"
    QAction* gridMnuAdd = nullptr;
    QAction* gridMnuCopy = nullptr;
    QAction* gridMnuEdit = nullptr;
    QAction* gridMnuDelete = nullptr;
    QAction* gridMnuEnable = nullptr;
    QMenu* gridMnuSort = nullptr;
    QAction* gridMnuSortEnabled = nullptr;
    QAction* gridMnuSortSubject = nullptr;
    QAction* gridMnuSortReps = nullptr;
    QAction* gridMnuSortPause = nullptr;
    QAction* gridMnuSortLength = nullptr;
    QAction* gridMnuSeperator3 = nullptr;
    QAction* gridMnuCancel = nullptr;

    QMenu* helpMenu = nullptr;
    QAction* helpContentsOpt = nullptr;
    QAction* helpSearchOpt = nullptr;
    QAction* helpHowToOpt = nullptr;
    QAction* helpUpdatesOpt = nullptr;
    QAction* helpAboutOpt = nullptr;

    QWidget* central = nullptr;
    QWidget* framesArea = nullptr;
    QFrame* line1 = nullptr;
    QFrame* line2 = nullptr;

    QGroupBox* frame1 = nullptr; // "Training Session"
    QLabel* label1 = nullptr;    // "Name:"
    QLineEdit* sessionName = nullptr;
    QRadioButton* option1 = nullptr;
    QLineEdit* playFor = nullptr;
    QLabel* label2 = nullptr; // "minute(s)"
    QRadioButton* option2 = nullptr;
    QLineEdit* playStart = nullptr;
    QLabel* label3 = nullptr; // "End:"
    QLineEdit* playEnd = nullptr;

    QGroupBox* frame2 = nullptr; // "Subject List"
    QWidget* picture3 = nullptr; // the grid's container
    DataGrid* grid = nullptr;
    QPushButton* addSubjectKey = nullptr;
    QPushButton* copySubjectKey = nullptr;
    QPushButton* editSubjectKey = nullptr;
    QPushButton* deleteSubjectKey = nullptr;
    QPushButton* enableSubjectKey = nullptr;
    QLabel* pauseCaption1 = nullptr;
    QLineEdit* subjectPause = nullptr;
    QLabel* pauseCaption2 = nullptr;
    QLabel* breakCaption1 = nullptr;
    QLineEdit* breakTime = nullptr;
    QLabel* breakCaption2 = nullptr;
    QCheckBox* showPic = nullptr;
    QToolButton* showPicEyes = nullptr; // shows and toggles "Show Images"

    QWidget* picture1 = nullptr; // the bottom panel
    QLabel* image4 = nullptr;
    QLabel* image3 = nullptr;
    QFrame* frame4 = nullptr;
    QToolButton* command2 = nullptr; // Start / End
    QFrame* frame3 = nullptr;        // the status display
    QLabel* lblTotalLength = nullptr;
    QLabel* totalLength = nullptr;
    QLabel* lblActivity = nullptr;
    QLabel* activity = nullptr;
    QProgressBar* statusBar = nullptr; // progress of the current pass

    // The status bar's three panels: session file, date, time.
    QLabel* filePanel = nullptr;
    QLabel* datePanel = nullptr;
    QLabel* timePanel = nullptr;

    void setupUi(QMainWindow* window, Prompts& prompts, const Clock& clock);
    SessionWidgets sessionWidgets() const;

private:
    void setupToolbar(QMainWindow* window);
    void setupMenus(QMainWindow* window);
    void setupTrainingSession(Prompts& prompts, const Clock& clock);
    void setupSubjectList();
    void setupBottomPanel();
    void setupStatusBar(QMainWindow* window);
};

} // namespace Chirpwise
