// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/devicesignallog.h"
#include "support/fakeclock.h"
#include "support/fakemediadevice.h"

#include <QSignalSpy>
#include <QTest>

// The fake device stands in for the sound card in the player's and the editor's
// tests, so its timing has to be exact.

using namespace Chirpwise;

// Each test builds its own FakeClock and FakeMediaDevice, and time moves only as far as the test
// advances it. That lets every timing check compare exact millisecond counts.
class FakeMediaDeviceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void playsForItsLengthOnTheFakeClock()
    {
        FakeClock clock;
        FakeMediaDevice device(clock);
        device.addSound(QStringLiteral("/s/hello.wav"), 2500);
        QVERIFY(device.open(QStringLiteral("/s/hello.wav")));
        QCOMPARE(device.state(), MediaDevice::State::Stopped);
        QCOMPARE(device.length(), 2500);

        QVERIFY(device.play());
        // runUntil is checked for true, so the test fails if the device never leaves Playing. It
        // then stops with the clock at exactly the sound's 2500 ms length.
        QVERIFY(clock.runUntil([&] { return device.state() != MediaDevice::State::Playing; }));
        QCOMPARE(clock.monotonicMs(), 2500);
        QCOMPARE(device.position(), 2500);
        device.rewind();
        QCOMPARE(device.position(), 0);
        device.close();
        QCOMPARE(device.state(), MediaDevice::State::NotOpen);
        // Each trace entry is the clock's millisecond reading followed by the call. The rewind
        // shows up as Prev at 2500, where playing ended.
        QCOMPARE(device.trace,
                 (QStringList{QStringLiteral("0 Open /s/hello.wav"), QStringLiteral("0 Play"),
                              QStringLiteral("2500 Prev"), QStringLiteral("2500 Close")}));
    }

    void stopKeepsThePositionAndCancelsTheEnd()
    {
        FakeClock clock;
        FakeMediaDevice device(clock);
        QStringList seen;
        // The logger is attached before open, so the Stopped that open reports is the first entry.
        LogDeviceSignals(device, seen);
        device.addSound(QStringLiteral("a.wav"), 3000);
        device.open(QStringLiteral("a.wav"));
        device.play();
        clock.advance(1200);
        QCOMPARE(device.position(), 1200);
        device.stop();
        // This advance goes well past the 3000 ms sound's end, so it shows that a stopped device
        // neither moves its position nor reports an end later.
        clock.advance(5000);
        QCOMPARE(device.state(), MediaDevice::State::Stopped);
        QCOMPARE(device.position(), 1200);
        // One state change each for open, play and stop, and no finished entry, because the stop
        // cancelled the end.
        QCOMPARE(seen, (QStringList{QStringLiteral("Stopped"), QStringLiteral("Playing"),
                                    QStringLiteral("Stopped")}));
    }

    // What the player and the sound panel wait for: the change to Stopped, then
    // the end of playing, both at the sound's end.
    void reportsTheEndAfterTheStateChange()
    {
        FakeClock clock;
        FakeMediaDevice device(clock);
        device.addSound(QStringLiteral("a.wav"), 800);
        device.open(QStringLiteral("a.wav"));
        QStringList seen;
        // Logging starts only after open, so open's own Stopped is left out of seen.
        LogDeviceSignals(device, seen);
        connect(&device, &MediaDevice::finished, this, [&] {
            // These checks run inside the finished handler, which proves the state change and the
            // final position are already in place when finished arrives.
            QCOMPARE(device.state(), MediaDevice::State::Stopped);
            QCOMPARE(device.position(), 800);
            seen << QString::number(clock.monotonicMs());
        });

        device.play();
        // 799 ms is one short of the 800 ms sound, so only Playing may have been seen.
        clock.advance(799);
        QCOMPARE(seen, QStringList{QStringLiteral("Playing")});
        clock.advance(5000);
        // The finished entry comes from the logger connected earlier, and the handler's clock
        // reading follows it because Qt calls slots in connection order.
        QCOMPARE(seen, (QStringList{QStringLiteral("Playing"), QStringLiteral("Stopped"),
                                    QStringLiteral("finished"), QStringLiteral("800")}));
    }

    void unknownFilesDoNotOpen()
    {
        FakeClock clock;
        FakeMediaDevice device(clock);
        // An unregistered name fails to open, leaves no file name behind and leaves nothing to
        // play.
        QVERIFY(!device.open(QStringLiteral("missing.wav")));
        QCOMPARE(device.state(), MediaDevice::State::NotOpen);
        QCOMPARE(device.fileName(), QString());
        QVERIFY(!device.play());
    }

    void recordsWhatTheTestHandsItAndSavesIt()
    {
        FakeClock clock;
        FakeMediaDevice device(clock);
        QVERIFY(!device.open(QStringLiteral("new.wav")));
        // Saving a name that failed to open still gives the device that file: it becomes Stopped,
        // takes the name and registers a sound of length 0.
        QVERIFY(!device.save(QStringLiteral("new.wav")).failed());
        QCOMPARE(device.state(), MediaDevice::State::Stopped);
        QCOMPARE(device.fileName(), QStringLiteral("new.wav"));
        // The -1 default tells an unregistered name apart from a registered zero-length one.
        QCOMPARE(device.sounds.value(QStringLiteral("new.wav"), -1), 0);

        QVERIFY(device.record());
        QCOMPARE(device.state(), MediaDevice::State::Recording);
        // The test supplies the recorded length itself; the device does not grow it by the clock.
        device.handRecording(1500);
        device.stop();
        QVERIFY(!device.save(device.fileName()).failed());
        QCOMPARE(device.sounds.value(QStringLiteral("new.wav")), 1500);
    }

    void reportsItsStatusEverySecondWhilePlayingOrRecording()
    {
        FakeClock clock;
        FakeMediaDevice device(clock);
        device.addSound(QStringLiteral("a.wav"), 10000);
        QSignalSpy status(&device, &MediaDevice::statusUpdate);
        device.open(QStringLiteral("a.wav"));
        clock.advance(500);
        device.play();
        clock.advance(3500);
        // Play starts at 500 ms and the clock reaches 4000 ms, so one update each at 1500, 2500
        // and 3500. Nothing counts during the half second when the device was only open.
        QCOMPARE(status.size(), 3);
        device.stop();
        device.record();
        clock.advance(2500);
        // Recording starts at 4000 ms and runs to 6500 ms, adding updates at 5000 and 6000 for a
        // total of 5.
        QCOMPARE(status.size(), 5);
        device.stop();
        clock.advance(5000);
        QCOMPARE(status.size(), 5);
    }

    // Nothing of the device's is scheduled on the clock while it is idle.
    void noStatusTimerRunsWhileIdle_data()
    {
        // An empty string stands for a device that was never opened; every other row opens the
        // sound first.
        QTest::addColumn<QString>("idle");
        QTest::newRow("never opened") << QString();
        QTest::newRow("open") << QStringLiteral("open");
        QTest::newRow("played to the end") << QStringLiteral("played");
        QTest::newRow("recording stopped") << QStringLiteral("recorded");
        QTest::newRow("closed while playing") << QStringLiteral("closed");
    }

    void noStatusTimerRunsWhileIdle()
    {
        QFETCH(QString, idle);
        FakeClock clock;
        FakeMediaDevice device(clock);
        device.addSound(QStringLiteral("a.wav"), 1500);
        if (!idle.isEmpty())
            device.open(QStringLiteral("a.wav"));
        if (idle == QLatin1String("played") || idle == QLatin1String("closed")) {
            device.play();
            // Played advances exactly the 1500 ms length to reach the end. Closed stops at 1200
            // ms, so the close lands mid-play.
            clock.advance(idle == QLatin1String("played") ? 1500 : 1200);
        } else if (idle == QLatin1String("recorded")) {
            device.record();
            clock.advance(1200);
            device.stop();
        }
        if (idle == QLatin1String("closed"))
            device.close();
        // The spy is created only after the setup, so it counts just what happens once the device
        // is idle.
        QSignalSpy status(&device, &MediaDevice::statusUpdate);

        // Zero pending actions means no status timer or end event was left on the clock.
        QCOMPARE(clock.pendingActions(), 0);
        clock.advance(60000);
        QVERIFY(status.isEmpty());
    }
};

// The GUI-less main is enough here because these tests create no widgets.
QTEST_GUILESS_MAIN(FakeMediaDeviceTest)
#include "tst_fakemediadevice.moc"
