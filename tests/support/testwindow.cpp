// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/testwindow.h"

#include "gui/resources.h"

namespace Chirpwise {

TestWindow::TestWindow(QTime timeOfDay) : clock(timeOfDay), device(clock), output(clock)
{
    static const bool resourcesReady = [] {
        InitResources();
        return true;
    }();
    Q_UNUSED(resourcesReady);
    window = std::make_unique<MainWindow>(
        Platform{prompts, clock, settings, DataFolders(folder.path()), device, output, sleepGuard});
}

} // namespace Chirpwise
