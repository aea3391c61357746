#pragma once

#include <functional>

namespace Chirpwise {

class MainWindow;
class Prompts;
class SoundOutput;

// What start-up asks of the system beyond the main window's own seams.
struct StartupEnvironment
{
    int soundOutputDevices = 0;
    // Plays the start-up sound; the player's output stays free for sessions.
    SoundOutput* startupSound = nullptr;
};

// The first step of all, before any window: `claim` takes the program's
// single-instance name and is false while another copy holds it. Then that copy
// is told and asked to come forward (`activateRunningCopy`, true when it was
// found); if it has gone meanwhile, this copy takes the name after all.
// Returns false when this copy is to end.
bool ClaimOnlyCopy(Prompts& prompts, const std::function<bool()>& claim,
                   const std::function<bool()>& activateRunningCopy);

// Starts the program in the main window: checks for a sound device, sizes the
// window, reopens the last session and shows the window; on the first run it
// opens the sample session. Returns false when the program is to end instead.
//
// What takes time waits for the event loop: once it runs, the welcome help shows
// on the first run, the start-up sound plays and, after it, the last session is
// replayed when the settings ask for it.
bool StartUp(MainWindow& window, const StartupEnvironment& environment);

} // namespace Chirpwise
