// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/datafolders.h"
#include "core/session/sessiondocument.h"
#include "core/session/sessionfile.h"
#include "core/session/subjectlistmodel.h"
#include "core/settings/programsettings.h"
#include "support/fakeclock.h"
#include "support/fakeprompts.h"
#include "support/filebytes.h"
#include "support/smalldisk.h"
#include "support/testsubjects.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Chirpwise;

namespace {

// This one subject comes to 4 + 3 + 60 = 67 seconds, shown as 1.12 Minute(s): its length, the
// session pause and a 1-minute break, while Repetitions and Pause do not enter the sum.
const QByteArray OneSubject = "[General]\r\nTrainingSessionName=Evening\r\nPlaySetting=1\r\n"
                              "PlayFor=9\r\nSubjectPause=3\r\nBreakTime=1\r\nTotalSubjects=1\r\n"
                              "[Subject1]\r\nSubjectName=Hello\r\nAudioFile=hello.wav\r\n"
                              "Repetitions=2\r\nPause=1\r\nLength=4\r\n";

const QString ChangesQuestion =
    QStringLiteral("You have made changes to this training session.  Do you wish to save them?");

// A document on test doubles with a folder of its own, cleared as the window
// starts it.
struct Document
{
    // Members are built in declaration order, so prompts, settings and clock exist before the
    // document that is given them; clock pins the time that fills a cleared start and end.
    Document() : clock(QTime(21, 11, 42)), document(prompts, settings, clock)
    {
        // Set before clear() so that the cleared pause and break take these values.
        settings.defaultSubjectPause = QStringLiteral("15");
        settings.defaultBreak = QStringLiteral("20");
        // The connection is made after clear(), so only file names set by the tests themselves
        // reach lastSession.
        document.clear();
        QObject::connect(&document, &SessionDocument::fileNameSet, &document,
                         [this](const QString& fileName) { lastSession = fileName; });
    }
    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    QTemporaryDir folder;
    FakeClock clock;
    FakePrompts prompts;
    ProgramSettings settings;
    SessionDocument document;
    // The file name last set, as the program keeps it for the next start.
    QString lastSession = QStringLiteral("(never set)");
};

// A document opened from a file and then edited.
struct Edited : Document
{
    Edited()
    {
        file = path("Evening.chw");
        WriteBytes(file, OneSubject);
        // chooseFile queues the name the next file dialog of the prompts returns; open() then asks
        // for it and reads the file.
        prompts.chooseFile(file);
        document.open();
        // The edit leaves the document modified and still bound to file, the state the
        // ask-about-changes tests start from.
        document.setText(SessionDocument::Field::Name, QStringLiteral("Evening, edited"));
    }
    QString file;
};

} // namespace

class SessionDocumentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clearingGivesAnEmptySession()
    {
        Edited e;
        e.document.subjects()->append(
            NamedSubject(QStringLiteral("Hello"), QStringLiteral("12.5")));
        // Mode and settings are changed first so that clear() is seen putting them back, with the
        // settings read anew.
        e.document.setPlayMode(PlayMode::Between);
        e.settings.defaultSubjectPause = QStringLiteral("4");
        e.settings.defaultBreak = QStringLiteral("1");
        QSignalSpy reset(&e.document, &SessionDocument::sessionReset);

        e.document.clear();

        const TrainingSession session = e.document.session();
        QCOMPARE(session.name, QString());
        QCOMPARE(session.schedule.mode, PlayMode::PlayFor);
        QCOMPARE(session.schedule.playFor, QStringLiteral("5"));
        QCOMPARE(session.schedule.start, QStringLiteral("09:11 PM"));
        QCOMPARE(session.schedule.end, QStringLiteral("09:11 PM"));
        QCOMPARE(session.subjectPause, QStringLiteral("4"));
        QCOMPARE(session.breakTime, QStringLiteral("1"));
        QVERIFY(session.subjects.isEmpty());
        QCOMPARE(e.document.subjectCount(), 0);
        QCOMPARE(e.document.lengthText(), QStringLiteral("0 Minutes(s)"));
        // One clear, one sessionReset.
        QCOMPARE(reset.size(), 1);
        // The file and the modified flag are the caller's.
        QCOMPARE(e.document.fileName(), e.file);
        QVERIFY(e.document.isModified());
    }

    void sessionLength_data()
    {
        QTest::addColumn<QStringList>("lengths");
        QTest::addColumn<QString>("pause");
        QTest::addColumn<QString>("breakMinutes");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");

        // 12.5 + 30 + 2 × 15 + 1200 = 1272.5 seconds, kept as 1272, and 1272.5 / 60 ≈ 21.21 in the
        // text.
        QTest::newRow("two subjects")
            << QStringList{QStringLiteral("12.5"), QStringLiteral("30")} << QStringLiteral("15")
            << QStringLiteral("20") << 1272 << QStringLiteral("21.21 Minute(s)");
        QTest::newRow("empty list") << QStringList{} << QStringLiteral("15") << QStringLiteral("20")
                                    << 1200 << QStringLiteral("20.00 Minute(s)");
        QTest::newRow("disabled subject counts, with its pause")
            << QStringList{QStringLiteral("10"), QStringLiteral("20|False")} << QStringLiteral("5")
            << QStringLiteral("0") << 40 << QStringLiteral("0.67 Minute(s)");
        QTest::newRow("empty fields count as 0")
            << QStringList{QStringLiteral("7")} << QString() << QString() << 7
            << QStringLiteral("0.12 Minute(s)");
        // 0 + 19.5 + 2 × 1 = 21.5 seconds: the whole part 21 is kept, cut rather than rounded.
        QTest::newRow("empty length counts as 0")
            << QStringList{QString(), QStringLiteral("19.50")} << QStringLiteral("1")
            << QStringLiteral("0") << 21 << QStringLiteral("0.36 Minute(s)");
        QTest::newRow("leading numbers of odd texts")
            << QStringList{QStringLiteral(".5")} << QStringLiteral("12abc") << QStringLiteral("abc")
            << 12 << QStringLiteral("0.21 Minute(s)");
        QTest::newRow("long session")
            << QStringList{} << QStringLiteral("0") << QStringLiteral("99999") << 5999940
            << QStringLiteral("99999.00 Minute(s)");
    }

    void sessionLength()
    {
        QFETCH(QStringList, lengths);
        QFETCH(QString, pause);
        QFETCH(QString, breakMinutes);
        QFETCH(int, seconds);
        QFETCH(QString, text);
        Document d;
        QSignalSpy shown(&d.document, &SessionDocument::lengthChanged);
        for (const QString& length : lengths) {
            const QStringList parts = length.split(QLatin1Char('|'));
            // A second part of "False" appends the subject disabled; any other second part, or
            // none, leaves it enabled.
            d.document.subjects()->append(NamedSubject(QStringLiteral("Hello"), parts.first(),
                                                       parts.value(1) != QLatin1String("False")));
        }
        // Through another value, so that each setting is a change.
        for (const QString& value : {QStringLiteral("-"), pause})
            d.document.setText(SessionDocument::Field::SubjectPause, value);
        for (const QString& value : {QStringLiteral("-"), breakMinutes})
            d.document.setText(SessionDocument::Field::BreakTime, value);
        QCOMPARE(d.document.lengthSeconds(), seconds);
        QCOMPARE(d.document.lengthText(), text);
        // At least one lengthChanged came, and the last one carries the final text.
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().first().toString(), text);
    }

    void editsMarkTheSessionModified_data()
    {
        QTest::addColumn<int>("field");
        for (const auto& [name, field] : {std::pair{"name", SessionDocument::Field::Name},
                                          std::pair{"play for", SessionDocument::Field::PlayFor},
                                          std::pair{"start", SessionDocument::Field::Start},
                                          std::pair{"end", SessionDocument::Field::End},
                                          std::pair{"pause", SessionDocument::Field::SubjectPause},
                                          std::pair{"break", SessionDocument::Field::BreakTime}})
            QTest::newRow(name) << int(field);
    }

    void editsMarkTheSessionModified()
    {
        QFETCH(int, field);
        const auto which = SessionDocument::Field(field);
        Document d;
        QSignalSpy modified(&d.document, &SessionDocument::modifiedChanged);
        // Writing the text a field already holds is no edit.
        d.document.setText(which, d.document.text(which));
        QVERIFY(!d.document.isModified());
        // adoptFieldForm replaces the field's text yet leaves the document unmodified.
        d.document.adoptFieldForm(which, QStringLiteral(": "));
        QVERIFY(!d.document.isModified());
        QCOMPARE(d.document.text(which), QStringLiteral(": "));
        d.document.setText(which, QStringLiteral("7"));
        QVERIFY(d.document.isModified());
        // The flag went from clear to set once, so modifiedChanged was sent once.
        QCOMPARE(modified.size(), 1);
    }

    // The file holds the mode last saved, so any switch is a change: switching
    // back after a save must not be taken for the saved state.
    void switchingThePlayModeIsAnEdit()
    {
        Edited e;
        // PlaySetting=1 in the file is PlayFor, so this call switches nothing.
        e.document.setPlayMode(PlayMode::PlayFor);
        QVERIFY(e.document.isModified()); // the name edit
        QVERIFY(e.document.save());
        e.document.setPlayMode(PlayMode::PlayFor);
        QVERIFY(!e.document.isModified());
        e.document.setPlayMode(PlayMode::Between);
        QVERIFY(e.document.isModified());
        QVERIFY(e.document.save());
        e.document.setPlayMode(PlayMode::PlayFor);
        QVERIFY(e.document.isModified());
    }

    void subjectEditsMarkTheSessionButPlayMarksDoNot()
    {
        Document d;
        SubjectListModel& subjects = *d.document.subjects();
        subjects.append(NamedSubject(QStringLiteral("Hello"), QStringLiteral("10")));
        QVERIFY(d.document.isModified());
        // 10 seconds of length, the default pause of 15 and 20 minutes of break make 1225 seconds,
        // and 1225 / 60 ≈ 20.42.
        QCOMPARE(d.document.lengthText(), QStringLiteral("20.42 Minute(s)"));
        // save(true) goes through the Save As dialog, which has nothing queued here.
        QVERIFY(d.document.save(true) == false); // no name chosen
        d.prompts.chooseFile(d.path("marks.chw"));
        // An unnamed document asks for a file even on a plain save, so this save takes the queued
        // name.
        QVERIFY(d.document.save());
        subjects.setPlayed(0, true);
        subjects.setPlaying(0, 1);
        // With one subject the sort moves nothing; like the played and playing marks, it leaves
        // the document unmodified.
        subjects.sort(SubjectListModel::NameColumn, Qt::DescendingOrder);
        QVERIFY(!d.document.isModified());
        // Enabling or disabling a subject is an edit of the session.
        subjects.setEnabled(0, false);
        QVERIFY(d.document.isModified());
    }

    // The order of the subjects is the order they play in and the order the file
    // keeps them in.
    void aSortThatMovesSubjectsIsAnEdit_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<bool>("modified");
        // Bravo is appended before Alpha, with lengths 1 and 2: ascending by name and descending
        // by length both put Alpha first, while descending by name keeps the order.
        QTest::newRow("by name, moves")
            << int(SubjectListModel::NameColumn) << Qt::AscendingOrder << true;
        QTest::newRow("by name, already in that order")
            << int(SubjectListModel::NameColumn) << Qt::DescendingOrder << false;
        QTest::newRow("by length, moves")
            << int(SubjectListModel::LengthColumn) << Qt::DescendingOrder << true;
        // The two subjects' repetitions are equal, so a stable sort leaves them where they are and
        // nothing is modified.
        QTest::newRow("equal keys keep their order")
            << int(SubjectListModel::RepetitionsColumn) << Qt::AscendingOrder << false;
    }

    void aSortThatMovesSubjectsIsAnEdit()
    {
        QFETCH(int, column);
        QFETCH(Qt::SortOrder, order);
        QFETCH(bool, modified);
        Document d;
        SubjectListModel& subjects = *d.document.subjects();
        subjects.append(NamedSubject(QStringLiteral("Bravo"), QStringLiteral("1")));
        subjects.append(NamedSubject(QStringLiteral("Alpha"), QStringLiteral("2")));
        const QString file = d.path("order.chw");
        d.prompts.chooseFile(file);
        QVERIFY(d.document.save());

        subjects.sort(column, order);
        QCOMPARE(d.document.isModified(), modified);
        if (!modified)
            return;
        // Closing asks, and the answer keeps the order.
        d.prompts.answer(Prompts::Answer::Yes);
        // Yes saves before askToSaveChanges returns true, so the file read below already holds the
        // sorted order.
        QVERIFY(d.document.askToSaveChanges());
        QCOMPARE(d.prompts.messageTexts(), QStringList{ChangesQuestion});
        const QList<Subject> saved = ReadSessionFile(file, {}).subjects;
        QCOMPARE(saved.size(), 2);
        // The file's first subject matches the model's first, which is Alpha after the sort.
        QCOMPARE(saved.first().name, subjects.subjects().first().name);
        QCOMPARE(saved.first().name, QStringLiteral("Alpha"));
    }

    void newAndOpenAskAboutChanges_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("replaced");
        // Yes saves and goes on, No goes on without saving, and Cancel leaves everything as it
        // was.
        QTest::newRow("new, yes") << false << int(Prompts::Answer::Yes) << true << true;
        QTest::newRow("new, no") << false << int(Prompts::Answer::No) << false << true;
        QTest::newRow("new, cancel") << false << int(Prompts::Answer::Cancel) << false << false;
        QTest::newRow("open, yes") << true << int(Prompts::Answer::Yes) << true << true;
        QTest::newRow("open, no") << true << int(Prompts::Answer::No) << false << true;
        QTest::newRow("open, cancel") << true << int(Prompts::Answer::Cancel) << false << false;
    }

    void newAndOpenAskAboutChanges()
    {
        QFETCH(bool, open);
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(bool, replaced);
        Edited e;
        const QString other = e.path("Other.chw");
        WriteBytes(other, "[General]\r\nTrainingSessionName=Other\r\n");
        e.prompts.answer(Prompts::Answer(answer));
        // Both open and newSession ask the same question first and return whether the session was
        // replaced.
        bool done = false;
        if (open) {
            e.prompts.chooseFile(other);
            done = e.document.open();
        } else {
            done = e.document.newSession();
        }
        QCOMPARE(done, replaced);
        QCOMPARE(e.prompts.messages.size(), 1);
        const FakePrompts::Message& question = e.prompts.messages.first();
        QCOMPARE(question.text, ChangesQuestion);
        QCOMPARE(question.title, QStringLiteral("Chirpwise"));
        QCOMPARE(question.icon, Prompts::Icon::Question);
        QCOMPARE(question.choices, Prompts::Choices::YesNoCancel);
        // The edited name is in the old file only when Yes saved it there.
        QCOMPARE(ReadBytes(e.file).contains("Evening, edited"), saved);

        const QString name = e.document.text(SessionDocument::Field::Name);
        if (!replaced) {
            QCOMPARE(name, QStringLiteral("Evening, edited"));
            QCOMPARE(e.document.fileName(), e.file);
            QVERIFY(e.document.isModified());
            return;
        }
        // A new session has no name and no file; lastSession follows in both cases.
        QCOMPARE(name, open ? QStringLiteral("Other") : QString());
        QCOMPARE(e.document.fileName(), open ? other : QString());
        QCOMPARE(e.lastSession, open ? other : QString());
        QVERIFY(!e.document.isModified());
    }

    void newAfterACancelledSaveDoesNothing()
    {
        Document d;
        d.document.setText(SessionDocument::Field::Name, QStringLiteral("Never saved"));
        // Yes starts a save, but the unnamed document must ask for a file and nothing is queued,
        // so the save and with it the New are abandoned.
        d.prompts.answer(Prompts::Answer::Yes); // save first, then cancel the name
        QVERIFY(!d.document.newSession());
        QCOMPARE(d.prompts.fileRequests.size(), 1);
        // The one file request is the save dialog, so no new session followed.
        QVERIFY(d.prompts.fileRequests.first().save);
        QCOMPARE(d.document.text(SessionDocument::Field::Name), QStringLiteral("Never saved"));
        QVERIFY(d.document.isModified());
    }

    void newGivesAnEmptyUnboundSession()
    {
        Edited e;
        e.prompts.answer(Prompts::Answer::No);
        // fileNameChanged fires once as the name goes from the file to empty.
        QSignalSpy fileName(&e.document, &SessionDocument::fileNameChanged);
        QVERIFY(e.document.newSession());
        QCOMPARE(e.document.subjectCount(), 0);
        QCOMPARE(e.document.text(SessionDocument::Field::SubjectPause), QStringLiteral("15"));
        QCOMPARE(e.document.fileName(), QString());
        QCOMPARE(fileName.size(), 1);
        QCOMPARE(e.lastSession, QString());
    }

    // The last session follows every New, also one that leaves the name empty
    // as it was, so that a session started afresh is not reopened next time.
    void newSetsTheFileNameEvenWhenItStaysEmpty()
    {
        Document d;
        QSignalSpy changed(&d.document, &SessionDocument::fileNameChanged);
        QVERIFY(d.document.newSession());
        QCOMPARE(d.lastSession, QString());
        // fileNameSet reaches lastSession, turning it from "(never set)" to empty, while
        // fileNameChanged stays silent because the name did not change.
        QCOMPARE(changed.size(), 0);
    }

    void openBindsTheDocumentToTheFile()
    {
        Edited e;
        QCOMPARE(e.prompts.fileRequests.size(), 1);
        const FakePrompts::FileRequest& request = e.prompts.fileRequests.first();
        QVERIFY(!request.save);
        QCOMPARE(request.dialog.title, QStringLiteral("Open Session"));
        QCOMPARE(request.dialog.filter, QStringLiteral("Training Session (*.chw)|*.chw"));
        QCOMPARE(request.dialog.initialName, QString());
        // A typed name of a file that does not exist is for the program to take.
        QCOMPARE(request.mustExist, Prompts::FileMustExist::No);
        // With no session file bound yet, the dialog starts in the user's documents folder.
        QCOMPARE(request.dialog.folder,
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QCOMPARE(e.document.fileName(), e.file);
        QCOMPARE(e.lastSession, e.file);
        QCOMPARE(e.document.subjectCount(), 1);
        QCOMPARE(e.document.lengthText(), QStringLiteral("1.12 Minute(s)"));
        QVERIFY(e.document.isModified()); // the edit after opening
    }

    void dialogsStartInTheSessionsFolder()
    {
        Edited e;
        // No answers the changes question, so the second open goes on to its dialog.
        e.prompts.answer(Prompts::Answer::No);
        e.document.open();
        QVERIFY(e.document.save(true) == false);
        // Three dialogs: the first open, the second open cancelled for want of a queued file, and
        // the cancelled Save As; once a session file is bound, the later ones start in its folder.
        QCOMPARE(e.prompts.fileRequests.size(), 3);
        for (int i = 1; i < 3; ++i)
            QCOMPARE(e.prompts.fileRequests.at(i).dialog.folder, e.folder.path());
    }

    void cancelledOpenLeavesTheSession()
    {
        Edited e;
        e.prompts.answer(Prompts::Answer::No);
        // Answering No lets the open go on to its dialog; with no file queued it is cancelled and
        // nothing changes.
        QVERIFY(!e.document.open());
        QCOMPARE(e.document.text(SessionDocument::Field::Name), QStringLiteral("Evening, edited"));
        QCOMPARE(e.document.fileName(), e.file);
    }

    void openingAMissingFileBindsAnEmptySession()
    {
        Document d;
        const QString missing = d.path("typed.chw");
        d.prompts.chooseFile(missing);
        // A typed name of a file that does not exist binds an empty, unmodified session to it, and
        // no file is made.
        QVERIFY(d.document.open());
        QCOMPARE(d.document.fileName(), missing);
        QCOMPARE(d.document.subjectCount(), 0);
        // With no subjects, only the 20-minute default break remains.
        QCOMPARE(d.document.lengthText(), QStringLiteral("20.00 Minute(s)"));
        QVERIFY(!d.document.isModified());
        QVERIFY(!QFile::exists(missing));
    }

    // Files that could fill the memory or never end are refused before a byte is
    // read; the session open stays as it was.
    void openingAHugeOrEndlessFileIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString tooLarge = QStringLiteral(
            "The file %1 is larger than 64 MB, so it cannot be a training session. It was not "
            "opened.");
        const QString notAFile =
            QStringLiteral("%1 is not a file, so it cannot be opened as a training session.");
        QTest::newRow("a byte over 64 MB") << QStringLiteral("over") << tooLarge;
        QTest::newRow("2 GB") << QStringLiteral("huge") << tooLarge;
        QTest::newRow("endless device") << QStringLiteral("/dev/zero") << notAFile;
        QTest::newRow("named pipe") << QStringLiteral("pipe") << notAFile;
        QTest::newRow("folder") << QStringLiteral("folder") << notAFile;
    }

    void openingAHugeOrEndlessFileIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        Edited e;
        QString path = e.path("refused.chw");
        if (kind == QLatin1String("over") || kind == QLatin1String("huge")) {
            // Sparse: the size is there, the disk space is not.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // MaxSessionFileBytes + 1 is the smallest size refused; qint64(2) << 30 is 2147483648
            // bytes, one past the largest signed 32-bit int.
            QVERIFY(file.resize(kind == QLatin1String("over") ? MaxSessionFileBytes + 1
                                                              : qint64(2) << 30));
        } else if (kind == QLatin1String("pipe")) {
            // mkfifo makes a named pipe, whose read would wait for a writer.
            QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {path}), 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(e.folder.path()).mkdir(QStringLiteral("refused.chw")));
        } else {
            // /dev/zero is chosen by its own path; its reads never end.
            path = kind;
        }
        e.prompts.answer(Prompts::Answer::No);
        e.prompts.chooseFile(path);

        QVERIFY(!e.document.open());
        // The changes question comes first; the refusal follows with the path filled into %1, and
        // the No answered earlier drops nothing: the edited session stays.
        QCOMPARE(e.prompts.messageTexts(), (QStringList{ChangesQuestion, message.arg(path)}));
        QCOMPARE(e.prompts.messages.last().icon, Prompts::Icon::Exclamation);
        QCOMPARE(e.document.fileName(), e.file);
        QCOMPARE(e.document.text(SessionDocument::Field::Name), QStringLiteral("Evening, edited"));
        QCOMPARE(e.document.subjectCount(), 1);
    }

    // A file with something in it but no [General] section is some other file:
    // opening it as an empty session would let a later Save overwrite it.
    void aFileThatIsNoSessionIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("Dear Polly,\nhello.\n");
        QTest::newRow("subjects only")
            << QByteArray("[Subject1]\r\nSubjectName=Hello\r\nAudioFile=hello.wav\r\n");
        QTest::newRow("keys without a section") << QByteArray("TrainingSessionName=Evening\r\n");
        QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        // Blank lines hold no section, so unlike an empty file they are refused.
        QTest::newRow("blanks") << QByteArray(" \r\n\r\n");
    }

    void aFileThatIsNoSessionIsRefused()
    {
        QFETCH(QByteArray, bytes);
        Edited e;
        const QString other = e.path("letter.chw");
        WriteBytes(other, bytes);
        e.prompts.answer(Prompts::Answer::No);
        e.prompts.chooseFile(other);

        QVERIFY(!e.document.open());
        // The refusal names the file; the file name, lastSession and the session stay as before.
        QCOMPARE(e.prompts.messageTexts(),
                 (QStringList{ChangesQuestion,
                              QStringLiteral("The file %1 is not a training session. It was not "
                                             "opened.")
                                  .arg(other)}));
        QCOMPARE(e.prompts.messages.last().icon, Prompts::Icon::Exclamation);
        QCOMPARE(e.document.fileName(), e.file);
        QCOMPARE(e.lastSession, e.file);
        QCOMPARE(e.document.text(SessionDocument::Field::Name), QStringLiteral("Evening, edited"));
        QCOMPARE(e.document.subjectCount(), 1);
        // Refusing leaves the other file's bytes untouched.
        QCOMPARE(ReadBytes(other), bytes);
    }

    // However they are written, files with a [General] section are sessions; an
    // empty file holds nothing to lose and opens as a new session would.
    void filesThatAreSessionsOpen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("as written") << OneSubject << QStringLiteral("Evening");
        QTest::newRow("small letters")
            << QByteArray("[general]\ntrainingsessionname=Evening\n") << QStringLiteral("Evening");
        QTest::newRow("blank lines and comments first")
            << QByteArray("\r\n; kept by hand\r\n  [General]  \r\nTrainingSessionName=Evening\r\n")
            << QStringLiteral("Evening");
        // A header with no line end still counts.
        QTest::newRow("only the section") << QByteArray("[General]") << QString();
        QTest::newRow("empty file") << QByteArray() << QString();
    }

    void filesThatAreSessionsOpen()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        Document d;
        const QString file = d.path("session.chw");
        WriteBytes(file, bytes);
        // openFile takes the path directly: no changes question and no file dialog, so the message
        // list stays empty.
        QVERIFY(d.document.openFile(file));
        QVERIFY(d.prompts.messages.isEmpty());
        QCOMPARE(d.document.fileName(), file);
        QCOMPARE(d.document.text(SessionDocument::Field::Name), name);
        QVERIFY(!d.document.isModified());
    }

    void anUnreadableFileIsRefused()
    {
        Edited e;
        const QString locked = e.path("locked.chw");
        WriteBytes(locked, OneSubject);
        // All permission bits are cleared; where the file can still be opened, the test skips.
        QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
        if (QFile file(locked); file.open(QIODevice::ReadOnly))
            QSKIP("the user here reads any file");
        // Without a dialog or a question, the single message is the read failure.
        QVERIFY(!e.document.openFile(locked));
        QCOMPARE(e.prompts.messageTexts(),
                 QStringList{
                     QStringLiteral("The file %1 cannot be read. It was not opened.").arg(locked)});
        QCOMPARE(e.document.fileName(), e.file);
        QCOMPARE(e.document.subjectCount(), 1);
    }

    // A file just within the limit is read: nothing in it is a session, but it is
    // no reason to refuse it.
    void aFileOfExactly64MBIsRead()
    {
        Document d;
        const QString path = d.path("large.chw");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(OneSubject) > 0);
        // resize pads the session text with zero bytes up to exactly MaxSessionFileBytes, so the
        // size check passes and the text before the padding is read.
        QVERIFY(file.resize(MaxSessionFileBytes));
        file.close();
        QVERIFY(d.document.openFile(path));
        QVERIFY(d.prompts.messages.isEmpty());
        QCOMPARE(d.document.fileName(), path);
        QCOMPARE(d.document.subjectCount(), 1);
    }

    void saveAsOverAnExistingFileKeepsTheOldOneAsBackup()
    {
        Edited e;
        const QString target = e.path("Talk.chw");
        const QString backup = e.path("Talk.bak");
        WriteBytes(target, "old talk");
        WriteBytes(backup, "older backup");
        e.prompts.chooseFile(target);
        QSignalSpy started(&e.document, &SessionDocument::saveStarted);
        QSignalSpy finished(&e.document, &SessionDocument::saveFinished);
        // save(true) goes through Save As even though the document already has a file.
        QVERIFY(e.document.save(true));

        const FakePrompts::FileRequest& request = e.prompts.fileRequests.last();
        QVERIFY(request.save);
        QCOMPARE(request.dialog.title, QStringLiteral("Save Session As..."));
        // The dialog offers the current file's name, not the session name "Evening, edited".
        QCOMPARE(request.dialog.initialName, QStringLiteral("Evening.chw"));
        // The dialog does not ask before replacing a file; the old one goes to Talk.bak, replacing
        // the older backup there.
        QCOMPARE(request.confirm, Prompts::ConfirmOverwrite::No);
        QCOMPARE(ReadBytes(backup), QByteArray("old talk"));
        QVERIFY(
            ReadBytes(target).startsWith("[General]\r\nTrainingSessionName=Evening, edited\r\n"));
        QCOMPARE(e.document.fileName(), target);
        QCOMPARE(e.lastSession, target);
        QVERIFY(!e.document.isModified());
        QCOMPARE(started.size(), 1);
        QCOMPARE(finished.size(), 1);
        // saveStarted and saveFinished come as a pair, the latter with true for success.
        QCOMPARE(finished.first().first().toBool(), true);
    }

    // The Open dialog lists only "*.chw", so a name typed without it gets it.
    void saveAsAddsTheSessionExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("bare name") << QStringLiteral("polly") << QStringLiteral("polly.chw");
        QTest::newRow("has it") << QStringLiteral("polly.chw") << QStringLiteral("polly.chw");
        // The extension is matched without regard to case.
        QTest::newRow("has it in capitals")
            << QStringLiteral("Polly.CHW") << QStringLiteral("Polly.CHW");
        // Any other extension stays in the name and ".chw" is appended after it.
        QTest::newRow("other extension")
            << QStringLiteral("polly.txt") << QStringLiteral("polly.txt.chw");
        // Only the last path part is looked at, so the dot in birds.v2 counts for nothing.
        QTest::newRow("dot in the folder only")
            << QStringLiteral("birds.v2/polly") << QStringLiteral("birds.v2/polly.chw");
    }

    void saveAsAddsTheSessionExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        Edited e;
        // The folder exists so that the row typing into it can be written.
        QVERIFY(QDir(e.folder.path()).mkdir(QStringLiteral("birds.v2")));
        e.prompts.chooseFile(e.folder.filePath(typed));
        QVERIFY(e.document.save(true));
        const QString file = e.folder.filePath(written);
        QVERIFY(ReadBytes(file).contains("Evening, edited"));
        QCOMPARE(e.document.fileName(), file);
        QCOMPARE(e.lastSession, file);
        // Where the extension was added, nothing is written under the name as typed.
        if (written != typed)
            QVERIFY(!QFile::exists(e.folder.filePath(typed)));
    }

    void saveWritesUnderTheSessionsOwnName()
    {
        Edited e;
        QVERIFY(e.document.save());
        QCOMPARE(e.prompts.fileRequests.size(), 1); // only the Open
        // Before writing, the file as it was opened becomes Evening.bak beside it.
        QCOMPARE(ReadBytes(e.path("Evening.bak")), OneSubject);
        QVERIFY(ReadBytes(e.file).contains("Evening, edited"));
    }

    void savingClearsThePlayedMarks()
    {
        Edited e;
        e.document.subjects()->setPlayed(0, true);
        QVERIFY(e.document.save());
        QVERIFY(!e.document.subjects()->isPlayed(0));
    }

    void firstSaveUnderANewNameOnlyClearsAStaleBackup()
    {
        Document d;
        const QString target = d.path("Fresh.chw");
        // With no Fresh.chw to back up, a leftover Fresh.bak is removed, so no unrelated backup
        // sits beside the new file.
        WriteBytes(d.path("Fresh.bak"), "stale");
        d.prompts.chooseFile(target);
        QVERIFY(d.document.save());
        QVERIFY(!QFile::exists(d.path("Fresh.bak")));
        // An empty session still writes its subject count, 0, as the last line.
        QVERIFY(ReadBytes(target).endsWith("TotalSubjects=0\r\n"));
    }

    void cancelledSaveAsChangesNothing()
    {
        Edited e;
        QSignalSpy started(&e.document, &SessionDocument::saveStarted);
        // With nothing queued the Save As dialog is cancelled, and nothing else happens: no
        // message, no saveStarted.
        QVERIFY(!e.document.save(true));
        QVERIFY(e.document.isModified());
        QCOMPARE(e.document.fileName(), e.file);
        QVERIFY(e.prompts.messages.isEmpty());
        QVERIFY(started.isEmpty());
    }

    void saveOnAFullDiskKeepsTheFileAndItsBackup_data()
    {
        QTest::addColumn<bool>("withBackup");
        QTest::newRow("with a backup") << true;
        QTest::newRow("without a backup") << false;
    }

    void saveOnAFullDiskKeepsTheFileAndItsBackup()
    {
        QFETCH(bool, withBackup);
        Edited e;
        SmallDisk disk;
        // SmallDisk needs a small file system it can mount; where none can be made the test skips.
        if (!disk.isMounted())
            QSKIP("cannot mount a small file system here");
        const QString target = disk.filePath(QStringLiteral("Talk.chw"));
        const QString backup = disk.filePath(QStringLiteral("Talk.bak"));
        WriteBytes(target, "old talk");
        if (withBackup)
            WriteBytes(backup, "older backup");
        // fill() takes the space left after the target and backup are written, so the save finds
        // none.
        disk.fill();
        e.prompts.chooseFile(target);
        QVERIFY(!e.document.save(true));
        // One report, and neither the file nor its backup touched.
        QCOMPARE(e.prompts.messageTexts(),
                 QStringList{QStringLiteral("Run-time error '61':\r\n\r\nDisk full\r\n")});
        QCOMPARE(ReadBytes(target), QByteArray("old talk"));
        QStringList files{QStringLiteral("Talk.chw"), QStringLiteral("filler")};
        if (withBackup) {
            QCOMPARE(ReadBytes(backup), QByteArray("older backup"));
            files.prepend(QStringLiteral("Talk.bak"));
        }
        // Sorted by name with capitals first, the folder holds exactly these files: no temporary
        // or half-written copy is left behind.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
        QVERIFY(e.document.isModified());
        QCOMPARE(e.document.fileName(), e.file);
        // The session stays on the file it was opened from, and lastSession with it.
        QCOMPARE(e.lastSession, e.file);
    }

    void failedSaveIsReportedAndTheOldFileKept_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("report");
        // A folder that does not exist gives 76, Path not found; a folder standing at the target's
        // name gives 75.
        QTest::newRow("missing folder")
            << QStringLiteral("missing/Talk.chw")
            << QStringLiteral("Run-time error '76':\r\n\r\nPath not found\r\n");
        QTest::newRow("target is a folder")
            << QStringLiteral("folder.chw")
            << QStringLiteral("Run-time error '75':\r\n\r\nPath/File access error\r\n");
    }

    void failedSaveIsReportedAndTheOldFileKept()
    {
        QFETCH(QString, target);
        QFETCH(QString, report);
        Edited e;
        // folder.chw is made in each row; only the second row saves onto it.
        QVERIFY(QDir(e.folder.path()).mkdir(QStringLiteral("folder.chw")));
        e.prompts.chooseFile(e.folder.filePath(target));
        QSignalSpy finished(&e.document, &SessionDocument::saveFinished);
        QVERIFY(!e.document.save(true));
        QCOMPARE(e.prompts.messageTexts().last(), report);
        QCOMPARE(e.prompts.messages.last().icon, Prompts::Icon::Exclamation);
        // The report comes with one beep.
        QCOMPARE(e.prompts.beeps, 1);
        QVERIFY(e.document.isModified());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        // The file the session came from is untouched, and the folder in the way is still a
        // folder.
        QCOMPARE(ReadBytes(e.file), OneSubject);
        QVERIFY(QFileInfo(e.path("folder.chw")).isDir());
        // The session stays bound to the file it came from, so that Save and
        // the next start aim at a file that exists.
        QCOMPARE(e.document.fileName(), e.file);
        QCOMPARE(e.lastSession, e.file);
    }

    // A first save that fails leaves the session without a name, so that the
    // next Save asks for one again.
    void failedFirstSaveLeavesTheSessionUnnamed()
    {
        Document d;
        d.document.setText(SessionDocument::Field::Name, QStringLiteral("Never saved"));
        QSignalSpy named(&d.document, &SessionDocument::fileNameChanged);
        d.prompts.chooseFile(d.path("missing/Talk.chw"));
        // With no file bound, the save asks for a name and then fails at the missing folder.
        QVERIFY(!d.document.save());
        QCOMPARE(d.document.fileName(), QString());
        // lastSession still reads "(never set)": fileNameSet was not sent.
        QCOMPARE(d.lastSession, QStringLiteral("(never set)"));
        QVERIFY(named.isEmpty());
        d.prompts.chooseFile(d.path("Talk.chw"));
        QVERIFY(d.document.save());
        // The second save asked again, then succeeded and bound the file.
        QCOMPARE(d.prompts.fileRequests.size(), 2);
        QCOMPARE(d.document.fileName(), d.path("Talk.chw"));
    }

    void checkPaths_data()
    {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("present");
        QTest::newRow("bare names from the program folder")
            << QStringLiteral("hello.wav") << QStringLiteral("bird.jpg") << true;
        // <folder> is replaced below by the test's folder, making this a full path.
        QTest::newRow("full paths") << QStringLiteral("<folder>/hello.wav") << QString() << true;
        QTest::newRow("no picture counts as present")
            << QStringLiteral("hello.wav") << QString() << true;
        // Blanks at the end of the names are ignored when the files are looked for.
        QTest::newRow("trailing blanks")
            << QStringLiteral("hello.wav  ") << QStringLiteral("bird.jpg ") << true;
        QTest::newRow("missing sound") << QStringLiteral("gone.wav") << QString() << false;
        QTest::newRow("missing picture")
            << QStringLiteral("hello.wav") << QStringLiteral("gone.jpg") << false;
        // A file whose name starts with a dot exists yet does not count as present.
        QTest::newRow("hidden sound") << QStringLiteral(".hidden.wav") << QString() << false;
        // A folder named like the sound is no sound file.
        QTest::newRow("sound is a folder") << QStringLiteral("sounds") << QString() << false;
        QTest::newRow("empty sound") << QString() << QString() << false;
    }

    void checkPaths()
    {
        QFETCH(QString, sound);
        QFETCH(QString, picture);
        QFETCH(bool, present);
        Document d;
        for (const char* name : {"hello.wav", "bird.jpg", ".hidden.wav"})
            WriteBytes(d.path(name), "x");
        QVERIFY(QDir(d.folder.path()).mkdir(QStringLiteral("sounds")));
        sound.replace(QStringLiteral("<folder>"), d.folder.path());

        // fine comes first and does not make the check fail by itself, so each row's result turns
        // on underTest, which is disabled and still checked.
        const Subject fine = NamedSubject(QStringLiteral("Hello"), QStringLiteral("1"));
        Subject underTest = NamedSubject(QStringLiteral("Hello"), QStringLiteral("1"), false);
        underTest.soundFile = sound;
        underTest.pictureFile = picture;
        d.document.subjects()->append(fine);
        d.document.subjects()->append(underTest);
        // Bare names are looked up in the folder given to DataFolders, here the test's folder
        // holding hello.wav, bird.jpg and .hidden.wav.
        QCOMPARE(d.document.checkPaths(DataFolders(d.folder.path())), present);
    }
};

QTEST_GUILESS_MAIN(SessionDocumentTest)
#include "tst_sessiondocument.moc"
