#pragma once

#include <functional>

namespace Chirpwise {

class MainWindow;
class MediaDevice;

// What start-up asks of the system beyond the main window's own seams.
struct StartupEnvironment
{
    int soundOutputDevices = 0;
    // True when another copy of the program runs.
    std::function<bool()> anotherCopyRunning;
    // Brings the running copy forward; true when it was found.
    std::function<bool()> activateRunningCopy;
    // The start-up sound's own device.
    MediaDevice* introDevice = nullptr;
};

// Starts the program in the main window: checks for a sound device and a running
// copy, sizes the window, reopens (and perhaps replays) the last session, opens
// the sample session and the help on the first run and plays the start-up sound.
// Returns false when the program is to end instead.
bool StartUp(MainWindow& window, const StartupEnvironment& environment);

} // namespace Chirpwise
