#pragma once

class Clock;
class DataGrid;
class Prompts;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QRadioButton;
class QWidget;
struct SessionWidgets;

// The main window's widgets, built in code at their designed places (in twips)
// and named as the rest of the program and the tests look them up.
struct MainWindowUi
{
    QWidget* central = nullptr;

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
    QLabel* pauseCaption1 = nullptr;
    QLineEdit* subjectPause = nullptr;
    QLabel* pauseCaption2 = nullptr;
    QLabel* breakCaption1 = nullptr;
    QLineEdit* breakTime = nullptr;
    QLabel* breakCaption2 = nullptr;
    QCheckBox* showPic = nullptr;

    QFrame* frame3 = nullptr; // the status display
    QLabel* lblTotalLength = nullptr;
    QLabel* totalLength = nullptr;
    QLabel* lblActivity = nullptr;
    QLabel* activity = nullptr;

    void setupUi(QMainWindow* window, Prompts& prompts, const Clock& clock);
    SessionWidgets sessionWidgets() const;
};
