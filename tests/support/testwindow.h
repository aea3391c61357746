// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/session/sessiondocument.h"
#include "gui/mainwindow/mainwindow.h"
#include "support/fakeclock.h"
#include "support/fakemediadevice.h"
#include "support/fakeprompts.h"
#include "support/fakesleepguard.h"
#include "support/fakesoundoutput.h"
#include "support/memorysettings.h"

#include <QTemporaryDir>
#include <memory>

namespace Chirpwise {

// A main window on test doubles: a fake clock (at 21:11 unless told otherwise),
// scripted prompts, settings in memory, a fake sound device and a program folder
// of its own.
struct TestWindow
{
    explicit TestWindow(QTime timeOfDay = QTime(21, 11));

    FakeClock clock;
    FakePrompts prompts;
    MemorySettings settings;
    QTemporaryDir folder;
    FakeMediaDevice device;
    FakeSoundOutput output;
    FakeSleepGuard sleepGuard;
    std::unique_ptr<MainWindow> window;

    SessionDocument& document() { return window->document(); }
    const MainWindowUi& ui() const { return window->ui(); }
};

} // namespace Chirpwise
