#include "gui/helpwindow.h"
#include "gui/mainwindow.h"
#include "gui/resources.h"
#include "gui/startup.h"
#include "platform/qsettingsstore.h"
#include "platform/qtmediadevice.h"
#include "platform/singleinstance.h"
#include "platform/sounddevices.h"
#include "platform/streamingsoundoutput.h"
#include "platform/systemclock.h"
#include "platform/widgetprompts.h"

#include <QApplication>
#include <QSessionManager>

using namespace Chirpwise;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Chirpwise"));
    QApplication::setApplicationName(QStringLiteral("Chirpwise"));
    InitResources();

    SystemClock clock;
    WidgetPrompts prompts;
    QSettingsStore settings;
    QtMediaDevice device;
    QtMediaDevice introDevice;
    StreamingSoundOutput output;
    SingleInstance instance(qEnvironmentVariable("CHIRPWISE_INSTANCE"));
    MainWindow window(Platform{prompts, clock, settings, ProgramFolder(), device, output});
    prompts.setParent(&window);
    HelpWindow help(ProgramFolder().filePath(QStringLiteral("help")));
    prompts.setHelpHandler([&help](int command, int context) { help.showHelp(command, context); });

    const bool started =
        StartUp(window, {SoundOutputDeviceCount(), [&] { return instance.anotherCopyRunning(); },
                         [&] { return instance.activateRunningCopy(); }, &introDevice});
    if (!started)
        return 0;

    instance.listen();
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.show();
        window.raise();
        window.activateWindow();
    });
    // The end of the desktop session asks the same question as closing the window.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager& manager) {
                         if (!window.close())
                             manager.cancel();
                     });
    return app.exec();
}
