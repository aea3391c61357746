// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/pulseserver.h"
#include "support/testdesktop.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

using namespace Chirpwise;

namespace {

// True when some device has this name; a null description, the default, accepts any description,
// while a given one must match exactly.
bool HasDevice(const QList<SoundDeviceInfo>& devices, const QString& name,
               const QString& description = {})
{
    return std::any_of(devices.cbegin(), devices.cend(), [&](const SoundDeviceInfo& device) {
        return device.name == name && (description.isNull() || device.description == description);
    });
}

} // namespace

// The connection to the real sound server of the test desktop: what it lists,
// how it follows the server's changes, and how it lives through the server's
// loss and hangs.
class PulseServerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Every test here reads or drives the test desktop's own server and its devices, so the
        // whole case is skipped when the variable is unset or empty.
        if (qEnvironmentVariableIsEmpty("CHIRPWISE_TEST_DESKTOP"))
            QSKIP("needs the private test desktop of scripts/test");
    }

    void listsTheOutputsAndMicrophonesWithTheirDescriptions()
    {
        PulseServer server;
        // The spy exists before the wait, so the first readyChanged is recorded; the check below
        // reads its first argument.
        QSignalSpy ready(&server, &PulseServer::readyChanged);
        QTRY_VERIFY_WITH_TIMEOUT(server.isReady(), 5000);
        QTRY_VERIFY(HasDevice(server.outputs(), QStringLiteral("nullsink")));
        QTRY_VERIFY(HasDevice(server.inputs(), QStringLiteral("loopmic")));
        // value() gives an empty list and then a null variant when no signal came, so a missing
        // signal fails the compare instead of crashing.
        QCOMPARE(ready.value(0).value(0).toBool(), true);
        for (const SoundDeviceInfo& device : server.outputs() + server.inputs())
            QVERIFY2(!device.description.isEmpty(), qPrintable(device.name));
        // What an output plays is no microphone; a remapped one is.
        for (const SoundDeviceInfo& input : server.inputs())
            QVERIFY2(!input.name.endsWith(QLatin1String(".monitor")), qPrintable(input.name));
        // Polled rather than read once, so a default that arrives after the device lists still
        // passes.
        QTRY_COMPARE(server.defaultOutput(), QStringLiteral("nullsink"));
        QCOMPARE(server.defaultInput(), QStringLiteral("loopmic"));
    }

    void firstAnswerWaitsForTheDevices()
    {
        PulseServer server;
        // Blocks until the server's first answer, so the checks after it are plain, without
        // retries: the lists and the default must already be filled.
        server.waitForFirstAnswer(5000);
        QVERIFY(server.isReady());
        QVERIFY(HasDevice(server.outputs(), QStringLiteral("nullsink")));
        QVERIFY(HasDevice(server.inputs(), QStringLiteral("loopmic")));
        QCOMPARE(server.defaultOutput(), QStringLiteral("nullsink"));
    }

    void followsANewDefaultOutput()
    {
        PulseServer server;
        QTRY_VERIFY_WITH_TIMEOUT(HasDevice(server.outputs(), QStringLiteral("nullsink")), 5000);
        // Made only after nullsink is seen, so it counts just the changes that follow loading the
        // module.
        QSignalSpy changed(&server, &PulseServer::changed);
        // load-module prints the new module's index, which is kept for unloading; a failed call
        // becomes an empty string and fails the check below.
        const QString module =
            Pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                   QStringLiteral("sink_name=plugged"),
                   QStringLiteral("sink_properties=device.description=Plugged")})
                .value_or(QString());
        QVERIFY(!module.isEmpty());
        // Restores the default sink and unloads the module if a check fails midway; it is not
        // dismissed, so it also runs after the explicit unload, and its results are ignored.
        const auto unload = qScopeGuard([&module] {
            Pactl({QStringLiteral("set-default-sink"), QStringLiteral("nullsink")});
            Pactl({QStringLiteral("unload-module"), module});
        });
        // The server takes a moment to make the new sink.
        QTRY_VERIFY_WITH_TIMEOUT(
            Pactl({QStringLiteral("set-default-sink"), QStringLiteral("plugged")}).has_value(),
            5000);
        QTRY_VERIFY_WITH_TIMEOUT(
            HasDevice(server.outputs(), QStringLiteral("plugged"), QStringLiteral("Plugged")),
            5000);
        QTRY_COMPARE_WITH_TIMEOUT(server.defaultOutput(), QStringLiteral("plugged"), 5000);
        QTRY_VERIFY(!changed.isEmpty());

        // Emptied so that only the changes from restoring the default and unloading are checked.
        changed.clear();
        Pactl({QStringLiteral("set-default-sink"), QStringLiteral("nullsink")});
        QVERIFY(Pactl({QStringLiteral("unload-module"), module}).has_value());
        QTRY_VERIFY_WITH_TIMEOUT(!HasDevice(server.outputs(), QStringLiteral("plugged")), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(server.defaultOutput(), QStringLiteral("nullsink"), 5000);
        QTRY_VERIFY(!changed.isEmpty());
    }

    void reconnectsWhenTheServerReturns_data()
    {
        QTest::addColumn<int>("awayMs");
        QTest::newRow("1 s") << 1000;
        QTest::newRow("10 s") << 10000;
    }

    void reconnectsWhenTheServerReturns()
    {
        QFETCH(int, awayMs);
        PulseServer server;
        QTRY_VERIFY_WITH_TIMEOUT(server.isReady(), 5000);
        // Made after the server is ready, so its first entry is the loss and its second the
        // return.
        QSignalSpy ready(&server, &PulseServer::readyChanged);

        QVERIFY(RunTestDesktop(QStringLiteral("stop-sound")));
        // Brings the server back if a check fails while it is down; dismissed just before the
        // explicit start so it is not started twice.
        auto restart = qScopeGuard([] { RunTestDesktop(QStringLiteral("start-sound")); });
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 5000);
        QCOMPARE(ready.at(0).at(0).toBool(), false);
        QVERIFY(server.outputs().isEmpty());
        QVERIFY(server.defaultOutput().isEmpty());
        QTest::qWait(awayMs);
        // Still one entry: no ready change is reported for as long as the server stays away.
        QCOMPARE(ready.size(), 1);

        restart.dismiss();
        QVERIFY(RunTestDesktop(QStringLiteral("start-sound")));
        // The server answers once start-sound returns; the connection follows
        // within the retry's time.
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 2, 2000);
        QCOMPARE(ready.at(1).at(0).toBool(), true);
        QTRY_VERIFY_WITH_TIMEOUT(HasDevice(server.outputs(), QStringLiteral("nullsink")), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(server.defaultOutput(), QStringLiteral("nullsink"), 2000);
    }

    void endsAtOnceWhileTheServerHangs_data()
    {
        QTest::addColumn<bool>("connectedFirst");
        QTest::newRow("connected before") << true;
        QTest::newRow("made while hung") << false;
    }

    void endsAtOnceWhileTheServerHangs()
    {
        QFETCH(bool, connectedFirst);
        auto server = std::make_unique<PulseServer>();
        // Without a prior connection the object is dropped here and remade after the freeze, so
        // its first attempt at connecting meets the hung server.
        if (connectedFirst)
            QTRY_VERIFY_WITH_TIMEOUT(server->isReady(), 5000);
        else
            server.reset();
        QVERIFY(RunTestDesktop(QStringLiteral("freeze-sound")));
        const auto thaw = qScopeGuard([] { RunTestDesktop(QStringLiteral("thaw-sound")); });
        if (!server) {
            server = std::make_unique<PulseServer>();
            // Long enough for a try at a new connection to hang.
            QTest::qWait(PulseServer::RetryMs * 3 / 2);
        }
        // Only the destruction is timed; it must end within a second although the server does not
        // answer, and the elapsed time is printed on failure.
        QElapsedTimer ending;
        ending.start();
        server.reset();
        QVERIFY2(ending.elapsed() < 1000, qPrintable(QString::number(ending.elapsed())));
    }
};

// The moc output is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(PulseServerTest)
#include "tst_pulseserver.moc"
