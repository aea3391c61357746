#include "support/fakeclock.h"
#include "support/fakemediadevice.h"

#include <QSignalSpy>
#include <QTest>

// The fake device stands in for the sound card in the player's and the editor's
// tests, so its timing has to be exact.

using namespace Chirpwise;

class FakeMediaDeviceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void playsForItsLengthOnTheFakeClock()
    {
        FakeClock clock;
        FakeMediaDevice device(clock);
        device.addSound(QStringLiteral("/s/hello.wav"), 2500);
        device.setFileName(QStringLiteral("/s/hello.wav"));
        device.setCommand(QStringLiteral("Open"));
        QCOMPARE(device.mode(), MediaDevice::Stopped);
        QCOMPARE(device.length(), 2500);

        device.setCommand(QStringLiteral("Play"));
        QVERIFY(clock.runUntil([&] { return device.mode() != MediaDevice::Playing; }));
        QCOMPARE(clock.monotonicMs(), 2500);
        QCOMPARE(device.position(), 2500);
        device.setCommand(QStringLiteral("Prev"));
        QCOMPARE(device.position(), 0);
        device.setCommand(QStringLiteral("Close"));
        QCOMPARE(device.mode(), MediaDevice::NotOpen);
        QCOMPARE(device.trace,
                 (QStringList{QStringLiteral("0 Open /s/hello.wav"), QStringLiteral("0 Play"),
                              QStringLiteral("2500 Prev"), QStringLiteral("2500 Close")}));
    }

    void stopKeepsThePositionAndCancelsTheEnd()
    {
        FakeClock clock;
        FakeMediaDevice device(clock);
        device.addSound(QStringLiteral("a.wav"), 3000);
        device.setFileName(QStringLiteral("a.wav"));
        device.setCommand(QStringLiteral("Open"));
        device.setCommand(QStringLiteral("Play"));
        clock.advance(1200);
        QCOMPARE(device.position(), 1200);
        device.setCommand(QStringLiteral("Stop"));
        clock.advance(5000);
        QCOMPARE(device.mode(), MediaDevice::Stopped);
        QCOMPARE(device.position(), 1200);
    }

    void unknownFilesDoNotOpen()
    {
        FakeClock clock;
        FakeMediaDevice device(clock);
        device.setFileName(QStringLiteral("missing.wav"));
        device.setCommand(QStringLiteral("Open"));
        QCOMPARE(device.mode(), MediaDevice::NotOpen);
        QCOMPARE(device.deviceId(), 0);
    }

    void recordsWhatTheTestHandsItAndSavesIt()
    {
        FakeClock clock;
        FakeMediaDevice device(clock);
        device.setFileName(QStringLiteral("new.wav"));
        device.setCommand(QStringLiteral("Open"));
        device.setCommand(QStringLiteral("Save"));
        QCOMPARE(device.mode(), MediaDevice::Stopped);
        QCOMPARE(device.sounds.value(QStringLiteral("new.wav"), -1), 0);

        QCOMPARE(device.setRecordFormat(MediaDevice::recordingFormat()), 0);
        device.setFrom(0);
        device.setCommand(QStringLiteral("Record"));
        QCOMPARE(device.mode(), MediaDevice::Recording);
        device.handRecording(1500);
        device.setCommand(QStringLiteral("Stop"));
        device.setCommand(QStringLiteral("Save"));
        QCOMPARE(device.sounds.value(QStringLiteral("new.wav")), 1500);

        device.refuseFormats(320);
        QCOMPARE(device.setRecordFormat(MediaDevice::recordingFormat()), 320);
    }

    void reportsItsStatusEverySecond()
    {
        FakeClock clock;
        FakeMediaDevice device(clock);
        QSignalSpy status(&device, &MediaDevice::statusUpdate);
        clock.advance(3500);
        QCOMPARE(status.size(), 3);
    }
};

QTEST_GUILESS_MAIN(FakeMediaDeviceTest)
#include "tst_fakemediadevice.moc"
