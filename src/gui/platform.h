// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/datafolders.h"

namespace Chirpwise {

class Clock;
class MediaDevice;
class Prompts;
class SettingsStore;
class SleepGuard;
class SoundOutput;

// Everything the program needs from the system, handed to the main window at
// construction so that tests can hand it doubles.
struct Platform
{
    Prompts& prompts;
    Clock& clock;
    SettingsStore& settings;
    DataFolders folders;
    MediaDevice& device;
    // What the player plays its sessions on.
    SoundOutput& output;
    // Keeps the computer awake while a session plays.
    SleepGuard& sleepGuard;
};

} // namespace Chirpwise
