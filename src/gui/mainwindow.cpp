/*
 * Builds the main window from the platform's services and wires its menus, toolbar and buttons to
 * the parts that do the work. The constructor creates the session, status line, file commands,
 * subject list grid, picture window, player and subject dialog, each on the session or widgets
 * created before it, and then connects the commands. A one-second timer keeps the date and time
 * panels current. Closing goes through queryClose(): a playing session refuses it, unsaved changes
 * raise the save question, and otherwise the user confirms. Once a close is accepted, shutDown()
 * closes the other top-level windows and any open media device, then saves the settings.
 */
#include "gui/mainwindow.h"

#include "core/clock.h"
#include "core/mediadevice.h"
#include "core/prompts.h"
#include "core/version.h"
#include "gui/aboutbox.h"
#include "gui/filecommands.h"
#include "gui/optionsdialog.h"
#include "gui/photowindow.h"
#include "gui/programicons.h"
#include "gui/session.h"
#include "gui/sessionplayer.h"
#include "gui/sortgrid.h"
#include "gui/statusdisplay.h"
#include "gui/subjectcommands.h"
#include "gui/subjectdialog.h"
#include "gui/subjectlistgrid.h"
#include "gui/windowlayout.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace Chirpwise {

// The settings are read from the platform's store in the initialiser list, so they exist before
// any part below is given them.
MainWindow::MainWindow(const Platform& platform, QWidget* parent)
    : QMainWindow(parent), m_platform(platform),
      m_settings(LoadProgramSettings(platform.settings, platform.folder))
{
    // The UI is set up first because every part created below takes its widgets from m_ui.
    m_ui.setupUi(this, platform.prompts, platform.clock);
    // The session comes before the status display, the subject list and the subject dialog, which
    // all take *m_session, and the picture window before the dialog, which takes *m_photo.
    m_session = new Session(m_ui.sessionWidgets(), m_settings, platform.clock, this);
    m_status =
        new StatusDisplay({m_ui.activity, m_ui.statusBar, m_ui.lblTotalLength, m_ui.totalLength},
                          *m_session, platform.clock, this);
    m_files = new FileCommands(*this);
    // The grid asks isPlaying() through this lambda each time it needs to know, so it always reads
    // the current state of the start/end button.
    m_subjectList = new SubjectListGrid(
        {m_ui.grid, m_ui.gridPopupMnu, m_ui.gridMnuSeperator3, m_ui.gridMnuCancel,
         m_ui.editSubjectKey},
        *m_session, [this] { return isPlaying(); }, this);
    m_photo = new PhotoWindow(platform.prompts, platform.clock, platform.folder, this);
    m_player = new SessionPlayer(*this);
    m_subjectDialog = new SubjectDialog(platform, *m_session, *m_photo, this);
    // Device reports reach only deviceStatusUpdate(), which passes them on while the subject
    // dialog is open.
    connect(&platform.device, &MediaDevice::statusUpdate, this, &MainWindow::deviceStatusUpdate);
    // The lambda forwards the commands' flag to the dialog, which then opens on the current row.
    new SubjectCommands(*this,
                        [this](bool addedByAdd) { m_subjectDialog->openForRow(addedByAdd); });
    new SubjectSorter(*this);
    connectCommands();

    // Parented to the window, the timer stops with it. It fires every 1000 ms, so the time panel
    // can lag the clock by up to a second.
    auto* clockTick = new QTimer(this);
    connect(clockTick, &QTimer::timeout, this, &MainWindow::showDateAndTime);
    clockTick->start(1000);
    // Filled once now, so the panels are not blank during the first second.
    showDateAndTime();
}

void MainWindow::connectCommands()
{
    connect(m_ui.fileNewOpt, &QAction::triggered, m_files, &FileCommands::fileNew);
    connect(m_ui.fileOpenOpt, &QAction::triggered, m_files, &FileCommands::fileOpen);
    connect(m_ui.fileSaveOpt, &QAction::triggered, m_files, &FileCommands::fileSave);
    connect(m_ui.fileSaveAsOpt, &QAction::triggered, m_files, &FileCommands::fileSaveAs);
    // The button and the Begin/End Session menu entry share command2Click, which both starts and
    // ends a session.
    connect(m_ui.command2, &QToolButton::clicked, m_player, &SessionPlayer::command2Click);
    connect(m_ui.fileBegEndSession, &QAction::triggered, m_player, &SessionPlayer::command2Click);
    connect(m_ui.fileOptionsOpt, &QAction::triggered, this, &MainWindow::showOptions);
    Prompts& prompts = m_platform.prompts;
    connect(m_ui.helpContentsOpt, &QAction::triggered, this,
            [&prompts] { prompts.showHelp(Prompts::HelpContents, 1); });
    connect(m_ui.helpSearchOpt, &QAction::triggered, this,
            [&prompts] { prompts.showHelp(Prompts::HelpPartialKey, 0); });
    connect(m_ui.helpHowToOpt, &QAction::triggered, this,
            [&prompts] { prompts.showHelp(Prompts::HelpOnHelp, 0); });
    connect(m_ui.helpUpdatesOpt, &QAction::triggered, this, [this] {
        OpenURL(UpdatesUrl(ProgramVersion::Major, ProgramVersion::Minor, ProgramVersion::Revision),
                m_platform.prompts, m_urlOpener);
    });
    connect(m_ui.helpAboutOpt, &QAction::triggered, this, &MainWindow::showAbout);
    connect(m_ui.fileExitOpt, &QAction::triggered, this, &QMainWindow::close);
    connect(m_ui.showPic, &QCheckBox::toggled, this, &MainWindow::showPicClick);
    // The eye button only toggles the box; the box's toggled signal then sets the icon, so both
    // paths change the icon in one place.
    connect(m_ui.showPicEyes, &QToolButton::clicked, m_ui.showPic, &QCheckBox::toggle);
    connect(m_photo, &PhotoWindow::showImagesUnticked, m_ui.showPic,
            [this] { m_ui.showPic->setChecked(false); });
    // Each menu entry clicks its button rather than calling the command, so the entry does
    // whatever the button does.
    const QList<std::pair<QAction*, QPushButton*>> subjectCommands{
        {m_ui.gridMnuAdd, m_ui.addSubjectKey},       {m_ui.gridMnuCopy, m_ui.copySubjectKey},
        {m_ui.gridMnuEdit, m_ui.editSubjectKey},     {m_ui.gridMnuDelete, m_ui.deleteSubjectKey},
        {m_ui.gridMnuEnable, m_ui.enableSubjectKey},
    };
    for (const auto& [entry, button] : subjectCommands)
        connect(entry, &QAction::triggered, button, &QPushButton::click);
    // Separators carry no command. Every other action passes its data string to toolbarButtonClick
    // when triggered.
    for (QAction* action : m_ui.toolbarActions) {
        if (!action->isSeparator())
            connect(action, &QAction::triggered, this,
                    [this, action] { toolbarButtonClick(action->data().toString()); });
    }
}

// The key is matched against fixed names. An unknown key does nothing, and "Start" and "End" both
// go to command2Click.
void MainWindow::toolbarButtonClick(const QString& key)
{
    if (key == QLatin1String("New"))
        m_files->fileNew();
    else if (key == QLatin1String("Open"))
        m_files->fileOpen();
    else if (key == QLatin1String("Save"))
        m_files->fileSave();
    else if (key == QLatin1String("Options"))
        showOptions();
    else if (key == QLatin1String("Help"))
        m_ui.helpContentsOpt->trigger();
    else if (key == QLatin1String("Internet"))
        OpenURL(WebSiteUrl(), m_platform.prompts, m_urlOpener);
    else if (key == QLatin1String("Start") || key == QLatin1String("End"))
        m_player->command2Click();
    else if (key == QLatin1String("Exit"))
        close();
}

bool MainWindow::isPlaying() const
{
    // True only while the button's caption is exactly "&End", ampersand included; any other
    // caption counts as not playing.
    return m_ui.command2->text() == QLatin1String("&End");
}

void MainWindow::clearAllFields()
{
    // After the session's fields are cleared, the file panel empties and pictures are switched
    // back on.
    m_session->clearAllFields();
    m_ui.filePanel->setText(QString());
    m_ui.showPic->setChecked(true);
}

void MainWindow::showPicClick()
{
    // The icon follows the box: checked gives "eye-open", unchecked "eye-closed".
    m_ui.showPicEyes->setIcon(ProgramIcon(m_ui.showPic->isChecked() ? u"eye-open" : u"eye-closed"));
}

void MainWindow::showDateAndTime()
{
    // The date comes from QDate::currentDate() and the time from the platform clock; both use the
    // locale's short format.
    m_ui.datePanel->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    m_ui.timePanel->setText(QLocale().toString(m_platform.clock.timeOfDay(), QLocale::ShortFormat));
}

void MainWindow::deviceStatusUpdate()
{
    // The status reports serve the subject dialog's sound display only; the
    // window's own status line belongs to the player.
    if (m_subjectDialog->isOpen())
        m_subjectDialog->deviceStatusReport();
}

void MainWindow::showOptions()
{
    // The dialog is modal and takes the settings and the store itself; this method saves nothing.
    OptionsDialog dialog(m_settings, m_platform.settings, m_platform.prompts, m_platform.folder,
                         this);
    dialog.exec();
}

void MainWindow::showAbout()
{
    AboutBox about(m_platform.prompts, this);
    about.setUrlOpener(m_urlOpener);
    about.exec();
}

bool MainWindow::queryClose()
{
    // While a session plays, closing is refused without any question.
    if (isPlaying())
        return false;
    // Unsaved changes replace the exit question with the save question, whose answer decides the
    // close.
    if (m_session->changed)
        return m_files->askToSaveChanges();
    return m_platform.prompts.message(QStringLiteral("Exit Chirpwise?"), ProgramTitle(),
                                      Prompts::Icon::Question,
                                      Prompts::Buttons::YesNo) == Prompts::Answer::Yes;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // An ignored event leaves the window open and skips shutDown().
    if (!queryClose()) {
        event->ignore();
        return;
    }
    shutDown();
    event->accept();
}

void MainWindow::shutDown()
{
    // Every other top-level widget is closed, so no dialog or picture window outlives the main
    // window.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this)
            window->close();
    }
    // The intro device may be absent; it is sent "Close" only when present and open.
    if (m_introDevice && m_introDevice->mode() != MediaDevice::NotOpen)
        m_introDevice->setCommand(QStringLiteral("Close"));
    MediaDevice& device = m_platform.device;
    if (device.mode() != MediaDevice::NotOpen) {
        // The device is stopped before it is closed.
        device.setCommand(QStringLiteral("Stop"));
        device.setCommand(QStringLiteral("Close"));
    }
    // The settings are saved last, after everything that might change them has stopped.
    SaveProgramSettings(m_platform.settings, m_settings);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The base class handles the resize first, so FormResize sees the new size.
    FormResize(*this, m_ui, m_settings);
}

} // namespace Chirpwise
