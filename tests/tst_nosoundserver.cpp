// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/pulsemediadevice.h"
#include "platform/sound/pulseserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>

// Without a sound server there is no sound output: the program then warns about a
// missing sound card, and a sound it is asked to play must never count as playing,
// or the player would wait for it forever.

using namespace Chirpwise;

class NoSoundServerTest : public QObject
{
    Q_OBJECT

public:
    explicit NoSoundServerTest(const QString& folder) : m_folder(folder) {}

private Q_SLOTS:
    void noSoundOutputIsListed()
    {
        PulseServer server;
        QElapsedTimer waited;
        waited.start();
        server.waitForFirstAnswer(5000);
        // The first attempt gives up within a retry's time; the start-up never
        // waits long for a server that is not there.
        QVERIFY2(waited.elapsed() < 2 * PulseServer::RetryMs,
                 qPrintable(QString::number(waited.elapsed())));
        QVERIFY(!server.isConnected());
        QVERIFY(server.outputs().isEmpty());
        QVERIFY(server.inputs().isEmpty());
        QVERIFY(server.defaultOutput().isEmpty());
    }

    void soundOpensButNeitherPlaysNorRecords()
    {
        const QString path = m_folder + QStringLiteral("/tone.wav");
        SF_INFO info{};
        info.samplerate = 22050;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
        SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
        QVERIFY(file);
        const QList<qint16> samples(22050, 8192);
        sf_writef_short(file, samples.constData(), samples.size());
        sf_close(file);

        PulseServer soundServer;
        PulseMediaDevice device(soundServer);
        QVERIFY(device.open(path));
        QCOMPARE(device.state(), MediaDevice::State::Stopped);
        QSignalSpy stateChanges(&device, &MediaDevice::stateChanged);
        QSignalSpy finished(&device, &MediaDevice::finished);
        QVERIFY(!device.play());
        QCOMPARE(device.state(), MediaDevice::State::Stopped);
        QVERIFY(!device.record());
        QCOMPARE(device.state(), MediaDevice::State::Stopped);
        QCOMPARE(device.length(), 1000);
        QVERIFY(stateChanges.isEmpty());
        QVERIFY(finished.isEmpty());
    }

private:
    QString m_folder;
};

int main(int argc, char** argv)
{
    // Cut this process off from any sound server, running or not, before Qt looks for
    // one: an empty runtime folder, no session bus, and a server address that leads
    // nowhere (which also keeps the client library from starting a server itself).
    QTemporaryDir runtime;
    if (!runtime.isValid())
        return 1;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(runtime.filePath(QStringLiteral("none"))));
    qunsetenv("PULSE_RUNTIME_PATH");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");

    QCoreApplication app(argc, argv);
    NoSoundServerTest test(runtime.path());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nosoundserver.moc"
