// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/testwindow.h"

#include "gui/mainwindow/startup.h"
#include "gui/resources.h"

namespace Chirpwise {

// Members are built in declaration order, so clock exists before device and output are given it.
TestWindow::TestWindow(QTime timeOfDay) : clock(timeOfDay), device(clock), output(clock)
{
    // The static's initializer runs only on the first construction, so resources are set up once
    // per test process.
    static const bool resourcesReady = [] {
        InitResources();
        return true;
    }();
    Q_UNUSED(resourcesReady);
    makeWindow(DataFolders(folder.path()));
}

void TestWindow::makeWindow(const DataFolders& folders)
{
    window = std::make_unique<MainWindow>(prompts, clock, settings, folders, device, output,
                                          soundDevices, sleepGuard);
}

bool TestWindow::startUp()
{
    return Startup(*window, window->document(), window->settings(), prompts, clock,
                   DataFolders(folder.path()), device, nullptr)
        .run(1, QString());
}

} // namespace Chirpwise
