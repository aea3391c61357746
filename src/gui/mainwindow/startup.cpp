// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/startup.h"

#include "core/clock.h"
#include "core/files/runtimeerror.h"
#include "core/prompts.h"
#include "core/session/samplesession.h"
#include "core/session/sessiondocument.h"
#include "core/sound/mediadevice.h"
#include "core/sound/soundoutput.h"
#include "gui/mainwindow/lockout.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/subjectlistview.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <exception>

namespace Chirpwise {

namespace {

void Message(MainWindow& window, const QString& text, Prompts::Icon icon,
             const QString& title = ProgramTitle())
{
    window.platform().prompts.warn(text, title, icon);
}

void SetLocked(MainWindow& window, bool locked)
{
    const MainWindowUi& ui = window.ui();
    for (QWidget* widget :
         {static_cast<QWidget*>(ui.startStopButton), static_cast<QWidget*>(ui.showImagesBox),
          static_cast<QWidget*>(ui.showImagesButton), static_cast<QWidget*>(ui.subjectList)})
        widget->setEnabled(!locked);
    if (locked)
        LockControls(ui, true);
    else
        UnlockControls(ui, true);
}

void ReopenLastSession(MainWindow& window)
{
    const QString last = window.settings().lastSession;
    if (!QFile::exists(last)) {
        Message(window,
                QCoreApplication::translate("StartUp",
                                            "The last session file played, %1, could not be found.")
                    .arg(last),
                Prompts::Icon::Exclamation);
        return;
    }
    if (!window.document().openFile(last))
        return;
    // The first subject is current, so that the subject commands act on it.
    window.ui().subjectList->setCurrentRow(0);
    if (!window.document().checkPaths(window.platform().folders))
        Message(window,
                QCoreApplication::translate(
                    "StartUp",
                    "Chirpwise could not find one or more specified sound or image files for this "
                    "training session.\rPlease edit each subject and confirm that you have "
                    "correct paths and filenames for each sound and image."),
                Prompts::Icon::Exclamation);
}

// The first run opens the user's own copy of the sample session, so that saving
// it never touches the shipped one.
void OpenSampleSession(MainWindow& window)
{
    const DataFolders& folders = window.platform().folders;
    const QString sample = CopySampleSession(folders);
    if (!sample.isEmpty()) {
        window.document().openFile(sample);
    } else if (IsOrdinaryFile(folders.shippedFile(SampleSessionName()))) {
        Message(window,
                QCoreApplication::translate("StartUp",
                                            "Chirpwise could not copy its sample session into %1.")
                    .arg(QDir::toNativeSeparators(folders.userData())),
                Prompts::Icon::Exclamation);
    }
}

// Plays the start-up sound on its own output and calls `then` once it has been
// heard to its end, or at once when there is nothing to hear. Starting a session
// stops the sound; `then` is not called then.
void PlayStartupSound(MainWindow& window, SoundOutput& sound, const std::function<void()>& then)
{
    ProgramSettings& settings = window.settings();
    settings.startupSoundFile = window.platform().folders.resolve(settings.startupSoundFile);
    if (!QFile::exists(settings.startupSoundFile)) {
        Message(window,
                QCoreApplication::translate(
                    "StartUp",
                    "Chirpwise is unable to find the specified sound file to play at Startup.\r"
                    "Please edit Program Options to confirm that you have the correct path and "
                    "filename."),
                Prompts::Icon::Exclamation);
        then();
        return;
    }
    if (sound.load(settings.startupSoundFile).failed()) {
        then();
        return;
    }
    QObject::connect(
        &sound, &SoundOutput::finished, &window,
        [&sound, then] {
            sound.close();
            then();
        },
        Qt::SingleShotConnection);
    sound.play(1, 0);
}

// The part of start-up that runs on the event loop: the session file named on
// the command line, the welcome help, the start-up sound, then the replay of the
// last session.
void FinishStartUp(MainWindow& window, const StartupEnvironment& environment, bool firstRun,
                   bool replay)
{
    // The window was closed before the loop ran: the program is ending.
    if (!window.isVisible())
        return;
    // The named file opens the way one handed over later does, in the window the
    // user sees, and before the start-up sound, which does not hold it up.
    if (!environment.sessionFile.isEmpty())
        window.openSessionFile(environment.sessionFile);
    if (firstRun)
        window.platform().prompts.showHelp(HelpTopic::Welcome);

    // Only the session reopened is replayed, not one handed over during the sound.
    const auto replayLastSession = [&window, replay, reopened = window.document().fileName()] {
        if (replay && !window.isPlaying() && window.document().fileName() == reopened)
            window.toggleSession();
    };
    const ProgramSettings& settings = window.settings();
    SoundOutput* startupSound = environment.startupSound;
    if (startupSound && settings.playSoundAtStartup && !settings.startupSoundFile.isEmpty())
        PlayStartupSound(window, *startupSound, replayLastSession);
    else
        replayLastSession();
}

bool Run(MainWindow& window, const StartupEnvironment& environment)
{
    if (environment.soundOutputDevices <= 0) {
        Message(window,
                QCoreApplication::translate(
                    "StartUp", "Chirpwise could not detect a sound card on your system.\r"
                               "You must have a sound card to use Chirpwise."),
                Prompts::Icon::Critical);
        return false;
    }
    SetLocked(window, true);
    window.resizeAndCentre(window.settings().windowSize);
    window.setWindowTitle(ProgramTitle());
    window.ui().fileNameLabel->setText(QString());

    ProgramSettings& settings = window.settings();
    // A file named on the command line takes the last session's place.
    const bool reopen = environment.sessionFile.isEmpty() && settings.openLastSession &&
                        !settings.lastSession.isEmpty();
    if (reopen)
        ReopenLastSession(window);
    SetLocked(window, false);
    window.setStartupSound(environment.startupSound);
    window.show();

    const bool firstRun = settings.lastStarted.isEmpty();
    if (firstRun)
        OpenSampleSession(window);
    settings.lastStarted = QDateTime::currentDateTime().toString(Qt::ISODate);
    window.ui().nameField->setFocus();

    // The replayed session, like the sound, starts once the window is up and the
    // loop runs, so that the user sees it play and can end it.
    const bool replay = reopen && settings.runLastSession;
    window.platform().clock.singleShot(0, &window, [&window, environment, firstRun, replay] {
        FinishStartUp(window, environment, firstRun, replay);
    });
    return true;
}

} // namespace

bool ClaimOnlyCopy(const std::function<bool()>& claim, const std::function<bool()>& handOver)
{
    // A second round is for a copy that ended between the two steps while yet
    // another one started.
    for (int round = 0; round < 2; ++round) {
        if (claim())
            return true;
        if (handOver())
            return false;
    }
    // The name is held by a copy that does not answer: better two copies than none.
    return true;
}

bool StartUp(MainWindow& window, const StartupEnvironment& environment)
{
    try {
        return Run(window, environment);
    } catch (const std::exception&) {
        MediaDevice& device = window.platform().device;
        device.close();
        ShowRunTimeError(window.platform().prompts,
                         RunTimeError::fromNumber(RunTimeError::InvalidCall));
        return false;
    }
}

} // namespace Chirpwise
