// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/startup.h"

#include "core/clock.h"
#include "core/files/runtimeerror.h"
#include "core/session/samplesession.h"
#include "core/session/sessiondocument.h"
#include "core/settings/programsettings.h"
#include "core/sound/mediadevice.h"
#include "core/sound/soundoutput.h"
#include "gui/mainwindow/mainwindow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

namespace Chirpwise {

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

Startup::Startup(MainWindow& window, SessionDocument& document, ProgramSettings& settings,
                 Prompts& prompts, Clock& clock, const DataFolders& folders, MediaDevice& device,
                 SoundOutput* startupSound)
    : m_window(window), m_document(document), m_settings(settings), m_prompts(prompts),
      m_clock(clock), m_folders(folders), m_device(device), m_startupSound(startupSound)
{
}

bool Startup::run(int soundOutputDevices, const QString& sessionFile)
{
    try {
        return start(soundOutputDevices, sessionFile);
    } catch (const std::exception&) {
        m_device.close();
        ShowRunTimeError(m_prompts, RunTimeError::fromNumber(RunTimeError::InvalidCall));
        return false;
    }
}

bool Startup::start(int soundOutputDevices, const QString& sessionFile)
{
    if (soundOutputDevices <= 0) {
        message(QCoreApplication::translate(
                    "StartUp", "Chirpwise could not detect a sound card on your system.\r"
                               "You must have a sound card to use Chirpwise."),
                Prompts::Icon::Critical);
        return false;
    }
    // Noted before any box can show, so that an end while one waits keeps it.
    const bool firstRun = m_settings.lastStarted.isEmpty();
    m_settings.lastStarted = QDateTime::currentDateTime().toString(Qt::ISODate);
    m_window.setStartingUp(true);
    m_window.resizeAndCentre(m_settings.windowSize);
    m_window.setWindowTitle(ProgramTitle());

    // A file named on the command line takes the last session's place.
    const bool reopen =
        sessionFile.isEmpty() && m_settings.openLastSession && !m_settings.lastSession.isEmpty();
    if (reopen)
        reopenLastSession();
    m_window.setStartingUp(false);
    m_window.setStartupSound(m_startupSound);
    m_window.show();

    if (firstRun)
        openSampleSession();
    m_window.focusSessionName();

    // The replayed session, like the sound, starts once the window is up and the
    // loop runs, so that the user sees it play and can end it.
    const bool replay = reopen && m_settings.runLastSession;
    m_clock.singleShot(0, &m_window, [startup = *this, sessionFile, firstRun, replay] {
        startup.finish(sessionFile, firstRun, replay);
    });
    return true;
}

void Startup::reopenLastSession()
{
    const QString last = m_settings.lastSession;
    if (!QFile::exists(last)) {
        message(QCoreApplication::translate("StartUp",
                                            "The last session file played, %1, could not be found.")
                    .arg(last),
                Prompts::Icon::Exclamation);
        return;
    }
    if (!m_document.openFile(last))
        return;
    m_window.selectFirstSubject();
    if (!m_document.checkPaths(m_folders))
        message(QCoreApplication::translate(
                    "StartUp",
                    "Chirpwise could not find one or more specified sound or image files for this "
                    "training session.\rPlease edit each subject and confirm that you have "
                    "correct paths and filenames for each sound and image."),
                Prompts::Icon::Exclamation);
}

// The first run opens the user's own copy of the sample session, so that saving
// it never touches the shipped one.
void Startup::openSampleSession()
{
    const QString sample = CopySampleSession(m_folders);
    if (!sample.isEmpty()) {
        m_document.openFile(sample);
    } else if (IsOrdinaryFile(m_folders.shippedFile(SampleSessionName()))) {
        message(QCoreApplication::translate("StartUp",
                                            "Chirpwise could not copy its sample session into %1.")
                    .arg(QDir::toNativeSeparators(m_folders.userData())),
                Prompts::Icon::Exclamation);
    }
}

// The part of start-up that runs on the event loop: the session file named on
// the command line, the welcome help, the start-up sound, then the replay of the
// last session.
void Startup::finish(const QString& sessionFile, bool firstRun, bool replay) const
{
    // The window was closed before the loop ran: the program is ending.
    if (!m_window.isVisible())
        return;
    // The named file opens the way one handed over later does, in the window the
    // user sees, and before the start-up sound, which does not hold it up.
    if (!sessionFile.isEmpty())
        openNamedFile(sessionFile);
    if (firstRun)
        m_prompts.showHelp(HelpTopic::Welcome);

    // Only the session reopened is replayed, not one handed over during the sound.
    MainWindow& window = m_window;
    const SessionDocument& document = m_document;
    const auto replayLastSession = [&window, &document, replay, reopened = document.fileName(),
                                    beforeReplay = m_beforeReplay] {
        if (!replay || window.isPlaying() || document.fileName() != reopened)
            return;
        if (beforeReplay)
            beforeReplay();
        window.toggleSession();
    };
    if (m_startupSound && m_settings.playSoundAtStartup && !m_settings.startupSoundFile.isEmpty())
        playStartupSound(replayLastSession);
    else
        replayLastSession();
}

// A file that does not exist opens as an empty session bound to its name, as
// Open gives it, with the time fields at the time of day as for a new session;
// the user is told, since a mistyped name would otherwise go unnoticed.
void Startup::openNamedFile(const QString& sessionFile) const
{
    const bool missing = !QFileInfo::exists(sessionFile);
    m_window.openSessionFile(sessionFile);
    if (!missing || m_document.fileName() != sessionFile)
        return;
    m_document.clear();
    message(QCoreApplication::translate("StartUp",
                                        "The session file %1 does not exist. A new session of "
                                        "that name is open; saving it creates the file.")
                .arg(QDir::toNativeSeparators(sessionFile)),
            Prompts::Icon::Information);
}

// Plays the start-up sound on its own output and calls `then` once it has been
// heard to its end, or at once when there is nothing to hear. Starting a session
// stops the sound; `then` is not called then.
void Startup::playStartupSound(const std::function<void()>& then) const
{
    m_settings.startupSoundFile = m_folders.resolve(m_settings.startupSoundFile);
    if (!QFile::exists(m_settings.startupSoundFile)) {
        message(QCoreApplication::translate(
                    "StartUp",
                    "Chirpwise is unable to find the specified sound file to play at Startup.\r"
                    "Please edit Program Options to confirm that you have the correct path and "
                    "filename."),
                Prompts::Icon::Exclamation);
        then();
        return;
    }
    SoundOutput& sound = *m_startupSound;
    if (sound.load(m_settings.startupSoundFile).failed()) {
        then();
        return;
    }
    QObject::connect(
        &sound, &SoundOutput::finished, &m_window,
        [&sound, then] {
            sound.close();
            then();
        },
        Qt::SingleShotConnection);
    sound.play(1, 0);
}

void Startup::message(const QString& text, Prompts::Icon icon) const
{
    m_prompts.warn(text, ProgramTitle(), icon);
}

} // namespace Chirpwise
