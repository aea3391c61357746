/*
 * Starts the program in the main window, and returns false when the program is to end instead. Run
 * refuses to start without a sound output device, then locks the controls while it checks for
 * another running copy, sizes and centres the window and may reopen the last session. It unlocks
 * the controls, shows the window and may start the reopened session at once. On the first run it
 * opens the sample session and help, and it may play the start-up sound before focusing the name
 * field. The settings are changed in place: the last session on a first run, the resolved sound
 * file and the last-entry stamp.
 */
#include "gui/startup.h"

#include "core/clock.h"
#include "core/mediadevice.h"
#include "core/prompts.h"
#include "core/runtimeerror.h"
#include "core/sessiondocument.h"
#include "gui/lockout.h"
#include "gui/mainwindow.h"
#include "gui/subjectlistview.h"
#include "gui/windowlayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <exception>

namespace Chirpwise {

namespace {

// Shows a message with a single Ok button; the title defaults to the program title.
void Message(MainWindow& window, const QString& text, Prompts::Icon icon,
             const QString& title = ProgramTitle())
{
    window.platform().prompts.message(text, title, icon, Prompts::Buttons::Ok);
}

void SetLocked(MainWindow& window, bool locked)
{
    const MainWindowUi& ui = window.ui();
    // While locked, these four widgets are disabled; the other controls are left to LockControls
    // and UnlockControls.
    for (QWidget* widget :
         {static_cast<QWidget*>(ui.startStopButton), static_cast<QWidget*>(ui.showImagesBox),
          static_cast<QWidget*>(ui.showImagesButton), static_cast<QWidget*>(ui.subjectList)})
        widget->setEnabled(!locked);
    if (locked)
        LockControls(ui, true);
    else
        UnlockControls(ui, true);
}

void SizeAndCentre(MainWindow& window)
{
    const ProgramSettings& settings = window.settings();
    // The sizes are stored as strings, and toInt gives 0 for text that is not a number.
    ResizeToOuterTwips(window, settings.windowWidth.toInt(), settings.windowHeight.toInt());
    const QRect screen = window.screen()->availableGeometry();
    const QSize outer = window.frameGeometry().size();
    // The outer frame is centred in the screen's free area, for example x = 0 + (1920 - 800) / 2 =
    // 560.
    window.move(screen.x() + (screen.width() - outer.width()) / 2,
                screen.y() + (screen.height() - outer.height()) / 2);
}

void ReopenLastSession(MainWindow& window)
{
    const QString last = window.settings().lastSession;
    // A missing file is reported and nothing is opened, so the window starts with no session.
    if (!QFile::exists(last)) {
        Message(window,
                QStringLiteral("The last session file played, ") + last +
                    QStringLiteral(", could not be found."),
                Prompts::Icon::Exclamation);
        return;
    }
    window.document().openFile(last);
    // The first subject is current, so that the subject commands act on it.
    window.ui().subjectList->setCurrentRow(0);
    // One message covers every missing sound or image path, checked against the program folder.
    if (!window.document().checkPaths(window.platform().folder))
        Message(window,
                QStringLiteral("Chirpwise could not find one or more specified sound or image "
                               "files for this training session.\rPlease edit each subject and "
                               "confirm that you have correct paths and filenames for each sound "
                               "and image."),
                Prompts::Icon::Exclamation);
}

void PlayIntro(MainWindow& window, MediaDevice& intro)
{
    ProgramSettings& settings = window.settings();
    // The resolved path is written back into the settings, so it is the resolved name that is
    // checked and played.
    settings.soundFile = window.platform().folder.resolve(settings.soundFile);
    if (!QFile::exists(settings.soundFile)) {
        Message(window,
                QStringLiteral("Chirpwise is unable to find the specified sound file to play at "
                               "Startup.\rPlease edit Program Options to confirm that you have the "
                               "correct path and filename."),
                Prompts::Icon::Exclamation);
        return;
    }
    window.setIntroDevice(&intro);
    intro.setFileName(settings.soundFile);
    // The file is opened before it is played, and it is closed only after playing ends.
    intro.setCommand(QStringLiteral("Open"));
    intro.setCommand(QStringLiteral("Play"));
    Clock& clock = window.platform().clock;
    // Start-up blocks here, handling events, until the device leaves the Playing mode.
    while (intro.mode() == MediaDevice::Playing)
        clock.waitForEvents(Clock::NoDeadline);
    intro.setCommand(QStringLiteral("Close"));
}

bool Run(MainWindow& window, const StartupEnvironment& environment)
{
    // A zero or negative device count ends start-up before any control is locked.
    if (environment.soundOutputDevices <= 0) {
        Message(window,
                QStringLiteral("Chirpwise could not detect a sound card on your system.\rYou must "
                               "have a sound card to use Chirpwise."),
                Prompts::Icon::Critical);
        return false;
    }
    SetLocked(window, true);
    // Both callbacks may be empty and are then skipped. When activation fails or is absent, this
    // copy carries on starting.
    if (environment.anotherCopyRunning && environment.anotherCopyRunning()) {
        Message(window, QStringLiteral("Chirpwise is already running."), Prompts::Icon::Information,
                QStringLiteral("Application Running!"));
        if (environment.activateRunningCopy && environment.activateRunningCopy())
            return false;
    }

    SizeAndCentre(window);
    window.setWindowTitle(ProgramTitle());
    window.ui().fileNameLabel->setText(QString());

    ProgramSettings& settings = window.settings();
    // A session is reopened only when the setting says yes and a last session is recorded.
    const bool reopen = IsYes(settings.openLastSession) && !settings.lastSession.isEmpty();
    if (reopen)
        ReopenLastSession(window);
    SetLocked(window, false);

    // The window shows before a replayed session starts, so that the user sees it
    // play and can end it.
    window.show();
    if (reopen && IsYes(settings.runLastSession)) {
        // Pending events run first, so that the shown window can paint before the session starts.
        QCoreApplication::processEvents();
        window.toggleSession();
    }

    // An empty last-entry stamp marks the first run. Sample.chw becomes the last session even when
    // that file does not exist.
    if (settings.lastEntry.isEmpty()) {
        settings.lastSession = window.platform().folder.filePath(QStringLiteral("Sample.chw"));
        if (QFile::exists(settings.lastSession))
            window.document().openFile(settings.lastSession);
        QCoreApplication::processEvents();
        window.platform().prompts.showHelp(Prompts::HelpContext, 2);
    }
    // The stamp is set on every start, so later starts skip the first-run branch.
    settings.lastEntry = QDateTime::currentDateTime().toString(Qt::ISODate);

    // The intro needs the setting, a sound file name and a device; lacking any of them, start-up
    // goes straight on.
    if (IsYes(settings.playSoundAtStartup) && !settings.soundFile.isEmpty() &&
        environment.introDevice)
        PlayIntro(window, *environment.introDevice);
    window.ui().nameField->setFocus();
    return true;
}

} // namespace

bool StartUp(MainWindow& window, const StartupEnvironment& environment)
{
    try {
        // Only std::exception is caught; anything else thrown passes on to the caller.
        return Run(window, environment);
    } catch (const std::exception&) {
        // The platform's device is closed, not the intro device, before the error is shown.
        MediaDevice& device = window.platform().device;
        device.setCommand(QStringLiteral("Close"));
        ShowRunTimeError(window.platform().prompts,
                         RunTimeError::fromNumber(RunTimeError::InvalidCall));
        return false;
    }
}

} // namespace Chirpwise
