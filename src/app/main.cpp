#include "core/consoleplayer.h"
#include "core/programsettings.h"
#include "core/sessionplayer.h"
#include "gui/helpwindow.h"
#include "gui/mainwindow.h"
#include "gui/resources.h"
#include "gui/startup.h"
#include "platform/qsettingsstore.h"
#include "platform/qtmediadevice.h"
#include "platform/singleinstance.h"
#include "platform/sleepinhibitor.h"
#include "platform/sounddevices.h"
#include "platform/standarddatafolders.h"
#include "platform/streamingsoundoutput.h"
#include "platform/systemclock.h"
#include "platform/terminationsignals.h"
#include "platform/widgetprompts.h"

#include <QApplication>
#include <QDBusConnection>
#include <QSessionManager>
#include <QTextStream>
#include <cstring>

using namespace Chirpwise;

namespace {

void NameProgram()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Chirpwise"));
    QCoreApplication::setApplicationName(QStringLiteral("Chirpwise"));
}

// The session file after "--play", or null when the window is to start. A
// "--play" without a file gives an empty name, which cannot be read.
const char* SessionToPlay(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--play") == 0)
            return i + 1 < argc ? argv[i + 1] : "";
    }
    return nullptr;
}

// Plays a session with no window until its end or until SIGINT or SIGTERM, then
// lets the sound device go.
int PlayWithoutWindow(int argc, char* argv[], const char* path)
{
    QCoreApplication app(argc, argv);
    NameProgram();
    SystemClock clock;
    QSettingsStore settings;
    const DataFolders folders = StandardDataFolders();
    const ProgramSettings program = LoadProgramSettings(settings, folders);
    StreamingSoundOutput output;
    SleepInhibitor sleepGuard(QDBusConnection::sessionBus(), QDBusConnection::systemBus());
    SessionPlayer player(clock, output, sleepGuard, folders);
    QTextStream out(stdout);
    QTextStream errors(stderr);
    ConsolePlayer console(player, clock, out, errors);
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &console, &ConsolePlayer::stop);
    QObject::connect(&console, &ConsolePlayer::finished, &app, [&output] {
        output.close();
        QCoreApplication::quit();
    });
    if (!console.play(QString::fromLocal8Bit(path),
                      {program.defaultSubjectPause, program.defaultClassPause}, folders))
        return 1;
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    if (const char* session = SessionToPlay(argc, argv))
        return PlayWithoutWindow(argc, argv, session);

    QApplication app(argc, argv);
    NameProgram();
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
    SleepInhibitor sleepGuard(QDBusConnection::sessionBus(), QDBusConnection::systemBus());
    const DataFolders folders = StandardDataFolders();
    MainWindow window(Platform{prompts, clock, settings, folders, device, output, sleepGuard});
    prompts.setParent(&window);
    HelpWindow help(folders.shippedFile(QStringLiteral("help")));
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
    return QApplication::exec();
}
