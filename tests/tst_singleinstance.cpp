// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/singleinstance.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>
#include <memory>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Chirpwise;

namespace {

// This owner id is given to folders in the "foreign" rows. chown to it only works for root, so
// those rows are skipped otherwise.
constexpr uid_t NobodyId = 65534;

// Returns the effective user's login name, or an empty string when the password database has no
// entry. The row data uses it to build the runtime-<user> folder name.
QString UserName()
{
    const passwd* user = ::getpwuid(::geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString();
}

// A session bus of the test's own, so that no running program answers on it.
class PrivateBus
{
public:
    // Starts dbus-daemon on a socket inside folder and reads the first line it prints as the bus
    // address. If the daemon fails to start or print, m_address stays empty and isRunning()
    // reports false.
    explicit PrivateBus(const QString& folder)
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address"),
                        QStringLiteral("--address=unix:path=") + folder + QStringLiteral("/bus")});
        if (m_daemon.waitForStarted() && m_daemon.waitForReadyRead())
            m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    }
    // Drops every named connection before terminating the daemon, then waits for it to exit.
    // cleanup() relies on this, since it removes the folder only after resetting the bus.
    ~PrivateBus()
    {
        for (const QString& name : std::as_const(m_connections))
            QDBusConnection::disconnectFromBus(name);
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }

    // A connection of its own, as each copy of the program has.
    QDBusConnection connect()
    {
        // Connection names must differ on every call, so the number of connections made so far is
        // appended to the address. Reusing a name would return the existing connection instead of
        // opening a new one.
        const QString name = m_address + QString::number(m_connections.size());
        m_connections << name;
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

} // namespace

// Runs each SingleInstance behaviour over a private session bus and, in the rows without a bus,
// over the local socket. XDG_RUNTIME_DIR points at a temporary folder for the whole run.
class SingleInstanceTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime;
    // init() recreates these before each test function, so every test gets a fresh daemon and no
    // name is left claimed by the previous test.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<PrivateBus> m_bus;

    // A copy on the private bus, or with no bus at all.
    std::unique_ptr<SingleInstance> copy(bool onBus)
    {
        // QDBusConnection looked up under a name that was never connected is not connected, which
        // leaves SingleInstance with only its local socket.
        return std::make_unique<SingleInstance>(onBus ? m_bus->connect()
                                                      : QDBusConnection(QStringLiteral("no bus")));
    }

    // Hands over from another thread, as from another process: this thread
    // goes on answering.
    static bool handOver(const SingleInstance& later, const QString& path)
    {
        // handOver blocks until the running copy replies, and that copy is served by this thread's
        // events. So the call runs on a pool thread while QTRY keeps this thread's event loop
        // turning for up to 10 seconds.
        QFuture<bool> done = QtConcurrent::run([&later, path] { return later.handOver(path); });
        // QTRY_VERIFY returns from the function it sits in when it fails. Wrapping it in a lambda
        // lets handOver still return false instead of leaving without a value.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(done.isFinished(), 10000); }();
        return done.isFinished() && done.result();
    }

    static void addBusRows()
    {
        QTest::addColumn<bool>("onBus");
        QTest::newRow("session bus") << true;
        QTest::newRow("no bus: local socket") << false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        // The local socket lies in the runtime folder.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/chirpwise-bus.XXXXXX"));
        m_bus = std::make_unique<PrivateBus>(m_folder->path());
        QVERIFY2(m_bus->isRunning(), "dbus-daemon did not start");
    }

    void cleanup()
    {
        m_bus.reset();
        m_folder.reset();
    }

    void aTakenNameIsRefusedUntilItsCopyEnds_data() { addBusRows(); }

    // A refused claim leaves nothing behind, so trying again fails the same way. Once the first
    // copy is destroyed, its name is free: the second copy takes it, and a third is refused.
    void aTakenNameIsRefusedUntilItsCopyEnds()
    {
        QFETCH(bool, onBus);
        auto first = copy(onBus);
        QVERIFY(first->claim());
        auto second = copy(onBus);
        QVERIFY(!second->claim());
        QVERIFY(!second->claim());
        first.reset();
        QVERIFY(second->claim());
        QVERIFY(!copy(onBus)->claim());
    }

    // The bus lets a name go with its connection, however the copy ends; a
    // socket a killed copy leaves on disk holds no lock any more.
    void aSocketLeftByAKilledCopyIsTakenOver()
    {
        // A plain file is left at the socket path, as a killed copy's socket would be. claim must
        // take that path over rather than treat it as held.
        auto later = copy(false);
        QFile left(later->socketPath());
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.close();
        QVERIFY(later->claim());
        QVERIFY(!copy(false)->claim());
        // After taking over, the claimed copy must still serve a later copy: one hand-over gives
        // exactly one openRequested.
        QSignalSpy asked(later.get(), &SingleInstance::openRequested);
        QVERIFY(handOver(*copy(false), QStringLiteral("/a.chw")));
        QTRY_COMPARE(asked.size(), 1);
    }

    void aLaterCopyHandsOverItsFile_data()
    {
        QTest::addColumn<bool>("onBus");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("opened");
        // The path contains a space and an accented letter, to show that it crosses over
        // unchanged.
        const QString file = QStringLiteral("/home/me/Morning session é.chw");
        for (const bool onBus : {true, false}) {
            const char* where = onBus ? "bus" : "socket";
            QTest::addRow("%s: a file", where) << onBus << file << file;
            // Both an empty path and a relative one arrive as an empty string, so the running copy
            // is only asked to come forward.
            QTest::addRow("%s: none, only come forward", where) << onBus << QString() << QString();
            QTest::addRow("%s: a relative path means another folder", where)
                << onBus << QStringLiteral("Morning.chw") << QString();
        }
    }

    void aLaterCopyHandsOverItsFile()
    {
        QFETCH(bool, onBus);
        QFETCH(QString, path);
        QFETCH(QString, opened);
        auto running = copy(onBus);
        QVERIFY(running->claim());
        QSignalSpy asked(running.get(), &SingleInstance::openRequested);
        auto later = copy(onBus);
        QVERIFY(!later->claim());
        QVERIFY(handOver(*later, path));
        QTRY_COMPARE(asked.size(), 1);
        // The path to open is the first argument of the single openRequested emission.
        QCOMPARE(asked.first().first().toString(), opened);
    }

    // The running copy answers before it acts: a save question it then asks
    // does not keep the later copy waiting.
    void theRunningCopyAnswersBeforeItActs_data() { addBusRows(); }

    // The slot blocks inside openRequested until handOver has returned, for at most 3 seconds.
    // answered becomes true only if the later copy got its reply before the running copy acted on
    // the request.
    void theRunningCopyAnswersBeforeItActs()
    {
        QFETCH(bool, onBus);
        auto running = copy(onBus);
        QVERIFY(running->claim());
        bool answered = false;
        QFuture<bool> done;
        // Stands for a question that waits for the user.
        connect(running.get(), &SingleInstance::openRequested, this, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(done.isFinished(), 3000);
            answered = done.result();
        });
        auto later = copy(onBus);
        // Runs on a pool thread so that this thread's event loop stays free to receive the
        // request.
        done = QtConcurrent::run([&later] { return later->handOver(QStringLiteral("/a.chw")); });
        QTRY_VERIFY(answered);
    }

    void withoutARunningCopyNothingIsHandedOver_data() { addBusRows(); }

    void withoutARunningCopyNothingIsHandedOver()
    {
        QFETCH(bool, onBus);
        // No copy has claimed the name on either transport, so handOver must report failure.
        QVERIFY(!handOver(*copy(onBus), QStringLiteral("/a.chw")));
    }

    void copiesOnAnotherBusOrDisplayRunBesideEachOther()
    {
        // Each daemon keeps its own names, so a copy on a second bus claims the same name that is
        // already held on the first.
        QVERIFY(copy(true)->claim());
        QTemporaryDir otherFolder(QStringLiteral("/tmp/chirpwise-bus.XXXXXX"));
        PrivateBus other(otherFolder.path());
        QVERIFY(other.isRunning());
        SingleInstance onOtherBus(other.connect());
        QVERIFY(onOtherBus.claim());

        // DISPLAY takes part in choosing the socket path: copies made under :71 and :72 both claim
        // successfully and get different paths. The previous value is restored afterwards.
        const QByteArray display = qgetenv("DISPLAY");
        qputenv("DISPLAY", ":71");
        auto first = copy(false);
        QVERIFY(first->claim());
        qputenv("DISPLAY", ":72");
        auto second = copy(false);
        QVERIFY(second->claim());
        qputenv("DISPLAY", display);
        QVERIFY(first->socketPath() != second->socketPath());
    }

    // Without XDG_RUNTIME_DIR, or with one open to others, the socket goes to a
    // folder of the program's own in the temporary folder; a folder there that
    // is not the user's alone is refused, and the socket then goes nowhere.
    void theSocketLiesInAFolderOfTheUsersAlone_data()
    {
        QTest::addColumn<QString>("runtimeFolder");
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<bool>("refused");
        // These are folder names the copy may find in the temporary folder: Qt's runtime-<user>
        // fallback and the program's own chirpwise-<uid>.
        const QString qtFallback = QStringLiteral("runtime-") + UserName();
        const QString own = QStringLiteral("chirpwise-%1").arg(::geteuid());
        // setUp names how to prepare a folder and which folder, separated by a space; refused says
        // whether the copy must give up its socket. Only the program's own folder in a wrong state
        // is refused. In every other row, the socket must land in a private folder directly inside
        // the temporary folder.
        QTest::newRow("none yet") << QString() << QString() << false;
        QTest::newRow("Qt's fallback open to others")
            << QString() << QStringLiteral("open ") + qtFallback << false;
        QTest::newRow("Qt's fallback another user's")
            << QString() << QStringLiteral("foreign ") + qtFallback << false;
        QTest::newRow("XDG_RUNTIME_DIR open to others")
            << QStringLiteral("given") << QStringLiteral("open given") << false;
        QTest::newRow("own folder open to others")
            << QString() << QStringLiteral("open ") + own << true;
        QTest::newRow("own folder another user's")
            << QString() << QStringLiteral("foreign ") + own << true;
        QTest::newRow("own folder a link to a private folder")
            << QString() << QStringLiteral("link ") + own << true;
    }

    void theSocketLiesInAFolderOfTheUsersAlone()
    {
        QFETCH(QString, runtimeFolder);
        QFETCH(QString, setUp);
        QFETCH(bool, refused);
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        // For example, "open chirpwise-1000" gives how = open and folder =
        // <temporary>/chirpwise-1000. An empty setUp creates nothing.
        const QString how = setUp.section(QLatin1Char(' '), 0, 0);
        const QString folder = temporary.filePath(setUp.section(QLatin1Char(' '), 1));
        // link makes the folder a symbolic link to a folder private to its owner, so even a
        // private target must not make the link acceptable.
        if (how == QLatin1String("link")) {
            QVERIFY(QDir(temporary.path()).mkdir(QStringLiteral("private")));
            QVERIFY(QFile::setPermissions(temporary.filePath(QStringLiteral("private")),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            QVERIFY(QFile::link(temporary.filePath(QStringLiteral("private")), folder));
        } else if (!how.isEmpty()) {
            QVERIFY(QDir(temporary.path()).mkdir(folder));
            // 0755 leaves the folder readable and searchable by others, while 0700 keeps it
            // private. The foreign rows then hand it to another owner.
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(),
                             how == QLatin1String("open") ? 0755 : 0700),
                     0);
            // chown to another user fails without root, so the row is skipped rather than failed.
            if (how == QLatin1String("foreign") &&
                ::chown(QFile::encodeName(folder).constData(), NobodyId, NobodyId) != 0)
                QSKIP("only root can give a folder to another user");
        }
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
        const QByteArray tmp = qgetenv("TMPDIR");
        // Restores both variables however the test leaves, including the early return in the
        // refused branch and any failed check. TMPDIR is unset again if it was unset before.
        const auto restore = qScopeGuard([&runtime, hadTmp, &tmp] {
            qputenv("XDG_RUNTIME_DIR", runtime);
            if (hadTmp)
                qputenv("TMPDIR", tmp);
            else
                qunsetenv("TMPDIR");
        });
        if (runtimeFolder.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(temporary.filePath(runtimeFolder)));
        // TMPDIR makes the temporary folder the place where the socket folder is looked for and
        // made.
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));

        auto first = copy(false);
        if (refused) {
            // A refused folder leaves socketPath empty. The warning naming the folder is expected
            // from the calls that follow: claim still succeeds, but a hand-over from another copy
            // has nowhere to go.
            QCOMPARE(first->socketPath(), QString());
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^Chirpwise cannot check .* ") +
                                                    QRegularExpression::escape(folder)));
            // The program runs all the same.
            QVERIFY(first->claim());
            QVERIFY(!handOver(*copy(false), QStringLiteral("/a.chw")));
            return;
        }
        // The socket's parent must sit directly in the temporary folder, must be a real folder
        // rather than a link, must belong to the effective user, and must grant nothing to group
        // or others.
        const QFileInfo socketFolder(QFileInfo(first->socketPath()).absolutePath());
        QCOMPARE(socketFolder.absolutePath(), QDir(temporary.path()).absolutePath());
        QVERIFY(!socketFolder.isSymLink());
        QCOMPARE(socketFolder.ownerId(), ::geteuid());
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(socketFolder.permissions() & others, QFile::Permissions());
        QVERIFY(first->claim());
        QVERIFY(!copy(false)->claim());
        QSignalSpy asked(first.get(), &SingleInstance::openRequested);
        QVERIFY(handOver(*copy(false), QStringLiteral("/a.chw")));
        QTRY_COMPARE(asked.size(), 1);
    }

    void aSuffixMakesAValidBusName_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("name");
        // An empty suffix leaves the base name. The other rows show the suffix appended after a
        // dot with an underscore in front and each slash and dash turned into an underscore:
        // /tmp/a-1/instance becomes __tmp_a_1_instance, and 7x becomes _7x.
        QTest::newRow("none") << QString() << QStringLiteral("org.chirpwise.Chirpwise");
        QTest::newRow("a path") << QStringLiteral("/tmp/a-1/instance")
                                << QStringLiteral("org.chirpwise.Chirpwise.__tmp_a_1_instance");
        QTest::newRow("a digit first")
            << QStringLiteral("7x") << QStringLiteral("org.chirpwise.Chirpwise._7x");
    }

    void aSuffixMakesAValidBusName()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, name);
        QCOMPARE(SingleInstance::nameWithSuffix(suffix), name);
        // The bus must accept the resulting name: one connection claims it and a second is
        // refused.
        SingleInstance named(m_bus->connect(), name);
        QVERIFY(named.claim());
        QVERIFY(!SingleInstance(m_bus->connect(), name).claim());
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
