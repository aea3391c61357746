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

    // Only one copy runs: the check comes before anything else can happen.
    WidgetPrompts prompts;
    SingleInstance instance(qEnvironmentVariable("CHIRPWISE_INSTANCE"));
    if (!ClaimOnlyCopy(
            prompts, [&instance] { return instance.claim(); },
            [&instance] { return instance.activateRunningCopy(); }))
        return 0;

    SystemClock clock;
    QSettingsStore settings;
    QtMediaDevice device;
    StreamingSoundOutput output;
    StreamingSoundOutput startupSound;
    MainWindow window(Platform{prompts, clock, settings, ProgramFolder(), device, output});
    prompts.setParent(&window);
    HelpWindow help(ProgramFolder().filePath(QStringLiteral("help")));
    prompts.setHelpHandler([&help](int command, int context) { help.showHelp(command, context); });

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
    // The start-up sound and the replay of the last session start once the loop runs.
    if (!StartUp(window, {SoundOutputDeviceCount(), &startupSound}))
        return 0;
    return app.exec();
}
