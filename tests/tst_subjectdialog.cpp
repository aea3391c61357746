// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/sessiondocument.h"
#include "core/session/sessionfile.h"
#include "core/session/subjectlistmodel.h"
#include "gui/mainwindow/subjectlistview.h"
#include "gui/picture/photowindow.h"
#include "gui/programicons.h"
#include "gui/subject/filenamefield.h"
#include "support/editorfixture.h"

#include "gui/picture/zoomsteps.h"
#include "gui/twips.h"
#include "support/picturefixtures.h"
#include "support/windowchecks.h"

#include <QApplication>
#include <QCheckBox>
#include <QImageReader>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace Chirpwise;

namespace {

// Builds the exact text of the box shown for a picture that cannot be found. The lines are joined
// with "\r", so the expected string matches the prompt character for character. Any change to the
// dialog's wording has to be made here as well.
QString ImageNotFound(const QString& name)
{
    return QStringLiteral("The following Image File could not be found:\r") + name +
           QStringLiteral(".\r\rPlease update with a correct path and filename.");
}

// Builds the text of the box for a picture file that will not decode. The file name comes first,
// and then the fixed sentence on the next line.
QString ImageNotValid(const QString& name)
{
    return name + QStringLiteral("\rThis file is not an Image file or it is corrupt.");
}

// Opens a session file of two subjects, the second Polly as a file holds her
// ("hello.wav" lasts 2.5 seconds: 3 x 2.5 + 3 x 4 = 19.5), and makes Polly the
// current row.
void OpenSession(Editor& e)
{
    // The first subject is a copy of the Polly fixture with a new name and a stored length of
    // "12". The dialog never opens on it, so it only needs to survive unchanged.
    Subject first = Polly();
    first.name = QStringLiteral("First");
    first.length = QStringLiteral("12");
    Subject polly = Polly();
    // This is the shortest form a session file holds. Tests that apply Polly without an edit
    // expect the two-decimal "19.50" back, and they check that this rewrite does not mark the
    // session modified.
    polly.length = QStringLiteral("19.5");
    TrainingSession session = EmptySession({}, QTime(9, 0));
    session.subjects = {first, polly};
    const QString path = e.path(QStringLiteral("session.chw"));
    // QVERIFY returns from this helper on failure and records the failure for the running test.
    // The file must be written before the document opens it.
    QVERIFY(!WriteSessionFile(path, session).failed());
    e.t.document().openFile(path);
    // Row 1 is Polly, so Edit opens the dialog on her, and cancelChangesNothing can check that the
    // current row is still 1 afterwards.
    e.t.ui().subjectList->setCurrentRow(1);
}

// Presses the main window's button and, once the command has opened the dialog,
// acts in it as the user would. A dialog the action leaves open is cancelled, so
// that the test goes on. True when the dialog opened and the action closed it.
bool PressAndAct(Editor& e, QPushButton* button, const std::function<void()>& action)
{
    // Captured by reference. The timer lambda sets it while click() is still blocked in the
    // dialog's modal loop, so it is final when click() returns.
    bool acted = false;
    // The zero-delay timer is queued before the click. It fires from the event loop that the
    // dialog's modal run starts, so the action runs while the dialog is shown. Using the dialog as
    // context object drops the timer if the dialog is destroyed first.
    QTimer::singleShot(0, &e.dialog, [&] {
        // If the command did not open the dialog, nothing is done and the helper reports false.
        if (!e.dialog.isVisible())
            return;
        action();
        // Visibility after the action tells whether the action itself closed the dialog, for
        // example with Cancel, Escape or Apply.
        acted = !e.dialog.isVisible();
        // Rejecting ends the modal loop. Without it, click() would never return and the test would
        // hang.
        if (!acted)
            e.dialog.reject();
    });
    // Blocks until the command's modal dialog closes and the command has gone on with the result.
    button->click();
    return acted;
}

} // namespace

// A QtTest suite for the subject properties dialog. It drives the dialog through the Editor
// fixture: e.open shows it on a subject, e.apply presses Apply, and e.t.prompts records each
// message box and file request. File choosers return the paths queued with chooseFile. The device
// records a trace of its calls. Several rows use "$" for the test folder and replace it before
// comparing.
class SubjectDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isAFixedModalWindowCentredOnTheMainWindow()
    {
        Editor e;
        // Places the main window at a known frame so the dialog's centre can be compared with that
        // frame's centre.
        e.t.window->setGeometry(100, 80, 1000, 760);
        e.open();

        QCOMPARE(e.dialog.windowTitle(), QStringLiteral("Subject Properties"));
        QVERIFY(e.dialog.isModal());
        // Equal minimum and maximum sizes make the dialog a fixed size that the user cannot
        // resize.
        QCOMPARE(e.dialog.minimumSize(), e.dialog.maximumSize());
        QVERIFY(!(e.dialog.windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        const QRect main = e.t.window->frameGeometry();
        const QPoint mainCentre(main.left() + main.width() / 2, main.top() + main.height() / 2);
        const QPoint centre(e.dialog.x() + e.dialog.width() / 2,
                            e.dialog.y() + e.dialog.height() / 2);
        // The tolerance of 2 covers integer halving. With odd widths and heights, each axis can be
        // off by one, so the Manhattan distance can be 1 + 1 = 2.
        QVERIFY2((centre - mainCentre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    }

    void applyGivesTheEditedSubject()
    {
        Editor e;
        // hello.wav is the fixture sound, which plays for 2.5 seconds.
        const QString sound = e.path(QStringLiteral("hello.wav"));
        // A fresh subject, as Add opens the dialog on.
        Subject fresh;
        fresh.repetitions = 5;
        fresh.pauseSeconds = 2;
        // A default Subject with only repetitions and pause set, as Add would open it, so there is
        // no name and no sound yet.
        e.open(fresh);
        // Opening a subject without a sound or picture raises no message box.
        QVERIFY(e.t.prompts.messages.isEmpty());

        // keyClicks appends to the empty name. The trailing blank is expected back unchanged, so
        // Apply does not trim the name.
        QTest::keyClicks(e.field("nameField"), QStringLiteral("Hello there "));
        // Queues the path that the next file chooser will return when Open is pressed.
        e.t.prompts.chooseFile(sound);
        e.click("soundOpenButton");
        e.retype("repetitionsField", QStringLiteral("3"));
        e.retype("pauseField", QStringLiteral("4"));
        // 3 repetitions x 2.5 s + 3 pauses x 4 s = 19.5, shown with two decimals.
        QCOMPARE(e.totalShown(), QStringLiteral("19.50 Second(s)"));
        const std::optional<Subject> applied = e.apply();

        QVERIFY(!e.dialog.isVisible());
        QVERIFY(!e.dialog.isOpen());
        QVERIFY(applied);
        // The expected subject: the typed name, the chosen sound path, an empty third field, 3
        // repetitions, a 4-second pause, the length "19.50" as shown, and enabled.
        QCOMPARE(*applied, (Subject{QStringLiteral("Hello there "), sound, QString(), 3, 4,
                                    QStringLiteral("19.50"), true}));
        // Apply releases the sound. The device ends closed, and its last traced call is the close.
        QCOMPARE(e.t.device.state(), MediaDevice::State::NotOpen);
        QCOMPARE(e.t.device.trace.last(), QStringLiteral("0 Close"));
    }

    void applyRefusesAnIncompleteSubject_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<bool>("newSound");
        QTest::addColumn<QString>("text");
        const QString noName = QStringLiteral("You must specify a Subject name.");
        // A name of blanks gives the same message as no name, so the name is checked with blanks
        // ignored.
        QTest::newRow("no name") << QString() << QStringLiteral("hello.wav") << false << noName;
        QTest::newRow("a name of blanks")
            << QStringLiteral("   ") << QStringLiteral("hello.wav") << false << noName;
        // With neither a name nor a sound, only the name message appears, so the name is checked
        // before the sound.
        QTest::newRow("no name and no sound") << QString() << QString() << false << noName;
        // New Sound was pressed but nothing was recorded. Apply refuses this even though the
        // subject still names hello.wav.
        QTest::newRow("new sound not recorded")
            << QStringLiteral("Polly") << QStringLiteral("hello.wav") << true
            << QStringLiteral("You must either record your sound or select a new sound file.");
        QTest::newRow("no sound") << QStringLiteral("Polly") << QString() << false
                                  << QStringLiteral("You must specify an Sound file to play.");
    }

    void applyRefusesAnIncompleteSubject()
    {
        QFETCH(QString, subject);
        QFETCH(QString, sound);
        QFETCH(bool, newSound);
        QFETCH(QString, text);
        Editor e;
        Subject polly = Polly();
        polly.name = subject;
        polly.soundFile = sound;
        e.open(polly);
        // Presses New Sound after opening, as the "new sound not recorded" row needs.
        if (newSound)
            e.click("newSoundButton");
        // Drops any boxes from opening or from New Sound, so only the box raised by Apply is
        // counted.
        e.t.prompts.messages.clear();

        // A refused Apply returns no subject.
        QVERIFY(!e.apply());

        QCOMPARE(e.t.prompts.messages.size(), 1);
        const FakePrompts::Message& box = e.t.prompts.messages.first();
        QCOMPARE(box.text, text);
        QCOMPARE(box.title, ProgramTitle());
        QCOMPARE(box.icon, Prompts::Icon::Exclamation);
        // No choices means a plain acknowledgement box rather than a question.
        QVERIFY(!box.choices);
        QVERIFY(e.dialog.isVisible());
        QVERIFY(e.dialog.isOpen());
        // After the refusal the dialog stays open, and the subject it holds still equals the one
        // it opened on, even after New Sound.
        QCOMPARE(e.dialog.edited(), polly);
    }

    void openingOpensTheSubjectsSound_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("length");
        const QString inFolder = QStringLiteral("$/hello.wav");
        // Trailing blanks are dropped, and a bare name is looked up in the test folder. The device
        // then opens the full path.
        QTest::newRow("name from the program folder")
            << QStringLiteral("hello.wav  ") << QStringList() << inFolder
            << QStringLiteral("19.50 Second(s)") << QStringLiteral("2.50 sec");
        QTest::newRow("path used as written")
            << QStringLiteral("$/hello.wav") << QStringList() << inFolder
            << QStringLiteral("19.50 Second(s)") << QStringLiteral("2.50 sec");
        // Without a sound opened no total shows: it would leave the sound out.
        const QString pausesOnly;
        const QString noLength = QStringLiteral("0.00 sec");
        // A missing sound raises two boxes in turn: first not found, then not valid.
        QTest::newRow("missing file") << QStringLiteral("gone.wav")
                                      << QStringList{SoundNotFound(QStringLiteral("gone.wav")),
                                                     SoundNotValid(QStringLiteral("gone.wav"))}
                                      << QString() << pausesOnly << noLength;
        QTest::newRow("not a sound")
            << QStringLiteral("text.wav") << QStringList{SoundNotValid(QStringLiteral("text.wav"))}
            << QString() << pausesOnly << noLength;
        // A sound is registered under exactly this name, yet a backslash name is not taken from
        // the folder. It is reported as missing, like gone.wav.
        QTest::newRow("backslash name not from the folder")
            << QStringLiteral("sub\\hello.wav")
            << QStringList{SoundNotFound(QStringLiteral("sub\\hello.wav")),
                           SoundNotValid(QStringLiteral("sub\\hello.wav"))}
            << QString() << pausesOnly << noLength;
        // An empty sound name raises no box and opens nothing.
        QTest::newRow("no sound") << QString() << QStringList() << QString() << pausesOnly
                                  << noLength;
    }

    void openingOpensTheSubjectsSound()
    {
        QFETCH(QString, cell);
        QFETCH(QStringList, messages);
        QFETCH(QString, opened);
        QFETCH(QString, total);
        QFETCH(QString, length);
        Editor e;
        // A file that exists but holds text, so opening it as a sound fails with the validity
        // message only.
        e.write(QStringLiteral("text.wav"), "no sound here");
        e.addSound(QStringLiteral("sub\\hello.wav"), 1000);
        // Whatever the device held before is closed first.
        e.t.device.addSound(QStringLiteral("/elsewhere/session.wav"), 900);
        e.t.device.open(QStringLiteral("/elsewhere/session.wav"));
        // Clears the trace so that index 0 is the dialog's first device call.
        e.t.device.trace.clear();
        const QString folder = e.t.folder.path();
        Subject polly = Polly();
        // Works on a copy of the cell, so the fetched row value keeps its "$".
        polly.soundFile = QString(cell).replace(QLatin1Char('$'), folder);

        e.open(polly);

        QCOMPARE(e.t.prompts.messageTexts(), messages);
        for (const FakePrompts::Message& box : std::as_const(e.t.prompts.messages)) {
            QCOMPARE(box.icon, Prompts::Icon::Exclamation);
            // Not-found boxes carry their own title. The validity box carries the program title.
            QCOMPARE(box.title, box.text.startsWith(QStringLiteral("The following"))
                                    ? QStringLiteral("Sound File Not Found")
                                    : ProgramTitle());
        }
        // Whatever the row, the dialog's first device call closes what was open.
        QCOMPARE(e.t.device.trace.value(0), QStringLiteral("0 Close"));
        // The device is left open exactly when the row names the file it should hold.
        QCOMPARE(e.t.device.state() == MediaDevice::State::NotOpen, opened.isEmpty());
        if (!opened.isEmpty())
            QCOMPARE(e.t.device.fileName(), QString(opened).replace(QLatin1Char('$'), folder));
        // The field shows the name as stored, minus trailing blanks, not the resolved path. For
        // example, "hello.wav  " shows as "hello.wav".
        QCOMPARE(e.field("soundFileField")->text(), WithoutBlanks(polly.soundFile));
        // Polly's 3 repetitions and 4-second pause with the 2.5 s sound give 19.50. Rows without
        // an opened sound show no total.
        QCOMPARE(e.totalShown(), total);
        QCOMPARE(e.child<QLabel>("soundLengthLabel")->text(), length);
        QVERIFY(e.dialog.isOpen());
    }

    void openingLoadsTheSubjectsPicture_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("kept");
        // The trailing blank is dropped in the field, just as for sounds.
        QTest::newRow("picture in the program folder")
            << QStringLiteral("parrot.png ") << QStringList() << QStringLiteral("parrot.png");
        QTest::newRow("missing picture keeps its name")
            << QStringLiteral("gone.png") << QStringList{ImageNotFound(QStringLiteral("gone.png"))}
            << QStringLiteral("gone.png");
        // The hidden file exists as a real picture, yet it is reported as not found and its name
        // is kept.
        QTest::newRow("hidden file counts as missing")
            << QStringLiteral(".hidden.png")
            << QStringList{ImageNotFound(QStringLiteral(".hidden.png"))}
            << QStringLiteral(".hidden.png");
        // A file that will not decode is reported, and the field is emptied rather than keeping
        // the name.
        QTest::newRow("not a picture is emptied")
            << QStringLiteral("notes.png")
            << QStringList{ImageNotValid(QStringLiteral("notes.png"))} << QString();
    }

    // Nothing the opening does counts as an edit; Apply gives what the dialog shows.
    void openingLoadsTheSubjectsPicture()
    {
        QFETCH(QString, cell);
        QFETCH(QStringList, messages);
        QFETCH(QString, kept);
        Editor e;
        // Writes a decodable picture under a dot name for the hidden-file row.
        e.writePicture(QStringLiteral(".hidden.png"));
        // Gives notes.png text content, so it has a picture extension but does not decode.
        e.write(QStringLiteral("notes.png"), "shopping list");
        Subject polly = Polly();
        polly.pictureFile = cell;

        e.open(polly);

        QCOMPARE(e.t.prompts.messageTexts(), messages);
        for (const FakePrompts::Message& box : std::as_const(e.t.prompts.messages)) {
            QCOMPARE(box.icon, Prompts::Icon::Exclamation);
            // Picture boxes are titled by kind: "Image File Not Found" for a missing file,
            // "Invalid Image File" otherwise.
            QCOMPARE(box.title, box.text.startsWith(QStringLiteral("The following"))
                                    ? QStringLiteral("Image File Not Found")
                                    : QStringLiteral("Invalid Image File"));
        }
        QCOMPARE(e.field("pictureFileField")->text(), kept);
        // Even emptying the picture field during opening does not count as the user's change.
        QVERIFY(!e.dialog.changedByUser());
        Subject shown = polly;
        shown.pictureFile = kept;
        // The length is worked out from the opened sound, 3 x 2.5 + 3 x 4 = 19.50, and replaces
        // the stored value.
        shown.length = QStringLiteral("19.50");
        // Apply returns what the dialog shows, including the kept or emptied picture name.
        QCOMPARE(e.apply(), std::make_optional(shown));
    }

    // Only the user's edits count as a change, so that looking at a subject
    // leaves the session unmodified.
    void onlyTheUsersEditsCount_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("changed");
        QTest::newRow("nothing") << QString() << false;
        QTest::newRow("name typed") << QStringLiteral("name") << true;
        QTest::newRow("digit typed in Reps") << QStringLiteral("reps") << true;
        // The pause field takes digits only, so a letter leaves its text unchanged and counts as
        // no edit.
        QTest::newRow("letter typed in Pause") << QStringLiteral("letter") << false;
        QTest::newRow("Enable clicked") << QStringLiteral("enable") << true;
        QTest::newRow("picture cleared") << QStringLiteral("clear") << true;
        QTest::newRow("sound opened") << QStringLiteral("sound") << true;
        // Nothing is queued for the chooser, so it returns no file and the sound stays as it was.
        QTest::newRow("sound dialog cancelled") << QStringLiteral("cancelled") << false;
        // New Sound followed by opening a sound must end in a valid subject that Apply accepts,
        // and it counts as changed.
        QTest::newRow("new sound made, then a sound opened") << QStringLiteral("new") << true;
    }

    void onlyTheUsersEditsCount()
    {
        QFETCH(QString, action);
        QFETCH(bool, changed);
        Editor e;
        // Registers other.wav so the "sound" row has a valid second sound to open.
        e.addSound(QStringLiteral("other.wav"), 1000);
        Subject polly = Polly();
        // A missing picture makes opening raise a box. The test checks that this still leaves the
        // dialog unchanged.
        polly.pictureFile = QStringLiteral("gone.png");
        e.open(polly);

        if (action == QLatin1String("name"))
            QTest::keyClicks(e.field("nameField"), QStringLiteral("s"));
        else if (action == QLatin1String("reps"))
            QTest::keyClicks(e.field("repetitionsField"), QStringLiteral("2"));
        else if (action == QLatin1String("letter"))
            QTest::keyClicks(e.field("pauseField"), QStringLiteral("x"));
        else if (action == QLatin1String("enable"))
            QTest::mouseClick(e.child<QCheckBox>("enabledBox"), Qt::LeftButton);
        else if (action == QLatin1String("clear"))
            e.click("clearPictureButton");
        else if (action == QLatin1String("sound") || action == QLatin1String("cancelled")) {
            // Only the "sound" row queues a file. The "cancelled" row presses Open with nothing
            // queued, which acts as a cancelled chooser.
            if (action == QLatin1String("sound"))
                e.t.prompts.chooseFile(e.path(QStringLiteral("other.wav")));
            e.click("soundOpenButton");
        } else if (action == QLatin1String("new")) {
            e.click("newSoundButton");
            e.t.prompts.chooseFile(e.path(QStringLiteral("hello.wav")));
            e.click("soundOpenButton");
        }
        // Apply must succeed in every row, so none of these actions leaves the subject incomplete.
        const std::optional<Subject> applied = e.apply();

        QVERIFY(!e.dialog.isOpen());
        QVERIFY(applied);
        QCOMPARE(e.dialog.changedByUser(), changed);
    }

    void eachOpeningStartsUnchanged()
    {
        Editor e;
        e.open();
        QTest::keyClicks(e.field("nameField"), QStringLiteral("s"));
        // Cancel after typing discards the edit. The dialog's result is Rejected.
        e.click("cancelButton");
        QCOMPARE(e.dialog.result(), int(QDialog::Rejected));

        // Reopening loads Polly afresh. The typed "s" is gone, and the change flag starts clear.
        e.open();
        QCOMPARE(e.field("nameField")->text(), QStringLiteral("Polly"));
        QVERIFY(!e.dialog.changedByUser());
        Subject expected = Polly();
        // Only the length differs from the fixture: the worked-out two-decimal form.
        expected.length = QStringLiteral("19.50");
        QCOMPARE(e.apply(), std::make_optional(expected));
    }

    // Add and Edit through the main window, which open its dialog modally: the
    // test acts while it is open, then the command goes on.
    void cancelChangesNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("how");
        QTest::newRow("Add, Cancel") << QStringLiteral("add") << QStringLiteral("cancel");
        QTest::newRow("Add, close box") << QStringLiteral("add") << QStringLiteral("close");
        QTest::newRow("Add, Escape") << QStringLiteral("add") << QStringLiteral("escape");
        QTest::newRow("Edit, Cancel") << QStringLiteral("edit") << QStringLiteral("cancel");
        QTest::newRow("Edit, close box") << QStringLiteral("edit") << QStringLiteral("close");
        QTest::newRow("Edit, Escape") << QStringLiteral("edit") << QStringLiteral("escape");
    }

    void cancelChangesNothing()
    {
        QFETCH(QString, command);
        QFETCH(QString, how);
        Editor e;
        OpenSession(e);
        // Snapshot of the stored subjects, compared after the dialog closes to prove that nothing
        // was written.
        const QList<Subject> before = e.t.document().subjects()->subjects();

        QPushButton* button = command == QLatin1String("add") ? e.t.ui().addSubjectButton
                                                              : e.t.ui().editSubjectButton;
        // The action changes both the sound and the name, then closes in one of three ways.
        // PressAndAct returning true shows that this way alone closed the dialog.
        QVERIFY(PressAndAct(e, button, [&] {
            e.t.prompts.chooseFile(e.path(QStringLiteral("hello.wav")));
            e.click("soundOpenButton");
            e.retype("nameField", QStringLiteral("Edited"));
            if (how == QLatin1String("cancel"))
                e.click("cancelButton");
            else if (how == QLatin1String("close"))
                e.dialog.close();
            else
                QTest::keyClick(&e.dialog, Qt::Key_Escape);
        }));

        QVERIFY(!e.dialog.isVisible());
        QVERIFY(!e.dialog.isOpen());
        // Cancelling also releases the sound opened during the edit.
        QCOMPARE(e.t.device.state(), MediaDevice::State::NotOpen);
        QCOMPARE(e.t.document().subjects()->subjects(), before);
        QVERIFY(!e.t.document().isModified());
        // The selection is left on Polly.
        QCOMPARE(e.t.ui().subjectList->currentRow(), 1);
    }

    // A subject read from a file holds its length in the shortest form ("19.5"),
    // where the dialog works it out with two decimals ("19.50"): Apply stores what
    // the dialog shows, and the session stays unmodified, since the user changed
    // nothing.
    void editAppliedWithoutAnEditLeavesTheSessionUnmodified()
    {
        Editor e;
        OpenSession(e);
        QList<Subject> expected = e.t.document().subjects()->subjects();
        // Confirms that the session file kept the short form before the dialog rewrites it.
        QCOMPARE(expected.at(1).length, QStringLiteral("19.5"));
        expected[1].length = QStringLiteral("19.50");

        QString shown;
        QVERIFY(PressAndAct(e, e.t.ui().editSubjectButton, [&] {
            shown = e.totalShown();
            // Apply ends the modal loop, so PressAndAct sees the dialog closed by the action.
            e.click("applyButton");
        }));
        QCOMPARE(shown, QStringLiteral("19.50 Second(s)"));
        QVERIFY(!e.dialog.isOpen());
        // The stored list now holds "19.50", yet the document stays unmodified. The rewrite alone
        // is not counted as a change.
        QCOMPARE(e.t.document().subjects()->subjects(), expected);
        QVERIFY(!e.t.document().isModified());
    }

    // The dialog corrects what it finds as it opens; Apply without an edit keeps
    // the corrections, not the subject as it came.
    void applyWithoutAnEditStoresWhatTheDialogShows_data()
    {
        QTest::addColumn<QString>("storedLength");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("pictureStored");
        // A stale stored length of 7 is replaced by the 19.50 worked out from hello.wav.
        QTest::newRow("stale length")
            << QStringLiteral("7") << QString() << QStringLiteral("hello.wav")
            << QStringLiteral("19.50") << QString();
        // A picture that does not decode is emptied at opening, and Apply stores the empty name.
        QTest::newRow("picture that is no picture")
            << QStringLiteral("19.50") << QStringLiteral("notes.png") << QStringLiteral("hello.wav")
            << QStringLiteral("19.50") << QString();
        QTest::newRow("missing picture keeps its name")
            << QStringLiteral("19.50") << QStringLiteral("gone.png") << QStringLiteral("hello.wav")
            << QStringLiteral("19.50") << QStringLiteral("gone.png");
        // Nothing shown, nothing worked out: the length stays as stored.
        QTest::newRow("missing sound keeps the length")
            << QStringLiteral("7") << QString() << QStringLiteral("gone.wav") << QStringLiteral("7")
            << QString();
    }

    void applyWithoutAnEditStoresWhatTheDialogShows()
    {
        QFETCH(QString, storedLength);
        QFETCH(QString, picture);
        QFETCH(QString, sound);
        QFETCH(QString, length);
        QFETCH(QString, pictureStored);
        Editor e;
        // Text written under a picture extension for the "no picture" row.
        e.write(QStringLiteral("notes.png"), "not a picture");
        Subject polly = Polly();
        polly.length = storedLength;
        polly.pictureFile = picture;
        polly.soundFile = sound;
        e.open(polly);

        const std::optional<Subject> applied = e.apply();

        QVERIFY(applied);
        // None of these corrections count as user edits.
        QVERIFY(!e.dialog.changedByUser());
        Subject expected = polly;
        expected.length = length;
        expected.pictureFile = pictureStored;
        QCOMPARE(*applied, expected);
    }

    void editAppliedWithAnEditChangesTheSubject()
    {
        Editor e;
        OpenSession(e);
        QList<Subject> expected = e.t.document().subjects()->subjects();
        expected[1].name = QStringLiteral("Polly dear");
        expected[1].length = QStringLiteral("19.50");

        QVERIFY(PressAndAct(e, e.t.ui().editSubjectButton, [&] {
            // Appends to "Polly", giving "Polly dear". Apply then also stores the two-decimal
            // length.
            QTest::keyClicks(e.field("nameField"), QStringLiteral(" dear"));
            e.click("applyButton");
        }));
        QCOMPARE(e.t.document().subjects()->subjects(), expected);
        // A real edit marks the session modified, unlike the unedited Apply above.
        QVERIFY(e.t.document().isModified());
    }

    void totalLengthFollowsRepsAndPause_data()
    {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("reps");
        QTest::addColumn<QString>("pause");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("repetitions");
        QTest::addColumn<int>("pauseSeconds");
        QTest::addColumn<bool>("shown");
        // 3 x 2.5 + 3 x 4 = 19.5. Each repetition adds the sound and one pause.
        QTest::newRow("each repetition followed by a pause")
            << QStringLiteral("hello.wav") << QStringLiteral("3") << QStringLiteral("4")
            << QStringLiteral("19.50") << 3 << 4 << true;
        // Empty repetitions mean 0. With no repetitions there are no pauses either, so the total
        // is 0.00 even with a 4-second pause.
        QTest::newRow("no repetitions")
            << QStringLiteral("hello.wav") << QString() << QStringLiteral("4")
            << QStringLiteral("0.00") << 0 << 4 << true;
        // No pause, so the total is two plays of odd.wav, rounded to two decimals as 2.47.
        QTest::newRow("no pause, rounded") << QStringLiteral("odd.wav") << QStringLiteral("2")
                                           << QString() << QStringLiteral("2.47") << 2 << 0 << true;
        // 10000 x (0 + 60) = 600000. It is written plainly as "600000.00", with no group
        // separator.
        QTest::newRow("large, no thousands separator")
            << QStringLiteral("empty.wav") << QStringLiteral("10000") << QStringLiteral("60")
            << QStringLiteral("600000.00") << 10000 << 60 << true;
        // Stored all the same, as the length the session counts with.
        QTest::newRow("no sound open")
            << QStringLiteral("gone.wav") << QStringLiteral("2") << QStringLiteral("3")
            << QStringLiteral("6.00") << 2 << 3 << false;
    }

    void totalLengthFollowsRepsAndPause()
    {
        QFETCH(QString, sound);
        QFETCH(QString, reps);
        QFETCH(QString, pause);
        QFETCH(QString, total);
        QFETCH(int, repetitions);
        QFETCH(int, pauseSeconds);
        QFETCH(bool, shown);
        Editor e;
        // Sounds whose lengths the rows rely on. empty.wav has a length of 0.
        e.addSound(QStringLiteral("odd.wav"), 1234);
        e.addSound(QStringLiteral("empty.wav"), 0);
        Subject polly = Polly();
        polly.soundFile = sound;
        e.open(polly);

        e.retype("repetitionsField", reps);
        e.retype("pauseField", pause);
        // A total shows only when a sound is open, with " Second(s)" after the number.
        QCOMPARE(e.totalShown(), shown ? total + QStringLiteral(" Second(s)") : QString());
        const std::optional<Subject> applied = e.apply();
        QVERIFY(applied);
        // The stored length is always the number without the unit, whether or not it was shown.
        QCOMPARE(applied->length, total);
        QCOMPARE(applied->repetitions, repetitions);
        QCOMPARE(applied->pauseSeconds, pauseSeconds);
    }

    void repsAndPauseTakeDigitsOnly()
    {
        Editor e;
        e.open();
        // Both numeric fields get the same typing, so both must filter the same way.
        for (const char* name : {"repetitionsField", "pauseField"}) {
            e.field(name)->clear();
            // Non-digits are dropped as typed, so "1a-.5 x" leaves "15". Backspace removes the 5,
            // and 7 gives "17".
            QTest::keyClicks(e.field(name), QStringLiteral("1a-.5 x"));
            QTest::keyClick(e.field(name), Qt::Key_Backspace);
            QTest::keyClicks(e.field(name), QStringLiteral("7"));
            QCOMPARE(e.field(name)->text(), QStringLiteral("17"));
        }
        // 17 repetitions x 2.5 s + 17 pauses x 17 s = 42.5 + 289 = 331.50.
        QCOMPARE(e.totalShown(), QStringLiteral("331.50 Second(s)"));
    }

    void enableBoxShowsItsIcon_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("enabled") << true;
        QTest::newRow("disabled") << false;
    }

    void enableBoxShowsItsIcon()
    {
        QFETCH(bool, ticked);
        Editor e;
        Subject polly = Polly();
        polly.enabled = ticked;
        e.open(polly);
        auto* box = e.child<QCheckBox>("enabledBox");
        auto* picture = e.child<QLabel>("enabledPicture");
        // Compares the label's pixmap with the named program icon rendered at the same height. A
        // null pixmap never matches.
        const auto shows = [picture](const char16_t* name) {
            const QPixmap shown = picture->pixmap();
            return !shown.isNull() &&
                   shown.toImage() == ProgramPixmap(name, shown.height()).toImage();
        };

        QCOMPARE(box->isChecked(), ticked);
        // The icon follows the box's state as the dialog opens.
        QVERIFY(shows(ticked ? u"enable-on" : u"enable-off"));
        QTest::mouseClick(box, Qt::LeftButton);
        // Clicking toggles both the box and the icon.
        QVERIFY(shows(ticked ? u"enable-off" : u"enable-on"));
        const std::optional<Subject> applied = e.apply();
        QVERIFY(applied);
        // Apply stores the toggled state.
        QCOMPARE(applied->enabled, !ticked);
    }

    void helpShowsItsTopic()
    {
        Editor e;
        e.open();
        e.click("helpButton");
        // Help asks for the dialog's own topic once, and the dialog stays open.
        QCOMPARE(e.t.prompts.helpRequests, QList<HelpTopic>{HelpTopic::SubjectDialog});
        QVERIFY(e.dialog.isOpen());
    }

    void pictureOpenTakesADecodablePicture_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("field");
        QTest::newRow("picture") << QStringLiteral("$/parrot.png") << QStringList()
                                 << QStringLiteral("$/parrot.png");
        QTest::newRow("not a picture")
            << QStringLiteral("$/notes.png")
            << QStringList{ImageNotValid(QStringLiteral("$/notes.png"))} << QString();
        // No file queued means the chooser is cancelled. The field keeps the missing name it
        // opened with.
        QTest::newRow("cancelled") << QString() << QStringList() << QStringLiteral("gone.png");
    }

    void pictureOpenTakesADecodablePicture()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, messages);
        QFETCH(QString, field);
        Editor e;
        e.write(QStringLiteral("notes.png"), "not a picture");
        Subject polly = Polly();
        polly.pictureFile = QStringLiteral("gone.png");
        e.open(polly);
        // Drops the not-found box raised by opening gone.png, so only boxes from Open are
        // compared.
        e.t.prompts.messages.clear();
        const QString folder = e.t.folder.path();
        // Only non-cancel rows queue a file, with "$" replaced by the test folder.
        if (!chosen.isEmpty())
            e.t.prompts.chooseFile(chosen.replace(QLatin1Char('$'), folder));

        e.click("pictureOpenButton");

        QCOMPARE(e.t.prompts.fileRequests.size(), 1);
        const FakePrompts::FileRequest& request = e.t.prompts.fileRequests.first();
        QVERIFY(!request.save);
        QCOMPARE(request.dialog.title, QStringLiteral("Open Image"));
        // The chooser starts at the name the field holds.
        QCOMPARE(request.dialog.initialName, QStringLiteral("gone.png"));
        // The chooser only accepts existing files.
        QCOMPARE(request.mustExist, Prompts::FileMustExist::Yes);
        // Expected messages carry "$" for the folder and get the real path before comparing.
        for (QString& message : messages)
            message.replace(QLatin1Char('$'), folder);
        QCOMPARE(e.t.prompts.messageTexts(), messages);
        // The field names the chosen path for a picture, is emptied for a file that will not
        // decode, and is unchanged when cancelled.
        QCOMPARE(e.field("pictureFileField")->text(), field.replace(QLatin1Char('$'), folder));
    }

    // The chooser offers each kind of picture the image plugins read, and only
    // those: a file it offers can be shown.
    void pictureOpenOffersWhatThePluginsRead()
    {
        Editor e;
        e.open();

        e.click("pictureOpenButton");

        QCOMPARE(e.t.prompts.fileRequests.size(), 1);
        // The filter is a "label|patterns" sequence, so splitting on '|' gives label and pattern
        // entries in alternation.
        const QStringList parts = e.t.prompts.fileRequests.first().dialog.filter.split(u'|');
        // An odd count would mean a label without its patterns.
        QCOMPARE(parts.size() % 2, 0);
        QCOMPARE(parts.first(), QStringLiteral("All Image Files"));
        QStringList offered;
        // Starting at index 3, every second entry is the pattern list of one picture kind. These
        // are gathered in order.
        for (qsizetype i = 3; i < parts.size(); i += 2)
            offered += parts.at(i).split(u';');
        // The "All Image Files" patterns are exactly the kinds' patterns, in the same order.
        QCOMPARE(parts.at(1).split(u';'), offered);
        const QList<QByteArray> readable = QImageReader::supportedImageFormats();
        for (const QString& pattern : std::as_const(offered)) {
            QVERIFY2(pattern.startsWith(QLatin1String("*.")), qPrintable(pattern));
            // Each offered extension is one that QImageReader reports it can read.
            QVERIFY2(readable.contains(pattern.mid(2).toLatin1()), qPrintable(pattern));
        }
        for (const char* pattern : {"*.png", "*.jpg", "*.jpeg"})
            QVERIFY2(offered.contains(QLatin1String(pattern)), pattern);
        // webp is offered exactly when a plugin reads it on this machine.
        QCOMPARE(offered.contains(QStringLiteral("*.webp")), readable.contains("webp"));
        // Index 2 is the first kind's label and index 4 the second's: PNG, then JPEG with both
        // extensions.
        QCOMPARE(parts.at(2), QStringLiteral("PNG File (*.png)"));
        QCOMPARE(parts.at(4), QStringLiteral("JPEG File (*.jpg *.jpeg)"));
    }

    // A long path shows its folder's beginning and its file name, with the
    // middle left out, and whole in the tooltip.
    void aLongSourcePathShowsItsBothEnds_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("sound") << QStringLiteral("soundFileField");
        QTest::newRow("picture") << QStringLiteral("pictureFileField");
    }

    void aLongSourcePathShowsItsBothEnds()
    {
        QFETCH(QString, field);
        Editor e;
        // Eight repeats of a long folder name make the path far wider than the field.
        const QString path = QStringLiteral("/home/someone/") +
                             QStringLiteral("a rather long folder name/").repeated(8) +
                             QStringLiteral("polly.png");
        Subject polly = Polly();
        (field == QLatin1String("soundFileField") ? polly.soundFile : polly.pictureFile) = path;
        e.open(polly);
        // Moving focus to the name field leaves the file field unfocused, so it shows the
        // shortened form.
        e.field("nameField")->setFocus();

        // Both file fields are FileNameField, which keeps the full text while showing a shortened
        // one.
        auto* shown = qobject_cast<FileNameField*>(e.field(qPrintable(field)));
        QVERIFY(shown);
        QCOMPARE(shown->text(), path);
        QCOMPARE(shown->toolTip(), path);
        const QString visible = shown->shownText();
        QVERIFY2(visible.startsWith(QLatin1String("/home/someone/")), qPrintable(visible));
        QVERIFY2(visible.endsWith(QLatin1String("/polly.png")), qPrintable(visible));
        // The left-out middle is marked with U+2026, the horizontal ellipsis.
        QVERIFY2(visible.contains(QChar(0x2026)), qPrintable(visible));
        // The shortened text fits within the field's width in its font.
        QVERIFY(shown->fontMetrics().horizontalAdvance(visible) <= shown->width());

        // A short path shows whole.
        Subject brief = Polly();
        // Reopening on the plain fixture shows its short sound name whole, in both tooltip and
        // view.
        e.open(brief);
        QCOMPARE(e.field("soundFileField")->toolTip(), QStringLiteral("hello.wav"));
        QCOMPARE(qobject_cast<FileNameField*>(e.field("soundFileField"))->shownText(),
                 QStringLiteral("hello.wav"));
    }

    void viewShowsThePicture_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("picture") << QStringLiteral("parrot.png") << QString()
                                 << QStringLiteral("parrot.png");
        // An empty picture field gives a box and no preview.
        QTest::newRow("nothing to view")
            << QString() << QStringLiteral("There is nothing the view.") << QString();
        QTest::newRow("missing") << QStringLiteral("gone.png")
                                 << ImageNotFound(QStringLiteral("gone.png"))
                                 << QStringLiteral("gone.png");
        // The picture is valid when the dialog opens and is overwritten before View, so View
        // rereads the file and finds it spoilt.
        QTest::newRow("spoilt after opening")
            << QStringLiteral("spoilt.png") << ImageNotValid(QStringLiteral("spoilt.png"))
            << QString();
    }

    void viewShowsThePicture()
    {
        QFETCH(QString, image);
        QFETCH(QString, message);
        QFETCH(QString, field);
        Editor e;
        // Writes a real picture so that opening accepts it.
        e.writePicture(QStringLiteral("spoilt.png"));
        Subject polly = Polly();
        polly.pictureFile = image;
        e.open(polly);
        e.t.prompts.messages.clear();
        // Spoils the file after opening, for the "spoilt after opening" row.
        e.write(QStringLiteral("spoilt.png"), "no longer a picture");

        e.click("viewPictureButton");

        QCOMPARE(e.t.prompts.messageTexts(),
                 message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(e.field("pictureFileField")->text(), field);
        PhotoWindow& photo = e.t.part<PhotoWindow>();
        // The preview appears only when no box was raised.
        QCOMPARE(photo.isVisible(), message.isEmpty());
        if (message.isEmpty()) {
            // The preview is application-modal while shown.
            QCOMPARE(photo.windowModality(), Qt::ApplicationModal);
            QCOMPARE(photo.findChild<QLabel*>(QStringLiteral("subjectNameLabel"))->text(),
                     QStringLiteral("Subject: Polly"));
            QCOMPARE(photo.findChild<QLabel*>(QStringLiteral("pictureNameLabel"))->text(),
                     QStringLiteral("Image: parrot.png"));
            // Hides the preview so it does not stay open after the test.
            photo.hide();
        }
    }

    void totalShowsOnceASoundHasOpened()
    {
        Editor e;
        Subject fresh;
        fresh.repetitions = 5;
        fresh.pauseSeconds = 9;
        e.open(fresh);
        // A fresh subject has no sound, so no total shows.
        QCOMPARE(e.totalShown(), QString());
        e.retype("repetitionsField", QStringLiteral("2"));
        // Editing the repetitions still shows nothing while no sound is open.
        QCOMPARE(e.totalShown(), QString());

        e.t.prompts.chooseFile(e.path(QStringLiteral("hello.wav")));
        e.click("soundOpenButton");

        // 2 x 2.5 + 2 x 9 = 5 + 18 = 23.00 once hello.wav opens.
        QCOMPARE(e.totalShown(), QStringLiteral("23.00 Second(s)"));
    }

    // Apply after a refused sound stores the sound the subject had, not the
    // refused one nor the "New Sound" of a new sound that was never made.
    void applyAfterARefusedSoundKeepsTheLastGoodOne_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a sound")
            << QStringLiteral("open") << SoundNotValid(QStringLiteral("$/text.wav"));
        QTest::newRow("new sound not made")
            << QStringLiteral("new")
            << QStringLiteral("An error occurred while creating a new WAV file.");
        QTest::newRow("another sound, then not a sound")
            << QStringLiteral("good then open") << SoundNotValid(QStringLiteral("$/text.wav"));
    }

    void applyAfterARefusedSoundKeepsTheLastGoodOne()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, message);
        Editor e;
        e.write(QStringLiteral("text.wav"), "no sound here");
        e.addSound(QStringLiteral("other.wav"), 1000);
        // A folder in the way of the first temporary file.
        QVERIFY(QDir(e.t.folder.path()).mkdir(QStringLiteral("~chw_tmp0.wav")));
        e.open();
        QString good = QStringLiteral("hello.wav");
        // The "good then open" row first opens other.wav successfully, so the last good sound is
        // that full path rather than hello.wav.
        if (refusal.startsWith(QLatin1String("good"))) {
            good = e.path(QStringLiteral("other.wav"));
            e.t.prompts.chooseFile(good);
            e.click("soundOpenButton");
        }

        // Either New Sound fails on the blocked temporary name, or text.wav is opened and refused.
        if (refusal == QLatin1String("new")) {
            e.click("newSoundButton");
        } else {
            e.t.prompts.chooseFile(e.path(QStringLiteral("text.wav")));
            e.click("soundOpenButton");
        }
        // Exactly one box, for the refusal, with "$" replaced by the folder.
        QCOMPARE(e.t.prompts.messageTexts(),
                 QStringList{QString(message).replace(QLatin1Char('$'), e.t.folder.path())});
        // An edit to the name, so Apply stores the whole subject.
        e.retype("nameField", QStringLiteral("Polly 2"));
        const std::optional<Subject> applied = e.apply();

        QVERIFY(applied);
        // The sound stored is the last one that opened, not the refused file.
        QCOMPARE(applied->soundFile, good);
    }

    void pictureOpenRefusesAPathTooLongForTheField()
    {
        Editor e;
        Subject polly = Polly();
        polly.pictureFile = QStringLiteral("parrot.png");
        e.open(polly);
        // Starts from a path in the test folder and pads it with 'x', adding a '/' whenever the
        // length is a multiple of 60.
        QString tooLong = e.path(QStringLiteral("p/"));
        // The loop ends at 253 characters. Adding "x.png" gives 258, which is over the 256 limit.
        while (tooLong.size() < 253)
            tooLong += tooLong.size() % 60 == 0 ? QLatin1Char('/') : QLatin1Char('x');
        tooLong += QStringLiteral("x.png");
        e.t.prompts.chooseFile(tooLong);

        e.click("pictureOpenButton");

        // The refusal names the full path and the limit.
        QCOMPARE(e.t.prompts.messageTexts(),
                 QStringList{QStringLiteral("The name '") + tooLong +
                             QStringLiteral("' is longer than 256 characters, so it cannot be "
                                            "used. Please choose a file with a shorter path.")});
        QCOMPARE(e.t.prompts.messages.first().icon, Prompts::Icon::Exclamation);
        // The field keeps the previous picture, and Apply stores it.
        QCOMPARE(e.field("pictureFileField")->text(), QStringLiteral("parrot.png"));
        QVERIFY(e.apply());
        QCOMPARE(e.dialog.edited().pictureFile, QStringLiteral("parrot.png"));
    }

    // Return in any field applies the dialog; it never opens a file dialog.
    void returnApplies_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("name") << QStringLiteral("nameField");
        QTest::newRow("repetitions") << QStringLiteral("repetitionsField");
        QTest::newRow("pause") << QStringLiteral("pauseField");
        QTest::newRow("sound file") << QStringLiteral("soundFileField");
        QTest::newRow("picture file") << QStringLiteral("pictureFileField");
    }

    void returnApplies()
    {
        QFETCH(QString, field);
        Editor e;
        e.open();
        // Edits the name, so the accepted dialog can be checked for the edit.
        e.retype("nameField", QStringLiteral("Polly 2"));
        QLineEdit* pressedIn = e.field(qPrintable(field));
        // Return is pressed in the named field, including the two file fields.
        pressedIn->setFocus();

        QTest::keyClick(pressedIn, Qt::Key_Return);

        // Return in a file field does not open a chooser.
        QVERIFY(e.t.prompts.fileRequests.isEmpty());
        QVERIFY(!e.dialog.isVisible());
        // The dialog closes as accepted, holding the edited name.
        QCOMPARE(e.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(e.dialog.edited().name, QStringLiteral("Polly 2"));
    }

    void tabAndMnemonicsReachTheSoundTools()
    {
        Editor e;
        e.open();
        // The dialog must be the active window for Tab focus moves and Alt shortcuts to reach it.
        QApplication::setActiveWindow(&e.dialog);
        QVERIFY(QTest::qWaitForWindowActive(&e.dialog));
        QSet<QString> reached;
        e.field("nameField")->setFocus();
        // Forty Tab presses walk the focus chain, collecting each widget's name.
        for (int press = 0; press < 40; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        // Each sound tool button can be reached by Tab.
        for (const char* button : {"playSoundButton", "recordSoundButton", "stopSoundButton"})
            QVERIFY2(reached.contains(QLatin1String(button)), button);

        // Each tool's action, its Alt mnemonic key, and the name its button shows.
        const struct
        {
            const char* action;
            Qt::Key key;
            const char* name;
        } tools[] = {{"playSoundAction", Qt::Key_L, "Play"},
                     {"recordSoundAction", Qt::Key_R, "Record"},
                     {"stopSoundAction", Qt::Key_T, "Stop"}};
        for (const auto& tool : tools) {
            QSignalSpy triggered(e.tool(tool.action), &QAction::triggered);
            // Recording over the sound asks first; no records nothing.
            e.t.prompts.answer(Prompts::Answer::No);
            QTest::keyClick(&e.dialog, tool.key, Qt::AltModifier);
            // QTRY_COMPARE waits until the shortcut's trigger has been delivered.
            QTRY_COMPARE(triggered.size(), 1);
            // The button's name is the action's with "Action" replaced by "Button".
            auto* button = e.child<QToolButton>(
                QByteArray(tool.action).replace("Action", "Button").constData());
            // The button is named for accessibility and by its tooltip.
            QCOMPARE(button->accessibleName(), QLatin1String(tool.name));
            QCOMPARE(button->toolTip(), QLatin1String(tool.name));
        }
    }

    void captionsFitTheFont_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<bool>("fresh");
        // Two rows per desktop font: one with a named subject and picture, one with a default
        // subject.
        for (const auto& [name, font] : DesktopFonts()) {
            QTest::addRow("%s, subject with a sound", name) << font << false;
            QTest::addRow("%s, new subject", name) << font << true;
        }
    }

    void captionsFitTheFont()
    {
        QFETCH(QFont, font);
        QFETCH(bool, fresh);
        // The font stays set while the scope lives, so the dialog lays out in it.
        const DesktopFontScope desktopFont(font);
        Editor e;
        Subject subject = Polly();
        // A long name, to test that captions fit even when a field is full.
        subject.name = QStringLiteral("Polly wants a cracker every morning at nine");
        subject.pictureFile = QStringLiteral("parrot.png");
        e.open(fresh ? Subject() : subject);
        // Waits until the dialog is shown and laid out before measuring its captions.
        QVERIFY(QTest::qWaitForWindowExposed(&e.dialog));

        // No caption is clipped, and every field is labelled once.
        QCOMPARE(ClippedCaptions(&e.dialog), QStringList());
        QCOMPARE(UnnamedOrRepeatedFields(&e.dialog), QStringList());
    }

    // The dialog reads its picture at the size the picture window shows it, so a
    // large photograph opens quickly and a small one is shown as before.
    void pictureIsReadAtTheSizeShown_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("large photograph") << QSize(2400, 1600);
        QTest::newRow("small picture") << QSize(8, 6);
    }

    void pictureIsReadAtTheSizeShown()
    {
        QFETCH(QSize, size);
        Editor e;
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::green);
        // Saves a JPEG of the row's size into the test folder.
        QVERIFY(picture.save(e.path(QStringLiteral("photo.jpg")), "JPEG"));
        Subject polly = Polly();
        polly.pictureFile = QStringLiteral("photo.jpg");

        // Opening the dialog loads the picture into the picture window.
        e.open(polly);

        PhotoWindow& photo = e.t.part<PhotoWindow>();
        const QLabel* shownPicture = photo.findChild<QLabel*>(QStringLiteral("picture"));
        // The decode ends after opening, so the test waits for the pixmap to appear.
        QTRY_VERIFY(!shownPicture->pixmap().isNull());
        const QPixmap shown = shownPicture->pixmap();
        // The expected size is the picture window's full size in twips, converted to pixels for
        // the window's screen.
        const QSize expected(TwipsToPixels(FullPictureTwips.width(), &photo),
                             TwipsToPixels(FullPictureTwips.height(), &photo));
        // Compares in device-independent pixels, so a high pixel ratio does not change the result.
        QCOMPARE(shown.deviceIndependentSize().toSize(), expected);
    }

    // A picture whose header reads well is decoded after the dialog has gone on;
    // if it turns out corrupt then, it is reported and the field emptied as for a
    // file that is no picture.
    void aPictureCorruptPastItsHeaderIsEmptiedOnceDecoded_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("opening") << QStringLiteral("opening");
        QTest::newRow("picture Open") << QStringLiteral("open");
        QTest::newRow("View") << QStringLiteral("view");
    }

    void aPictureCorruptPastItsHeaderIsEmptiedOnceDecoded()
    {
        QFETCH(QString, when);
        Editor e;
        // The picture window, checked to be hidden once the corrupt picture is found.
        PhotoWindow& photo = e.t.part<PhotoWindow>();
        Subject polly = Polly();
        QString shownName = QStringLiteral("torn.jpg");
        if (when == QLatin1String("open")) {
            // A JPEG whose header reads well but whose data is corrupt.
            e.write(QStringLiteral("torn.jpg"), TornJpeg());
            e.open(polly);
            // Open names the full chosen path in the field, so the message and field use that
            // path.
            shownName = e.path(QStringLiteral("torn.jpg"));
            e.t.prompts.chooseFile(shownName);
            e.click("pictureOpenButton");
        } else if (when == QLatin1String("view")) {
            // A picture when the dialog opened.
            e.writePicture(QStringLiteral("torn.jpg"));
            polly.pictureFile = QStringLiteral("torn.jpg");
            e.open(polly);
            // Lets the opening's decode finish while the file is still a valid picture.
            SettleDecodes();
            // Spoils the file before View, so View's decode is the one that fails.
            e.write(QStringLiteral("torn.jpg"), TornJpeg());
            e.click("viewPictureButton");
            // The preview shows before its decode ends.
            QVERIFY(photo.isVisible());
        } else {
            e.write(QStringLiteral("torn.jpg"), TornJpeg());
            polly.pictureFile = QStringLiteral("torn.jpg");
            e.open(polly);
        }
        // No box yet, because the header read well and the decode has not finished.
        QVERIFY(e.t.prompts.messages.isEmpty());
        // The name is shown until the decode fails.
        QCOMPARE(e.field("pictureFileField")->text(), shownName);

        // Waits for the late decode to report the picture as invalid.
        QTRY_COMPARE(e.t.prompts.messageTexts(), QStringList{ImageNotValid(shownName)});
        QCOMPARE(e.t.prompts.messages.first().title, QStringLiteral("Invalid Image File"));
        QCOMPARE(e.field("pictureFileField")->text(), QString());
        // A failed decode hides the preview.
        QVERIFY(photo.isHidden());
        if (when == QLatin1String("opening"))
            QCOMPARE(e.dialog.focusWidget(), e.field("pictureFileField"));
        const std::optional<Subject> applied = e.apply();
        QVERIFY(applied);
        // Emptied at the opening is still the opening's doing: no edit.
        QCOMPARE(e.dialog.changedByUser(), when != QLatin1String("opening"));
        QCOMPARE(applied->pictureFile, QString());
    }

    // The picture shown is the one the field names, whichever decode ends first.
    void aSecondPictureOpenedBeforeTheFirstIsDecodedIsTheOneShown_data()
    {
        QTest::addColumn<QString>("first");
        QTest::newRow("large photograph first") << QStringLiteral("large.jpg");
        QTest::newRow("corrupt picture first") << QStringLiteral("torn.jpg");
    }

    void aSecondPictureOpenedBeforeTheFirstIsDecodedIsTheOneShown()
    {
        QFETCH(QString, first);
        Editor e;
        // A large picture, so the first decode is still running when the second Open is pressed.
        QImage large(4000, 3000, QImage::Format_RGB32);
        large.fill(Qt::red);
        QVERIFY(large.save(e.path(QStringLiteral("large.jpg")), "JPEG"));
        e.write(QStringLiteral("torn.jpg"), TornJpeg());
        QImage small(40, 30, QImage::Format_RGB32);
        small.fill(Qt::blue);
        QVERIFY(small.save(e.path(QStringLiteral("small.png")), "PNG"));
        e.open();

        e.t.prompts.chooseFile(e.path(first));
        e.click("pictureOpenButton");
        e.t.prompts.chooseFile(e.path(QStringLiteral("small.png")));
        e.click("pictureOpenButton");
        // Lets both decodes finish in whatever order they end.
        SettleDecodes();

        // The first picture's decode is ignored once the field names another, so a torn first
        // picture raises no box.
        QVERIFY(e.t.prompts.messages.isEmpty());
        QCOMPARE(e.field("pictureFileField")->text(), e.path(QStringLiteral("small.png")));
        const QImage shown = e.t.part<PhotoWindow>()
                                 .findChild<QLabel*>(QStringLiteral("picture"))
                                 ->pixmap()
                                 .toImage();
        QVERIFY(!shown.isNull());
        // The preview shows the blue small picture, not the red large one.
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::blue));
    }

    // A corrupt picture the dialog no longer names by the time its decode ends is
    // not reported.
    void aPictureNoLongerNamedIsNotReported_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("dialog cancelled") << QStringLiteral("cancelButton");
        QTest::newRow("picture cleared") << QStringLiteral("clearPictureButton");
    }

    void aPictureNoLongerNamedIsNotReported()
    {
        QFETCH(QString, button);
        Editor e;
        e.write(QStringLiteral("torn.jpg"), TornJpeg());
        Subject polly = Polly();
        polly.pictureFile = QStringLiteral("torn.jpg");
        e.open(polly);

        // Cancel closes the dialog, and Clear empties the field. Either way the decode still
        // running no longer matches the field.
        e.click(qPrintable(button));
        SettleDecodes();

        QVERIFY(e.t.prompts.messages.isEmpty());
        // Cleared while open, the field is empty. After Cancel, the closed dialog still shows
        // torn.jpg.
        QCOMPARE(e.field("pictureFileField")->text(),
                 e.dialog.isOpen() ? QString() : QStringLiteral("torn.jpg"));
    }

    // View does not wait for the opening's decode: the preview shows at once and
    // the picture in it when it is ready.
    void viewShowsAPictureStillBeingDecodedWhenItIsReady()
    {
        Editor e;
        // A large photograph, so its decode is still running when View is pressed.
        QImage photograph(2400, 1600, QImage::Format_RGB32);
        photograph.fill(Qt::red);
        QVERIFY(photograph.save(e.path(QStringLiteral("photo.jpg")), "JPEG"));
        Subject polly = Polly();
        polly.pictureFile = QStringLiteral("photo.jpg");
        e.open(polly);

        e.click("viewPictureButton");

        PhotoWindow& photo = e.t.part<PhotoWindow>();
        const QLabel* picture = photo.findChild<QLabel*>(QStringLiteral("picture"));
        QVERIFY(photo.isVisible());
        QCOMPARE(photo.windowModality(), Qt::ApplicationModal);
        // Right after View the preview is shown but empty.
        QVERIFY(picture->pixmap().isNull());
        QTRY_VERIFY(!picture->pixmap().isNull());
        const QImage shown = picture->pixmap().toImage();
        const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        // JPEG is lossy, so the centre is checked as clearly red rather than exactly red.
        QVERIFY2(middle.red() > 200 && middle.green() < 60 && middle.blue() < 60,
                 qPrintable(middle.name()));
        QVERIFY(e.t.prompts.messages.isEmpty());
        // Hides the preview so it does not stay open after the test.
        photo.hide();
    }

private:
    // Removes only trailing spaces. Leading blanks and other characters stay. This matches what
    // the sound field is expected to show, for example "hello.wav  " becomes "hello.wav".
    static QString WithoutBlanks(QString text)
    {
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text;
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test. The moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(SubjectDialogTest)
#include "tst_subjectdialog.moc"
