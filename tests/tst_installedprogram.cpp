// SPDX-License-Identifier: GPL-3.0-or-later
// Installs the program into a folder of its own as a package would, then runs
// the installed copy on the test display with its shared data mounted read-only
// and drives it with xdotool: the first run, a new recording and a saved
// session must all land in the user's own folders.

#include "core/files/datafolders.h"
#include "core/session/samplesession.h"
#include "core/session/sessionfile.h"
#include "gui/subject/subjectdialog.h"
#include "support/filebytes.h"
#include "support/programdriver.h"
#include "support/testwindow.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <csignal>
#include <memory>
#include <vector>

using namespace Chirpwise;

namespace {

const QString BuildDir = QStringLiteral(CHIRPWISE_BUILD_DIR);
const QString CMake = QStringLiteral(CHIRPWISE_CMAKE);
// Where the install puts the program and its data, before the staging folder.
const QString InstalledProgram = QStringLiteral(CHIRPWISE_INSTALLED_PROGRAM);
const QString InstalledData = QStringLiteral(CHIRPWISE_INSTALLED_DATA);
const QString ProgramSource = QStringLiteral(CHIRPWISE_PROGRAM_SOURCE);
constexpr int TimeoutMs = 20000;
// What the namespace script ends with when the read-only mount could be written.
constexpr int WritableStatus = 97;

// Runs the command after it in a mount namespace of its own, in which the folder
// $1 is mounted read-only over itself. Being root, the program could write any
// file otherwise.
const QString ReadOnlyScript =
    QStringLiteral("set -e; mount --make-rprivate /; mount --bind \"$1\" \"$1\"; "
                   "mount -o remount,bind,ro \"$1\"; "
                   "if touch \"$1/.written\" 2>/dev/null; then exit 97; fi; "
                   "shift; exec \"$@\"");

QStringList ReadOnlyArguments(const QString& folder, const QStringList& command)
{
    return QStringList{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                       ReadOnlyScript,       QStringLiteral("sh"), folder} +
           command;
}

// Gives `window` the keyboard focus and types `text` into it.
void TypeIn(const QString& window, const QString& text)
{
    XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window,
             QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

void ClickIn(const QString& window, QPoint point)
{
    XDoTool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
             QString::number(point.x()), QString::number(point.y()), QStringLiteral("click"),
             QStringLiteral("1")});
}

QSize WindowSize(const QString& window)
{
    const QString shell =
        XDoTool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    QSize size;
    for (const QString& line : shell.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("WIDTH=")))
            size.setWidth(line.mid(6).toInt());
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            size.setHeight(line.mid(7).toInt());
    }
    return size;
}

// Every file under `folder`, hidden ones too, by its path inside it, with its
// bytes, and with its time of change when `withTimes`.
QMap<QString, QByteArray> Snapshot(const QString& folder, bool withTimes = true)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QByteArray seen = ReadBytes(path);
        if (withTimes)
            seen += ' ' + QFileInfo(path).lastModified().toString(Qt::ISODateWithMs).toLatin1();
        files.insert(QDir(folder).relativeFilePath(path), seen);
    }
    return files;
}

// Where a tool bar button of the subject dialog lies in it, and the dialog's
// size: measured on a dialog of this process on the same display, since the
// program's own widgets are out of xdotool's sight.
struct ToolPlaces
{
    QSize dialog;
    QPoint record;
    QPoint stop;
};

ToolPlaces MeasureSubjectDialog()
{
    TestWindow t;
    SubjectDialog& dialog = t.part<SubjectDialog>();
    dialog.load(Subject{});
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return {};
    auto* bar = dialog.findChild<QToolBar*>(QStringLiteral("soundToolbar"));
    const auto place = [&](const char* name) {
        QWidget* button = bar->widgetForAction(dialog.findChild<QAction*>(QLatin1String(name)));
        return button->mapTo(&dialog, button->rect().center());
    };
    ToolPlaces places{dialog.size(), place("recordSoundAction"), place("stopSoundAction")};
    dialog.hide();
    return places;
}

} // namespace

class InstalledProgramTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_stage;
    QString m_program;
    QString m_data;
    std::unique_ptr<QTemporaryDir> m_home;
    std::vector<std::unique_ptr<QProcess>> m_processes;

    QString home(const QString& name) const { return m_home->filePath(name); }
    QString userData() const { return home(QStringLiteral("data/Chirpwise/Chirpwise")); }
    QString cache() const { return home(QStringLiteral("cache/Chirpwise/Chirpwise")); }

    // A user who never ran the program, whose desktop finds the shared data in
    // the staging folder: the compiled-in folder is not there.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), QFileInfo(m_data).path());
        environment.insert(QStringLiteral("CHIRPWISE_INSTANCE"), home(QStringLiteral("instance")));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return environment;
    }

    // Starts the installed program with its shared data read-only.
    QProcess& start(const QProcessEnvironment& environment, const QStringList& arguments = {})
    {
        auto& process = *m_processes.emplace_back(std::make_unique<QProcess>());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_home->path());
        process.start(QStringLiteral("unshare"),
                      ReadOnlyArguments(m_data, QStringList{m_program} + arguments));
        return process;
    }

    // Waits for a window of the process with that title other than `known`.
    static QString waitForWindow(QProcess& process, const QString& title, const QString& known = {})
    {
        QString window;
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(!Running(process) ||
                                         !(window = OtherWindow(process, title, known)).isEmpty(),
                                     TimeoutMs);
        }();
        return window;
    }

    static void checkStillRunning(QProcess& process)
    {
        QVERIFY2(Running(process) || process.exitCode() != WritableStatus,
                 "the read-only mount of the shared data could be written");
        QVERIFY2(Running(process), process.readAllStandardError().constData());
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            if (qEnvironmentVariable("CHIRPWISE_REQUIRE_SOUND") == QLatin1String("1"))
                QFAIL("DISPLAY is not set: run this test inside the test desktop (scripts/test).");
            QSKIP("No display: the installed program needs one (scripts/test provides it).");
        }
        QVERIFY(m_stage.isValid());

        // A private mount namespace needs root, or a system that lets one be made.
        const QString probe = m_stage.filePath(QStringLiteral("probe"));
        QVERIFY(QDir().mkpath(probe));
        QProcess unshare;
        unshare.start(QStringLiteral("unshare"),
                      ReadOnlyArguments(probe, {QStringLiteral("true")}));
        if (!unshare.waitForFinished(TimeoutMs) || unshare.exitStatus() != QProcess::NormalExit ||
            unshare.exitCode() != 0)
            QSKIP(qPrintable(
                QStringLiteral("This system refuses a private mount namespace with a read-only "
                               "bind mount (unshare -m, mount --bind; root is needed): ") +
                QString::fromLocal8Bit(unshare.readAllStandardError()).trimmed()));
        QVERIFY(QDir(probe).removeRecursively());

        QProcess install;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString stage = m_stage.filePath(QStringLiteral("stage"));
        environment.insert(QStringLiteral("DESTDIR"), stage);
        install.setProcessEnvironment(environment);
        install.start(CMake, {QStringLiteral("--install"), BuildDir});
        QVERIFY(install.waitForFinished(60000));
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
                 install.readAllStandardError().constData());
        m_program = stage + InstalledProgram;
        m_data = stage + InstalledData;
    }

    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
    }

    void cleanup()
    {
        EndAll(m_processes);
        m_home.reset();
    }

    void theProgramAndAllItsShippedFilesAreInstalled()
    {
        QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program));
        const QMap<QString, QByteArray> shipped = Snapshot(ProgramSource, false);
        QVERIFY(shipped.contains(SampleSessionName()));
        QCOMPARE(Snapshot(m_data, false), shipped);
    }

    // The first run on read-only shared data: the user's own copy of the sample
    // with its files, the welcome help, a new recording in the cache and a save
    // of the user's copy; the shared data stays as installed.
    void aFirstRunWritesOnlyTheUsersFolders()
    {
        const ToolPlaces tools = MeasureSubjectDialog();
        QVERIFY(!tools.dialog.isEmpty());
        const QMap<QString, QByteArray> installed = Snapshot(m_data);

        QProcess& program = start(environment());
        const QString main = waitForWindow(program, QStringLiteral("Chirpwise"));
        checkStillRunning(program);
        QVERIFY2(!main.isEmpty(), "the main window did not appear");
        QVERIFY2(!waitForWindow(program, QStringLiteral("Chirpwise Help")).isEmpty(),
                 "the welcome help did not appear");
        // No message follows: the start-up sound is found in the shared data.
        QTest::qWait(1000);
        QCOMPARE(Windows(program, QStringLiteral("Chirpwise")), QStringList{main});

        // The user's copy of the sample and of every file it names.
        const QString sample = QDir(m_data).filePath(SampleSessionName());
        const QString copy = QDir(userData()).filePath(SampleSessionName());
        QCOMPARE(ReadBytes(copy), ReadBytes(sample));
        const TrainingSession session = ReadSessionFile(sample, {});
        QVERIFY(!session.subjects.isEmpty());
        for (const Subject& subject : session.subjects) {
            for (const QString& name : {subject.soundFile, subject.pictureFile}) {
                if (name.isEmpty())
                    continue;
                QVERIFY2(ReadBytes(QDir(userData()).filePath(name)) ==
                             ReadBytes(QDir(m_data).filePath(name)),
                         qPrintable(name));
            }
        }

        // Save writes the user's copy. The session's name has the focus at the start.
        const QDateTime copied = QFileInfo(copy).lastModified();
        PressIn(main, QStringLiteral("End"));
        TypeIn(main, QStringLiteral(" at home"));
        PressIn(main, QStringLiteral("ctrl+s"));
        QTRY_VERIFY_WITH_TIMEOUT(ReadBytes(copy).contains(" at home\r\n"), TimeoutMs);
        QVERIFY(QFileInfo(copy).lastModified() > copied);

        // A new sound is recorded into the cache folder and saved where the user says.
        PressIn(main, QStringLiteral("alt+a"));
        const QString dialog = waitForWindow(program, QStringLiteral("Subject Properties"));
        QVERIFY2(!dialog.isEmpty(), "the subject dialog did not appear");
        QCOMPARE(WindowSize(dialog), tools.dialog);
        PressIn(dialog, QStringLiteral("alt+n"));
        const QString temporary = QDir(cache()).filePath(QStringLiteral("~chw_tmp0.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(temporary).isFile(), TimeoutMs);
        ClickIn(dialog, tools.record);
        QTest::qWait(1500);
        ClickIn(dialog, tools.stop);
        const QString saveAs = waitForWindow(program, QStringLiteral("Save Sound As..."));
        QVERIFY2(!saveAs.isEmpty(), "no file dialog asked where to save the recording");
        const QString recording = QDir(userData()).filePath(QStringLiteral("Chirp.wav"));
        TypeIn(saveAs, recording);
        PressIn(saveAs, QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(recording).size() > 10000, TimeoutMs);
        QCOMPARE(ReadBytes(temporary), ReadBytes(recording));
        PressIn(dialog, QStringLiteral("alt+c"));
        QTRY_VERIFY_WITH_TIMEOUT(Windows(program, QStringLiteral("Subject Properties")).isEmpty(),
                                 TimeoutMs);

        // Exit from the Session menu and answer Yes to "Exit Chirpwise?".
        PressIn(main, QStringLiteral("alt+s"));
        QTest::qWait(1000);
        XDoTool({QStringLiteral("key"), QStringLiteral("x")});
        const QString question = waitForWindow(program, QStringLiteral("Chirpwise"), main);
        QVERIFY2(!question.isEmpty(), "Exit asked nothing");
        PressIn(question, QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(!Running(program), TimeoutMs);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        QSettings settings(home(QStringLiteral("config/Chirpwise/Chirpwise.conf")),
                           QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("General/LastSession")).toString(), copy);
        QCOMPARE(Snapshot(m_data), installed);
    }

    // The console player finds the sample's bare names in the shared data.
    void playsTheSharedSampleWithoutADisplay()
    {
        QProcessEnvironment environment = this->environment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QLatin1String(name));
        QProcess& program = start(
            environment, {QStringLiteral("--play"), QDir(m_data).filePath(SampleSessionName())});
        QTRY_VERIFY_WITH_TIMEOUT(!Running(program) || PlaysSound(program), TimeoutMs);
        checkStillRunning(program);
        QVERIFY(::kill(pid_t(program.processId()), SIGINT) == 0);
        QTRY_VERIFY_WITH_TIMEOUT(!Running(program), TimeoutMs);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(program.readAllStandardOutput().contains("  User ended session.\n"),
                 program.readAllStandardError().constData());
    }
};

QTEST_MAIN(InstalledProgramTest)
#include "tst_installedprogram.moc"
