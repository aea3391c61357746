// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/session/sessiondocument.h"
#include "gui/mainwindow/mainwindow.h"
#include "support/fakeclock.h"
#include "support/fakemediadevice.h"
#include "support/fakeprompts.h"
#include "support/fakesleepguard.h"
#include "support/fakesounddevicelist.h"
#include "support/fakesoundoutput.h"
#include "support/memorysettings.h"
#include "support/windowwidgets.h"

#include <QTemporaryDir>
#include <memory>

namespace Chirpwise {

// A main window on test doubles: a fake clock (at 21:11 unless told otherwise),
// scripted prompts, settings in memory, a fake sound device and a program folder
// of its own.
struct TestWindow
{
    explicit TestWindow(QTime timeOfDay = QTime(21, 11));

    // Makes the window anew, reading the settings again.
    void makeWindow(const DataFolders& folders);
    // Starts the program in the window with one sound card, no start-up sound
    // and no file named on the command line.
    bool startUp();

    FakeClock clock;
    FakePrompts prompts;
    MemorySettings settings;
    QTemporaryDir folder;
    FakeMediaDevice device;
    FakeSoundOutput output;
    FakeSoundDeviceList soundDevices;
    FakeSleepGuard sleepGuard;
    std::unique_ptr<MainWindow> window;

    SessionDocument& document() { return window->document(); }
    WindowWidgets ui() const { return WindowWidgets(*window); }
    // The window's one part of that class: its player, subject dialog, picture
    // window, status display...
    template <typename Part> Part& part() const
    {
        auto* found = window->findChild<Part*>();
        if (!found)
            qFatal("the main window has no part of class %s", Part::staticMetaObject.className());
        return *found;
    }
};

} // namespace Chirpwise
