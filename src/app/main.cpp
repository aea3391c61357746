// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diary/diaryrecorder.h"
#include "core/diary/diarysummary.h"
#include "core/player/consoleplayer.h"
#include "core/player/sessionplayer.h"
#include "core/session/sessiondocument.h"
#include "core/settings/programsettings.h"
#include "core/version.h"
#include "gui/help/helpwindow.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/startup.h"
#include "gui/resources.h"
#include "platform/commandline.h"
#include "platform/desktop/singleinstance.h"
#include "platform/desktop/sleepinhibitor.h"
#include "platform/desktop/terminationsignals.h"
#include "platform/diary/sqlitediary.h"
#include "platform/settings/qsettingsstore.h"
#include "platform/sound/pulsemediadevice.h"
#include "platform/sound/pulseserver.h"
#include "platform/sound/pulsesoundoutput.h"
#include "platform/standarddatafolders.h"
#include "platform/systemclock.h"
#include "platform/translations.h"
#include "platform/widgetprompts.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QLocale>
#include <QSessionManager>
#include <QTextStream>

using namespace Chirpwise;

namespace {

// How long the start-up waits for the sound server to answer at most.
constexpr int StartupSoundServerWaitMs = 2000;

void NameProgram()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Chirpwise"));
    QCoreApplication::setApplicationName(QStringLiteral("Chirpwise"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(ProgramVersion::Major)
                                                .arg(ProgramVersion::Minor)
                                                .arg(ProgramVersion::Revision));
}

// The name of the session's sound in the desktop's volume mixer.
QString LessonTitle()
{
    return QCoreApplication::translate("SoundStream", "Lesson");
}

// Reads the command line before the window system is reached, so that --help
// and --version need no display. Its help and refusals are in the user's language.
CommandLine ReadCommandLine(int argc, char* argv[])
{
    QCoreApplication reading(argc, argv);
    NameProgram();
    InstallTranslations(reading, QLocale::system());
    return ParseCommandLine(QCoreApplication::arguments());
}

// Says on standard error that the diary's file was moved aside, if it was.
void ReportDiaryMessage(const SqliteDiary& diary)
{
    if (!diary.message().isEmpty())
        QTextStream(stderr) << diary.message() << Qt::endl;
}

// Says on standard error what the diary has to say: a file it moved aside, a
// write it could not make.
void ReportDiaryProblems(const SqliteDiary& diary, const DiaryRecorder& recorder)
{
    ReportDiaryMessage(diary);
    QObject::connect(&recorder, &DiaryRecorder::writeFailed, &recorder,
                     [](const QString& text) { QTextStream(stderr) << text << Qt::endl; });
}

// Prints the diary's summary from `since` on.
int ShowDiary(int argc, char* argv[], QDate since)
{
    QCoreApplication app(argc, argv);
    NameProgram();
    InstallTranslations(app, QLocale::system());
    const SqliteDiary diary(SqliteDiary::PathIn(StandardDataFolders().userData()));
    ReportDiaryMessage(diary);
    QTextStream(stdout) << DiarySummaryText(diary, since, QLocale::system());
    return 0;
}

// Plays a session with no window until its end or until SIGINT or SIGTERM, then
// lets the sound device go.
int PlayWithoutWindow(int argc, char* argv[], const QString& path)
{
    QCoreApplication app(argc, argv);
    NameProgram();
    InstallTranslations(app, QLocale::system());
    SystemClock clock;
    QSettingsStore settings;
    const DataFolders folders = StandardDataFolders();
    // The resolution only converts the window's size, which plays no part here.
    const int anyDotsPerInch = 96;
    const ProgramSettings program = LoadProgramSettings(settings, folders, anyDotsPerInch);
    PulseServer soundServer;
    PulseSoundOutput output(soundServer, LessonTitle());
    // The output chosen in the options, or the default while it is not connected.
    output.setDevice(program.soundOutput);
    SleepInhibitor sleepGuard(QDBusConnection::sessionBus(), QDBusConnection::systemBus());
    SessionPlayer player(clock, output, sleepGuard, folders);
    QTextStream out(stdout);
    QTextStream errors(stderr);
    ConsolePlayer console(player, clock, out, errors);
    SqliteDiary diary(SqliteDiary::PathIn(folders.userData()));
    const QString sessionFile = QFileInfo(path).absoluteFilePath();
    DiaryRecorder recorder(player, diary, clock, DiaryStartKind::CommandLine,
                           [&sessionFile]() -> const QString& { return sessionFile; });
    ReportDiaryProblems(diary, recorder);
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &console, &ConsolePlayer::stop);
    // Queued: a session that ends as it starts (no play time) ends before the
    // loop runs, when a quit would be lost.
    QObject::connect(
        &console, &ConsolePlayer::finished, &app,
        [&output] {
            output.close();
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
    if (!console.play(path, {program.defaultSubjectPause, program.defaultBreak}, folders))
        return 1;
    return QCoreApplication::exec();
}

int RunWindow(int argc, char* argv[], const QString& sessionFile)
{
    QApplication app(argc, argv);
    NameProgram();
    InstallTranslations(app, QLocale::system());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.chirpwise.Chirpwise"));
    InitResources();

    // One copy runs per desktop session: the check comes before anything else
    // can happen. A later copy hands its file over and ends without a word.
    SingleInstance instance(
        QDBusConnection::sessionBus(),
        SingleInstance::nameWithSuffix(qEnvironmentVariable("CHIRPWISE_INSTANCE")));
    if (!ClaimOnlyCopy([&instance] { return instance.claim(); },
                       [&instance, &sessionFile] { return instance.handOver(sessionFile); }))
        return 0;

    QSettingsStore settings;
    WidgetPrompts prompts(&settings);
    SystemClock clock;
    PulseServer soundServer;
    PulseMediaDevice device(soundServer);
    PulseSoundOutput output(soundServer, LessonTitle());
    PulseSoundOutput startupSound(soundServer,
                                  QCoreApplication::translate("SoundStream", "Start-up sound"));
    SleepInhibitor sleepGuard(QDBusConnection::sessionBus(), QDBusConnection::systemBus());
    const DataFolders folders = StandardDataFolders();
    SqliteDiary diary(SqliteDiary::PathIn(folders.userData()));
    MainWindow window(prompts, clock, settings, folders, device, output, soundServer, sleepGuard);
    DiaryRecorder recorder(window.player(), diary, clock, DiaryStartKind::ByHand,
                           [&window] { return window.document().fileName(); });
    ReportDiaryProblems(diary, recorder);
    prompts.setParent(&window);
    HelpWindow help(folders.shippedFile(QStringLiteral("help")));
    prompts.setHelpHandler([&help](HelpTopic topic) { help.showHelp(topic); });

    QObject::connect(&instance, &SingleInstance::openRequested, &window,
                     &MainWindow::openSessionFile);
    // The end of the desktop session asks only the save question, where the
    // desktop lets the program ask; a playing session does not hold the desktop
    // up. When the session manager then closes the window, nothing more is
    // asked, and the program ends as on SIGTERM.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager& manager) {
                         if (window.document().isModified() && manager.allowsInteraction()) {
                             const bool saved = window.document().askToSaveChanges();
                             manager.release();
                             if (!saved) {
                                 manager.cancel();
                                 return;
                             }
                         }
                         window.setDesktopEnding();
                     });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window,
                     &MainWindow::endWithoutQuestions);
    // The session the program stopped on its way out ends in the diary now: the
    // player's own end does not come any more.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &recorder,
                     &DiaryRecorder::setProgramClosing);
    // A signal that comes while a start-up message box waits for the user ends
    // the program as cleanly as one that comes later. Unlike quit(), exit() also
    // works before the main loop runs: it ends the box's own loop, later boxes
    // return at once, and the main loop is never entered.
    TerminationSignals termination;
    bool terminated = false;
    QObject::connect(&termination, &TerminationSignals::received, &window, [&window, &terminated] {
        terminated = true;
        window.endWithoutQuestions();
        QCoreApplication::exit(0);
    });
    startupSound.setDevice(window.settings().soundOutput);
    // The start-up sound and the replay of the last session start once the loop runs.
    Startup startup(window, window.document(), window.settings(), prompts, clock, folders, device,
                    &startupSound);
    // The diary tells the replayed last session from one the user starts.
    startup.setBeforeReplay(
        [&recorder] { recorder.setNextStartKind(DiaryStartKind::ReplayAtStartup); });
    // The one moment the program waits for the sound server: the start-up says
    // when there is no sound output at all.
    soundServer.waitForFirstAnswer(StartupSoundServerWaitMs);
    const bool started = startup.run(int(soundServer.outputs().size()), sessionFile);
    if (terminated)
        return 0;
    if (!started)
        return 1;
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    const CommandLine command = ReadCommandLine(argc, argv);
    switch (command.action) {
    case CommandLine::Action::Print:
        QTextStream(stdout) << command.text;
        return 0;
    case CommandLine::Action::Refuse:
        QTextStream(stderr) << command.text;
        return CommandLine::UsageErrorStatus;
    case CommandLine::Action::Play:
        return PlayWithoutWindow(argc, argv, command.sessionFile);
    case CommandLine::Action::Diary:
        return ShowDiary(argc, argv, command.since);
    case CommandLine::Action::Window:
        break;
    }
    return RunWindow(argc, argv, command.sessionFile);
}
