// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/datafolders.h"
#include "core/prompts.h"

#include <QString>
#include <functional>

namespace Chirpwise {

class Clock;
class MainWindow;
class MediaDevice;
class SessionDocument;
class SoundOutput;
struct ProgramSettings;

// The first step of all, before any window: `claim` takes the program's
// single-instance name and is false while another copy holds it. Then the
// command line's file is handed to that copy (`handOver`, true when it took
// it), and this copy ends without a word. When that copy has gone meanwhile,
// this one takes the name after all. Returns false when this copy is to end.
bool ClaimOnlyCopy(const std::function<bool()>& claim, const std::function<bool()>& handOver);

// Starts the program in the main window: checks for a sound device, sizes the
// window, reopens the last session and shows the window; on the first run it
// opens the sample session.
//
// What takes time waits for the event loop: once it runs, the welcome help shows
// on the first run, the start-up sound plays and, after it, the last session is
// replayed when the settings ask for it. That part works on copies of what it
// was handed, so a start-up need not outlive run().
class Startup
{
public:
    // `document` is the window's session, `settings` the window's program
    // settings; `device` is closed when start-up fails. `startupSound` plays the
    // start-up sound, so that the player's output stays free for sessions; none
    // plays without it.
    Startup(MainWindow& window, SessionDocument& document, ProgramSettings& settings,
            Prompts& prompts, Clock& clock, const DataFolders& folders, MediaDevice& device,
            SoundOutput* startupSound);

    // `sessionFile` is the session file named on the command line, absolute, or
    // empty. It takes the place of the last session and is opened once the window
    // is up. Returns false when the program is to end instead.
    bool run(int soundOutputDevices, const QString& sessionFile);

    // Called just before the last session is replayed, so that whoever keeps a
    // record can tell that session from one the user starts.
    void setBeforeReplay(std::function<void()> beforeReplay)
    {
        m_beforeReplay = std::move(beforeReplay);
    }

private:
    bool start(int soundOutputDevices, const QString& sessionFile);
    void finish(const QString& sessionFile, bool firstRun, bool replay) const;
    void openNamedFile(const QString& sessionFile) const;
    void reopenLastSession();
    void openSampleSession();
    void playStartupSound(const std::function<void()>& then) const;
    void message(const QString& text, Prompts::Icon icon) const;

    MainWindow& m_window;
    SessionDocument& m_document;
    ProgramSettings& m_settings;
    Prompts& m_prompts;
    Clock& m_clock;
    DataFolders m_folders;
    MediaDevice& m_device;
    SoundOutput* m_startupSound;
    std::function<void()> m_beforeReplay;
};

} // namespace Chirpwise
