// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindowui.h"

#include "gui/digitsfield.h"
#include "gui/programicons.h"
#include "gui/subjectlistview.h"
#include "gui/timefield.h"
#include "gui/twips.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Chirpwise {

namespace {

// Every builder below goes through Place. It sets the object name the rest of the program looks
// the widget up by, sets the geometry from twip coordinates through SetTwipsGeometry, and hands
// back the same pointer with its own type, so Place(new QLineEdit(...)) can still be used as a
// QLineEdit*.
template <typename Widget>
Widget* Place(Widget* widget, const char16_t* name, int left, int top, int width, int height)
{
    // The name is a null-terminated UTF-16 literal such as u"nameField".
    widget->setObjectName(QString::fromUtf16(name));
    SetTwipsGeometry(widget, left, top, width, height);
    return widget;
}

// The label is created with parent, so Qt's object tree owns it and deletes it with the parent.
QLabel* Label(QWidget* parent, const char16_t* name, const char16_t* text, int left, int top,
              int width, int height)
{
    return Place(new QLabel(QString::fromUtf16(text), parent), name, left, top, width, height);
}

// All buttons share one size of 1400 by 315 twips, and only their corner varies. The five subject
// buttons at left 120, 1620, 3120, 4620 and 6120 therefore sit 1500 twips apart, with a 100-twip
// gap between neighbours.
QPushButton* Button(QWidget* parent, const char16_t* name, const char16_t* text, int left, int top)
{
    return Place(new QPushButton(QString::fromUtf16(text), parent), name, left, top, 1400, 315);
}

// The frame's own font is bold so that its title is bold. Children inherit that font, so callers
// run NormalFont on the frame once all its children exist.
QGroupBox* Frame(QWidget* parent, const char16_t* name, const char16_t* title, int left, int top,
                 int width, int height)
{
    auto* frame =
        Place(new QGroupBox(QString::fromUtf16(title), parent), name, left, top, width, height);
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    return frame;
}

// Children of a bold frame keep the normal font.
void NormalFont(QWidget* frame)
{
    // Starting from the frame's own font keeps its family and point size and changes only the
    // weight.
    QFont normal = frame->font();
    normal.setBold(false);
    // Only direct children are set, and each passes the normal font on to its descendants, such as
    // subjectList inside subjectListArea. A child added after this call would inherit the bold
    // font, which is why the setup functions call NormalFont last.
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setFont(normal);
}

// With the default empty QKeySequence the action gets no shortcut. Every action is appended after
// the menu's existing entries, so call order is menu order.
QAction* Action(QMenu* menu, const char16_t* name, const char16_t* text,
                const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(QString::fromUtf16(text));
    action->setObjectName(QString::fromUtf16(name));
    action->setShortcut(shortcut);
    return action;
}

// A full-width strip of 7780 by 20 twips that shows only a solid colour.
QFrame* Line(QWidget* parent, const char16_t* name, int top, const QColor& colour)
{
    auto* line = Place(new QFrame(parent), name, 0, top, 7780, 20);
    // No frame is drawn, only the background fill.
    line->setFrameShape(QFrame::NoFrame);
    // Without autoFillBackground the palette's Window colour would not be painted.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    return line;
}

// Only the WindowText role changes, which is the colour a QLabel draws its text in; the background
// stays inherited.
void DarkRed(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    label->setPalette(palette);
}

} // namespace

// Searches toolbarActions from the start and skips separators, whose data is empty. Keys are
// compared case-sensitively with the key stored in data(), not with the tooltip: "Start" finds the
// button, but "Start Session" returns nullptr.
QAction* MainWindowUi::toolbarButton(const QString& key) const
{
    for (QAction* action : toolbarActions)
        if (!action->isSeparator() && action->data().toString() == key)
            return action;
    return nullptr;
}

// Order matters here. The font is set before any child exists so every widget inherits it.
// framesArea is created before the lines and frames that are parented to it. setupBottomPanel must
// run before bottomPanel is added to the layout. prompts and clock are only passed on to the two
// TimeFields.
void MainWindowUi::setupUi(QMainWindow* window, Prompts& prompts, const Clock& clock)
{
    window->setObjectName(QStringLiteral("mainWindow"));
    window->setWindowTitle(QStringLiteral("Chirpwise"));
    window->setWindowIcon(ProgramIcon(u"app"));
    // The design size of 7770 by 5955 twips is converted against this window.
    window->resize(TwipsToPixels(7770, window), TwipsToPixels(5955, window));
    // The window is laid out for a narrow dialog font of 8 points.
    QFont font = window->font();
    // The families are tried in this order, and the window's current family is last so that a font
    // remains when none of the named ones is installed.
    font.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), font.family()});
    font.setPointSizeF(8);
    window->setFont(font);

    setupToolbar(window);
    setupMenus(window);

    central = new QWidget(window);
    central->setObjectName(QStringLiteral("central"));
    window->setCentralWidget(central);
    // framesArea gets stretch 1 and takes all spare height. bottomPanel has a fixed height and
    // stays below it.
    auto* layout = new QVBoxLayout(central);
    // With no margins or spacing, twip coordinates inside framesArea start at the central widget's
    // edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    framesArea = new QWidget(central);
    framesArea->setObjectName(QStringLiteral("framesArea"));
    layout->addWidget(framesArea, 1);

    // A grey strip at top 0 and a white one directly under it at top 20 draw an etched rule below
    // the toolbar.
    shadowLine = Line(framesArea, u"shadowLine", 0, QColor(128, 128, 128));
    lightLine = Line(framesArea, u"lightLine", 20, Qt::white);
    setupTrainingSession(prompts, clock);
    setupSubjectList();
    setupBottomPanel();
    // bottomPanel is added without stretch, after framesArea, so it sits at the bottom.
    layout->addWidget(bottomPanel);
    // The status bar is built last because it only adds labels to the window's own status bar.
    setupStatusBar(window);
}

void MainWindowUi::setupToolbar(QMainWindow* window)
{
    toolbar = new QToolBar(window);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    // A fixed toolbar at the top keeps the ToolbarHeight offset that the frames are placed with
    // correct.
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(TwipsToPixels(300, window), TwipsToPixels(300, window)));
    window->addToolBar(Qt::TopToolBarArea, toolbar);

    // One toolbar slot. A null key makes a separator, and a null tip leaves the tooltip empty.
    struct Position
    {
        const char16_t* key; // null for a separator
        const char16_t* tip;
        const char16_t* picture;
    };
    // The fourteen initialisers fill all ToolbarPositions slots: five separators and nine buttons.
    // For example, "New" is the second slot and lands at index 1 of toolbarActions.
    const Position positions[ToolbarPositions] = {
        {nullptr, nullptr, nullptr},
        {u"New", u"New Session", u"toolbar-new"},
        {u"Open", u"Open Session", u"toolbar-open"},
        {u"Save", u"Save Session", u"toolbar-save"},
        {nullptr, nullptr, nullptr},
        {u"Options", u"Program Options", u"toolbar-options"},
        {nullptr, nullptr, nullptr},
        {u"Start", u"Start Session", u"toolbar-start"},
        {u"End", u"End Session", u"toolbar-end"},
        {nullptr, nullptr, nullptr},
        {u"Help", u"Help", u"toolbar-help"},
        {u"Internet", u"Chirpwise Web Site", u"toolbar-internet"},
        {nullptr, nullptr, nullptr},
        {u"Exit", nullptr, u"toolbar-exit"},
    };
    // "Start" and "End" are one group: exactly one of them shows pressed.
    auto* startEnd = new QActionGroup(toolbar);
    // Each slot appends exactly one action, separator or button, so an index in toolbarActions
    // always matches the slot order above.
    for (const Position& position : positions) {
        if (!position.key) {
            toolbarActions << toolbar->addSeparator();
            continue;
        }
        const QString key = QString::fromUtf16(position.key);
        QAction* action = toolbar->addAction(ProgramIcon(position.picture), key);
        // The key stored in data() is what toolbarButton matches on, independent of the text or
        // tooltip.
        action->setData(key);
        action->setObjectName(QStringLiteral("toolbar") + key);
        // "Exit" has a null tip, so its tooltip is an empty string.
        action->setToolTip(position.tip ? QString::fromUtf16(position.tip) : QString());
        // A QActionGroup is exclusive by default, so checking Start unchecks End and the reverse.
        if (key == QLatin1String("Start") || key == QLatin1String("End")) {
            action->setCheckable(true);
            startEnd->addAction(action);
        }
        toolbarActions << action;
    }
    // "End" is among the keys above, so this lookup finds a button. It gives the pair its one
    // pressed button from the start.
    toolbarButton(QStringLiteral("End"))->setChecked(true);
}

// Builds three top-level menus in display order and stores each action in a member for the code
// that connects them.
void MainWindowUi::setupMenus(QMainWindow* window)
{
    QMenuBar* bar = window->menuBar();
    sessionMenu = bar->addMenu(QStringLiteral("&Session"));
    sessionMenu->setObjectName(QStringLiteral("sessionMenu"));
    newSessionAction = Action(sessionMenu, u"newSessionAction", u"&New Session");
    openSessionAction = Action(sessionMenu, u"openSessionAction", u"&Open Session...",
                               QKeySequence(Qt::CTRL | Qt::Key_O));
    saveSessionAction = Action(sessionMenu, u"saveSessionAction", u"&Save Session",
                               QKeySequence(Qt::CTRL | Qt::Key_S));
    saveSessionAsAction = Action(sessionMenu, u"saveSessionAsAction", u"Save Session &As...");
    sessionMenu->addSeparator();
    startStopAction = Action(sessionMenu, u"startStopAction", u"S&tart Session");
    sessionMenu->addSeparator();
    optionsAction = Action(sessionMenu, u"optionsAction", u"&Program Options...");
    sessionMenu->addSeparator();
    exitAction = Action(sessionMenu, u"exitAction", u"E&xit", QKeySequence(Qt::CTRL | Qt::Key_X));

    subjectMenu = bar->addMenu(QStringLiteral("&Subject List"));
    subjectMenu->setObjectName(QStringLiteral("subjectMenu"));
    addSubjectAction = Action(subjectMenu, u"addSubjectAction", u"&Add Subject...");
    copySubjectAction = Action(subjectMenu, u"copySubjectAction", u"&Copy Subject...");
    editSubjectAction = Action(subjectMenu, u"editSubjectAction", u"&Edit Subject...");
    deleteSubjectAction = Action(subjectMenu, u"deleteSubjectAction", u"&Delete Subject...");
    enableSubjectAction = Action(subjectMenu, u"enableSubjectAction", u"&Enable/Disable Subject");
    subjectMenu->addSeparator();
    sortMenu = subjectMenu->addMenu(QStringLiteral("&Sort Subject List"));
    sortMenu->setObjectName(QStringLiteral("sortMenu"));
    sortByEnabledAction = Action(sortMenu, u"sortByEnabledAction", u"by &Enabled");
    sortByNameAction = Action(sortMenu, u"sortByNameAction", u"by &Subject");
    sortByRepetitionsAction = Action(sortMenu, u"sortByRepetitionsAction", u"by &Repetitions");
    sortByPauseAction = Action(sortMenu, u"sortByPauseAction", u"by &Pause");
    sortByLengthAction = Action(sortMenu, u"sortByLengthAction", u"by &Length");
    // At this point sortMenu holds only the five sort actions, so all five become checkable. They
    // are not in a QActionGroup, so checking one does not uncheck the others here.
    for (QAction* sort : sortMenu->actions())
        sort->setCheckable(true);
    // The separator and the Cancel entry are appended last and then hidden. They stay in the menu
    // but do not show until something sets them visible.
    menuCancelSeparator = subjectMenu->addSeparator();
    menuCancelSeparator->setObjectName(QStringLiteral("menuCancelSeparator"));
    menuCancelAction = Action(subjectMenu, u"menuCancelAction", u"<Ca&ncel>");
    menuCancelSeparator->setVisible(false);
    menuCancelAction->setVisible(false);

    helpMenu = bar->addMenu(QStringLiteral("&Help"));
    helpMenu->setObjectName(QStringLiteral("helpMenu"));
    helpContentsAction =
        Action(helpMenu, u"helpContentsAction", u"&Contents", QKeySequence(Qt::Key_F1));
    helpSearchAction = Action(helpMenu, u"helpSearchAction", u"&Search For Help On...");
    helpOnHelpAction = Action(helpMenu, u"helpOnHelpAction", u"&How To Use Help");
    helpMenu->addSeparator();
    checkUpdatesAction =
        Action(helpMenu, u"checkUpdatesAction", u"Check the &Web for Current Updates");
    helpMenu->addSeparator();
    aboutAction = Action(helpMenu, u"aboutAction", u"&About Chirpwise");
}

void MainWindowUi::setupTrainingSession(Prompts& prompts, const Clock& clock)
{
    // Design coordinates count the toolbar's 420 twips. The session frame's design top of 540
    // therefore lands 120 twips below the top of framesArea.
    const int top = -ToolbarHeight;
    sessionFrame =
        Frame(framesArea, u"sessionFrame", u"Training Session", 60, top + 540, 7635, 1035);
    nameLabel = Label(sessionFrame, u"nameLabel", u"Name:", 120, 330, 555, 225);
    nameField = Place(new QLineEdit(sessionFrame), u"nameField", 720, 300, 4035, 285);
    // Input is cut at 256 characters.
    nameField->setMaxLength(256);
    // Both radio buttons have sessionFrame as parent, so Qt's auto-exclusivity lets only one be
    // checked. playForOption starts as the checked one.
    playForOption = Place(new QRadioButton(QStringLiteral("Play for"), sessionFrame),
                          u"playForOption", 240, 690, 840, 315);
    playForField = Place(new DigitsField(sessionFrame), u"playForField", 1080, 660, 465, 285);
    minutesLabel = Label(sessionFrame, u"minutesLabel", u"minute(s)", 1620, 720, 765, 225);
    startOption = Place(new QRadioButton(QStringLiteral("Start:"), sessionFrame), u"startOption",
                        2460, 690, 720, 315);
    // Each TimeField receives the same prompts and clock that setupUi was given.
    startField =
        Place(new TimeField(prompts, clock, sessionFrame), u"startField", 3180, 660, 885, 285);
    endLabel = Label(sessionFrame, u"endLabel", u"End:", 4170, 720, 435, 225);
    endField = Place(new TimeField(prompts, clock, sessionFrame), u"endField", 4620, 660, 885, 285);
    playForOption->setChecked(true);
    // Runs after every child of sessionFrame exists, so none keeps the bold title font.
    NormalFont(sessionFrame);
}

void MainWindowUi::setupSubjectList()
{
    // The top is 1620 − 420 = 1200 twips. The session frame ends at 120 + 1035 = 1155, which
    // leaves a 45-twip gap between the two frames.
    subjectFrame =
        Frame(framesArea, u"subjectFrame", u"Subject List", 60, 1620 - ToolbarHeight, 7635, 2955);
    // A plain container of 7485 by 1590 twips. The list sits at its origin and is 7425 by 1485,
    // slightly smaller than the container.
    subjectListArea = Place(new QWidget(subjectFrame), u"subjectListArea", 120, 270, 7485, 1590);
    subjectList = Place(new SubjectListView(subjectListArea), u"subjectList", 0, 0, 7425, 1485);
    addSubjectButton = Button(subjectFrame, u"addSubjectButton", u"&Add Subject", 120, 1850);
    copySubjectButton = Button(subjectFrame, u"copySubjectButton", u"&Copy Subject", 1620, 1850);
    editSubjectButton = Button(subjectFrame, u"editSubjectButton", u"&Edit Subject", 3120, 1850);
    deleteSubjectButton =
        Button(subjectFrame, u"deleteSubjectButton", u"&Delete Subject", 4620, 1850);
    enableSubjectButton =
        Button(subjectFrame, u"enableSubjectButton", u"&Enable/Disable", 6120, 1850);
    pauseLabel = Label(subjectFrame, u"pauseLabel", u"Pause for", 120, 2250, 795, 225);
    subjectPauseField =
        Place(new DigitsField(subjectFrame), u"subjectPauseField", 960, 2220, 435, 285);
    pauseUnitLabel =
        Label(subjectFrame, u"pauseUnitLabel",
              u"second(s) after each subject.  (Silence between subjects.)", 1470, 2250, 4560, 225);
    breakLabel = Label(subjectFrame, u"breakLabel", u"Break for", 120, 2610, 795, 225);
    breakField = Place(new DigitsField(subjectFrame), u"breakField", 960, 2580, 435, 285);
    breakUnitLabel = Label(subjectFrame, u"breakUnitLabel",
                           u"minute(s) before repeating the subject list.", 1470, 2610, 4560, 225);
    showImagesBox = Place(new QCheckBox(QStringLiteral("Show Images"), subjectFrame),
                          u"showImagesBox", 6120, 2340, 1335, 255);
    showImagesBox->setChecked(true);
    // The eye button sits inside the area of the Show Images check box, which spans 6120 to 7455
    // across and 2340 to 2595 down.
    showImagesButton =
        Place(new QToolButton(subjectFrame), u"showImagesButton", 6615, 2450, 480, 480);
    showImagesButton->setAutoRaise(true);
    // This must follow Place. Only then does size() hold the 480-twip geometry, so the icon fills
    // the whole button. Before that, size() would be the widget's default size.
    showImagesButton->setIconSize(showImagesButton->size());
    showImagesButton->setIcon(ProgramIcon(u"eye-open"));
    // The button starts disabled.
    showImagesButton->setEnabled(false);
    // The direct children include subjectListArea, and the list inside it inherits the normal font
    // from there.
    NormalFont(subjectFrame);
}

void MainWindowUi::setupBottomPanel()
{
    bottomPanel = new QWidget(central);
    bottomPanel->setObjectName(QStringLiteral("bottomPanel"));
    // The fixed height of 1035 twips is why the layout in setupUi gives all spare height to
    // framesArea instead.
    bottomPanel->setFixedHeight(TwipsToPixels(1035, bottomPanel));
    leftPicture = Place(new QLabel(bottomPanel), u"leftPicture", 120, 135, 1140, 870);
    // The pixmap is requested at the label's 870-twip height converted to pixels, and the
    // alignment below centres it in the 1140-twip width.
    leftPicture->setPixmap(ProgramPixmap(u"panel-left", TwipsToPixels(870, leftPicture)));
    rightPicture = Place(new QLabel(bottomPanel), u"rightPicture", 6570, 90, 1140, 870);
    rightPicture->setPixmap(ProgramPixmap(u"panel-right", TwipsToPixels(870, rightPicture)));
    for (QLabel* picture : {rightPicture, leftPicture})
        picture->setAlignment(Qt::AlignCenter);

    // The top of −45 places the panel 45 twips above bottomPanel's upper edge. Its height of 1050
    // is 15 twips more than the panel's.
    controlPanel = Place(new QFrame(bottomPanel), u"controlPanel", 1350, -45, 5085, 1050);
    startStopButton = Place(new QToolButton(controlPanel), u"startStopButton", 90, 270, 530, 625);
    // The & makes Alt+T the mnemonic, the same letter as the menu's "S&tart Session".
    startStopButton->setText(QStringLiteral("S&tart"));
    startStopButton->setIcon(ProgramIcon(u"start"));
    startStopButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    statusPanel = Place(new QFrame(controlPanel), u"statusPanel", 675, 0, 4410, 1050);
    QFont small = statusPanel->font();
    // The font is set as a pixel size, so the status text does not follow the twip conversion the
    // geometry goes through. The labels below inherit it.
    small.setPixelSize(9);
    statusPanel->setFont(small);
    sessionLengthCaption =
        Label(statusPanel, u"sessionLengthCaption", u"Session Length:", 75, 225, 1005, 165);
    sessionLengthLabel = Label(statusPanel, u"sessionLengthLabel", u"0", 1170, 225, 2565, 165);
    activityCaption =
        Label(statusPanel, u"activityCaption", u"Current Status:", 75, 450, 1005, 165);
    activityLabel = Label(statusPanel, u"activityLabel", u"", 1170, 450, 3060, 165);
    // The captions end at 75 + 1005 = 1080 twips. Right-aligning them pushes their text against
    // the values that start at 1170.
    for (QLabel* label : {sessionLengthCaption, activityCaption})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DarkRed(sessionLengthLabel);
    DarkRed(activityLabel);
    // The range is 0 to 100, the bar starts empty, and no percentage text is drawn.
    passProgress = Place(new QProgressBar(statusPanel), u"passProgress", 240, 720, 3915, 180);
    passProgress->setRange(0, 100);
    passProgress->setValue(0);
    passProgress->setTextVisible(false);
}

void MainWindowUi::setupStatusBar(QMainWindow* window)
{
    // statusBar() creates the window's status bar if it has none yet.
    QStatusBar* bar = window->statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    fileNameLabel = new QLabel(bar);
    fileNameLabel->setObjectName(QStringLiteral("fileNameLabel"));
    fileNameLabel->setToolTip(QStringLiteral("Current Session File"));
    dateLabel = new QLabel(bar);
    dateLabel->setObjectName(QStringLiteral("dateLabel"));
    timeLabel = new QLabel(bar);
    timeLabel->setObjectName(QStringLiteral("timeLabel"));
    // The file name is a normal widget with stretch 1 and takes the free width on the left. Per
    // QStatusBar's rules, a temporary message covers it but not the permanent date and time labels
    // on the right.
    bar->addWidget(fileNameLabel, 1);
    bar->addPermanentWidget(dateLabel);
    bar->addPermanentWidget(timeLabel);
}

} // namespace Chirpwise
