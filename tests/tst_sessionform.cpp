// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/subjectlistmodel.h"
#include "gui/mainwindow/subjectlistview.h"
#include "support/filebytes.h"
#include "support/testwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace Chirpwise;

namespace {

// A session played between two times, with one subject: 4 + 3 seconds and a
// one-minute break.
const QByteArray Between =
    "[General]\r\nTrainingSessionName=Morning\r\nPlaySetting=2\r\nPlayStart=08:30 AM\r\n"
    "PlayEnd=09:15 AM\r\nPlayFor=12\r\nSubjectPause=3\r\nBreakTime=1\r\nTotalSubjects=1\r\n"
    "[Subject1]\r\nSubjectName=Hello\r\nAudioFile=hello.wav\r\nRepetitions=2\r\nPause=1\r\n"
    "Length=4\r\n";

QByteArray WithPlaySetting(int playSetting)
{
    // Copies the sample and swaps only its PlaySetting value, so the tests can open the same
    // session in either play mode; the tests below treat 1 as the play-for option and 2 as the
    // start and end option.
    return QByteArray(Between).replace("PlaySetting=2",
                                       "PlaySetting=" + QByteArray::number(playSetting));
}

// Writes the session file into the window's folder and opens it from the
// Session menu, as the user would.
QString OpenSession(TestWindow& t, const QByteArray& bytes)
{
    // The file name is fixed, so each call within one window writes over the same file, which lets
    // a test open the same path twice.
    QString path = t.folder.filePath(QStringLiteral("Morning.chw"));
    WriteBytes(path, bytes);
    // The path is handed to the window's prompts before the action fires, so the open command
    // takes this file without waiting on a real dialog.
    t.prompts.chooseFile(path);
    t.ui().openSessionAction->trigger();
    return path;
}

// Key clicks and focus checks need the window shown and active, so each test that types or clicks
// calls this first.
void Show(TestWindow& t)
{
    t.window->show();
    QApplication::setActiveWindow(t.window.get());
    QVERIFY(QTest::qWaitForWindowActive(t.window.get()));
}

// Focus can arrive after an event-loop turn, so QTRY_VERIFY polls until the widget has it instead
// of checking once.
void Focus(QWidget* widget)
{
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
}

// One of the session's entry fields, found in the frame that holds it.
QLineEdit* SessionField(const TestWindow& t, const QString& name)
{
    // Looks in the session frame first and then in the subject frame, and returns null when
    // neither frame has a line edit with that object name, which callers check with QVERIFY.
    if (auto* field = t.ui().sessionFrame->findChild<QLineEdit*>(name))
        return field;
    return t.ui().subjectFrame->findChild<QLineEdit*>(name);
}

} // namespace

// Drives the main window's session form through its menu actions, mouse clicks and keys, then
// checks what the widgets show against what the session document holds and whether the document
// counts as modified.
class SessionFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newSessionShowsAnEmptySession_data()
    {
        QTest::addColumn<bool>("afterNew");
        QTest::newRow("a new window, with no session opened") << false;
        QTest::newRow("New after an edited session") << true;
    }

    void newSessionShowsAnEmptySession()
    {
        QFETCH(bool, afterNew);
        // The window's clock is set to 21:11:42, which is why an empty session's start and end
        // fields show 09:11 PM, with the seconds dropped.
        TestWindow t(QTime(21, 11, 42));
        const WindowWidgets ui = t.ui();
        if (afterNew) {
            // The sample is opened and edited first, so New must clear a filled and modified form
            // rather than just keep the defaults.
            OpenSession(t, Between);
            ui.nameField->setText(QStringLiteral("Morning, edited"));
            ui.showImagesBox->setChecked(false);
            // A No answer is set up before New fires, and the checks below expect the edited name
            // and check box to be gone and the session unmodified.
            t.prompts.answer(Prompts::Answer::No);
            ui.newSessionAction->trigger();
        }

        QCOMPARE(ui.nameField->text(), QString());
        QVERIFY(ui.playForOption->isChecked());
        QVERIFY(!ui.startOption->isChecked());
        QCOMPARE(ui.playForField->text(), QStringLiteral("5"));
        QVERIFY(ui.playForField->isEnabled());
        QCOMPARE(ui.startField->text(), QStringLiteral("09:11 PM"));
        QVERIFY(!ui.startField->isEnabled());
        QCOMPARE(ui.endField->text(), QStringLiteral("09:11 PM"));
        QVERIFY(!ui.endField->isEnabled());
        // An empty session has no subjects, so its length label reads zero.
        QCOMPARE(ui.subjectList->model()->rowCount(), 0);
        QCOMPARE(ui.subjectPauseField->text(), QStringLiteral("15"));
        QCOMPARE(ui.breakField->text(), QStringLiteral("20"));
        QCOMPARE(ui.sessionLengthLabel->text(), QStringLiteral("0 Minutes(s)"));
        QVERIFY(ui.showImagesBox->isChecked());
        QCOMPARE(ui.fileNameLabel->text(), QString());
        QVERIFY(!t.document().isModified());
    }

    void newSessionTakesThePauseAndBreakFromTheSettings()
    {
        TestWindow t;
        // The defaults are kept as text and are copied into the fields as they stand, so "4" and
        // "1" show up unchanged.
        t.window->settings().defaultSubjectPause = QStringLiteral("4");
        t.window->settings().defaultBreak = QStringLiteral("1");
        t.ui().newSessionAction->trigger();
        QCOMPARE(t.ui().subjectPauseField->text(), QStringLiteral("4"));
        QCOMPARE(t.ui().breakField->text(), QStringLiteral("1"));
    }

    void openingFillsTheFieldsAndLeavesTheSessionUnmodified()
    {
        TestWindow t;
        const WindowWidgets ui = t.ui();
        const QString path = OpenSession(t, Between);
        QCOMPARE(ui.nameField->text(), QStringLiteral("Morning"));
        // PlaySetting=2 in the sample checks the start option, which enables the start and end
        // fields and disables the play-for field while still keeping its value 12.
        QVERIFY(ui.startOption->isChecked());
        QVERIFY(!ui.playForOption->isChecked());
        QCOMPARE(ui.playForField->text(), QStringLiteral("12"));
        QVERIFY(!ui.playForField->isEnabled());
        QCOMPARE(ui.startField->text(), QStringLiteral("08:30 AM"));
        QVERIFY(ui.startField->isEnabled());
        QCOMPARE(ui.endField->text(), QStringLiteral("09:15 AM"));
        QVERIFY(ui.endField->isEnabled());
        QCOMPARE(ui.subjectPauseField->text(), QStringLiteral("3"));
        QCOMPARE(ui.breakField->text(), QStringLiteral("1"));
        QCOMPARE(ui.subjectList->model()->rowCount(), 1);
        // 4 + 3 seconds and a minute's break.
        QCOMPARE(ui.sessionLengthLabel->text(), QStringLiteral("1.12 Minute(s)"));
        // The label shows the full path that was opened, not just the file name.
        QCOMPARE(ui.fileNameLabel->text(), path);
        QVERIFY(!t.document().isModified());
    }

    // The time field shows a missing time as ": ", and the file gets what the
    // window showed; taking that form is no edit.
    void aMissingStartTimeShowsAnEmptyFieldAndIsSavedAsShown_data()
    {
        // The sample is opened this many times; on a second open the field already holds the empty
        // time.
        QTest::addColumn<int>("opens");
        QTest::newRow("field showing a time") << 1;
        // The field shows the empty time already, so its text does not change.
        QTest::newRow("field already empty") << 2;
    }

    void aMissingStartTimeShowsAnEmptyFieldAndIsSavedAsShown()
    {
        QFETCH(int, opens);
        TestWindow t;
        const WindowWidgets ui = t.ui();
        QString path;
        for (int i = 0; i < opens; ++i)
            path = OpenSession(t, QByteArray(Between).replace("PlayStart=08:30 AM\r\n", ""));
        // The field's input mask shows unfilled places as spaces, while text() drops them and
        // leaves ": ", which is also what the document stores.
        QCOMPARE(ui.startField->displayText(), QStringLiteral("  :     "));
        QCOMPARE(ui.startField->text(), QStringLiteral(": "));
        QCOMPARE(t.document().text(SessionDocument::Field::Start), QStringLiteral(": "));
        QCOMPARE(ui.endField->text(), QStringLiteral("09:15 AM"));
        QVERIFY(!t.document().isModified());

        // Saving writes the field's text as it is, so the file gets "PlayStart=: " in place of the
        // missing line.
        ui.saveSessionAction->trigger();
        const QByteArray saved = ReadBytes(path);
        QVERIFY(saved.contains("\r\nPlayStart=: \r\nPlayEnd=09:15 AM\r\n"));
        QVERIFY(!t.document().isModified());
    }

    void fieldEditsMarkTheSessionModified_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("documentField");
        QTest::addColumn<int>("playSetting");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Each row picks the play setting that enables its field, since the start and end fields
        // are disabled under setting 1 and the others under setting 2.
        QTest::newRow("name") << QStringLiteral("nameField") << int(SessionDocument::Field::Name)
                              << 1 << QStringLiteral("Polly ") << QStringLiteral("Polly Morning");
        QTest::newRow("play for") << QStringLiteral("playForField")
                                  << int(SessionDocument::Field::PlayFor) << 1
                                  << QStringLiteral("7") << QStringLiteral("712");
        // Typing into the masked time field at Home overwrites rather than inserts: "07" over
        // "08:30 AM" gives "07:30 AM", while a plain field such as play for inserts, so "7" before
        // "12" gives "712".
        QTest::newRow("start") << QStringLiteral("startField") << int(SessionDocument::Field::Start)
                               << 2 << QStringLiteral("07") << QStringLiteral("07:30 AM");
        QTest::newRow("end") << QStringLiteral("endField") << int(SessionDocument::Field::End) << 2
                             << QStringLiteral("10") << QStringLiteral("10:15 AM");
        QTest::newRow("pause") << QStringLiteral("subjectPauseField")
                               << int(SessionDocument::Field::SubjectPause) << 1
                               << QStringLiteral("5") << QStringLiteral("53");
        QTest::newRow("break") << QStringLiteral("breakField")
                               << int(SessionDocument::Field::BreakTime) << 1 << QStringLiteral("9")
                               << QStringLiteral("91");
    }

    void fieldEditsMarkTheSessionModified()
    {
        QFETCH(QString, field);
        QFETCH(int, documentField);
        QFETCH(int, playSetting);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TestWindow t;
        Show(t);
        OpenSession(t, WithPlaySetting(playSetting));
        QVERIFY(!t.document().isModified());
        QLineEdit* edit = SessionField(t, field);
        QVERIFY(edit);
        QVERIFY(edit->isEnabled());
        Focus(edit);
        // Home puts the cursor at the start, so the typed text lands before the existing value and
        // the expected text can be worked out from the sample.
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
        QVERIFY(t.document().isModified());
        // The document must hold the same text as the widget, showing that each key press reaches
        // the document and not just the field.
        QCOMPARE(t.document().text(SessionDocument::Field(documentField)), shown);
    }

    void typingAPauseOrBreakUpdatesTheLength()
    {
        TestWindow t;
        Show(t);
        const WindowWidgets ui = t.ui();
        OpenSession(t, Between);
        // Coming into a digits field selects its text, so typing replaces it.
        QTest::mouseClick(ui.subjectPauseField, Qt::LeftButton);
        QTRY_VERIFY(ui.subjectPauseField->hasFocus());
        QTest::keyClick(ui.subjectPauseField, Qt::Key_8);
        QCOMPARE(ui.subjectPauseField->text(), QStringLiteral("8"));
        QVERIFY(t.document().isModified());
        // 4 + 8 seconds and a minute's break.
        QCOMPARE(ui.sessionLengthLabel->text(), QStringLiteral("1.20 Minute(s)"));

        // Tab moves focus to the break field, and coming in that way also selects its "1", so
        // typing "10" replaces it: 600 + 4 + 8 seconds give 10.20 minutes.
        QTest::keyClick(ui.subjectPauseField, Qt::Key_Tab);
        QVERIFY(ui.breakField->hasFocus());
        QTest::keyClicks(ui.breakField, QStringLiteral("10"));
        QCOMPARE(ui.breakField->text(), QStringLiteral("10"));
        QCOMPARE(ui.sessionLengthLabel->text(), QStringLiteral("10.20 Minute(s)"));
    }

    void typingAPauseLeavesTheCurrentRowAlone()
    {
        TestWindow t;
        Show(t);
        SubjectListView& list = *t.ui().subjectList;
        // Subjects are appended straight to the document's model with no file open, giving three
        // rows to choose from.
        SubjectListModel& subjects = *t.document().subjects();
        Subject hello;
        hello.name = QStringLiteral("Hello");
        for (int i = 0; i < 3; ++i)
            subjects.append(hello);
        // The last of the three rows is made current, so a reset to the first row would show.
        list.setCurrentRow(2);
        Focus(t.ui().subjectPauseField);
        // A pause edit changes the session length, and the current row must not move because of
        // it.
        QTest::keyClick(t.ui().subjectPauseField, Qt::Key_7);
        QCOMPARE(list.currentRow(), 2);
    }

    void digitsFieldsTakeNoSignsOrLetters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("documentField");
        QTest::newRow("play for") << QStringLiteral("playForField")
                                  << int(SessionDocument::Field::PlayFor);
        QTest::newRow("pause") << QStringLiteral("subjectPauseField")
                               << int(SessionDocument::Field::SubjectPause);
        QTest::newRow("break") << QStringLiteral("breakField")
                               << int(SessionDocument::Field::BreakTime);
    }

    void digitsFieldsTakeNoSignsOrLetters()
    {
        QFETCH(QString, field);
        QFETCH(int, documentField);
        TestWindow t;
        Show(t);
        QLineEdit* digits = SessionField(t, field);
        QVERIFY(digits);
        // The value is set from code, and the cursor then sits after the "5" so that typed keys go
        // at the end.
        digits->setText(QStringLiteral("5"));
        Focus(digits);
        digits->setCursorPosition(1);
        // Of these keys only the "2" is accepted: signs, separators, letters and the space are all
        // dropped, leaving "52".
        QTest::keyClicks(digits, QStringLiteral("-+.,a E2"));
        QCOMPARE(digits->text(), QStringLiteral("52"));
        QTest::keyClick(digits, Qt::Key_Backspace);
        QCOMPARE(digits->text(), QStringLiteral("5"));
        // After Backspace the document holds "5", the same as the field.
        QCOMPARE(t.document().text(SessionDocument::Field(documentField)), QStringLiteral("5"));
    }

    void optionsEnableTheirFieldsAndSwitchingMarksModified_data()
    {
        QTest::addColumn<int>("opened");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("modified");
        // Choosing the option the file already had is no edit, so only the two rows that change
        // the mode expect a modified session.
        QTest::newRow("opened as play for, choose start") << 1 << 2 << true;
        QTest::newRow("opened as start, choose play for") << 2 << 1 << true;
        QTest::newRow("opened as start, choose start again") << 2 << 2 << false;
        QTest::newRow("opened as play for, choose play for again") << 1 << 1 << false;
    }

    void optionsEnableTheirFieldsAndSwitchingMarksModified()
    {
        QFETCH(int, opened);
        QFETCH(int, chosen);
        QFETCH(bool, modified);
        TestWindow t;
        Show(t);
        const WindowWidgets ui = t.ui();
        OpenSession(t, WithPlaySetting(opened));
        QTest::mouseClick(chosen == 1 ? ui.playForOption : ui.startOption, Qt::LeftButton);
        // The document's play mode takes the number of the chosen option, the same numbering as
        // PlaySetting in the file.
        QCOMPARE(int(t.document().playMode()), chosen);
        QCOMPARE(t.document().isModified(), modified);
        QCOMPARE(ui.playForField->isEnabled(), chosen == 1);
        QCOMPARE(ui.startField->isEnabled(), chosen == 2);
        QCOMPARE(ui.endField->isEnabled(), chosen == 2);
    }

    void anArrowKeyChoosesTheOtherOption()
    {
        TestWindow t;
        Show(t);
        const WindowWidgets ui = t.ui();
        OpenSession(t, WithPlaySetting(1));
        Focus(ui.playForOption);
        // Right arrow on the focused play-for option moves the choice to the start option, and
        // this counts as an edit just like a click.
        QTest::keyClick(ui.playForOption, Qt::Key_Right);
        QVERIFY(ui.startOption->isChecked());
        QCOMPARE(t.document().playMode(), PlayMode::Between);
        QVERIFY(t.document().isModified());
        QVERIFY(ui.startField->isEnabled());
        QVERIFY(!ui.playForField->isEnabled());
    }

    // Any switch of the option is an edit, also one back to the option the file
    // was read with: after a save the file holds the other one.
    void switchingBackIsAChangeToo()
    {
        TestWindow t;
        Show(t);
        const WindowWidgets ui = t.ui();
        const QString path = OpenSession(t, WithPlaySetting(1));
        QTest::mouseClick(ui.startOption, Qt::LeftButton);
        QTest::mouseClick(ui.playForOption, Qt::LeftButton);
        QVERIFY(t.document().isModified());
        QVERIFY(ui.playForField->isEnabled());

        // Start is chosen again and saved, so the file now holds setting 2 and the document is
        // unmodified again.
        QTest::mouseClick(ui.startOption, Qt::LeftButton);
        ui.saveSessionAction->trigger();
        QVERIFY(ReadBytes(path).contains("\r\nPlaySetting=2\r\n"));
        QVERIFY(!t.document().isModified());
        // Going back to play for after the save makes the session differ from the file once more,
        // so it must count as modified.
        QTest::mouseClick(ui.playForOption, Qt::LeftButton);
        QVERIFY(t.document().isModified());
        // The save commands come back after the first save's busy second.
        t.clock.advance(1000);
        ui.saveSessionAction->trigger();
        // The second save writes the mode that was shown last, confirming that the switch back was
        // recorded as a change.
        QVERIFY(ReadBytes(path).contains("\r\nPlaySetting=1\r\n"));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, running a slot once per
// row when a matching _data slot supplies rows.
QTEST_MAIN(SessionFormTest)
#include "tst_sessionform.moc"
