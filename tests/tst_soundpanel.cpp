// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/editorfixture.h"
#include "support/filebytes.h"
#include "support/namedpipe.h"
#include "support/smalldisk.h"

#include "core/sound/wavefile.h"

#include <QFocusEvent>
#include <QProgressBar>

using namespace Chirpwise;

namespace {

// The exact question Record asks before recording over a sound file; tests compare the text whole.
const QString RecordOverQuestion = QStringLiteral(
    "You are about to record over an existing sound file.  Do you wish to continue?\r\rNote: To "
    "create a new sound, click the New button.");

// Full path of the numbered temporary file in the program folder; number 0 gives "~chw_tmp0.wav",
// the first number New tries.
QString Temporary(const Editor& e, int number)
{
    return e.path(QStringLiteral("~chw_tmp%1.wav").arg(number));
}

// Paths in the test tables are written with "$" for the program folder.
QString InFolder(const Editor& e, QString text)
{
    // The text is taken by value, so every "$" is replaced in a copy; "$/other.wav" becomes the
    // folder's path followed by "/other.wav".
    return text.replace(QLatin1Char('$'), e.t.folder.path());
}

// The same replacement applied to each entry, returning the changed copy of the list.
QStringList InFolder(const Editor& e, QStringList texts)
{
    for (QString& text : texts)
        text = InFolder(e, text);
    return texts;
}

// Device trace lines read "<time> <command> [file]", as in "0 Open …"; only the second
// space-separated field is compared, so a command word inside a file name never matches.
bool Traced(const Editor& e, const QString& command)
{
    for (const QString& line : e.t.device.trace)
        if (line.section(QLatin1Char(' '), 1, 1) == command)
            return true;
    return false;
}

void LeaveField(QWidget* field, Qt::FocusReason reason)
{
    // The focus-out event goes straight to the field with the given reason, without moving real
    // focus, so a test picks the reason, such as Tab or a window switch.
    QFocusEvent leave(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(field, &leave);
}

// A path of exactly `length` characters in the program folder, ending in ".wav".
QString LongPath(const Editor& e, int length)
{
    // Grows from the folder plus "a/" one character at a time: a "/" whenever the current length
    // is a multiple of 60, otherwise "x". The loop stops at length minus 4, and ".wav" brings the
    // path to exactly `length`.
    QString path = e.path(QStringLiteral("a/"));
    while (path.size() + 4 < length)
        path += path.size() % 60 == 0 ? QLatin1Char('/') : QLatin1Char('x');
    path += QStringLiteral(".wav");
    // If the last character added was a "/", the file name would be just ".wav"; turning "/.wav"
    // into "x.wav" keeps the length and leaves a real name.
    path.replace(QStringLiteral("/.wav"), QStringLiteral("x.wav"));
    return path;
}

// The refusal shown for a path over 256 characters, quoting the path whole.
QString TooLongText(const QString& path)
{
    return QStringLiteral("The name '") + path +
           QStringLiteral("' is longer than 256 characters, so it cannot be used. Please choose "
                          "a file with a shorter path.");
}

} // namespace

class SoundPanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openTakesAWaveSound_data()
    {
        // newFirst clicks New before Open; chosen is what the dialog returns, empty for cancel;
        // initialName is the name it starts with; field is the sound field's expected text; opened
        // is the file left on the device; pending says New stays disabled.
        QTest::addColumn<bool>("newFirst");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("initialName");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("pending");
        QTest::newRow("a sound") << false << QStringLiteral("$/other.wav")
                                 << QStringLiteral("hello.wav") << QStringLiteral("$/other.wav")
                                 << QStringList() << QStringLiteral("$/other.wav") << false;
        // A refused file leaves the sound that was open, so Apply keeps it.
        QTest::newRow("not a sound") << false << QStringLiteral("$/text.wav")
                                     << QStringLiteral("hello.wav") << QStringLiteral("hello.wav")
                                     << QStringList{SoundNotValid(QStringLiteral("$/text.wav"))}
                                     << QStringLiteral("$/hello.wav") << false;
        // A sound over ten minutes is refused like an invalid file: the message names it, and the
        // field and device keep hello.wav.
        QTest::newRow("a sound over ten minutes")
            << false << QStringLiteral("$/long.wav") << QStringLiteral("hello.wav")
            << QStringLiteral("hello.wav")
            << QStringList{QStringLiteral("The sound file '$/long.wav' is longer than ten minutes, "
                                          "so it cannot be used.")}
            << QStringLiteral("$/hello.wav") << false;
        QTest::newRow("cancelled")
            << false << QString() << QStringLiteral("hello.wav") << QStringLiteral("hello.wav")
            << QStringList() << QStringLiteral("$/hello.wav") << false;
        // With a new sound pending the dialog starts with no name, and a chosen sound replaces the
        // new one and enables New again.
        QTest::newRow("a sound instead of a new one")
            << true << QStringLiteral("$/other.wav") << QString() << QStringLiteral("$/other.wav")
            << QStringList() << QStringLiteral("$/other.wav") << false;
        // Cancelling or choosing an invalid file leaves the new sound pending: the field still
        // says "New Sound" and the device keeps temporary file 0.
        QTest::newRow("cancelled while a new sound is pending")
            << true << QString() << QString() << QStringLiteral("New Sound") << QStringList()
            << QStringLiteral("$/~chw_tmp0.wav") << true;
        QTest::newRow("not a sound while a new sound is pending")
            << true << QStringLiteral("$/text.wav") << QString() << QStringLiteral("New Sound")
            << QStringList{SoundNotValid(QStringLiteral("$/text.wav"))}
            << QStringLiteral("$/~chw_tmp0.wav") << true;
    }

    void openTakesAWaveSound()
    {
        QFETCH(bool, newFirst);
        QFETCH(QString, chosen);
        QFETCH(QString, initialName);
        QFETCH(QString, field);
        QFETCH(QStringList, messages);
        QFETCH(QString, opened);
        QFETCH(bool, pending);
        Editor e;
        // other.wav is a 1000 ms sound, while text.wav holds plain text and so is not a wave file.
        e.addSound(QStringLiteral("other.wav"), 1000);
        e.write(QStringLiteral("text.wav"), "no sound here");
        if (chosen == QLatin1String("$/long.wav")) {
            // The appended silence makes this file run longer than ten minutes, which its row
            // expects to be refused.
            WaveFile silence(1000, 1, 8);
            silence.append(QByteArray(qsizetype(2) * 10 * 60 * 1000 + 2, '\0'));
            QVERIFY(!silence.save(e.path(QStringLiteral("long.wav"))).failed());
        }
        e.open();
        if (newFirst)
            e.click("newSoundButton");
        // Queued names are returned by the Open dialog in turn; with none queued it acts as
        // cancelled.
        if (!chosen.isEmpty())
            e.t.prompts.chooseFile(InFolder(e, chosen));

        e.click("soundOpenButton");

        // Exactly one file dialog is asked for, titled "Open Sound", filtered to .wav and
        // requiring an existing file.
        QCOMPARE(e.t.prompts.fileRequests.size(), 1);
        const Prompts::FileDialog& request = e.t.prompts.fileRequests.first().dialog;
        QCOMPARE(request.title, QStringLiteral("Open Sound"));
        QCOMPARE(request.filter, QStringLiteral("Sound (*.wav)|*.wav"));
        QCOMPARE(request.initialName, initialName);
        QCOMPARE(e.t.prompts.fileRequests.first().mustExist, Prompts::FileMustExist::Yes);
        QCOMPARE(e.t.prompts.messageTexts(), InFolder(e, messages));
        QCOMPARE(e.field("soundFileField")->text(), InFolder(e, field));
        // Every row expects some file open, so this checks the device was not left closed.
        QCOMPARE(e.t.device.state() == MediaDevice::State::NotOpen, opened.isEmpty());
        if (!opened.isEmpty())
            QCOMPARE(e.t.device.fileName(), InFolder(e, opened));
        // After a refusal the focus goes back to the sound field.
        if (!messages.isEmpty())
            QCOMPARE(e.dialog.focusWidget(), e.field("soundFileField"));
        QCOMPARE(e.child<QPushButton>("newSoundButton")->isEnabled(), !pending);
        // Only the accepted other.wav changes the labels. Its 1.00 sec gives a total of 15.00,
        // against 12.00 for an empty new sound and 16.50 for 1.50 sec elsewhere, three seconds of
        // total per second of sound.
        if (chosen == QLatin1String("$/other.wav")) {
            QCOMPARE(e.label("soundLengthLabel"), QStringLiteral("1.00 sec"));
            QCOMPARE(e.totalShown(), QStringLiteral("15.00 Second(s)"));
        }
    }

    void newMakesAnEmptySoundToRecordInto()
    {
        Editor e;
        e.open();
        // Clearing the trace after opening leaves only the commands New sends.
        e.t.device.trace.clear();

        e.click("newSoundButton");

        const QString temporary = Temporary(e, 0);
        // New closes the current sound, opens temporary file 0 and saves it at once, which makes
        // the empty file checked next; all at time 0, since the clock never moved.
        QCOMPARE(e.t.device.trace,
                 (QStringList{QStringLiteral("0 Close"), QStringLiteral("0 Open ") + temporary,
                              QStringLiteral("0 Save ") + temporary}));
        QVERIFY(QFileInfo(temporary).isFile());
        // The field shows "New Sound" rather than a path, and New is disabled while this sound is
        // pending.
        QCOMPARE(e.field("soundFileField")->text(), QStringLiteral("New Sound"));
        QCOMPARE(e.t.device.state(), MediaDevice::State::Stopped);
        QCOMPARE(e.t.device.length(), 0);
        QVERIFY(!e.child<QPushButton>("newSoundButton")->isEnabled());
        QCOMPARE(e.label("soundPositionLabel"), QStringLiteral("0.00 sec"));
        QCOMPARE(e.label("soundLengthLabel"), QStringLiteral("0.00 sec"));
        QCOMPARE(e.totalShown(), QStringLiteral("12.00 Second(s)"));
        const auto* progress = e.child<QProgressBar>("soundProgress");
        // The progress bar keeps a non-empty range even for a zero-length sound.
        QVERIFY(progress->maximum() > progress->minimum());
    }

    // `present` temporary files lie in the folder; the device holds number `held`
    // (opened with Open), or none (-1).
    void newClearsTheTemporaryFilesNotHeld_data()
    {
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<int>("held");
        QTest::addColumn<QList<int>>("remaining");
        QTest::addColumn<int>("chosen");
        // With no files, 0 is made. A held 0 is kept and 1 is used. Unheld 0 and 1 are removed and
        // 0 made again. With 1 held, 0 and 2 are removed and 0 made again. With 0 and 2, only 0 is
        // removed, because the scan stops at the missing 1.
        QTest::newRow("none") << QList<int>{} << -1 << QList<int>{0} << 0;
        QTest::newRow("held file kept, next number") << QList<int>{0} << 0 << QList<int>{0, 1} << 1;
        QTest::newRow("others cleared, 0 again") << QList<int>{0, 1} << -1 << QList<int>{0} << 0;
        QTest::newRow("held among others") << QList<int>{0, 1, 2} << 1 << QList<int>{0, 1} << 0;
        QTest::newRow("clearing stops at a gap") << QList<int>{0, 2} << -1 << QList<int>{0, 2} << 0;
    }

    void newClearsTheTemporaryFilesNotHeld()
    {
        QFETCH(QList<int>, present);
        QFETCH(int, held);
        QFETCH(QList<int>, remaining);
        QFETCH(int, chosen);
        Editor e;
        // Each present file is a zero-length sound, both on disk and on the device.
        for (int n : present)
            e.addSound(QStringLiteral("~chw_tmp%1.wav").arg(n), 0);
        e.open();
        // Opening through the Open button makes the device hold that file, which New then keeps.
        if (held >= 0) {
            e.t.prompts.chooseFile(Temporary(e, held));
            e.click("soundOpenButton");
            QCOMPARE(e.t.device.fileName(), Temporary(e, held));
        }

        e.click("newSoundButton");

        QList<int> left;
        // Only numbers 0 to 4 are looked for, which covers every row.
        for (int n = 0; n < 5; ++n)
            if (QFile::exists(Temporary(e, n)))
                left << n;
        QCOMPARE(left, remaining);
        QCOMPARE(e.t.device.fileName(), Temporary(e, chosen));
        QCOMPARE(e.t.device.state(), MediaDevice::State::Stopped);
        QVERIFY(e.t.prompts.messages.isEmpty());
    }

    // A named pipe with no writer would hold the window in open() for ever.
    void aSoundThatIsANamedPipeIsReportedAndNeverOpened()
    {
        // The pipe is made under the name hello.wav, and the subject's sound points at it.
        const NamedPipe pipe(QStringLiteral("hello.wav"));
        QVERIFY(pipe.isMade());
        Editor e;
        Subject polly = Polly();
        polly.soundFile = pipe.path();

        e.open(polly);

        // Opening reports the file both as not found and as not a valid sound; the pipe never had
        // a reader, and no Open reached the device.
        QCOMPARE(e.t.prompts.messageTexts(),
                 (QStringList{SoundNotFound(pipe.path()), SoundNotValid(pipe.path())}));
        QVERIFY(!pipe.heldAReader());
        QVERIFY(!Traced(e, QStringLiteral("Open")));
        QCOMPARE(e.t.device.state(), MediaDevice::State::NotOpen);
        QCOMPARE(e.field("soundFileField")->text(), pipe.path());
    }

    void newReportsAFileItCannotMake()
    {
        Editor e;
        // A folder in the way of the first temporary file.
        QVERIFY(QDir(e.t.folder.path()).mkdir(QStringLiteral("~chw_tmp0.wav")));
        e.open();

        e.click("newSoundButton");

        // Making temporary file 0 fails because a folder has its name, and the error comes as an
        // exclamation box.
        QCOMPARE(e.t.prompts.messageTexts(),
                 QStringList{QStringLiteral("An error occurred while creating a new WAV file.")});
        QCOMPARE(e.t.prompts.messages.first().icon, Prompts::Icon::Exclamation);
        // The subject keeps the sound it had, open again on the device.
        QCOMPARE(e.field("soundFileField")->text(), QStringLiteral("hello.wav"));
        QCOMPARE(e.t.device.state(), MediaDevice::State::Stopped);
        QCOMPARE(e.t.device.fileName(), e.path(QStringLiteral("hello.wav")));
        QVERIFY(e.child<QPushButton>("newSoundButton")->isEnabled());
        // Focus lands on the New button.
        QCOMPARE(e.dialog.focusWidget(), e.child<QPushButton>("newSoundButton"));
    }

    void playRefusesWithoutASoundToPlay_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // new: New was clicked but nothing recorded; gone: hello.wav is deleted after opening, so
        // the device still holds it while the file is missing; none: the subject has no sound;
        // empty: a zero-length sound.
        QTest::newRow("new sound not recorded")
            << QStringLiteral("new")
            << QStringLiteral("You must first record the new sound before playing.")
            << ProgramTitle();
        QTest::newRow("sound file gone")
            << QStringLiteral("gone") << SoundNotFound(QStringLiteral("hello.wav"))
            << QStringLiteral("Sound File Not Found");
        QTest::newRow("no sound") << QStringLiteral("none")
                                  << QStringLiteral("You must select a sound to play.")
                                  << ProgramTitle();
        // A zero-length sound is refused with no message at all.
        QTest::newRow("sound of no length") << QStringLiteral("empty") << QString() << QString();
    }

    void playRefusesWithoutASoundToPlay()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        QFETCH(QString, title);
        Editor e;
        // empty.wav is the zero-length sound the "empty" row opens.
        e.addSound(QStringLiteral("empty.wav"), 0);
        Subject polly = Polly();
        if (situation == QLatin1String("none"))
            polly.soundFile.clear();
        else if (situation == QLatin1String("empty"))
            polly.soundFile = QStringLiteral("empty.wav");
        e.open(polly);
        if (situation == QLatin1String("new"))
            e.click("newSoundButton");
        else if (situation == QLatin1String("gone"))
            QVERIFY(QFile::remove(e.path(QStringLiteral("hello.wav"))));
        // Messages from opening are cleared so only those from Play are compared.
        e.t.prompts.messages.clear();

        e.tool("playSoundAction")->trigger();

        QCOMPARE(e.t.prompts.messageTexts(),
                 message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(e.t.prompts.messages.first().title, title);
            QCOMPARE(e.t.prompts.messages.first().icon, Prompts::Icon::Exclamation);
        }
        // In every row Play ends unchecked and the device never receives Play.
        QVERIFY(!e.tool("playSoundAction")->isChecked());
        QVERIFY(!Traced(e, QStringLiteral("Play")));
    }

    void playingShowsThePositionAndResetsAtTheEnd()
    {
        Editor e;
        e.open();
        // Play starts at 750 ms; Record is checked by hand first, to show that Play unchecks it.
        e.t.clock.advance(750);
        e.tool("recordSoundAction")->setChecked(true);

        e.tool("playSoundAction")->trigger();
        QVERIFY(e.tool("playSoundAction")->isChecked());
        QVERIFY(!e.tool("recordSoundAction")->isChecked());
        const auto* progress = e.child<QProgressBar>("soundProgress");

        // Reports come 1000 ms apart from the start at 750. At 2749 the last was at 1750 and shows
        // 1.00; one millisecond later the 2750 report shows 2.00. During play the label has no "
        // sec", and progress counts milliseconds of the 2500 ms sound.
        e.t.clock.advance(1999); // reports every second from the start of playing
        QCOMPARE(e.label("soundPositionLabel"), QStringLiteral("1.00"));
        QCOMPARE(e.label("soundLengthLabel"), QStringLiteral("2.50 sec"));
        QCOMPARE(progress->value(), 1000);
        QCOMPARE(progress->maximum(), 2500);
        e.t.clock.advance(1);
        QCOMPARE(e.label("soundPositionLabel"), QStringLiteral("2.00"));
        QCOMPARE(progress->value(), 2000);

        // At 3250 the 2500 ms sound has ended: position and progress return to zero, yet Play
        // stays checked.
        e.t.clock.advance(500); // the sound ends at 3250
        QCOMPARE(e.label("soundPositionLabel"), QStringLiteral("0.00 sec"));
        QCOMPARE(progress->value(), 0);
        QVERIFY(e.tool("playSoundAction")->isChecked());
        // Play unchecks, and Prev rewinds the device, only 500 ms after the end, at 3750.
        e.t.clock.advance(499);
        QVERIFY(e.tool("playSoundAction")->isChecked());
        QVERIFY(!Traced(e, QStringLiteral("Prev")));
        e.t.clock.advance(1);
        QVERIFY(!e.tool("playSoundAction")->isChecked());
        QCOMPARE(e.t.device.trace.last(), QStringLiteral("3750 Prev"));
        QCOMPARE(e.t.device.position(), 0);

        // Three more seconds add no second Prev, so the reset happens once.
        e.t.clock.advance(3000);
        QCOMPARE(e.t.device.trace.last(), QStringLiteral("3750 Prev"));
        QCOMPARE(e.label("soundPositionLabel"), QStringLiteral("0.00 sec"));
    }

    void closingStopsTheEndOfPlayingReset()
    {
        Editor e;
        e.open();
        e.tool("playSoundAction")->trigger();
        // Playing ended at 2500, so the reset would come at 3000; Cancel at 2700 closes the device
        // first, and the reset never runs.
        e.t.clock.advance(2700); // ended at 2500
        e.click("cancelButton");
        e.t.clock.advance(1000);
        QVERIFY(!Traced(e, QStringLiteral("Prev")));
        QCOMPARE(e.t.device.state(), MediaDevice::State::NotOpen);
    }

    void stopEndsPlayingAtTheStart()
    {
        Editor e;
        e.open();
        e.tool("playSoundAction")->trigger();
        // The report at 1000 shows 1.00.
        e.t.clock.advance(1100);
        QCOMPARE(e.label("soundPositionLabel"), QStringLiteral("1.00"));

        // Stop sends Stop and then Prev at 1100, leaving the device stopped at position 0 and Play
        // unchecked but enabled.
        e.tool("stopSoundAction")->trigger();

        QCOMPARE(e.label("soundPositionLabel"), QStringLiteral("0.00 sec"));
        QCOMPARE(e.child<QProgressBar>("soundProgress")->value(), 0);
        QVERIFY(!e.tool("playSoundAction")->isChecked());
        QVERIFY(e.tool("playSoundAction")->isEnabled());
        QCOMPARE(e.t.device.trace.mid(e.t.device.trace.size() - 2),
                 (QStringList{QStringLiteral("1100 Stop"), QStringLiteral("1100 Prev")}));
        QCOMPARE(e.t.device.position(), 0);
        QCOMPARE(e.t.device.state(), MediaDevice::State::Stopped);
    }

    // Playing goes on when another sound is opened, but the device was closed under it.
    void stopAlwaysLeavesTheToolBarAtRest()
    {
        Editor e;
        e.addSound(QStringLiteral("other.wav"), 1000);
        e.open();
        e.tool("playSoundAction")->trigger();
        e.t.prompts.chooseFile(e.path(QStringLiteral("other.wav")));
        // Opening other.wav while playing closes and reopens the device but leaves Play checked.
        e.click("soundOpenButton");
        QVERIFY(e.tool("playSoundAction")->isChecked());
        // With the trace cleared, the check below shows that this Stop sends the device nothing
        // while still resetting both tools.
        e.t.device.trace.clear();

        e.tool("stopSoundAction")->trigger();

        QVERIFY(!e.tool("playSoundAction")->isChecked());
        QVERIFY(!e.tool("recordSoundAction")->isChecked());
        QVERIFY(e.t.device.trace.isEmpty());
    }

    // The name typed in the Save dialog and the file the recording goes to.
    void savedRecordingIsAWaveFile_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        // ".wav" is added unless the name already ends with it in any letter case; "pollywav" has
        // no point before "wav", so it still gets one.
        QTest::newRow("no extension") << QStringLiteral("polly") << QStringLiteral("polly.wav");
        QTest::newRow("with .wav") << QStringLiteral("polly.wav") << QStringLiteral("polly.wav");
        QTest::newRow("with .WAV") << QStringLiteral("polly.WAV") << QStringLiteral("polly.WAV");
        QTest::newRow("another extension")
            << QStringLiteral("polly.txt") << QStringLiteral("polly.txt.wav");
        QTest::newRow("wav without its point")
            << QStringLiteral("pollywav") << QStringLiteral("pollywav.wav");
    }

    void savedRecordingIsAWaveFile()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        Editor e;
        e.open();
        e.click("newSoundButton");
        e.tool("recordSoundAction")->trigger();
        // The device is handed 1500 ms of recording, then the name the Save dialog will return is
        // queued.
        e.t.device.handRecording(1500);
        e.t.prompts.chooseFile(e.path(typed));

        // Stopping the recording of a new sound asks where to save it.
        e.tool("stopSoundAction")->trigger();

        QCOMPARE(e.field("soundFileField")->text(), e.path(saved));
        QVERIFY(QFileInfo(e.path(saved)).isFile());
        QCOMPARE(e.t.device.fileName(), e.path(saved));
        // When an extension was added, nothing is made under the typed name itself.
        if (typed != saved)
            QVERIFY(!QFileInfo::exists(e.path(typed)));
    }

    void saveRefusesANameTooLongForTheField()
    {
        Editor e;
        e.open();
        e.click("newSoundButton");
        e.tool("recordSoundAction")->trigger();
        e.t.device.handRecording(1500);
        // A 300-character path is queued first and an acceptable name second.
        const QString tooLong = LongPath(e, 300);
        e.t.prompts.chooseFile(tooLong);
        e.t.prompts.chooseFile(e.path(QStringLiteral("polly.wav")));

        e.tool("stopSoundAction")->trigger();

        // The long name is refused with one message, and the second Save dialog starts with the
        // refused name.
        QCOMPARE(e.t.prompts.messageTexts(), QStringList{TooLongText(tooLong)});
        QCOMPARE(e.t.prompts.fileRequests.size(), 2);
        QCOMPARE(e.t.prompts.fileRequests.last().dialog.initialName, tooLong);
        QCOMPARE(e.field("soundFileField")->text(), e.path(QStringLiteral("polly.wav")));
    }

    // The longest path the field holds is taken; one character more is refused
    // whole, never cut to a name that might be another file.
    void openRefusesASoundTooLongForTheField_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("taken");
        // 256 characters is the longest path taken; 257 is refused.
        QTest::newRow("256 characters") << 256 << true;
        QTest::newRow("257 characters") << 257 << false;
    }

    void openRefusesASoundTooLongForTheField()
    {
        QFETCH(int, length);
        QFETCH(bool, taken);
        Editor e;
        const QString path = LongPath(e, length);
        // The long path's folders and an empty file are made on disk, and the device learns the
        // file as a 1000 ms sound.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile(path).open(QIODevice::WriteOnly);
        e.t.device.addSound(path, 1000);
        e.open();
        e.t.device.trace.clear();
        e.t.prompts.chooseFile(path);

        e.click("soundOpenButton");

        QCOMPARE(e.t.prompts.messageTexts(),
                 taken ? QStringList() : QStringList{TooLongText(path)});
        QCOMPARE(e.field("soundFileField")->text(), taken ? path : QStringLiteral("hello.wav"));
        QCOMPARE(e.t.device.fileName(), taken ? path : e.path(QStringLiteral("hello.wav")));
        // A refused path never reaches the device: nothing is traced, and field and device keep
        // hello.wav.
        if (!taken)
            QVERIFY(e.t.device.trace.isEmpty());
    }

    void newRecordingIsSavedUnderItsOwnName()
    {
        Editor e;
        e.open();
        e.click("newSoundButton");
        const QString temporary = Temporary(e, 0);

        // Recording a new sound puts the device in Recording, disables Play and checks Record.
        e.tool("recordSoundAction")->trigger();
        QCOMPARE(e.t.device.state(), MediaDevice::State::Recording);
        QVERIFY(!e.tool("playSoundAction")->isEnabled());
        QVERIFY(e.tool("recordSoundAction")->isChecked());
        e.t.device.handRecording(1500);
        // After the 1000 ms report, both labels show the 1.50 sec handed over, and the total rises
        // from 12.00 to 16.50.
        e.t.clock.advance(1000);
        QCOMPARE(e.label("soundPositionLabel"), QStringLiteral("1.50 sec"));
        QCOMPARE(e.label("soundLengthLabel"), QStringLiteral("1.50 sec"));
        QCOMPARE(e.totalShown(), QStringLiteral("16.50 Second(s)"));

        const QString target = e.path(QStringLiteral("polly.wav"));
        e.t.prompts.chooseFile(target);
        // The trace is cleared so only the commands Stop sends are compared.
        e.t.device.trace.clear();
        e.tool("stopSoundAction")->trigger();

        QCOMPARE(e.t.prompts.fileRequests.size(), 1);
        const FakePrompts::FileRequest& request = e.t.prompts.fileRequests.first();
        QVERIFY(request.save);
        QCOMPARE(request.dialog.title, QStringLiteral("Save Sound As..."));
        QCOMPARE(request.dialog.filter, QStringLiteral("Sound (*.wav)|*.wav"));
        // The Save dialog starts with no name and does not itself confirm overwriting.
        QCOMPARE(request.dialog.initialName, QString());
        // The panel asks its own question before overwriting a sound.
        QCOMPARE(request.confirm, Prompts::ConfirmOverwrite::No);
        // Stop saves the recording into temporary file 0, closes it, opens the chosen target and
        // rewinds, all at 1000; the target then holds the temporary file's bytes.
        QCOMPARE(e.t.device.trace,
                 (QStringList{QStringLiteral("1000 Stop"), QStringLiteral("1000 Save ") + temporary,
                              QStringLiteral("1000 Close"), QStringLiteral("1000 Open ") + target,
                              QStringLiteral("1000 Prev")}));
        QCOMPARE(e.read(QStringLiteral("polly.wav")), e.read(QStringLiteral("~chw_tmp0.wav")));
        QCOMPARE(e.field("soundFileField")->text(), target);
        QCOMPARE(e.t.device.length(), 1500);
        QCOMPARE(e.t.device.state(), MediaDevice::State::Stopped);
        QVERIFY(e.child<QPushButton>("newSoundButton")->isEnabled());
        QVERIFY(e.tool("playSoundAction")->isEnabled());
        QVERIFY(!e.tool("recordSoundAction")->isChecked());
        QVERIFY(e.t.prompts.messages.isEmpty());

        // Apply closes the dialog and returns the subject with the saved path, and with the 16.50
        // total as its length.
        const std::optional<Subject> applied = e.apply();
        QVERIFY(!e.dialog.isOpen());
        QVERIFY(applied);
        QCOMPARE(applied->soundFile, target);
        QCOMPARE(applied->length, QStringLiteral("16.50"));
    }

    // The Save dialog returns `names` in turn, then is cancelled; questions are
    // answered from `answers`.
    void savingANewRecording_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("saved");
        const QString overwrite = QStringLiteral("Overwrite existing sound file?");
        const QString denied = QStringLiteral("Access to this sound file is denied.");
        // No names are queued, so the first Save dialog cancels and nothing is saved.
        QTest::newRow("cancelled") << QStringList() << QStringList() << QStringList() << QString();
        // A No to the overwrite question brings the dialog back, and the second name is free.
        QTest::newRow("existing file, not overwritten")
            << QStringList{QStringLiteral("$/taken.wav"), QStringLiteral("$/fresh.wav")}
            << QStringList{QStringLiteral("No")} << QStringList{overwrite}
            << QStringLiteral("fresh.wav");
        QTest::newRow("existing file, overwritten")
            << QStringList{QStringLiteral("$/taken.wav")} << QStringList{QStringLiteral("Yes")}
            << QStringList{overwrite} << QStringLiteral("taken.wav");
        // Any name of the temporary form is denied, even a number with no file; that file is not
        // made.
        QTest::newRow("the temporary file itself")
            << QStringList{QStringLiteral("$/~chw_tmp0.wav"), QStringLiteral("$/fresh.wav")}
            << QStringList() << QStringList{denied} << QStringLiteral("fresh.wav");
        QTest::newRow("another temporary file")
            << QStringList{QStringLiteral("$/~chw_tmp7.wav"), QStringLiteral("$/fresh.wav")}
            << QStringList() << QStringList{denied} << QStringLiteral("fresh.wav");
        // A missing folder gives a numbered run-time message; the dialog then opens again and,
        // with the queue empty, cancels.
        QTest::newRow("missing folder, then cancelled")
            << QStringList{QStringLiteral("$/nowhere/fresh.wav")} << QStringList()
            << QStringList{QStringLiteral("Run-time error '76':\r\n\r\nPath not found\r\n")}
            << QString();
        // A path through taken.wav, a regular file, fails the same way as a missing folder.
        QTest::newRow("below a regular file, then another name")
            << QStringList{QStringLiteral("$/taken.wav/fresh.wav"), QStringLiteral("$/fresh.wav")}
            << QStringList()
            << QStringList{QStringLiteral("Run-time error '76':\r\n\r\nPath not found\r\n")}
            << QStringLiteral("fresh.wav");
        // A folder named like a wave file gives the access error, and the next dialog cancels.
        QTest::newRow("a folder") << QStringList{QStringLiteral("$/folder.wav")} << QStringList()
                                  << QStringList{QStringLiteral(
                                         "Run-time error '75':\r\n\r\nPath/File access error\r\n")}
                                  << QString();
    }

    void savingANewRecording()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, messages);
        QFETCH(QString, saved);
        const QString overwrite = QStringLiteral("Overwrite existing sound file?");
        const QString denied = QStringLiteral("Access to this sound file is denied.");
        Editor e;
        e.write(QStringLiteral("taken.wav"), "keep me");
        // taken.wav holds text that the overwrite rows check, and folder.wav is a directory.
        QVERIFY(QDir(e.t.folder.path()).mkdir(QStringLiteral("folder.wav")));
        e.open();
        e.click("newSoundButton");
        e.tool("recordSoundAction")->trigger();
        // After 900 ms of recording, every queued name and answer is used in order.
        e.t.device.handRecording(900);
        for (const QString& name : std::as_const(names))
            e.t.prompts.chooseFile(InFolder(e, name));
        for (const QString& answer : std::as_const(answers))
            e.t.prompts.answer(answer == QLatin1String("Yes") ? Prompts::Answer::Yes
                                                              : Prompts::Answer::No);

        e.tool("stopSoundAction")->trigger();

        QCOMPARE(e.t.prompts.messageTexts(), messages);
        // The icon follows the message: Critical for denied access, Question for overwriting,
        // Exclamation for the run-time errors.
        for (const FakePrompts::Message& box : std::as_const(e.t.prompts.messages))
            QCOMPARE(box.icon, box.text == denied      ? Prompts::Icon::Critical
                               : box.text == overwrite ? Prompts::Icon::Question
                                                       : Prompts::Icon::Exclamation);
        // Each Save dialog after the first starts with the name the last one returned.
        const QList<FakePrompts::FileRequest>& requests = e.t.prompts.fileRequests;
        // When nothing is saved, the dialog was asked once more than names were queued, that last
        // time returning nothing; "missing folder" has one name and two requests.
        QCOMPARE(requests.size(), saved.isEmpty() ? names.size() + 1 : names.size());
        for (qsizetype i = 1; i < requests.size(); ++i)
            QCOMPARE(requests[i].dialog.initialName, InFolder(e, names[i - 1]));
        // taken.wav gets the recording only in the row that saves over it, and hello.wav,
        // folder.wav and ~chw_tmp7.wav are untouched in every row.
        QCOMPARE(e.read(QStringLiteral("taken.wav")), saved == QLatin1String("taken.wav")
                                                          ? e.read(QStringLiteral("~chw_tmp0.wav"))
                                                          : QByteArray("keep me"));
        QCOMPARE(e.read(QStringLiteral("hello.wav")), QByteArray("a sound"));
        QVERIFY(QFileInfo(e.path(QStringLiteral("folder.wav"))).isDir());
        QVERIFY(!e.exists(QStringLiteral("~chw_tmp7.wav")));
        QVERIFY(e.child<QPushButton>("newSoundButton")->isEnabled());
        if (saved.isEmpty()) {
            // The recording is dropped and the row's sound is back.
            QCOMPARE(e.field("soundFileField")->text(), QStringLiteral("hello.wav"));
            QCOMPARE(e.t.device.fileName(), e.path(QStringLiteral("hello.wav")));
            QCOMPARE(e.t.device.length(), 2500);
        } else {
            // The saved path is shown and open on the device with the 900 ms length.
            QCOMPARE(e.field("soundFileField")->text(), e.path(saved));
            QCOMPARE(e.t.device.fileName(), e.path(saved));
            QCOMPARE(e.t.device.length(), 900);
        }
        // Apply closes the dialog whichever way saving went.
        e.click("applyButton");
        QVERIFY(!e.dialog.isOpen());
    }

    void recordingOverASoundKeepsItUntilStop_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("replaced");
        // No declines to record. After Yes, only Stop keeps the recording; Cancel, the close box
        // and Apply drop it.
        QTest::newRow("No") << QStringLiteral("No") << QString() << false;
        QTest::newRow("Yes, Stop") << QStringLiteral("Yes") << QStringLiteral("stop") << true;
        QTest::newRow("Yes, Cancel") << QStringLiteral("Yes") << QStringLiteral("cancel") << false;
        QTest::newRow("Yes, close box")
            << QStringLiteral("Yes") << QStringLiteral("close") << false;
        QTest::newRow("Yes, Apply") << QStringLiteral("Yes") << QStringLiteral("apply") << false;
    }

    void recordingOverASoundKeepsItUntilStop()
    {
        QFETCH(QString, answer);
        QFETCH(QString, end);
        QFETCH(bool, replaced);
        Editor e;
        e.open();
        const QString sound = e.path(QStringLiteral("hello.wav"));
        // The answer is queued before Record, which asks its question first.
        e.t.prompts.answer(answer == QLatin1String("Yes") ? Prompts::Answer::Yes
                                                          : Prompts::Answer::No);

        e.tool("recordSoundAction")->trigger();

        QCOMPARE(e.t.prompts.messageTexts(), QStringList{RecordOverQuestion});
        const FakePrompts::Message& question = e.t.prompts.messages.first();
        QCOMPARE(question.title, ProgramTitle());
        QCOMPARE(question.icon, Prompts::Icon::Question);
        QCOMPARE(question.choices, Prompts::Choices::YesNo);
        // Right after Record the file still holds its old bytes.
        QCOMPARE(e.read(QStringLiteral("hello.wav")), QByteArray("a sound"));
        if (answer == QLatin1String("No")) {
            QVERIFY(!e.tool("recordSoundAction")->isChecked());
            QVERIFY(e.tool("playSoundAction")->isEnabled());
            QVERIFY(!Traced(e, QStringLiteral("Record")));
            QCOMPARE(e.t.device.state(), MediaDevice::State::Stopped);
            return;
        }
        // Yes records straight onto the existing path.
        QCOMPARE(e.t.device.state(), MediaDevice::State::Recording);
        QCOMPARE(e.t.device.fileName(), sound);
        e.t.device.handRecording(800);
        // A status report shows the recording's length and the total.
        e.t.clock.advance(1000);
        // With 0.80 sec of sound the total is 14.40.
        QCOMPARE(e.totalShown(), QStringLiteral("14.40 Second(s)"));

        if (end == QLatin1String("stop"))
            e.tool("stopSoundAction")->trigger();
        else if (end == QLatin1String("cancel"))
            e.click("cancelButton");
        else if (end == QLatin1String("close"))
            QVERIFY(e.dialog.close());
        else
            e.click("applyButton");

        // Only Stop replaces the sound: its length on the device becomes 800 and its bytes change;
        // otherwise 2500 ms and "a sound" remain. The field keeps the relative name hello.wav
        // throughout, and only Stop leaves the dialog open.
        QCOMPARE(e.t.device.sounds.value(sound), replaced ? 800 : 2500);
        QCOMPARE(e.read(QStringLiteral("hello.wav")) == QByteArray("a sound"), !replaced);
        QCOMPARE(e.field("soundFileField")->text(), QStringLiteral("hello.wav"));
        QCOMPARE(e.dialog.isOpen(), end == QLatin1String("stop"));
        // The question was the only message.
        QCOMPARE(e.t.prompts.messages.size(), 1);
        if (!replaced)
            return;
        // The new recording is an edit of the subject: Apply gives its length.
        const std::optional<Subject> applied = e.apply();
        QVERIFY(applied);
        QCOMPARE(applied->length, QStringLiteral("14.40"));
    }

    void recordingOverASoundOnAFullDiskKeepsTheOldSound()
    {
        // The sound lives on a small file system that can be filled; where none can be mounted,
        // the test is skipped.
        SmallDisk disk;
        if (!disk.isMounted())
            QSKIP("cannot mount a small file system here");
        Editor e;
        const QString sound = disk.filePath(QStringLiteral("hello.wav"));
        WriteBytes(sound, "a sound");
        e.t.device.addSound(sound, 2500);
        Subject polly = Polly();
        polly.soundFile = sound;
        e.open(polly);
        // The disk is filled after opening, so recording starts but saving over the sound fails.
        disk.fill();
        e.t.prompts.answer(Prompts::Answer::Yes);
        e.tool("recordSoundAction")->trigger();
        e.t.device.handRecording(800);

        e.tool("stopSoundAction")->trigger();

        // The question is followed by a disk-full run-time error.
        QCOMPARE(e.t.prompts.messageTexts(),
                 (QStringList{RecordOverQuestion,
                              QStringLiteral("Run-time error '61':\r\n\r\nDisk full\r\n")}));
        // The old bytes and the 2500 ms length stay, on disk and on the device.
        QCOMPARE(ReadBytes(sound), QByteArray("a sound"));
        QCOMPARE(e.t.device.sounds.value(sound), 2500);
        QCOMPARE(e.t.device.length(), 2500);
        // Nothing was replaced: no edit, and the length is the old sound's.
        QVERIFY(!e.dialog.changedByUser());
        // Apply gives 19.50, the total with the old 2.50 sec sound.
        const std::optional<Subject> applied = e.apply();
        QVERIFY(applied);
        QCOMPARE(applied->length, QStringLiteral("19.50"));
    }

    // The device holds the row's sound, but the file behind it changed since it was opened.
    void recordingOverASoundChangedOnDisk_data()
    {
        // content replaces the file's bytes; an empty content deletes the file instead.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("recording");
        QTest::newRow("no longer a sound")
            << QByteArray("a letter")
            << QStringList{RecordOverQuestion, SoundNotValid(QStringLiteral("hello.wav"))} << false;
        QTest::newRow("gone") << QByteArray() << QStringList{RecordOverQuestion} << true;
    }

    void recordingOverASoundChangedOnDisk()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, messages);
        QFETCH(bool, recording);
        Editor e;
        e.open();
        const QString sound = e.path(QStringLiteral("hello.wav"));
        // The device's entry for the sound is dropped, and the file is then changed behind it.
        e.t.device.sounds.remove(sound);
        if (content.isEmpty())
            QVERIFY(QFile::remove(sound));
        else
            e.write(QStringLiteral("hello.wav"), content);
        e.t.prompts.answer(Prompts::Answer::Yes);

        // With text in the file, Record reports it invalid after the question and does not start;
        // with the file gone, recording starts into a new empty file at the same path.
        e.tool("recordSoundAction")->trigger();

        QCOMPARE(e.t.prompts.messageTexts(), messages);
        QCOMPARE(e.t.device.state() == MediaDevice::State::Recording, recording);
        QCOMPARE(e.tool("recordSoundAction")->isChecked(), recording);
        QCOMPARE(e.tool("playSoundAction")->isEnabled(), !recording);
        if (recording) {
            // An empty file to record into, as a new sound has.
            QCOMPARE(e.t.device.fileName(), sound);
            QVERIFY(QFileInfo(sound).isFile());
        } else {
            // A refused file keeps the content written into it.
            QCOMPARE(e.read(QStringLiteral("hello.wav")), content);
        }
    }

    void recordingNeedsAnOpenDevice()
    {
        Editor e;
        Subject polly = Polly();
        // With no sound file, the device has nothing open.
        polly.soundFile.clear();
        e.open(polly);

        // Record then does nothing: no message, no Record command, and Play stays enabled.
        e.tool("recordSoundAction")->trigger();

        QVERIFY(e.t.prompts.messages.isEmpty());
        QVERIFY(!Traced(e, QStringLiteral("Record")));
        QVERIFY(!e.tool("recordSoundAction")->isChecked());
        QVERIFY(e.tool("playSoundAction")->isEnabled());
    }

    void recordClickedWhileRecordingGoesOn()
    {
        Editor e;
        e.open();
        e.click("newSoundButton");
        e.tool("recordSoundAction")->trigger();
        e.t.device.handRecording(300);

        // A second Record while recording is ignored: still Recording, no message.
        e.tool("recordSoundAction")->trigger();

        QVERIFY(e.tool("recordSoundAction")->isChecked());
        QCOMPARE(e.t.device.state(), MediaDevice::State::Recording);
        QVERIFY(e.t.prompts.messages.isEmpty());
        // filter keeps the trace lines containing "Record"; there is exactly one.
        QCOMPARE(e.t.device.trace.filter(QStringLiteral("Record")).size(), 1);
    }

    void leavingTheSoundFieldReopensItsFile_data()
    {
        QTest::addColumn<bool>("newFirst");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QStringList>("trace");
        // Leaving by Tab closes hello.wav and opens it again; a pending new sound is only closed;
        // a window switch sends nothing.
        QTest::newRow("sound file")
            << false << int(Qt::TabFocusReason)
            << QStringList{QStringLiteral("0 Close"), QStringLiteral("0 Open $/hello.wav")};
        QTest::newRow("new sound")
            << true << int(Qt::MouseFocusReason) << QStringList{QStringLiteral("0 Close")};
        QTest::newRow("switching windows is no leaving")
            << false << int(Qt::ActiveWindowFocusReason) << QStringList();
    }

    void leavingTheSoundFieldReopensItsFile()
    {
        QFETCH(bool, newFirst);
        QFETCH(int, reason);
        QFETCH(QStringList, trace);
        Editor e;
        e.open();
        if (newFirst)
            e.click("newSoundButton");
        // Repetitions become 2 before leaving, and the trace is cleared so only the commands from
        // leaving are compared.
        e.retype("repetitionsField", QStringLiteral("2"));
        e.t.device.trace.clear();

        LeaveField(e.field("soundFileField"), Qt::FocusReason(reason));

        QCOMPARE(e.t.device.trace, InFolder(e, trace));
        // With two repetitions the totals drop to 8.00 for the empty new sound and 13.00 for the
        // 2.50 sec hello.wav.
        QCOMPARE(e.totalShown(),
                 newFirst ? QStringLiteral("8.00 Second(s)") : QStringLiteral("13.00 Second(s)"));
    }
};

// QTEST_MAIN makes a full application object, which these tests need because they drive widgets,
// focus and dialogs.
QTEST_MAIN(SoundPanelTest)
#include "tst_soundpanel.moc"
