#pragma once

#include "platform/programfolder.h"

class Clock;
class MediaDevice;
class Prompts;
class SettingsStore;

// Everything the program needs from the system, handed to the main window at
// construction so that tests can hand it doubles.
struct Platform
{
    Prompts& prompts;
    Clock& clock;
    SettingsStore& settings;
    ProgramFolder folder;
    MediaDevice& device;
};
