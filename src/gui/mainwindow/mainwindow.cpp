// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/mainwindow.h"

#include "core/clock.h"
#include "core/player/sessionplayer.h"
#include "core/prompts.h"
#include "core/session/sessiondocument.h"
#include "core/session/subjectlistmodel.h"
#include "core/sound/mediadevice.h"
#include "core/sound/sounddevicechoice.h"
#include "core/sound/soundoutput.h"
#include "core/version.h"
#include "gui/help/aboutbox.h"
#include "gui/mainwindow/clockdisplay.h"
#include "gui/mainwindow/controllock.h"
#include "gui/mainwindow/filecommands.h"
#include "gui/mainwindow/playercontrols.h"
#include "gui/mainwindow/recentsessionsmenu.h"
#include "gui/mainwindow/sessionform.h"
#include "gui/mainwindow/statusdisplay.h"
#include "gui/mainwindow/subjectcommands.h"
#include "gui/mainwindow/subjectlistview.h"
#include "gui/mainwindow/subjectsorter.h"
#include "gui/mainwindow/windowlayout.h"
#include "gui/options/optionsdialog.h"
#include "gui/picture/photowindow.h"
#include "gui/programicons.h"
#include "gui/subject/soundfiles.h"
#include "gui/subject/subjectdialog.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <utility>

namespace Chirpwise {

namespace {

// The session file a drag carries: one local file named "*.chw", or nothing.
QString DroppedSessionFile(const QMimeData& data)
{
    // Two or more files, or a remote URL, give an empty path.
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    const QString path = urls.first().toLocalFile();
    // The match ignores case, so "Birds.CHW" is accepted; any other name gives an empty path.
    return path.endsWith(QLatin1String(".chw"), Qt::CaseInsensitive) ? path : QString();
}

} // namespace

MainWindow::MainWindow(Prompts& prompts, Clock& clock, SettingsStore& settings,
                       const DataFolders& folders, MediaDevice& device, SoundOutput& output,
                       const SoundDeviceList& devices, SleepGuard& sleepGuard, QWidget* parent)
    : QMainWindow(parent), m_prompts(prompts), m_clock(clock), m_store(settings),
      m_folders(folders), m_device(device), m_output(output), m_devices(devices),
      m_settings(LoadProgramSettings(settings, folders, logicalDpiX()))
{
    m_ui.setupUi(this, prompts, clock);
    m_document = new SessionDocument(prompts, m_settings, clock, this);
    // The document is cleared before the list takes its subject model, so the list starts on an
    // empty session.
    m_document->clear();
    // Every file name the document takes is remembered in the settings, which also feed the
    // recent-sessions menu.
    connect(m_document, &SessionDocument::fileNameSet, this,
            [this](const QString& fileName) { m_settings.rememberSession(fileName); });
    SubjectListModel* subjects = m_document->subjects();
    m_ui.subjectList->setModel(subjects);
    // The state pictures are tinted once at start-up; changeEvent() tints them again when the
    // palette changes.
    showStatePictures();
    new SessionForm({m_ui.nameField, m_ui.playForOption, m_ui.playForField, m_ui.startOption,
                     m_ui.startField, m_ui.endField, m_ui.subjectPauseField, m_ui.breakField,
                     m_ui.sessionLengthLabel, m_ui.fileNameLabel},
                    *m_document, this);
    m_status = new StatusDisplay(
        {m_ui.activityLabel, m_ui.passProgress, m_ui.sessionLengthCaption, m_ui.sessionLengthLabel},
        this);
    // The lock needs the whole UI. Its editing list also holds labels, so they grey out along with
    // their fields.
    m_lock = new ControlLock(
        {m_ui.lockedWhilePlaying,
         {m_ui.addSubjectButton, m_ui.editSubjectButton, m_ui.deleteSubjectButton,
          m_ui.copySubjectButton, m_ui.enableSubjectButton, m_ui.startOption, m_ui.playForOption,
          m_ui.nameLabel, m_ui.endLabel, m_ui.minutesLabel, m_ui.breakField, m_ui.breakLabel,
          m_ui.breakUnitLabel, m_ui.subjectPauseField, m_ui.pauseLabel, m_ui.pauseUnitLabel},
         m_ui.nameField,
         m_ui.playForOption,
         m_ui.playForField,
         m_ui.startField,
         m_ui.endField,
         m_ui.startEndGroup,
         m_ui.startStopAction,
         {m_ui.startStopButton, m_ui.showImagesBox, m_ui.showImagesButton, m_ui.subjectList}},
        this);
    // The menu's Save and Save As and the toolbar's New, Open and Save wait for
    // a save to end.
    const QList<QAction*> lockedWhileSaving{m_ui.saveSessionAction, m_ui.saveSessionAsAction,
                                            m_ui.toolbarNewAction, m_ui.toolbarOpenAction,
                                            m_ui.toolbarSaveAction};
    // The sessionPlaying lambda asks the player, so the save code leaves the list alone while a
    // session plays.
    m_files = new FileCommands(
        {lockedWhileSaving, m_ui.nameField, m_ui.subjectList, [this] { return isPlaying(); }},
        *m_document, clock, this);
    auto* recent = new RecentSessionsMenu(
        *m_ui.recentMenu, m_settings, prompts,
        [this](const QString& path) { m_files->openPath(path); }, this);
    // A file name set on the document rebuilds the menu, so the session just opened or saved shows
    // up in it.
    connect(m_document, &SessionDocument::fileNameSet, recent, &RecentSessionsMenu::refresh);
    // A session file dropped on the window opens as Open opens it.
    setAcceptDrops(true);
    m_photo = new PhotoWindow(clock, folders, this);
    m_player = new SessionPlayer(clock, output, sleepGuard, folders, this);
    m_playerControls =
        new PlayerControls({*m_ui.subjectList, *m_photo, *m_status, *m_ui.showImagesBox}, *m_player,
                           *m_document, prompts, clock, folders, this);
    connect(m_photo, &PhotoWindow::pictureUnreadable, m_playerControls,
            &PlayerControls::reportPictureProblem);
    connect(m_playerControls, &PlayerControls::playingChanged, this, &MainWindow::showPlaying);
    // A refused start puts the check back on the toolbar's End action; the window still shows no
    // session playing.
    connect(m_playerControls, &PlayerControls::startRefused, m_ui.toolbarEndAction,
            [this] { m_ui.toolbarEndAction->setChecked(true); });
    m_soundChoice = new SoundDeviceChoice(devices, output, device, this);
    connect(m_soundChoice, &SoundDeviceChoice::notice, this, &MainWindow::showSoundNotice);
    // The devices chosen in the settings are applied now; showOptions() applies them again after
    // accepted changes.
    m_soundChoice->choose(m_settings.soundOutput, m_settings.microphone);
    m_subjectDialog = new SubjectDialog(device, prompts, clock, folders, *m_photo, this);
    m_sorter = new SubjectSorter(
        {m_ui.sortByEnabledAction, m_ui.sortByNameAction, m_ui.sortByRepetitionsAction,
         m_ui.sortByPauseAction, m_ui.sortByLengthAction},
        *subjects, [this] { return isPlaying(); }, this);
    // Both wirings use m_files, m_sorter and the subject dialog, so they must come after those are
    // created.
    connectCommands();
    connectSubjectList();
    // The window's own bars and its contents can change their minimum.
    installEventFilter(this);
    m_ui.central->installEventFilter(this);
    // The entry fields would take a dropped session file's name as text.
    for (QLineEdit* field : m_ui.central->findChildren<QLineEdit*>())
        field->installEventFilter(this);
    fitToScreen();
    // The window is not shown yet, so the clock fills its labels but waits for the first Show
    // before reading the clock again.
    new ClockDisplay(m_ui.dateLabel, m_ui.timeLabel, this, clock, this);
}

void MainWindow::connectSubjectList()
{
    auto* commands = new SubjectCommands(
        *m_document, *m_ui.subjectList, m_settings, m_prompts,
        [this](const Subject& subject) -> std::optional<SubjectCommands::AppliedSubject> {
            // A cancelled dialog gives no subject, and the command then changes nothing.
            const std::optional<Subject> applied = m_subjectDialog->edit(subject);
            if (!applied)
                return std::nullopt;
            // The dialog also reports whether the user changed the subject, which the commands
            // receive with it.
            return SubjectCommands::AppliedSubject{*applied, m_subjectDialog->changedByUser()};
        },
        this);
    connect(m_ui.addSubjectButton, &QPushButton::clicked, commands, &SubjectCommands::addSubject);
    connect(m_ui.copySubjectButton, &QPushButton::clicked, commands, &SubjectCommands::copySubject);
    connect(m_ui.editSubjectButton, &QPushButton::clicked, commands, &SubjectCommands::editSubject);
    connect(m_ui.deleteSubjectButton, &QPushButton::clicked, commands,
            &SubjectCommands::deleteSubject);
    connect(m_ui.enableSubjectButton, &QPushButton::clicked, commands,
            &SubjectCommands::enableSubject);

    SubjectListView* list = m_ui.subjectList;
    connect(list, &SubjectListView::menuRequested, this, &MainWindow::showSubjectMenu);
    connect(list, &SubjectListView::rowDoubleClicked, this, [this] {
        // Double-clicking a row edits it only while no session plays, by clicking the Edit button
        // so that the button's enabled state applies.
        if (!isPlaying())
            m_ui.editSubjectButton->click();
    });
    connect(list, &SubjectListView::headerClicked, m_sorter, &SubjectSorter::headerClicked);
    // A new or opened session starts with its pictures shown.
    connect(m_document, &SessionDocument::sessionReset, m_ui.showImagesBox,
            [this] { m_ui.showImagesBox->setChecked(true); });
    // After an Open, the status line shows the length of the session just read.
    connect(m_files, &FileCommands::opened, m_status, &StatusDisplay::showSessionLength);
}

void MainWindow::showSubjectMenu(const QPoint& globalPos)
{
    // No menu opens on the list while a session plays.
    if (isPlaying())
        return;
    // The Cancel entry and its separator show only in this popup. exec() blocks until the menu
    // closes, and they are hidden again afterwards, so the same menu opened elsewhere lacks them.
    m_ui.menuCancelSeparator->setVisible(true);
    m_ui.menuCancelAction->setVisible(true);
    m_ui.subjectMenu->exec(globalPos);
    m_ui.menuCancelSeparator->setVisible(false);
    m_ui.menuCancelAction->setVisible(false);
}

void MainWindow::connectCommands()
{
    // Each menu entry and its toolbar twin trigger the same slot.
    for (QAction* newSession : {m_ui.newSessionAction, m_ui.toolbarNewAction})
        connect(newSession, &QAction::triggered, m_files, &FileCommands::fileNew);
    for (QAction* open : {m_ui.openSessionAction, m_ui.toolbarOpenAction})
        connect(open, &QAction::triggered, m_files, &FileCommands::fileOpen);
    for (QAction* save : {m_ui.saveSessionAction, m_ui.toolbarSaveAction})
        connect(save, &QAction::triggered, m_files, &FileCommands::fileSave);
    connect(m_ui.saveSessionAsAction, &QAction::triggered, m_files, &FileCommands::fileSaveAs);
    connect(m_ui.startStopButton, &QToolButton::clicked, this, &MainWindow::toggleSession);
    // Start and End on the toolbar both toggle, so either one ends a playing session or starts a
    // new one.
    for (QAction* startOrEnd :
         {m_ui.startStopAction, m_ui.toolbarStartAction, m_ui.toolbarEndAction})
        connect(startOrEnd, &QAction::triggered, this, &MainWindow::toggleSession);
    for (QAction* options : {m_ui.optionsAction, m_ui.toolbarOptionsAction})
        connect(options, &QAction::triggered, this, &MainWindow::showOptions);
    Prompts& prompts = m_prompts;
    for (QAction* help : {m_ui.helpContentsAction, m_ui.toolbarHelpAction})
        connect(help, &QAction::triggered, this,
                [&prompts] { prompts.showHelp(HelpTopic::Contents); });
    connect(m_ui.helpSearchAction, &QAction::triggered, this,
            [&prompts] { prompts.showHelp(HelpTopic::Search); });
    connect(m_ui.helpOnHelpAction, &QAction::triggered, this,
            [&prompts] { prompts.showHelp(HelpTopic::HelpOnHelp); });
    connect(m_ui.checkUpdatesAction, &QAction::triggered, this, [this] {
        OpenURL(UpdatesUrl(ProgramVersion::Major, ProgramVersion::Minor, ProgramVersion::Revision),
                m_prompts, m_urlOpener);
    });
    connect(m_ui.webSiteAction, &QAction::triggered, this,
            [this] { OpenURL(WebSiteUrl(), m_prompts, m_urlOpener); });
    connect(m_ui.aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    for (QAction* exit : {m_ui.exitAction, m_ui.toolbarExitAction})
        connect(exit, &QAction::triggered, this, &QMainWindow::close);
    connect(m_ui.showImagesBox, &QCheckBox::toggled, this, &MainWindow::updateShowImagesButton);
    // The eye button toggles the box, and the box's toggled signal updates the button's icon.
    connect(m_ui.showImagesButton, &QToolButton::clicked, m_ui.showImagesBox, &QCheckBox::toggle);
    connect(m_photo, &PhotoWindow::showImagesUnticked, m_ui.showImagesBox,
            [this] { m_ui.showImagesBox->setChecked(false); });
    const QList<std::pair<QAction*, QPushButton*>> subjectCommands{
        {m_ui.addSubjectAction, m_ui.addSubjectButton},
        {m_ui.copySubjectAction, m_ui.copySubjectButton},
        {m_ui.editSubjectAction, m_ui.editSubjectButton},
        {m_ui.deleteSubjectAction, m_ui.deleteSubjectButton},
        {m_ui.enableSubjectAction, m_ui.enableSubjectButton},
    };
    // The menu entries click the buttons, so locking a button also stills its entry.
    for (const auto& [entry, button] : subjectCommands)
        connect(entry, &QAction::triggered, button, &QPushButton::click);
}

void MainWindow::showPlaying(bool playing)
{
    m_ui.startStopButton->setIcon(ProgramIcon(playing ? u"end" : u"start"));
    m_ui.startStopButton->setText(playing ? tr("&End") : tr("S&tart"));
    m_ui.startStopAction->setText(playing ? tr("&End Session") : tr("S&tart Session"));
    (playing ? m_ui.toolbarStartAction : m_ui.toolbarEndAction)->setChecked(true);
    // The list stays usable, so that its marks show; the means to end the
    // session stay too.
    m_lock->setPlaying(playing);
    // After the player's own work for the end is done, not inside it.
    if (!playing && !m_openAfterSession.isEmpty())
        QMetaObject::invokeMethod(this, &MainWindow::openFileAfterSession, Qt::QueuedConnection);
}

void MainWindow::setStartingUp(bool startingUp)
{
    m_lock->setStartingUp(startingUp);
}

void MainWindow::selectFirstSubject()
{
    m_ui.subjectList->setCurrentRow(0);
}

void MainWindow::focusSessionName()
{
    m_ui.nameField->setFocus();
}

bool MainWindow::isPlaying() const
{
    return m_player->isPlaying();
}

void MainWindow::toggleSession()
{
    // The startup sound is closed only before a start, so it cannot play over the session.
    if (!isPlaying())
        closeStartupSound();
    m_playerControls->toggleSession();
}

void MainWindow::closeStartupSound()
{
    // The startup sound may not exist; it is closed only when present and not already closed.
    if (m_startupSound && m_startupSound->state() != SoundOutput::State::Closed)
        m_startupSound->close();
}

void MainWindow::updateShowImagesButton()
{
    m_ui.showImagesButton->setIcon(
        ProgramIcon(m_ui.showImagesBox->isChecked() ? u"eye-open" : u"eye-closed"));
}

void MainWindow::showOptions()
{
    OptionsDialog dialog(m_settings, m_prompts, m_folders, m_devices, this);
    // A cancelled dialog neither saves nor re-applies the devices.
    if (dialog.exec() != QDialog::Accepted)
        return;
    saveSettings();
    m_soundChoice->choose(m_settings.soundOutput, m_settings.microphone);
}

void MainWindow::showSoundNotice(const QString& text)
{
    // A session that plays keeps its progress on the bar.
    if (isPlaying()) {
        m_player->reportProblem(text);
        return;
    }
    qint16 percent = 0;
    m_status->updateStatus(text, percent);
}

// The settings reach the store when the options are accepted and when the
// program ends; in between the window and the session change them in memory.
void MainWindow::saveSettings()
{
    SaveProgramSettings(m_store, m_settings, logicalDpiX());
}

void MainWindow::showAbout()
{
    AboutBox about(m_prompts, this);
    about.setUrlOpener(m_urlOpener);
    about.exec();
}

bool MainWindow::queryClose()
{
    // When the desktop session ends, only the save question is asked, even while a session plays.
    if (m_desktopEnding)
        return m_document->askToSaveChanges();
    if (isPlaying())
        return false;
    if (m_document->isModified())
        return m_document->askToSaveChanges();
    // With nothing unsaved, the close goes ahead only on Yes.
    return m_prompts.ask(tr("Exit Chirpwise?"), ProgramTitle(), Prompts::Choices::YesNo) ==
           Prompts::Answer::Yes;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Quitting closes the window once more after the end without questions.
    if (m_shutDown) {
        event->accept();
        return;
    }
    if (!queryClose()) {
        event->ignore();
        return;
    }
    // An accepted close stops the player and the sound before the window goes.
    endWithoutQuestions();
    event->accept();
}

void MainWindow::openSessionFile(const QString& path)
{
    // The picture window covers the screen above this one: the user asked for
    // the window, so the pictures stop as the Hide button stops them.
    if (isPlaying() && m_photo->isVisible()) {
        m_photo->hide();
        m_ui.showImagesBox->setChecked(false);
    }
    // Clearing only the minimised bit keeps a maximised state while bringing the window back.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    // While a session plays, Open is locked: the session shown is the one that
    // plays, and the player works through its subjects. The file waits for the
    // session's end. A dialog open works on the session as it stands, so it is
    // not replaced under it either.
    if (path.isEmpty() || QApplication::activeModalWidget())
        return;
    if (isPlaying()) {
        // Only the latest file waits; a second request during the same session replaces the first.
        m_openAfterSession = path;
        statusBar()->showMessage(
            tr("%1 opens when the session has ended.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    m_files->openPath(path);
}

void MainWindow::openFileAfterSession()
{
    // The slot is emptied as it is read, so a later end of a session does not open the file again.
    const QString path = std::exchange(m_openAfterSession, QString());
    // A program that ends with the session opens nothing.
    if (path.isEmpty() || m_shutDown)
        return;
    statusBar()->clearMessage();
    openSessionFile(path);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Refused while a session plays, as Open is.
    if (!isPlaying() && !DroppedSessionFile(*event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QString path = DroppedSessionFile(*event->mimeData());
    // The check is repeated because a session may have started while the drag was under way.
    if (isPlaying() || path.isEmpty())
        return;
    event->acceptProposedAction();
    activateWindow();
    // The drag ends first: the file manager that started it waits for that,
    // not for the save question.
    QMetaObject::invokeMethod(
        m_files, [files = m_files, path] { files->openPath(path); }, Qt::QueuedConnection);
}

void MainWindow::endWithoutQuestions()
{
    // Runs at most once: shutDown() sets m_shutDown.
    if (m_shutDown)
        return;
    m_player->stop();
    m_output.close();
    shutDown();
}

void MainWindow::shutDown()
{
    // Set first, so the windows closed below and any later close of this window skip every
    // question.
    m_shutDown = true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this)
            window->close();
    }
    closeStartupSound();
    // The device is stopped and closed only when it is open.
    if (m_device.state() != MediaDevice::State::NotOpen) {
        m_device.stop();
        m_device.close();
    }
    ClearTemporarySounds(m_folders, QString());
    // The settings are saved last, after the sound and the device have stopped.
    saveSettings();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    fitToFrame();
    // A minimised window's size is not stored, so the last normal size is the one kept.
    if (isMinimized())
        return;
    // The stored size includes the frame, to match ResizeToOuterSize().
    m_settings.windowSize = frameGeometry().size();
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    fitToFrame();
}

void MainWindow::resizeAndCentre(QSize outer)
{
    m_outerSize = outer;
    // The frame size now is recorded, so fitToFrame() can tell when the frame changes later.
    m_frameApplied = FrameSize(*this);
    fitToScreen();
    ResizeToOuterSize(*this, outer);
    centre();
}

void MainWindow::fitToFrame()
{
    const QSize frame = FrameSize(*this);
    // Nothing is done until the frame size differs from the last one applied.
    if (frame == m_frameApplied)
        return;
    m_frameApplied = frame;
    fitToScreen();
    if (!m_outerSize.isValid())
        return;
    // The stored outer size is applied once and then cleared; later frame changes only refit the
    // contents.
    ResizeToOuterSize(*this, std::exchange(m_outerSize, QSize()));
    centre();
}

// The contents keep their layout's minimum; the window's minimum is that, but no
// more than the screen's available space, where the contents scroll instead.
void MainWindow::fitToScreen()
{
    QScrollArea* area = m_ui.contentArea;
    const QSize content = area->widget()->minimumSizeHint();
    // The contents' own minimum is taken only the first time, while the area has none.
    if (area->minimumSize().isEmpty())
        area->setMinimumSize(content);
    // The menu bar, the toolbar and the status bar keep their height above and below.
    const int around = minimumSizeHint().height() - area->minimumHeight();
    const QSize room = screen()->availableGeometry().size() - FrameSize(*this) - QSize(0, around);
    // A scroll bar across takes height from the contents, one down takes width.
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    QSize fitted = content;
    // For example, contents of 900×700 with room for 800×1000: the width does not fit, so a
    // horizontal bar adds its height (say 16), giving 900×716, which is bounded to 800×716.
    if (content.width() > room.width())
        fitted.rheight() += bar;
    if (content.height() > room.height())
        fitted.rwidth() += bar;
    area->setMinimumSize(fitted.boundedTo(room));
    // The window takes its new minimum now, not after the size it is being given.
    layout()->activate();
    // A bar that grew may have pushed the window past the screen before its
    // contents gave way.
    const QSize onScreen = size().boundedTo(room + QSize(0, around));
    // A hidden window is not resized here.
    if (isVisible() && onScreen != size())
        resize(onScreen);
}

void MainWindow::centre()
{
    const QRect screenArea = screen()->availableGeometry();
    const QSize outer = frameGeometry().size();
    // For example, on a screen at x 0 that is 1920 wide, a window 1000 wide goes to x 460; y is
    // worked out the same way.
    move(screenArea.x() + (screenArea.width() - outer.width()) / 2,
         screenArea.y() + (screenArea.height() - outer.height()) / 2);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A layout request from the window or its contents means the minimum may have changed.
    if ((watched == m_ui.central || watched == this) && event->type() == QEvent::LayoutRequest)
        fitToScreen();
    if (qobject_cast<QLineEdit*>(watched)) {
        const QEvent::Type type = event->type();
        // Only drags that carry a session file are taken from the field; other drags and text
        // reach it as usual.
        if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!DroppedSessionFile(*drop->mimeData()).isEmpty()) {
                // The drop goes through dropEvent(), which refuses it while a session plays.
                if (type == QEvent::Drop)
                    dropEvent(drop);
                else if (!isPlaying())
                    drop->acceptProposedAction();
                // Returning true keeps the event from the field, so the file name never becomes
                // text, even when the drag is refused during a session.
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The document check skips a palette change that arrives before the constructor has created
    // the document.
    if (event->type() == QEvent::PaletteChange && m_document)
        showStatePictures();
}

// The played check and the loudspeaker in the list's text colours, so that they
// read on a light or a dark palette, selected or not.
void MainWindow::showStatePictures()
{
    const QPalette palette = m_ui.subjectList->palette();
    const auto tinted = [&palette](const char16_t* name) {
        QIcon icon;
        for (const auto& [mode, role] : {std::pair{QIcon::Normal, QPalette::Text},
                                         std::pair{QIcon::Selected, QPalette::HighlightedText}}) {
            QPixmap picture = ProgramIcon(name).pixmap(StatePictureSize);
            QPainter painter(&picture);
            // SourceIn paints the colour only where the icon has pixels, keeping its shape and
            // alpha.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            // Text for a normal row and HighlightedText for a selected one, so each version reads
            // on its own background.
            painter.fillRect(picture.rect(), palette.color(role));
            painter.end();
            icon.addPixmap(picture, mode);
        }
        return QVariant::fromValue(icon);
    };
    // The model receives the tinted check and loudspeaker as its decorations.
    m_document->subjects()->setDecorations(tinted(u"check"), tinted(u"speaker"));
}

} // namespace Chirpwise
