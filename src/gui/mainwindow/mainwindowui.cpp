// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/mainwindowui.h"

#include "core/session/sessionfile.h"
#include "gui/fields/digitsfield.h"
#include "gui/fields/timefield.h"
#include "gui/mainwindow/subjectlistview.h"
#include "gui/programicons.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

namespace Chirpwise {

namespace {

// Gives `widget` an object name taken from a UTF-16 literal and hands the same pointer back, so
// that it can wrap a `new` expression in one line; Qt's findChild can then find the widget by that
// name.
template <typename Widget> Widget* Named(Widget* widget, const char16_t* name)
{
    widget->setObjectName(QString::fromUtf16(name));
    return widget;
}

// A label owned by `parent` that shows `text` and carries the object name `name`.
QLabel* Label(QWidget* parent, const char16_t* name, const QString& text)
{
    return Named(new QLabel(text, parent), name);
}

// A push button owned by `parent` that shows `text` and carries the object name `name`.
QPushButton* Button(QWidget* parent, const char16_t* name, const QString& text)
{
    return Named(new QPushButton(text, parent), name);
}

// A frame with a bold title. Only the weight is set, so the frame and its
// children otherwise follow the desktop font; the children keep the normal weight.
QGroupBox* Frame(QWidget* parent, const char16_t* name, const QString& title)
{
    auto* frame = Named(new QGroupBox(title, parent), name);
    // A default QFont with only the bold flag set: setFont keeps the flags it was given and takes
    // every other property from the parent, which is what keeps the desktop's family and size.
    QFont bold;
    bold.setBold(true);
    frame->setFont(bold);
    return frame;
}

// Resets to normal weight the direct children of `frame`, which otherwise inherit the frame's bold
// font. Only the widgets that exist at the time of the call are reset, so it has to run after the
// frame's last child is created. Grandchildren inherit from their now normal-weight parent.
void NormalWeight(QWidget* frame)
{
    QFont normal;
    normal.setBold(false);
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setFont(normal);
}

// Adds an item with `text` to `menu`, names it `name` and sets its shortcut. The default empty
// sequence leaves the item with no shortcut.
QAction* Action(QMenu* menu, const char16_t* name, const QString& text,
                const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromUtf16(name));
    action->setShortcut(shortcut);
    return action;
}

// A field as wide as `sample` in its own font, with the frame and margins its
// style gives it.
void FitWidth(QLineEdit* field, const QString& sample)
{
    // The style option carries the field's own state, palette and font, plus the frame width the
    // style uses for line edits, so that sizeFromContents adds the same frame the field will
    // actually draw.
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    // Text margins set on the field count on both sides, in addition to the fixed inner margin
    // below.
    const QMargins margins = field->textMargins();
    // Qt's line edit keeps a margin of 2 pixels each side of its text.
    const QSize text(field->fontMetrics().horizontalAdvance(sample) + margins.left() +
                         margins.right() + 4,
                     field->sizeHint().height());
    // Only the width is fixed. The height of the sample size comes from the field's size hint, so
    // the field keeps its normal height.
    field->setFixedWidth(
        field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, field).width());
}

// The height of a line of wrapped text in a label, which rounds each line up to
// whole pixels.
int LineHeight(const QFont& font)
{
    // Lays out a single "X" on one line that is far wider than the text, so the line cannot wrap.
    // Its height is the font's layout line height.
    QTextLayout layout(QStringLiteral("X"), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1000);
    layout.endLayout();
    // Rounds up, as a label does per line. A line of 16.2 pixels, for example, counts as 17, so
    // two lines need 34 and not 32.4.
    return qCeil(line.height());
}

// Keeps a toolbar button without a tip from showing its action's text as one.
class NoToolTip : public QObject
{
public:
    using QObject::QObject;

protected:
    // Swallows every tooltip event on the watched widget by returning true, so nothing is shown.
    // All other events go on to the default handling.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void MainWindowUi::setupUi(QMainWindow* window, Prompts& prompts, const Clock& clock)
{
    // The window's object name, title and program icon.
    window->setObjectName(QStringLiteral("mainWindow"));
    window->setWindowTitle(tr("Chirpwise"));
    window->setWindowIcon(ProgramIcon(u"app"));

    // The menus and the toolbar are built first, because the group below collects their actions.
    setupMenus(window);
    setupToolbar(window);
    // A group with no exclusion, so its actions do not uncheck one another. It only lets the
    // listed commands be enabled or disabled together. Start/Stop, the toolbar's Start and End and
    // the menu's Exit are not in it.
    lockedWhilePlaying = new QActionGroup(window);
    lockedWhilePlaying->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (QAction* command :
         {newSessionAction, openSessionAction, saveSessionAction, saveSessionAsAction,
          recentMenu->menuAction(), optionsAction, toolbarNewAction, toolbarOpenAction,
          toolbarSaveAction, toolbarOptionsAction, toolbarHelpAction, webSiteAction,
          toolbarExitAction, subjectMenu->menuAction(), helpMenu->menuAction()})
        lockedWhilePlaying->addAction(command);

    // A resizable scroll area holds all the content. When the window is smaller than the content,
    // it scrolls instead of squeezing the frames.
    contentArea = Named(new QScrollArea(window), u"contentArea");
    contentArea->setWidgetResizable(true);
    contentArea->setFrameShape(QFrame::NoFrame);
    // Tab goes to the fields inside, scrolling them into view.
    contentArea->setFocusPolicy(Qt::NoFocus);
    window->setCentralWidget(contentArea);
    // The one widget inside the scroll area. It has no margins, so the line below meets the
    // toolbar edge to edge.
    central = Named(new QWidget(contentArea), u"central");
    contentArea->setWidget(central);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    // A sunken horizontal line that separates the toolbar from the frames.
    toolbarLine = Named(new QFrame(central), u"toolbarLine");
    toolbarLine->setFrameShape(QFrame::HLine);
    toolbarLine->setFrameShadow(QFrame::Sunken);
    layout->addWidget(toolbarLine);

    // The frames keep the layout's default side margins but get no top or bottom margin. The
    // stretch of 1 gives this area all the extra height over the bottom panel.
    framesArea = Named(new QWidget(central), u"framesArea");
    auto* frames = new QVBoxLayout(framesArea);
    frames->setContentsMargins(frames->contentsMargins().left(), 0,
                               frames->contentsMargins().right(), 0);
    layout->addWidget(framesArea, 1);
    // Both frames are created as children of framesArea, so that area has to exist first.
    setupTrainingSession(prompts, clock);
    setupSubjectList();
    frames->addWidget(sessionFrame);
    // Only the subject frame stretches, so extra height goes to the list and the session frame
    // keeps its natural height.
    frames->addWidget(subjectFrame, 1);
    setupBottomPanel();
    layout->addWidget(bottomPanel);
    setupStatusBar(window);

    // Tab follows the window from top to bottom, left to right.
    const QList<QWidget*> tabOrder{nameField,         playForOption,       playForField,
                                   startOption,       startField,          endField,
                                   subjectList,       addSubjectButton,    copySubjectButton,
                                   editSubjectButton, deleteSubjectButton, enableSubjectButton,
                                   subjectPauseField, breakField,          showImagesBox,
                                   showImagesButton,  startStopButton};
    // Chains each widget to the next one in the list. The 17 widgets make 16 setTabOrder calls,
    // from the name field to Start.
    for (qsizetype next = 1; next < tabOrder.size(); ++next)
        QWidget::setTabOrder(tabOrder.at(next - 1), tabOrder.at(next));
}

void MainWindowUi::setupToolbar(QMainWindow* window)
{
    // A fixed toolbar at the top that can be neither dragged nor floated.
    toolbar = new QToolBar(window);
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    window->addToolBar(Qt::TopToolBarArea, toolbar);

    // Each button has a picture, a tip and a short text, which is what a screen
    // reader says for it. The buttons are actions of their own: the menus show
    // no pictures, and the toolbar's New, Open, Help and Exit are locked at
    // other times than the menus' items.
    const auto own = [this](const char16_t* name, const char16_t* picture, const QString& text,
                            const QString& tip) {
        // Adds an action with a program icon, a short text and a tip to the toolbar, names it, and
        // returns it so the caller can keep it.
        QAction* action = toolbar->addAction(ProgramIcon(picture), text);
        action->setObjectName(QString::fromUtf16(name));
        action->setToolTip(tip);
        return action;
    };
    // The toolbar starts with a separator, and groups of buttons are divided by further
    // separators.
    toolbar->addSeparator();
    toolbarNewAction = own(u"toolbarNew", u"toolbar-new", tr("New"), tr("New Session"));
    toolbarOpenAction = own(u"toolbarOpen", u"toolbar-open", tr("Open"), tr("Open Session"));
    toolbarSaveAction = own(u"toolbarSave", u"toolbar-save", tr("Save"), tr("Save Session"));
    toolbar->addSeparator();
    toolbarOptionsAction =
        own(u"toolbarOptions", u"toolbar-options", tr("Options"), tr("Program Options"));
    toolbar->addSeparator();
    toolbarStartAction = own(u"toolbarStart", u"toolbar-start", tr("Start"), tr("Start Session"));
    toolbarEndAction = own(u"toolbarEnd", u"toolbar-end", tr("End"), tr("End Session"));
    toolbar->addSeparator();
    toolbarHelpAction = own(u"toolbarHelp", u"toolbar-help", tr("Help"), tr("Help"));
    webSiteAction =
        own(u"toolbarInternet", u"toolbar-internet", tr("Internet"), tr("Chirpwise Web Site"));
    toolbar->addSeparator();
    // Exit gets an empty tip. The filter below stops Qt from showing its text instead.
    toolbarExitAction = own(u"toolbarExit", u"toolbar-exit", tr("Exit"), QString());
    // A button without a tip would show its action's text as one.
    toolbar->widgetForAction(toolbarExitAction)
        ->installEventFilter(new NoToolTip(toolbarExitAction));

    // A QActionGroup is exclusive by default, so exactly one of the two checkable buttons, Start
    // or End, is checked at a time.
    startEndGroup = new QActionGroup(toolbar);
    for (QAction* action : {toolbarStartAction, toolbarEndAction}) {
        action->setCheckable(true);
        startEndGroup->addAction(action);
    }
    // End starts checked, the state the buttons show before any session has been started.
    toolbarEndAction->setChecked(true);
}

void MainWindowUi::setupMenus(QMainWindow* window)
{
    QMenuBar* bar = window->menuBar();
    // The Session menu carries the file commands, a Recent Sessions submenu, Start Session, the
    // program options and Exit, with separators between the groups.
    sessionMenu = bar->addMenu(tr("&Session"));
    sessionMenu->setObjectName(QStringLiteral("sessionMenu"));
    newSessionAction = Action(sessionMenu, u"newSessionAction", tr("&New Session"),
                              QKeySequence(Qt::CTRL | Qt::Key_N));
    openSessionAction = Action(sessionMenu, u"openSessionAction", tr("&Open Session..."),
                               QKeySequence(Qt::CTRL | Qt::Key_O));
    saveSessionAction = Action(sessionMenu, u"saveSessionAction", tr("&Save Session"),
                               QKeySequence(Qt::CTRL | Qt::Key_S));
    saveSessionAsAction = Action(sessionMenu, u"saveSessionAsAction", tr("Save Session &As..."));
    recentMenu = sessionMenu->addMenu(tr("&Recent Sessions"));
    recentMenu->setObjectName(QStringLiteral("recentMenu"));
    sessionMenu->addSeparator();
    startStopAction = Action(sessionMenu, u"startStopAction", tr("S&tart Session"));
    sessionMenu->addSeparator();
    optionsAction = Action(sessionMenu, u"optionsAction", tr("&Program Options..."));
    sessionMenu->addSeparator();
    // Exit gets several shortcuts, gathered below.
    exitAction = Action(sessionMenu, u"exitAction", tr("E&xit"));
    // Ctrl+X stays Cut in a text field, which takes the key first. Ctrl+Q is
    // the desktop's Quit, also where its key scheme names none.
    QList<QKeySequence> exitKeys{QKeySequence(Qt::CTRL | Qt::Key_X),
                                 QKeySequence(Qt::CTRL | Qt::Key_Q)};
    // Adds the platform's Quit bindings after Ctrl+X and Ctrl+Q, skipping any that are already in
    // the list. If the platform's Quit is Ctrl+Q, for example, the list stays at two keys.
    for (const QKeySequence& quit : QKeySequence::keyBindings(QKeySequence::Quit))
        if (!exitKeys.contains(quit))
            exitKeys << quit;
    exitAction->setShortcuts(exitKeys);

    // The Subject List menu mirrors the buttons of the subject frame and holds a Sort submenu.
    subjectMenu = bar->addMenu(tr("Subject &List"));
    subjectMenu->setObjectName(QStringLiteral("subjectMenu"));
    addSubjectAction = Action(subjectMenu, u"addSubjectAction", tr("&Add Subject..."));
    copySubjectAction = Action(subjectMenu, u"copySubjectAction", tr("&Copy Subject..."));
    editSubjectAction = Action(subjectMenu, u"editSubjectAction", tr("&Edit Subject..."));
    deleteSubjectAction = Action(subjectMenu, u"deleteSubjectAction", tr("&Delete Subject..."));
    enableSubjectAction =
        Action(subjectMenu, u"enableSubjectAction", tr("Ena&ble/Disable Subject"));
    subjectMenu->addSeparator();
    sortMenu = subjectMenu->addMenu(tr("&Sort Subject List"));
    sortMenu->setObjectName(QStringLiteral("sortMenu"));
    sortByEnabledAction = Action(sortMenu, u"sortByEnabledAction", tr("by &Enabled"));
    sortByNameAction = Action(sortMenu, u"sortByNameAction", tr("by &Subject"));
    sortByRepetitionsAction = Action(sortMenu, u"sortByRepetitionsAction", tr("by &Repetitions"));
    sortByPauseAction = Action(sortMenu, u"sortByPauseAction", tr("by &Pause"));
    sortByLengthAction = Action(sortMenu, u"sortByLengthAction", tr("by &Length"));
    // At this point the sort menu holds exactly the five sort orders, and each of them becomes
    // checkable.
    for (QAction* sort : sortMenu->actions())
        sort->setCheckable(true);
    // A separator and a Cancel item, both hidden when the menu is built. Their visibility can be
    // switched later through these members.
    menuCancelSeparator = subjectMenu->addSeparator();
    menuCancelSeparator->setObjectName(QStringLiteral("menuCancelSeparator"));
    menuCancelAction = Action(subjectMenu, u"menuCancelAction", tr("<Ca&ncel>"));
    menuCancelSeparator->setVisible(false);
    menuCancelAction->setVisible(false);

    helpMenu = bar->addMenu(tr("&Help"));
    helpMenu->setObjectName(QStringLiteral("helpMenu"));
    // F1 opens the help contents.
    helpContentsAction =
        Action(helpMenu, u"helpContentsAction", tr("&Contents"), QKeySequence(Qt::Key_F1));
    helpSearchAction = Action(helpMenu, u"helpSearchAction", tr("&Search For Help On..."));
    helpOnHelpAction = Action(helpMenu, u"helpOnHelpAction", tr("&How To Use Help"));
    helpMenu->addSeparator();
    checkUpdatesAction =
        Action(helpMenu, u"checkUpdatesAction", tr("Check the &Web for Current Updates"));
    helpMenu->addSeparator();
    aboutAction = Action(helpMenu, u"aboutAction", tr("&About Chirpwise"));
}

void MainWindowUi::setupTrainingSession(Prompts& prompts, const Clock& clock)
{
    // The session frame holds the name row and, below it, the schedule row. The frame is bold, and
    // its children are reset to normal weight further down.
    sessionFrame = Frame(framesArea, u"sessionFrame", tr("Training Session"));
    nameLabel = Label(sessionFrame, u"nameLabel", tr("Name:"));
    nameField = Named(new QLineEdit(sessionFrame), u"nameField");
    // The name may be no longer than the session file's text limit.
    nameField->setMaxLength(int(MaxTextLength));
    // The buddy lets the label's mnemonic move focus to the field.
    nameLabel->setBuddy(nameField);
    playForOption = Named(new QRadioButton(tr("Play for"), sessionFrame), u"playForOption");
    playForField = Named(new DigitsField(sessionFrame), u"playForField");
    playForField->setAccessibleName(tr("Play for minutes"));
    minutesLabel = Label(sessionFrame, u"minutesLabel", tr("minute(s)"));
    startOption = Named(new QRadioButton(tr("Start:"), sessionFrame), u"startOption");
    startField = Named(new TimeField(prompts, clock, sessionFrame), u"startField");
    startField->setAccessibleName(tr("Start time"));
    endLabel = Label(sessionFrame, u"endLabel", tr("End:"));
    endField = Named(new TimeField(prompts, clock, sessionFrame), u"endField");
    endField->setAccessibleName(tr("End time"));
    endLabel->setBuddy(endField);
    // "Play for" starts selected. The two radio buttons share a parent, so they exclude each
    // other.
    playForOption->setChecked(true);
    // Five digits of room for the minutes, and room for "00:00 MM" in the two time fields.
    FitWidth(playForField, QStringLiteral("00000"));
    for (QLineEdit* time : {startField, endField})
        FitWidth(time, QStringLiteral("00:00 MM"));
    // Runs after every child of the frame has been created.
    NormalWeight(sessionFrame);

    // The start and end times stand apart from the minutes, a few spaces wide.
    const int gap = sessionFrame->fontMetrics().averageCharWidth() * 3;
    auto* schedule = new QHBoxLayout;
    schedule->addWidget(playForOption);
    schedule->addWidget(playForField);
    schedule->addWidget(minutesLabel);
    schedule->addSpacing(gap);
    schedule->addWidget(startOption);
    schedule->addWidget(startField);
    schedule->addSpacing(gap / 2);
    schedule->addWidget(endLabel);
    schedule->addWidget(endField);
    // The trailing stretch keeps the schedule row packed to the left.
    schedule->addStretch(1);
    auto* form = new QFormLayout(sessionFrame);
    // Fields that are not fixed, such as the name, grow to the row's width. The fixed-width number
    // and time fields keep their width.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(nameLabel, nameField);
    // The schedule layout fills a row of its own across both form columns.
    form->addRow(schedule);
}

void MainWindowUi::setupSubjectList()
{
    subjectFrame = Frame(framesArea, u"subjectFrame", tr("Subject List"));
    // The list sits alone in a margin-free area, which holds the row of the layout that gets the
    // stretch.
    subjectListArea = Named(new QWidget(subjectFrame), u"subjectListArea");
    subjectList = Named(new SubjectListView(subjectListArea), u"subjectList");
    subjectList->setAccessibleName(tr("Subject List"));
    auto* listLayout = new QVBoxLayout(subjectListArea);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(subjectList);

    addSubjectButton = Button(subjectFrame, u"addSubjectButton", tr("&Add Subject"));
    copySubjectButton = Button(subjectFrame, u"copySubjectButton", tr("&Copy Subject"));
    editSubjectButton = Button(subjectFrame, u"editSubjectButton", tr("&Edit Subject"));
    deleteSubjectButton = Button(subjectFrame, u"deleteSubjectButton", tr("&Delete Subject"));
    enableSubjectButton = Button(subjectFrame, u"enableSubjectButton", tr("Ena&ble/Disable"));
    auto* buttons = new QHBoxLayout;
    // Every button gets a stretch of 1, so the five share the row's width equally.
    for (QPushButton* button : {addSubjectButton, copySubjectButton, editSubjectButton,
                                deleteSubjectButton, enableSubjectButton})
        buttons->addWidget(button, 1);

    pauseLabel = Label(subjectFrame, u"pauseLabel", tr("Pause for"));
    subjectPauseField = Named(new DigitsField(subjectFrame), u"subjectPauseField");
    pauseUnitLabel = Label(subjectFrame, u"pauseUnitLabel",
                           tr("second(s) after each subject.  (Silence between subjects.)"));
    breakLabel = Label(subjectFrame, u"breakLabel", tr("Break for"));
    breakField = Named(new DigitsField(subjectFrame), u"breakField");
    breakUnitLabel =
        Label(subjectFrame, u"breakUnitLabel", tr("minute(s) before repeating the subject list."));
    pauseLabel->setBuddy(subjectPauseField);
    breakLabel->setBuddy(breakField);
    // The captions beside the fields read alike in some languages ("Pause von"):
    // a screen reader gets each field's whole meaning.
    subjectPauseField->setAccessibleName(tr("Pause after each subject, in seconds"));
    breakField->setAccessibleName(tr("Break before repeating the subject list, in minutes"));
    // Four digits of room for the pause and break fields.
    for (QLineEdit* field : {subjectPauseField, breakField})
        FitWidth(field, QStringLiteral("0000"));

    showImagesBox = Named(new QCheckBox(tr("Show Images"), subjectFrame), u"showImagesBox");
    // "Show Images" starts checked, and the eye button beside it starts disabled.
    showImagesBox->setChecked(true);
    showImagesButton = Named(new QToolButton(subjectFrame), u"showImagesButton");
    showImagesButton->setAccessibleName(tr("Show or hide images"));
    showImagesButton->setToolTip(tr("Show or hide images"));
    showImagesButton->setAutoRaise(true);
    // The eye icon is two text lines high, so it scales with the font.
    const int eye = showImagesButton->fontMetrics().height() * 2;
    showImagesButton->setIconSize(QSize(eye, eye));
    showImagesButton->setIcon(ProgramIcon(u"eye-open"));
    showImagesButton->setEnabled(false);
    NormalWeight(subjectFrame);

    auto* settings = new QGridLayout;
    settings->addWidget(pauseLabel, 0, 0);
    settings->addWidget(subjectPauseField, 0, 1);
    settings->addWidget(pauseUnitLabel, 0, 2);
    settings->addWidget(breakLabel, 1, 0);
    settings->addWidget(breakField, 1, 1);
    settings->addWidget(breakUnitLabel, 1, 2);
    // An empty stretching column 3 keeps the fields and captions at their natural width, pushing
    // the eye column to the right.
    settings->setColumnStretch(3, 1);
    auto* showImages = new QVBoxLayout;
    showImages->setSpacing(0);
    showImages->addWidget(showImagesBox, 0, Qt::AlignHCenter);
    showImages->addWidget(showImagesButton, 0, Qt::AlignHCenter);
    // The check box and the eye button stack in column 4, spanning both rows and centred between
    // them.
    settings->addLayout(showImages, 0, 4, 2, 1, Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(subjectFrame);
    layout->addWidget(subjectListArea, 1);
    layout->addLayout(buttons);
    layout->addLayout(settings);
}

void MainWindowUi::setupBottomPanel()
{
    // The bottom panel places the Start/End button and the status between two pictures.
    bottomPanel = Named(new QWidget(central), u"bottomPanel");
    controlPanel = Named(new QFrame(bottomPanel), u"controlPanel");
    startStopButton = Named(new QToolButton(controlPanel), u"startStopButton");
    startStopButton->setText(tr("S&tart"));
    startStopButton->setIcon(ProgramIcon(u"start"));
    startStopButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const int line = startStopButton->fontMetrics().height();
    // The icon is two text lines square, so it scales with the font.
    startStopButton->setIconSize(QSize(line * 2, line * 2));
    // "End" replaces "Start" while a session plays: the status beside stays in place.
    startStopButton->setMinimumWidth(startStopButton->sizeHint().width());

    // The status panel holds the session length, the current status and a progress bar.
    statusPanel = Named(new QFrame(controlPanel), u"statusPanel");
    sessionLengthCaption = Label(statusPanel, u"sessionLengthCaption", tr("Session Length:"));
    sessionLengthLabel = Label(statusPanel, u"sessionLengthLabel", QStringLiteral("0"));
    activityCaption = Label(statusPanel, u"activityCaption", tr("Current Status:"));
    activityLabel = Label(statusPanel, u"activityLabel", QString());
    // A status too long for one line goes on to a second one (see StatusDisplay).
    activityLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // At least 32 average characters wide and two wrapped lines high. With 17-pixel lines, for
    // example, that is 34 pixels, so a second line of status does not change the panel's height.
    activityLabel->setMinimumSize(activityLabel->fontMetrics().averageCharWidth() * 32,
                                  LineHeight(activityLabel->font()) * 2);
    passProgress = Named(new QProgressBar(statusPanel), u"passProgress");
    // A percentage from 0 to 100 without a text, no taller than one text line.
    passProgress->setRange(0, 100);
    passProgress->setValue(0);
    passProgress->setTextVisible(false);
    passProgress->setMaximumHeight(line);
    auto* status = new QFormLayout(statusPanel);
    status->setContentsMargins(0, 0, 0, 0);
    // The captions are right-aligned and top-aligned, so "Current Status:" stays on the first line
    // of a two-line status.
    status->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    status->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    status->addRow(sessionLengthCaption, sessionLengthLabel);
    status->addRow(activityCaption, activityLabel);
    status->addRow(passProgress);

    auto* control = new QHBoxLayout(controlPanel);
    control->setContentsMargins(0, 0, 0, 0);
    control->addWidget(startStopButton, 0, Qt::AlignVCenter);
    // The status panel takes all the room the button leaves.
    control->addWidget(statusPanel, 1);

    // Both side pictures are four text lines high.
    const int pictureHeight = line * 4;
    leftPicture = Named(new QLabel(bottomPanel), u"leftPicture");
    leftPicture->setPixmap(ProgramPixmap(u"panel-left", pictureHeight));
    rightPicture = Named(new QLabel(bottomPanel), u"rightPicture");
    rightPicture->setPixmap(ProgramPixmap(u"panel-right", pictureHeight));
    auto* layout = new QHBoxLayout(bottomPanel);
    layout->addWidget(leftPicture, 0, Qt::AlignVCenter);
    layout->addWidget(controlPanel, 1);
    layout->addWidget(rightPicture, 0, Qt::AlignVCenter);
}

void MainWindowUi::setupStatusBar(QMainWindow* window)
{
    // The status bar shows the session file on the left and the date and time on the right.
    QStatusBar* bar = window->statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    fileNameLabel = new QLabel(bar);
    fileNameLabel->setObjectName(QStringLiteral("fileNameLabel"));
    fileNameLabel->setToolTip(tr("Current Session File"));
    // A long path is shortened to the room left beside the date and time.
    fileNameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    dateLabel = new QLabel(bar);
    dateLabel->setObjectName(QStringLiteral("dateLabel"));
    timeLabel = new QLabel(bar);
    timeLabel->setObjectName(QStringLiteral("timeLabel"));
    // The file name stretches into the free room. Permanent widgets sit at the right end and stay
    // there.
    bar->addWidget(fileNameLabel, 1);
    bar->addPermanentWidget(dateLabel);
    bar->addPermanentWidget(timeLabel);
}

} // namespace Chirpwise
