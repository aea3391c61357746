// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/sessiondocument.h"
#include "core/session/subjectlistmodel.h"
#include "core/sound/wavefile.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/statusdisplay.h"
#include "gui/resources.h"
#include "platform/sound/pulsemediadevice.h"
#include "platform/sound/pulseserver.h"
#include "platform/sound/streamingsoundoutput.h"
#include "platform/systemclock.h"
#include "support/fakeprompts.h"
#include "support/fakesleepguard.h"
#include "support/memorysettings.h"
#include "support/testwindow.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>
#include <cmath>

using namespace Chirpwise;

namespace {

// Half a second of a tone, written as the program records: 8-bit mono 22,050 Hz.
void WriteTone(const QString& path, double frequency)
{
    // A rate of 22050 Hz with 11025 samples gives half a second of sound.
    WaveFile sound(22050, 1, 8);
    QByteArray samples;
    for (int i = 0; i < 11025; ++i) {
        const qint16 value = qint16(8000 * std::sin(2 * M_PI * frequency * i / 22050.0));
        samples.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    sound.append(samples);
    QVERIFY(!sound.save(path).failed());
}

} // namespace

// A short session played on the real sound server, then stopped by the button.
class RealPlayerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        InitResources();
        // With no output device the test is skipped, unless CHIRPWISE_REQUIRE_SOUND is "1", which
        // turns the skip into a failure.
        if (QMediaDevices::audioOutputs().isEmpty()) {
            if (qEnvironmentVariable("CHIRPWISE_REQUIRE_SOUND") == QLatin1String("1"))
                QFAIL("no sound output device");
            QSKIP("no sound server");
        }
    }

    void playsForRealAndStops()
    {
        QTemporaryDir folder;
        // Two tones an octave apart (330 and 660 Hz), one for each subject set up below.
        WriteTone(folder.filePath(QStringLiteral("low.wav")), 330);
        WriteTone(folder.filePath(QStringLiteral("high.wav")), 660);
        SystemClock clock;
        FakePrompts prompts;
        MemorySettings settings;
        PulseServer soundServer;
        PulseMediaDevice device(soundServer);
        StreamingSoundOutput output;
        FakeSleepGuard sleepGuard;
        MainWindow window(prompts, clock, settings, DataFolders(folder.path()), device, output,
                          soundServer, sleepGuard);
        SessionDocument& document = window.document();
        document.clear();
        // Both subjects name the tone files written above, so the session plays each in turn.
        document.subjects()->setSubjects(
            {Subject{QStringLiteral("Low"), QStringLiteral("low.wav"), QString(), 2, 0,
                     QStringLiteral("1"), true},
             Subject{QStringLiteral("High"), QStringLiteral("high.wav"), QString(), 2, 0,
                     QStringLiteral("1"), true}});
        // A pause of zero between subjects lets both play before the stop button is clicked.
        document.setText(SessionDocument::Field::SubjectPause, QStringLiteral("0"));
        document.setPlayMode(PlayMode::PlayFor);
        document.setText(SessionDocument::Field::PlayFor, QStringLiteral("5"));
        const WindowWidgets ui(window);
        window.show();

        // Every text the status display shows is gathered here so the test can check it once
        // playing ends.
        QStringList statuses;
        connect(window.findChild<StatusDisplay*>(), &StatusDisplay::updated, this,
                [&](const QString& text) { statuses << text; });
        bool wasPlaying = false;
        // The timer fires while the QTRY wait below spins the event loop. It records whether sound
        // was heard, then clicks the same button again to stop.
        QTimer::singleShot(3500, this, [&] {
            wasPlaying = output.state() == SoundOutput::State::Playing || !statuses.isEmpty();
            ui.startStopButton->click();
        });
        QElapsedTimer elapsed;
        elapsed.start();
        // The first click starts the session, so playing must be true at once.
        ui.startStopButton->click();
        QVERIFY(window.isPlaying());
        // This wait keeps the event loop running, which lets the 3.5 s timer fire and stop the
        // session.
        QTRY_VERIFY_WITH_TIMEOUT(!window.isPlaying(), 10000);

        QVERIFY(wasPlaying);
        QVERIFY(statuses.contains(QStringLiteral("Playing Low")));
        QVERIFY(statuses.contains(QStringLiteral("Playing High")));
        QVERIFY(statuses.contains(QStringLiteral("User ended session.")));
        // The 3.5 s stop plus shutdown must come in under 6 s, so the end came from the click.
        QVERIFY(elapsed.elapsed() < 6000);
        // After the stop the output is closed, the button reads Start again, editing is enabled,
        // and the activity label is empty.
        QCOMPARE(output.state(), SoundOutput::State::Closed);
        QCOMPARE(ui.startStopButton->text(), QStringLiteral("S&tart"));
        QVERIFY(ui.addSubjectButton->isEnabled());
        QCOMPARE(ui.activityLabel->text(), QString());
    }
};

// QTEST_MAIN creates the QApplication that the window and its widgets need.
QTEST_MAIN(RealPlayerTest)
#include "tst_realplayer.moc"
