#include "gui/datagrid.h"
#include "gui/filecommands.h"
#include "gui/session.h"
#include "gui/subjectcolumns.h"
#include "support/filebytes.h"
#include "support/testwindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Chirpwise;

namespace {

const QByteArray OneSubject = "[General]\r\nTrainingSessionName=Evening\r\nPlaySetting=1\r\n"
                              "PlayFor=9\r\nSubjectPause=3\r\nBreakTime=1\r\nTotalSubjects=1\r\n"
                              "[Subject1]\r\nSubjectName=Hello\r\nAudioFile=hello.wav\r\n"
                              "Repetitions=2\r\nPause=1\r\nLength=4\r\n";

const QString ChangesQuestion =
    QStringLiteral("You have made changes to this training session.  Do you wish to save them?");

// A window whose session was opened from a file and then edited.
struct Edited
{
    Edited()
    {
        path = t.folder.filePath(QStringLiteral("Evening.chw"));
        WriteBytes(path, OneSubject);
        t.prompts.chooseFile(path);
        files().fileOpen();
        t.ui().nameField->setText(QStringLiteral("Evening, edited"));
    }
    FileCommands& files() { return t.window->fileCommands(); }

    TestWindow t;
    QString path;
};

} // namespace

class FileCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openBindsTheWindowToTheFile()
    {
        Edited e;
        const MainWindowUi& ui = e.t.ui();
        QCOMPARE(e.t.prompts.fileRequests.size(), 1);
        const FakePrompts::FileRequest& request = e.t.prompts.fileRequests.first();
        QVERIFY(!request.save);
        QCOMPARE(request.dialog.title, QStringLiteral("Open Session"));
        QCOMPARE(request.dialog.filter, QStringLiteral("Training Session (*.chw)|*.chw"));
        QCOMPARE(request.dialog.initialName, QString());
        QCOMPARE(e.t.session().sessionFileName, e.path);
        QCOMPARE(ui.fileNameLabel->text(), e.path);
        QCOMPARE(e.t.window->settings().lastSession, e.path);
        QCOMPARE(ui.grid->rows(), 1);
        QVERIFY(e.t.session().changed); // the edit after opening
    }

    void newAndOpenAskAboutChanges_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("replaced");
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
        const QString other = e.t.folder.filePath(QStringLiteral("Other.chw"));
        WriteBytes(other, "[General]\r\nTrainingSessionName=Other\r\n");
        e.t.prompts.answer(Prompts::Answer(answer));
        if (open) {
            e.t.prompts.chooseFile(other);
            e.files().fileOpen();
        } else {
            e.files().fileNew();
        }
        QCOMPARE(e.t.prompts.messages.size(), 1);
        const FakePrompts::Message& question = e.t.prompts.messages.first();
        QCOMPARE(question.text, ChangesQuestion);
        QCOMPARE(question.title, QStringLiteral("Chirpwise"));
        QCOMPARE(question.icon, Prompts::Icon::Question);
        QCOMPARE(question.buttons, Prompts::Buttons::YesNoCancel);
        QCOMPARE(ReadBytes(e.path).contains("Evening, edited"), saved);

        const QString name = e.t.ui().nameField->text();
        if (!replaced) {
            QCOMPARE(name, QStringLiteral("Evening, edited"));
            QCOMPARE(e.t.session().sessionFileName, e.path);
            return;
        }
        QCOMPARE(name, open ? QStringLiteral("Other") : QString());
        QCOMPARE(e.t.session().sessionFileName, open ? other : QString());
        QCOMPARE(e.t.window->settings().lastSession, open ? other : QString());
        QCOMPARE(e.t.ui().fileNameLabel->text(), open ? other : QString());
        QVERIFY(!e.t.session().changed);
    }

    void newAfterACancelledSaveDoesNothing()
    {
        TestWindow t;
        t.window->clearAllFields();
        t.ui().nameField->setText(QStringLiteral("Never saved"));
        t.prompts.answer(Prompts::Answer::Yes); // save first, then cancel the name
        t.window->fileCommands().fileNew();
        QCOMPARE(t.prompts.fileRequests.size(), 1);
        QVERIFY(t.prompts.fileRequests.first().save);
        QCOMPARE(t.ui().nameField->text(), QStringLiteral("Never saved"));
        QVERIFY(t.session().changed);
    }

    void newGivesAnEmptyUnboundSession()
    {
        Edited e;
        e.t.prompts.answer(Prompts::Answer::No);
        e.t.session().loadedPlaySetting = 2;
        e.files().fileNew();
        QCOMPARE(e.t.ui().grid->rows(), 0);
        QCOMPARE(e.t.session().totalSubjects, 0);
        QCOMPARE(e.t.session().loadedPlaySetting, 2);
        QCOMPARE(e.t.ui().subjectPauseField->text(), QStringLiteral("15"));
    }

    void cancelledOpenLeavesTheSession()
    {
        Edited e;
        e.t.prompts.answer(Prompts::Answer::No);
        e.files().fileOpen();
        QCOMPARE(e.t.ui().nameField->text(), QStringLiteral("Evening, edited"));
        QCOMPARE(e.t.session().sessionFileName, e.path);
    }

    void openingAMissingFileBindsAnEmptySession()
    {
        TestWindow t;
        const QString missing = t.folder.filePath(QStringLiteral("typed.chw"));
        t.prompts.chooseFile(missing);
        t.window->fileCommands().fileOpen();
        QCOMPARE(t.session().sessionFileName, missing);
        QCOMPARE(t.ui().fileNameLabel->text(), missing);
        QCOMPARE(t.ui().grid->rows(), 0);
        QCOMPARE(t.ui().sessionLengthLabel->text(), QStringLiteral("20.00 Minute(s)"));
        QVERIFY(!t.session().changed);
        QVERIFY(!QFile::exists(missing));
    }

    void saveAsOverAnExistingFileKeepsTheOldOneAsBackup()
    {
        Edited e;
        const QString target = e.t.folder.filePath(QStringLiteral("Talk.chw"));
        const QString backup = e.t.folder.filePath(QStringLiteral("Talk.bak"));
        WriteBytes(target, "old talk");
        WriteBytes(backup, "older backup");
        e.t.prompts.chooseFile(target);
        const qint64 before = e.t.clock.monotonicMs();
        QVERIFY(e.files().saveSession(true));

        const FakePrompts::FileRequest& request = e.t.prompts.fileRequests.last();
        QVERIFY(request.save);
        QCOMPARE(request.dialog.title, QStringLiteral("Save Session As..."));
        QCOMPARE(request.dialog.initialName, QStringLiteral("Evening.chw"));
        QCOMPARE(request.dialog.options,
                 unsigned(Prompts::HideReadOnly | Prompts::NoReadOnlyReturn));
        QCOMPARE(ReadBytes(backup), QByteArray("old talk"));
        QVERIFY(
            ReadBytes(target).startsWith("[General]\r\nTrainingSessionName=Evening, edited\r\n"));
        QCOMPARE(e.t.session().sessionFileName, target);
        QCOMPARE(e.t.window->settings().lastSession, target);
        QVERIFY(!e.t.session().changed);
        QCOMPARE(e.t.clock.monotonicMs() - before, 1000);
        QVERIFY(e.t.ui().saveSessionAction->isEnabled());
        QCOMPARE(e.t.ui().grid->selBookmarks(),
                 QList<GridBookmark>{e.t.ui().grid->addItemBookmark(0)});
    }

    void firstSaveUnderANewNameOnlyClearsAStaleBackup()
    {
        TestWindow t;
        t.window->clearAllFields();
        const QString target = t.folder.filePath(QStringLiteral("Fresh.chw"));
        WriteBytes(t.folder.filePath(QStringLiteral("Fresh.bak")), "stale");
        t.prompts.chooseFile(target);
        QVERIFY(t.window->fileCommands().saveSession(false));
        QVERIFY(!QFile::exists(t.folder.filePath(QStringLiteral("Fresh.bak"))));
        QVERIFY(ReadBytes(target).endsWith("TotalSubjects=0\r\n"));
    }

    void cancelledSaveAsChangesNothing()
    {
        Edited e;
        QVERIFY(!e.files().saveSession(true));
        QVERIFY(e.t.session().changed);
        QCOMPARE(e.t.session().sessionFileName, e.path);
        QVERIFY(e.t.prompts.messages.isEmpty());
    }

    void failedSaveIsReportedAndTheOldFileKept_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("report");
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
        QVERIFY(QDir(e.t.folder.path()).mkdir(QStringLiteral("folder.chw")));
        e.t.prompts.chooseFile(e.t.folder.filePath(target));
        QVERIFY(!e.files().saveSession(true));
        QCOMPARE(e.t.prompts.messageTexts().last(), report);
        QCOMPARE(e.t.prompts.messages.last().icon, Prompts::Icon::Exclamation);
        QCOMPARE(e.t.prompts.beeps, 1);
        QVERIFY(e.t.session().changed);
        QVERIFY(e.t.ui().saveSessionAction->isEnabled());
        QVERIFY(e.t.ui().saveSessionAsAction->isEnabled());
        QVERIFY(e.t.ui().toolbarButton(QStringLiteral("Save"))->isEnabled());
        QCOMPARE(ReadBytes(e.path), OneSubject);
        QVERIFY(QFileInfo(e.t.folder.filePath(QStringLiteral("folder.chw"))).isDir());
    }

    void checkPaths_data()
    {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("present");
        QTest::newRow("bare names from the program folder")
            << QStringLiteral("hello.wav") << QStringLiteral("bird.jpg") << true;
        QTest::newRow("full paths") << QStringLiteral("<folder>/hello.wav") << QString() << true;
        QTest::newRow("no picture counts as present")
            << QStringLiteral("hello.wav") << QString() << true;
        QTest::newRow("trailing blanks")
            << QStringLiteral("hello.wav  ") << QStringLiteral("bird.jpg ") << true;
        QTest::newRow("missing sound") << QStringLiteral("gone.wav") << QString() << false;
        QTest::newRow("missing picture")
            << QStringLiteral("hello.wav") << QStringLiteral("gone.jpg") << false;
        QTest::newRow("hidden sound") << QStringLiteral(".hidden.wav") << QString() << false;
        QTest::newRow("sound is a folder") << QStringLiteral("sounds") << QString() << false;
        QTest::newRow("empty sound") << QString() << QString() << false;
    }

    void checkPaths()
    {
        QFETCH(QString, sound);
        QFETCH(QString, picture);
        QFETCH(bool, present);
        TestWindow t;
        for (const char* name : {"hello.wav", "bird.jpg", ".hidden.wav"})
            WriteBytes(t.folder.filePath(QString::fromLatin1(name)), "x");
        QVERIFY(QDir(t.folder.path()).mkdir(QStringLiteral("sounds")));
        sound.replace(QStringLiteral("<folder>"), t.folder.path());

        DataGrid& grid = *t.ui().grid;
        grid.addItem(QStringLiteral("\t\tFine\t1\t1\t1\tTrue\t\thello.wav\tNEW\t0\t"));
        grid.addItem(QStringLiteral("\t\tUnder test\t1\t1\t1\tFalse\t\t") + sound +
                     QStringLiteral("\tNEW\t0\t") + picture);
        grid.setRow(1);
        QCOMPARE(t.window->fileCommands().checkPaths(), present);
        QCOMPARE(grid.row(), 0);
    }
};

QTEST_MAIN(FileCommandsTest)
#include "tst_filecommands.moc"
