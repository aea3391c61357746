#include "gui/mainwindowui.h"

#include "gui/datagrid.h"
#include "gui/digitsfield.h"
#include "gui/programicons.h"
#include "gui/session.h"
#include "gui/subjectcolumns.h"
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

template <typename Widget>
Widget* Place(Widget* widget, const char16_t* name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromUtf16(name));
    SetTwipsGeometry(widget, left, top, width, height);
    return widget;
}

QLabel* Label(QWidget* parent, const char16_t* name, const char16_t* text, int left, int top,
              int width, int height)
{
    return Place(new QLabel(QString::fromUtf16(text), parent), name, left, top, width, height);
}

QPushButton* Button(QWidget* parent, const char16_t* name, const char16_t* text, int left, int top)
{
    return Place(new QPushButton(QString::fromUtf16(text), parent), name, left, top, 1400, 315);
}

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
    QFont normal = frame->font();
    normal.setBold(false);
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setFont(normal);
}

QAction* Action(QMenu* menu, const char16_t* name, const char16_t* text,
                const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(QString::fromUtf16(text));
    action->setObjectName(QString::fromUtf16(name));
    action->setShortcut(shortcut);
    return action;
}

QFrame* Line(QWidget* parent, const char16_t* name, int top, const QColor& colour)
{
    auto* line = Place(new QFrame(parent), name, 0, top, 7780, 20);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    return line;
}

void DarkRed(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    label->setPalette(palette);
}

} // namespace

QAction* MainWindowUi::toolbarButton(const QString& key) const
{
    for (QAction* action : toolbarActions)
        if (!action->isSeparator() && action->data().toString() == key)
            return action;
    return nullptr;
}

void MainWindowUi::setupUi(QMainWindow* window, Prompts& prompts, const Clock& clock)
{
    window->setObjectName(QStringLiteral("frmMain"));
    window->setWindowTitle(QStringLiteral("Chirpwise"));
    window->setWindowIcon(ProgramIcon(u"app"));
    window->resize(TwipsToPixels(7770, window), TwipsToPixels(5955, window));
    // The window is laid out for a narrow dialog font of 8 points.
    QFont font = window->font();
    font.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), font.family()});
    font.setPointSizeF(8);
    window->setFont(font);

    setupToolbar(window);
    setupMenus(window);

    central = new QWidget(window);
    central->setObjectName(QStringLiteral("central"));
    window->setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    framesArea = new QWidget(central);
    framesArea->setObjectName(QStringLiteral("framesArea"));
    layout->addWidget(framesArea, 1);

    line1 = Line(framesArea, u"Line1", 0, QColor(128, 128, 128));
    line2 = Line(framesArea, u"Line2", 20, Qt::white);
    setupTrainingSession(prompts, clock);
    setupSubjectList();
    setupBottomPanel();
    layout->addWidget(picture1);
    setupStatusBar(window);
}

void MainWindowUi::setupToolbar(QMainWindow* window)
{
    toolbar = new QToolBar(window);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(TwipsToPixels(300, window), TwipsToPixels(300, window)));
    window->addToolBar(Qt::TopToolBarArea, toolbar);

    struct Position
    {
        const char16_t* key; // null for a separator
        const char16_t* tip;
        const char16_t* picture;
    };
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
    for (const Position& position : positions) {
        if (!position.key) {
            toolbarActions << toolbar->addSeparator();
            continue;
        }
        const QString key = QString::fromUtf16(position.key);
        QAction* action = toolbar->addAction(ProgramIcon(position.picture), key);
        action->setData(key);
        action->setObjectName(QStringLiteral("Toolbar1_") + key);
        action->setToolTip(position.tip ? QString::fromUtf16(position.tip) : QString());
        if (key == QLatin1String("Start") || key == QLatin1String("End")) {
            action->setCheckable(true);
            startEnd->addAction(action);
        }
        toolbarActions << action;
    }
    toolbarButton(QStringLiteral("End"))->setChecked(true);
}

void MainWindowUi::setupMenus(QMainWindow* window)
{
    QMenuBar* bar = window->menuBar();
    sessionMenu = bar->addMenu(QStringLiteral("&Session"));
    sessionMenu->setObjectName(QStringLiteral("FileMenu"));
    fileNewOpt = Action(sessionMenu, u"FileNewOpt", u"&New Session");
    fileOpenOpt = Action(sessionMenu, u"FileOpenOpt", u"&Open Session...",
                         QKeySequence(Qt::CTRL | Qt::Key_O));
    fileSaveOpt =
        Action(sessionMenu, u"FileSaveOpt", u"&Save Session", QKeySequence(Qt::CTRL | Qt::Key_S));
    fileSaveAsOpt = Action(sessionMenu, u"FileSaveAsOpt", u"Save Session &As...");
    sessionMenu->addSeparator();
    fileBegEndSession = Action(sessionMenu, u"FileBegEndSession", u"S&tart Session");
    sessionMenu->addSeparator();
    fileOptionsOpt = Action(sessionMenu, u"FileOptionsOpt", u"&Program Options...");
    sessionMenu->addSeparator();
    fileExitOpt = Action(sessionMenu, u"FileExitOpt", u"E&xit", QKeySequence(Qt::CTRL | Qt::Key_X));

    gridPopupMnu = bar->addMenu(QStringLiteral("&Subject List"));
    gridPopupMnu->setObjectName(QStringLiteral("GridPopupMnu"));
    gridMnuAdd = Action(gridPopupMnu, u"GridMnuAdd", u"&Add Subject...");
    gridMnuCopy = Action(gridPopupMnu, u"GridMnuCopy", u"&Copy Subject...");
    gridMnuEdit = Action(gridPopupMnu, u"GridMnuEdit", u"&Edit Subject...");
    gridMnuDelete = Action(gridPopupMnu, u"GridMnuDelete", u"&Delete Subject...");
    gridMnuEnable = Action(gridPopupMnu, u"GridMnuEnable", u"&Enable/Disable Subject");
    gridPopupMnu->addSeparator();
    gridMnuSort = gridPopupMnu->addMenu(QStringLiteral("&Sort Subject List"));
    gridMnuSort->setObjectName(QStringLiteral("GridMnuSort"));
    gridMnuSortEnabled = Action(gridMnuSort, u"GridMnuSortEnabled", u"by &Enabled");
    gridMnuSortSubject = Action(gridMnuSort, u"GridMnuSortSubject", u"by &Subject");
    gridMnuSortReps = Action(gridMnuSort, u"GridMnuSortReps", u"by &Repetitions");
    gridMnuSortPause = Action(gridMnuSort, u"GridMnuSortPause", u"by &Pause");
    gridMnuSortLength = Action(gridMnuSort, u"GridMnuSortLength", u"by &Length");
    for (QAction* sort : gridMnuSort->actions())
        sort->setCheckable(true);
    gridMnuSeperator3 = gridPopupMnu->addSeparator();
    gridMnuSeperator3->setObjectName(QStringLiteral("GridMnuSeperator3"));
    gridMnuCancel = Action(gridPopupMnu, u"GridMnuCancel", u"<Ca&ncel>");
    gridMnuSeperator3->setVisible(false);
    gridMnuCancel->setVisible(false);

    helpMenu = bar->addMenu(QStringLiteral("&Help"));
    helpMenu->setObjectName(QStringLiteral("HelpMenu"));
    helpContentsOpt = Action(helpMenu, u"HelpContentsOpt", u"&Contents", QKeySequence(Qt::Key_F1));
    helpSearchOpt = Action(helpMenu, u"HelpSearchOpt", u"&Search For Help On...");
    helpHowToOpt = Action(helpMenu, u"HelpHowToOpt", u"&How To Use Help");
    helpMenu->addSeparator();
    helpUpdatesOpt = Action(helpMenu, u"HelpUpdatesOpt", u"Check the &Web for Current Updates");
    helpMenu->addSeparator();
    helpAboutOpt = Action(helpMenu, u"HelpAboutOpt", u"&About Chirpwise");
}

void MainWindowUi::setupTrainingSession(Prompts& prompts, const Clock& clock)
{
    const int top = -ToolbarHeight;
    frame1 = Frame(framesArea, u"Frame1", u"Training Session", 60, top + 540, 7635, 1035);
    label1 = Label(frame1, u"Label1", u"Name:", 120, 330, 555, 225);
    sessionName = Place(new QLineEdit(frame1), u"SessionName", 720, 300, 4035, 285);
    sessionName->setMaxLength(256);
    option1 =
        Place(new QRadioButton(QStringLiteral("Play for"), frame1), u"Option1", 240, 690, 840, 315);
    playFor = Place(new DigitsField(frame1), u"PlayFor", 1080, 660, 465, 285);
    label2 = Label(frame1, u"Label2", u"minute(s)", 1620, 720, 765, 225);
    option2 =
        Place(new QRadioButton(QStringLiteral("Start:"), frame1), u"Option2", 2460, 690, 720, 315);
    playStart = Place(new TimeField(prompts, clock, frame1), u"PlayStart", 3180, 660, 885, 285);
    label3 = Label(frame1, u"Label3", u"End:", 4170, 720, 435, 225);
    playEnd = Place(new TimeField(prompts, clock, frame1), u"PlayEnd", 4620, 660, 885, 285);
    option1->setChecked(true);
    NormalFont(frame1);
}

void MainWindowUi::setupSubjectList()
{
    frame2 = Frame(framesArea, u"Frame2", u"Subject List", 60, 1620 - ToolbarHeight, 7635, 2955);
    picture3 = Place(new QWidget(frame2), u"Picture3", 120, 270, 7485, 1590);
    grid = Place(new DataGrid(0, picture3), u"SSDBGrid1", 0, 0, 7425, 1485);
    SetUpSubjectColumns(*grid);
    addSubjectKey = Button(frame2, u"AddSubjectKey", u"&Add Subject", 120, 1850);
    copySubjectKey = Button(frame2, u"CopySubjectKey", u"&Copy Subject", 1620, 1850);
    editSubjectKey = Button(frame2, u"EditSubjectKey", u"&Edit Subject", 3120, 1850);
    deleteSubjectKey = Button(frame2, u"DeleteSubjectKey", u"&Delete Subject", 4620, 1850);
    enableSubjectKey = Button(frame2, u"EnableSubjectKey", u"&Enable/Disable", 6120, 1850);
    pauseCaption1 = Label(frame2, u"PauseCaption1", u"Pause for", 120, 2250, 795, 225);
    subjectPause = Place(new DigitsField(frame2), u"SubjectPause", 960, 2220, 435, 285);
    pauseCaption2 =
        Label(frame2, u"PauseCaption2",
              u"second(s) after each subject.  (Silence between subjects.)", 1470, 2250, 4560, 225);
    breakCaption1 = Label(frame2, u"BreakCaption1", u"Break for", 120, 2610, 795, 225);
    breakTime = Place(new DigitsField(frame2), u"BreakTime", 960, 2580, 435, 285);
    breakCaption2 = Label(frame2, u"BreakCaption2", u"minute(s) before repeating the subject list.",
                          1470, 2610, 4560, 225);
    showPic = Place(new QCheckBox(QStringLiteral("Show Images"), frame2), u"ShowPic", 6120, 2340,
                    1335, 255);
    showPic->setChecked(true);
    showPicEyes = Place(new QToolButton(frame2), u"ShowPicEyes", 6615, 2450, 480, 480);
    showPicEyes->setAutoRaise(true);
    showPicEyes->setIconSize(showPicEyes->size());
    showPicEyes->setIcon(ProgramIcon(u"eye-open"));
    showPicEyes->setEnabled(false);
    NormalFont(frame2);
}

void MainWindowUi::setupBottomPanel()
{
    picture1 = new QWidget(central);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setFixedHeight(TwipsToPixels(1035, picture1));
    image4 = Place(new QLabel(picture1), u"Image4", 120, 135, 1140, 870);
    image4->setPixmap(ProgramPixmap(u"panel-left", TwipsToPixels(870, image4)));
    image3 = Place(new QLabel(picture1), u"Image3", 6570, 90, 1140, 870);
    image3->setPixmap(ProgramPixmap(u"panel-right", TwipsToPixels(870, image3)));
    for (QLabel* picture : {image3, image4})
        picture->setAlignment(Qt::AlignCenter);

    frame4 = Place(new QFrame(picture1), u"Frame4", 1350, -45, 5085, 1050);
    command2 = Place(new QToolButton(frame4), u"Command2", 90, 270, 530, 625);
    command2->setText(QStringLiteral("S&tart"));
    command2->setIcon(ProgramIcon(u"start"));
    command2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    frame3 = Place(new QFrame(frame4), u"Frame3", 675, 0, 4410, 1050);
    QFont small = frame3->font();
    small.setPixelSize(9);
    frame3->setFont(small);
    lblTotalLength = Label(frame3, u"lblTotalLength", u"Session Length:", 75, 225, 1005, 165);
    totalLength = Label(frame3, u"TotalLength", u"0", 1170, 225, 2565, 165);
    lblActivity = Label(frame3, u"lblActivity", u"Current Status:", 75, 450, 1005, 165);
    activity = Label(frame3, u"Activity", u"", 1170, 450, 3060, 165);
    for (QLabel* label : {lblTotalLength, lblActivity})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DarkRed(totalLength);
    DarkRed(activity);
    statusBar = Place(new QProgressBar(frame3), u"StatusBar", 240, 720, 3915, 180);
    statusBar->setRange(0, 100);
    statusBar->setValue(0);
    statusBar->setTextVisible(false);
}

void MainWindowUi::setupStatusBar(QMainWindow* window)
{
    QStatusBar* bar = window->statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    filePanel = new QLabel(bar);
    filePanel->setObjectName(QStringLiteral("StatusBar1_File"));
    filePanel->setToolTip(QStringLiteral("Current Session File"));
    datePanel = new QLabel(bar);
    datePanel->setObjectName(QStringLiteral("StatusBar1_Date"));
    timePanel = new QLabel(bar);
    timePanel->setObjectName(QStringLiteral("StatusBar1_Time"));
    bar->addWidget(filePanel, 1);
    bar->addPermanentWidget(datePanel);
    bar->addPermanentWidget(timePanel);
}

SessionWidgets MainWindowUi::sessionWidgets() const
{
    SessionWidgets widgets;
    widgets.sessionName = sessionName;
    widgets.option1 = option1;
    widgets.playFor = playFor;
    widgets.option2 = option2;
    widgets.playStart = playStart;
    widgets.playEnd = playEnd;
    widgets.subjectPause = subjectPause;
    widgets.breakTime = breakTime;
    widgets.grid = grid;
    widgets.totalLength = totalLength;
    return widgets;
}

} // namespace Chirpwise
