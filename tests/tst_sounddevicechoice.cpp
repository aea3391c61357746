// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sound/sounddevicechoice.h"
#include "support/fakeclock.h"
#include "support/fakemediadevice.h"
#include "support/fakesounddevicelist.h"
#include "support/fakesoundoutput.h"

#include <QSignalSpy>
#include <QTest>

using namespace Chirpwise;

namespace {

// Devices the fake list can offer, each an id and a description. A notice names a device by its
// description once the list has shown it, as "USB speaker" below, and otherwise by the id passed
// to choose.
const SoundDeviceInfo Speaker{QStringLiteral("usb"), QStringLiteral("USB speaker")};
const SoundDeviceInfo Headset{QStringLiteral("headset"), QStringLiteral("Headset microphone")};
const SoundDeviceInfo Null{QStringLiteral("nullsink"), QStringLiteral("Null Output")};

// Members are built in declaration order. The clock exists before the output and device that take
// it, and the list, output and device exist before the choice that takes all three. The choice
// exists before the spy that watches its notice signal.
struct Fixture
{
    Fixture()
    {
        // Only the null output is listed and no microphone, so any real device a test chooses
        // counts as missing until the test adds it to a list.
        devices.outputList = {Null};
        devices.inputList = {};
    }

    // Collects the first argument of every notice the spy recorded, in order, so a test compares
    // the whole history at once; a repeated notice appears twice.
    QStringList notices() const
    {
        QStringList texts;
        for (const QList<QVariant>& arguments : spy)
            texts << arguments.first().toString();
        return texts;
    }

    FakeClock clock;
    FakeSoundOutput output{clock};
    FakeMediaDevice device{clock};
    FakeSoundDeviceList devices;
    SoundDeviceChoice choice{devices, output, device};
    QSignalSpy spy{&choice, &SoundDeviceChoice::notice};
};

} // namespace

class SoundDeviceChoiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choicesReachTheOutputAndTheDevice()
    {
        Fixture f;
        f.devices.outputList << Speaker;
        f.devices.inputList << Headset;
        // Both ids are listed, so the choice is passed to the output and the device and nothing is
        // told.
        f.choice.choose(QStringLiteral("usb"), QStringLiteral("headset"));
        QCOMPARE(f.output.device, QStringLiteral("usb"));
        QCOMPARE(f.device.outputDevice(), QStringLiteral("usb"));
        QCOMPARE(f.device.inputDevice(), QStringLiteral("headset"));
        QCOMPARE(f.notices(), QStringList());

        // Empty ids ask for the desktop's defaults, which are passed on as empty and give no
        // notice.
        f.choice.choose(QString(), QString());
        QCOMPARE(f.output.device, QString());
        QCOMPARE(f.device.outputDevice(), QString());
        QCOMPARE(f.device.inputDevice(), QString());
        QCOMPARE(f.notices(), QStringList());
    }

    // Each time a chosen device goes missing the status says so once; the
    // outputs themselves fall back and come back.
    void aMissingChoiceIsToldOncePerAbsence()
    {
        Fixture f;
        f.devices.outputList << Speaker;
        f.choice.choose(QStringLiteral("usb"), QString());
        QCOMPARE(f.notices(), QStringList());

        // Dropping the speaker and announcing the change gives exactly one notice; the second
        // announce while it stays gone adds none.
        f.devices.outputList = {Null};
        f.devices.announce();
        const QString missing = QStringLiteral("The sound output “USB speaker” is not connected; "
                                               "the desktop's default plays instead.");
        QCOMPARE(f.notices(), QStringList{missing});
        f.devices.announce();
        QCOMPARE(f.notices(), QStringList{missing});

        // The speaker's return is told by nothing but ends the absence, so losing it again gives a
        // second notice.
        f.devices.outputList << Speaker;
        f.devices.announce();
        QCOMPARE(f.notices(), QStringList{missing});
        f.devices.outputList = {Null};
        f.devices.announce();
        QCOMPARE(f.notices(), (QStringList{missing, missing}));
        // The output keeps its choice throughout, to use it once it is back.
        QCOMPARE(f.output.device, QStringLiteral("usb"));
    }

    void aChoiceMissingAtTheStartIsToldByName_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("microphone");
        QTest::addColumn<QStringList>("notices");
        // The speaker was never listed, so the notice can only quote the id "usb"; the defaults
        // row chooses nothing and is told nothing.
        QTest::newRow("defaults") << QString() << QString() << QStringList();
        QTest::newRow("output") << QStringLiteral("usb") << QString()
                                << QStringList{QStringLiteral(
                                       "The sound output “usb” is not connected; the desktop's "
                                       "default plays instead.")};
        QTest::newRow("microphone")
            << QString() << QStringLiteral("headset")
            << QStringList{QStringLiteral("The microphone “headset” is not connected; the "
                                          "desktop's default records instead.")};
    }

    void aChoiceMissingAtTheStartIsToldByName()
    {
        QFETCH(QString, output);
        QFETCH(QString, microphone);
        QFETCH(QStringList, notices);
        Fixture f;
        f.choice.choose(output, microphone);
        QCOMPARE(f.notices(), notices);
    }

    // Without a server nothing is listed: nothing is told until it answers.
    void nothingIsToldWhileNoServerAnswers()
    {
        Fixture f;
        // With the list unconnected and empty, the chosen "usb" is not judged missing, so
        // announcing stays quiet; once connected the speaker is listed and there is still nothing
        // to tell.
        f.devices.connected = false;
        f.devices.outputList.clear();
        f.choice.choose(QStringLiteral("usb"), QString());
        f.devices.announce();
        QCOMPARE(f.notices(), QStringList());

        f.devices.connected = true;
        f.devices.outputList = {Speaker};
        f.devices.announce();
        QCOMPARE(f.notices(), QStringList());
    }
};

// The choice needs only a core application and its signals, so no GUI application is made.
QTEST_GUILESS_MAIN(SoundDeviceChoiceTest)
#include "tst_sounddevicechoice.moc"
