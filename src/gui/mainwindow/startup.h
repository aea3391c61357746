// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

namespace Chirpwise {

class MainWindow;
class SoundOutput;

// What start-up asks of the system beyond the main window's own seams.
struct StartupEnvironment
{
    int soundOutputDevices = 0;
    // Plays the start-up sound; the player's output stays free for sessions.
    SoundOutput* startupSound = nullptr;
    // The session file named on the command line, absolute, or empty. It takes
    // the place of the last session and is opened once the window is up.
    QString sessionFile;
};

// The first step of all, before any window: `claim` takes the program's
// single-instance name and is false while another copy holds it. Then the
// command line's file is handed to that copy (`handOver`, true when it took
// it), and this copy ends without a word. When that copy has gone meanwhile,
// this one takes the name after all. Returns false when this copy is to end.
bool ClaimOnlyCopy(const std::function<bool()>& claim, const std::function<bool()>& handOver);

// Starts the program in the main window: checks for a sound device, sizes the
// window, reopens the last session and shows the window; on the first run it
// opens the sample session. Returns false when the program is to end instead.
//
// What takes time waits for the event loop: once it runs, the welcome help shows
// on the first run, the start-up sound plays and, after it, the last session is
// replayed when the settings ask for it.
bool StartUp(MainWindow& window, const StartupEnvironment& environment);

} // namespace Chirpwise
