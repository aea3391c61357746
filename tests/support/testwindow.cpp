#include "support/testwindow.h"

TestWindow::TestWindow(QTime timeOfDay) : clock(timeOfDay), device(clock)
{
    window = std::make_unique<MainWindow>(
        Platform{prompts, clock, settings, ProgramFolder(folder.path()), device});
}
