// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/subject.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/resources.h"
#include "gui/subject/subjectdialog.h"
#include "platform/sound/pulsemediadevice.h"
#include "platform/sound/pulseserver.h"
#include "platform/sound/pulsesoundoutput.h"
#include "platform/systemclock.h"
#include "support/fakeprompts.h"
#include "support/fakesleepguard.h"
#include "support/filebytes.h"
#include "support/memorysettings.h"
#include "support/tonefile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

using namespace Chirpwise;

namespace {

// What a WAVE file's format chunk says, and how far its samples stray from silence.
struct WaveInfo
{
    int formatTag = 0;
    int channels = 0;
    int samplesPerSecond = 0;
    int averageBytesPerSecond = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    qint64 dataBytes = -1;
    // Largest distance of an 8-bit sample from the silent value 128.
    int peak = 0;
};

// Reads the chunks of a RIFF WAVE file by hand, so that the test does not trust the
// library that wrote it.
WaveInfo ReadWave(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return {};
    const auto u16 = [&bytes](qsizetype at) {
        return int(qFromLittleEndian<quint16>(bytes.constData() + at));
    };
    const auto u32 = [&bytes](qsizetype at) {
        return qint64(qFromLittleEndian<quint32>(bytes.constData() + at));
    };
    WaveInfo info;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qint64 size = u32(at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16) {
            info.formatTag = u16(body);
            info.channels = u16(body + 2);
            info.samplesPerSecond = int(u32(body + 4));
            info.averageBytesPerSecond = int(u32(body + 8));
            info.blockAlign = u16(body + 12);
            info.bitsPerSample = u16(body + 14);
        } else if (id == "data") {
            info.dataBytes = qMin<qint64>(size, bytes.size() - body);
            for (qsizetype i = body; i < body + info.dataBytes; ++i)
                info.peak = qMax(info.peak, qAbs(int(quint8(bytes[i])) - 128));
        }
        at = body + size + (size & 1);
    }
    return info;
}

// The main window's subject dialog with the real sound device.
struct RealEditor
{
    FakePrompts prompts;
    SystemClock clock;
    MemorySettings settings;
    QTemporaryDir folder;
    PulseServer soundServer;
    PulseMediaDevice device{soundServer};
    PulseSoundOutput output{soundServer, QStringLiteral("Lesson")};
    FakeSleepGuard sleepGuard;
    MainWindow window{prompts, clock,  settings,    DataFolders(folder.path()),
                      device,  output, soundServer, sleepGuard};
    SubjectDialog& dialog = *window.findChild<SubjectDialog*>();

    // The sound server has answered before anything records, as it has long
    // before a user could press Record.
    RealEditor() { soundServer.waitForFirstAnswer(5000); }

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QAction* tool(const char* key) const { return dialog.findChild<QAction*>(QLatin1String(key)); }
    QLineEdit* field(const char* name) const
    {
        return dialog.findChild<QLineEdit*>(QLatin1String(name));
    }
    void click(const char* name) const
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    // Opens the dialog on a subject of 3 repetitions with 4 seconds' pause, as
    // Add and Edit do, without the modal loop.
    void open(const QString& name, const QString& sound)
    {
        Subject subject;
        subject.name = name;
        subject.soundFile = sound;
        subject.repetitions = 3;
        subject.pauseSeconds = 4;
        dialog.load(subject);
        dialog.show();
    }
    // Plays the phrase into the sound server's null sink, which the loopback
    // microphone hears, and waits until it has been heard.
    void playPhrase(const QString& phrase)
    {
        PulseMediaDevice player(soundServer);
        QVERIFY(player.open(phrase));
        QSignalSpy finished(&player, &MediaDevice::finished);
        QVERIFY(player.play());
        QVERIFY(finished.wait(5000));
        QTest::qWait(200);
    }
};

} // namespace

// Recording on the real sound server: a null sink as output and its monitor,
// remapped as "loopmic", as input, so that what is played can be recorded.
class SoundRecordingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        PulseServer server;
        server.waitForFirstAnswer(5000);
        if (server.outputs().isEmpty()) {
            if (qgetenv("CHIRPWISE_REQUIRE_SOUND") == "1")
                QFAIL("no sound server: no audio outputs");
            QSKIP("no sound server: no audio outputs");
        }
        InitResources();
        QVERIFY(m_phrases.isValid());
        QVERIFY(WriteTone(m_phrases.filePath(QStringLiteral("phrase.wav")), 1200));
    }

    void newRecordingIsSavedInTheRecordingFormat()
    {
        RealEditor e;
        e.open(QString(), QString());
        QTest::keyClicks(e.field("nameField"), QStringLiteral("Hello"));

        e.click("newSoundButton");
        QCOMPARE(e.field("soundFileField")->text(), QStringLiteral("New Sound"));
        QVERIFY(QFileInfo(e.path(QStringLiteral("~chw_tmp0.wav"))).isFile());
        e.tool("recordSoundAction")->trigger();
        QCOMPARE(e.device.state(), MediaDevice::State::Recording);
        e.playPhrase(m_phrases.filePath(QStringLiteral("phrase.wav")));
        const QString target = e.path(QStringLiteral("hello.wav"));
        e.prompts.chooseFile(target);
        e.tool("stopSoundAction")->trigger();

        QVERIFY2(e.prompts.messages.isEmpty(), qPrintable(e.prompts.messageTexts().join(u'|')));
        QCOMPARE(e.field("soundFileField")->text(), target);
        const WaveInfo saved = ReadWave(target);
        QCOMPARE(saved.formatTag, 1);
        QCOMPARE(saved.channels, 1);
        QCOMPARE(saved.samplesPerSecond, 22050);
        QCOMPARE(saved.averageBytesPerSecond, 22050);
        QCOMPARE(saved.blockAlign, 1);
        QCOMPARE(saved.bitsPerSample, 8);
        QVERIFY2(saved.dataBytes >= 22050, qPrintable(QString::number(saved.dataBytes)));
        // The tone strays 64 from silence; anything near that is no silence.
        QVERIFY2(saved.peak > 32, qPrintable(QString::number(saved.peak)));
        QCOMPARE(e.device.fileName(), target);
        QCOMPARE(e.device.state(), MediaDevice::State::Stopped);
        QCOMPARE(e.device.length(), (saved.dataBytes * 1000 + 11025) / 22050);

        e.click("applyButton");
        QVERIFY(!e.dialog.isOpen());
        QCOMPARE(e.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(e.dialog.edited().name, QStringLiteral("Hello"));
        QCOMPARE(e.dialog.edited().soundFile, target);
    }

    void recordingOverASoundReplacesItOnlyAtStop_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("dialog closed while recording") << false;
        QTest::newRow("stopped") << true;
    }

    void recordingOverASoundReplacesItOnlyAtStop()
    {
        QFETCH(bool, stop);
        RealEditor e;
        const QString old = e.path(QStringLiteral("old.wav"));
        QVERIFY(WriteTone(old, 3000));
        const QByteArray before = ReadBytes(old);
        e.open(QStringLiteral("Old"), QStringLiteral("old.wav"));
        QCOMPARE(e.device.length(), 3000);
        e.prompts.answer(Prompts::Answer::Yes);

        e.tool("recordSoundAction")->trigger();
        QCOMPARE(e.device.state(), MediaDevice::State::Recording);
        QTRY_VERIFY_WITH_TIMEOUT(e.device.length() >= 300, 3000);
        QCOMPARE(ReadBytes(old), before);
        if (stop)
            e.tool("stopSoundAction")->trigger();
        else
            e.click("cancelButton");

        QCOMPARE(e.prompts.messages.size(), 1);
        if (!stop) {
            QCOMPARE(e.device.state(), MediaDevice::State::NotOpen);
            QCOMPARE(ReadBytes(old), before);
            return;
        }
        const WaveInfo saved = ReadWave(old);
        QCOMPARE(saved.channels, 1);
        QCOMPARE(saved.samplesPerSecond, 22050);
        QCOMPARE(saved.bitsPerSample, 8);
        QVERIFY(saved.dataBytes > 0);
        QVERIFY(saved.dataBytes < 3 * 22050);
        QCOMPARE(e.device.length(), (saved.dataBytes * 1000 + 11025) / 22050);

        // The recording is an edit of the subject: Apply gives the new length,
        // once the total shows it.
        const double seconds = 3 * (double(e.device.length()) / 1000) + 3 * 4;
        const auto shown = [&e] { return e.field("lengthField")->text().section(u' ', 0, 0); };
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(shown().toDouble() - seconds) < 0.006, 3000);
        const QString total = shown();
        e.click("applyButton");
        QCOMPARE(e.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(e.dialog.edited().length, total);
    }

private:
    QTemporaryDir m_phrases;
};

QTEST_MAIN(SoundRecordingTest)
#include "tst_soundrecording.moc"
