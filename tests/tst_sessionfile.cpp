#include "gui/datagrid.h"
#include "gui/session.h"
#include "gui/sessionfile.h"
#include "gui/subjectcolumns.h"
#include "support/filebytes.h"
#include "support/testwindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>

using namespace Chirpwise;

namespace {

// Opens `bytes` as a session file in a fresh window.
struct Opened
{
    explicit Opened(const QByteArray& bytes)
    {
        path = t.folder.filePath(QStringLiteral("opened.chw"));
        WriteBytes(path, bytes);
        t.window->clearAllFields();
        LoadSession(t.session(), path);
    }

    QString cell(int row, int col) const
    {
        const DataGrid& grid = *t.ui().grid;
        return grid.cellValue(col, grid.addItemBookmark(row));
    }

    TestWindow t;
    QString path;
};

const QByteArray TwoSubjects =
    "[General]\r\nTrainingSessionName=Morning\r\nPlaySetting=2\r\nPlayStart=08:30 AM\r\n"
    "PlayEnd=09:15 AM\r\nPlayFor=12\r\nSubjectPause=4\r\nBreakTime=2\r\nTotalSubjects=2\r\n"
    "[Subject1]\r\nSubjectName=Hello\r\nAudioFile=/s/hello.wav\r\nImageFile=\r\n"
    "Repetitions=3\r\nPause=2\r\nLength=12.5\r\nEnable=Yes\r\n"
    "[Subject2]\r\nSubjectName=Pretty bird\r\nAudioFile=pretty.wav\r\nImageFile=bird.jpg\r\n"
    "Repetitions=5\r\nPause=1\r\nLength=.5\r\nEnable=No\r\n";

} // namespace

class SessionFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsFieldsRowsAndLength()
    {
        Opened o(TwoSubjects);
        const MainWindowUi& ui = o.t.ui();
        QCOMPARE(ui.nameField->text(), QStringLiteral("Morning"));
        QVERIFY(ui.startOption->isChecked());
        QVERIFY(ui.startField->isEnabled());
        QVERIFY(!ui.playForField->isEnabled());
        QCOMPARE(ui.startField->text(), QStringLiteral("08:30 AM"));
        QCOMPARE(ui.endField->text(), QStringLiteral("09:15 AM"));
        QCOMPARE(ui.playForField->text(), QStringLiteral("12"));
        QCOMPARE(ui.subjectPauseField->text(), QStringLiteral("4"));
        QCOMPARE(ui.breakField->text(), QStringLiteral("2"));
        QCOMPARE(o.t.session().loadedPlaySetting, 2);
        QCOMPARE(o.t.session().totalSubjects, 2);
        QCOMPARE(ui.grid->rows(), 2);

        const QStringList first{QString(),
                                QString(),
                                QStringLiteral("Hello"),
                                QStringLiteral("3"),
                                QStringLiteral("2"),
                                QStringLiteral("12.5"),
                                QStringLiteral("True"),
                                QString(),
                                QStringLiteral("/s/hello.wav"),
                                QStringLiteral("Subject1"),
                                QStringLiteral("0"),
                                QString()};
        for (int col = 0; col < SubjectColumn::Count; ++col)
            QCOMPARE(o.cell(0, col), first.at(col));
        QCOMPARE(o.cell(1, SubjectColumn::Length), QStringLiteral(".5"));
        QCOMPARE(o.cell(1, SubjectColumn::Enable), QStringLiteral("False"));
        QCOMPARE(o.cell(1, SubjectColumn::Image), QStringLiteral("bird.jpg"));

        // 12.5 + .5 + 2 x 4 + 2 x 60 = 141 seconds.
        QCOMPARE(o.t.session().sessionSeconds, 141);
        QCOMPARE(ui.sessionLengthLabel->text(), QStringLiteral("2.35 Minute(s)"));
        QVERIFY(!o.t.session().changed);
    }

    void playSettingSelectsAnOption_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("option");
        QTest::newRow("2") << QByteArray("PlaySetting=2\r\n") << 2;
        QTest::newRow("1") << QByteArray("PlaySetting=1\r\n") << 1;
        QTest::newRow("3") << QByteArray("PlaySetting=3\r\n") << 1;
        QTest::newRow("0") << QByteArray("PlaySetting=0\r\n") << 1;
        QTest::newRow("missing") << QByteArray() << 1;
        QTest::newRow("2 with text after") << QByteArray("PlaySetting=2x\r\n") << 2;
    }

    void playSettingSelectsAnOption()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, option);
        Opened o("[General]\r\n" + line + "TotalSubjects=0\r\n");
        QCOMPARE(o.t.session().playSetting(), option);
        QVERIFY(!o.t.session().changed);
    }

    void enableIsExactlyYes_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("cell");
        QTest::newRow("Yes") << QByteArray("Enable=Yes\r\n") << QStringLiteral("True");
        QTest::newRow("No") << QByteArray("Enable=No\r\n") << QStringLiteral("False");
        QTest::newRow("yes") << QByteArray("Enable=yes\r\n") << QStringLiteral("False");
        QTest::newRow("1") << QByteArray("Enable=1\r\n") << QStringLiteral("False");
        QTest::newRow("True") << QByteArray("Enable=True\r\n") << QStringLiteral("False");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("True");
        QTest::newRow("empty") << QByteArray("Enable=\r\n") << QStringLiteral("True");
    }

    void enableIsExactlyYes()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, cell);
        Opened o(
            "[General]\r\nTotalSubjects=1\r\n[Subject1]\r\nSubjectName=Hi\r\nAudioFile=hi.wav\r\n" +
            line);
        QCOMPARE(o.cell(0, SubjectColumn::Enable), cell);
    }

    void subjectsWithoutNameOrSoundAreSkipped()
    {
        Opened o("[General]\r\nTotalSubjects=4\r\n"
                 "[Subject1]\r\nSubjectName=One\r\nAudioFile=1.wav\r\n"
                 "[Subject3]\r\nSubjectName=Three\r\nAudioFile=3.wav\r\n"
                 "[Subject4]\r\nSubjectName=   \r\nAudioFile=4.wav\r\n"
                 "[Subject5]\r\nSubjectName=Five\r\nAudioFile=5.wav\r\n");
        QCOMPARE(o.t.ui().grid->rows(), 2);
        QCOMPARE(o.cell(0, SubjectColumn::GroupName), QStringLiteral("Subject1"));
        QCOMPARE(o.cell(1, SubjectColumn::GroupName), QStringLiteral("Subject3"));
        QCOMPARE(o.t.session().totalSubjects, 2);

        // Written back, the rows are numbered by their places now.
        const QString saved = o.t.folder.filePath(QStringLiteral("saved.chw"));
        QVERIFY(!WriteSession(o.t.session(), saved));
        const QByteArray bytes = ReadBytes(saved);
        QVERIFY(bytes.contains("TotalSubjects=2\r\n"));
        QVERIFY(bytes.contains("[Subject2]\r\nSubjectName=Three\r\n"));
        QVERIFY(!bytes.contains("[Subject3]"));
    }

    void oddSubjectCountsOpenWithoutHarm_data()
    {
        QTest::addColumn<QByteArray>("count");
        QTest::addColumn<int>("rows");
        QTest::newRow("negative") << QByteArray("-5") << 0;
        QTest::newRow("beyond 16 bits") << QByteArray("99999") << 2;
        QTest::newRow("not a number") << QByteArray("abc") << 0;
        QTest::newRow("fewer than the sections") << QByteArray("1") << 1;
        QTest::newRow("fraction") << QByteArray("2.9") << 2;
    }

    void oddSubjectCountsOpenWithoutHarm()
    {
        QFETCH(QByteArray, count);
        QFETCH(int, rows);
        Opened o("[General]\r\nTotalSubjects=" + count +
                 "\r\n[Subject1]\r\nSubjectName=A\r\nAudioFile=a.wav\r\n"
                 "[Subject2]\r\nSubjectName=B\r\nAudioFile=b.wav\r\nRepetitions=70000\r\n");
        QCOMPARE(o.t.ui().grid->rows(), rows);
        if (rows == 2)
            QCOMPARE(o.cell(1, SubjectColumn::Reps), QStringLiteral("32767"));
    }

    void looseLayoutsReadLikeTidyOnes()
    {
        Opened o("Orphan=before any section\n\n[general]\nTRAININGSESSIONNAME =  Spaced out  \n"
                 "totalsubjects=1\n\n[SUBJECT1]\nsubjectname=Hi there   \nAudioFile=\t/s/hi.wav\n"
                 "length=\n");
        QCOMPARE(o.t.ui().nameField->text(), QStringLiteral("Spaced out"));
        QCOMPARE(o.cell(0, SubjectColumn::Subject), QStringLiteral("Hi there"));
        QCOMPARE(o.cell(0, SubjectColumn::FileName), QStringLiteral("/s/hi.wav"));
        QCOMPARE(o.cell(0, SubjectColumn::Length), QStringLiteral("0"));
    }

    void missingFileOpensAsAnEmptySession()
    {
        TestWindow t;
        t.window->clearAllFields();
        LoadSession(t.session(), t.folder.filePath(QStringLiteral("nothing.chw")));
        const MainWindowUi& ui = t.ui();
        QCOMPARE(ui.nameField->text(), QString());
        QVERIFY(ui.playForOption->isChecked());
        QCOMPARE(ui.playForField->text(), QString());
        QCOMPARE(ui.subjectPauseField->text(), QStringLiteral("15"));
        QCOMPARE(ui.breakField->text(), QStringLiteral("20"));
        QCOMPARE(ui.grid->rows(), 0);
        QCOMPARE(ui.sessionLengthLabel->text(), QStringLiteral("20.00 Minute(s)"));
        QVERIFY(!t.session().changed);
    }

    void longValuesAreReadUpTo254Characters()
    {
        const QByteArray name(256, 'n');
        TestWindow t;
        t.window->clearAllFields();
        t.ui().nameField->setText(QString::fromLatin1(name));
        const QString path = t.folder.filePath(QStringLiteral("long.chw"));
        QVERIFY(!WriteSession(t.session(), path));
        QVERIFY(ReadBytes(path).contains("TrainingSessionName=" + name + "\r\n"));

        Opened o(ReadBytes(path));
        QCOMPARE(o.t.ui().nameField->text(), QString::fromLatin1(name.left(254)));
    }

    void writesTheExactFile()
    {
        Opened o(TwoSubjects);
        DataGrid& grid = *o.t.ui().grid;
        grid.setRow(0);
        grid.setValue(SubjectColumn::Length, QString());
        grid.setValue(SubjectColumn::Completed, QStringLiteral("True"));
        const GridBookmark first = grid.addItemBookmark(0);
        QCOMPARE(grid.cellStyleSet(SubjectColumn::Stat, first), QStringLiteral("Completed"));
        const QString path = o.t.folder.filePath(QStringLiteral("out.chw"));
        QVERIFY(!WriteSession(o.t.session(), path));
        QCOMPARE(ReadBytes(path),
                 QByteArray("[General]\r\nTrainingSessionName=Morning\r\nPlaySetting=2\r\n"
                            "PlayStart=08:30 AM\r\nPlayEnd=09:15 AM\r\nPlayFor=12\r\n"
                            "SubjectPause=4\r\nBreakTime=2\r\nTotalSubjects=2\r\n"
                            "[Subject1]\r\nSubjectName=Hello\r\nAudioFile=/s/hello.wav\r\n"
                            "ImageFile=\r\nRepetitions=3\r\nPause=2\r\nLength=\r\nEnable=Yes\r\n"
                            "[Subject2]\r\nSubjectName=Pretty bird\r\nAudioFile=pretty.wav\r\n"
                            "ImageFile=bird.jpg\r\nRepetitions=5\r\nPause=1\r\nLength=.5\r\n"
                            "Enable=No\r\n"));
        for (int row = 0; row < grid.rows(); ++row)
            QCOMPARE(o.cell(row, SubjectColumn::Completed), QStringLiteral("False"));
        // The played mark goes with it.
        QCOMPARE(grid.cellStyleSet(SubjectColumn::Stat, first), QString());

        // An empty length reads back as 0.
        Opened again(ReadBytes(path));
        QCOMPARE(again.cell(0, SubjectColumn::Length), QStringLiteral("0"));
    }

    void savingOverALargerSessionLeavesNoStaleSubjects()
    {
        Opened o(TwoSubjects);
        o.t.ui().grid->removeItem(1);
        o.t.session().totalSubjects = 1;
        QVERIFY(!WriteSession(o.t.session(), o.path));
        const QByteArray bytes = ReadBytes(o.path);
        QVERIFY(bytes.contains("TotalSubjects=1\r\n"));
        QVERIFY(!bytes.contains("Subject2"));
        QVERIFY(!bytes.contains("Pretty bird"));
    }

    void textOutsideTheCodePageSurvivesSaveAndReopen()
    {
        TestWindow t;
        t.window->clearAllFields();
        const QString name = QStringLiteral("Χαίρε πουλάκι 你好");
        t.ui().nameField->setText(name);
        t.ui().grid->addItem(QStringLiteral("\t\tΓεια\t1\t1\t1\tTrue\t\t/ήχοι/γεια.wav\tNEW\t0\t"));
        t.session().totalSubjects = 1;
        const QString path = t.folder.filePath(QStringLiteral("greek.chw"));
        QVERIFY(!WriteSession(t.session(), path));

        Opened o(ReadBytes(path));
        QCOMPARE(o.t.ui().nameField->text(), name);
        QCOMPARE(o.cell(0, SubjectColumn::Subject), QStringLiteral("Γεια"));
        QCOMPARE(o.cell(0, SubjectColumn::FileName), QStringLiteral("/ήχοι/γεια.wav"));
    }

    void latinTextIsWrittenInTheClassicCodePage()
    {
        TestWindow t;
        t.window->clearAllFields();
        t.ui().nameField->setText(QStringLiteral("Café €"));
        const QString path = t.folder.filePath(QStringLiteral("latin.chw"));
        QVERIFY(!WriteSession(t.session(), path));
        QVERIFY(ReadBytes(path).contains("TrainingSessionName=Caf\xE9 \x80\r\n"));
        Opened o(ReadBytes(path));
        QCOMPARE(o.t.ui().nameField->text(), QStringLiteral("Café €"));
    }

    void tabsInNamesDoNotShiftTheColumns()
    {
        Opened o("[General]\r\nTotalSubjects=1\r\n[Subject1]\r\nSubjectName=a\tb\r\n"
                 "AudioFile=x.wav\r\nRepetitions=4\r\n");
        QCOMPARE(o.cell(0, SubjectColumn::Subject), QStringLiteral("a b"));
        QCOMPARE(o.cell(0, SubjectColumn::Reps), QStringLiteral("4"));
        QCOMPARE(o.cell(0, SubjectColumn::FileName), QStringLiteral("x.wav"));
    }

    void failedWritesAreReportedAndChangeNothing_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("number");
        QTest::newRow("inside a missing folder") << QStringLiteral("missing/s.chw") << 76;
        QTest::newRow("below a regular file") << QStringLiteral("file.txt/s.chw") << 76;
        QTest::newRow("target is a folder") << QStringLiteral("folder") << 75;
    }

    void failedWritesAreReportedAndChangeNothing()
    {
        QFETCH(QString, target);
        QFETCH(int, number);
        Opened o(TwoSubjects);
        WriteBytes(o.t.folder.filePath(QStringLiteral("file.txt")), "keep me");
        QVERIFY(QDir(o.t.folder.path()).mkdir(QStringLiteral("folder")));
        const std::optional<RunTimeError> error =
            WriteSession(o.t.session(), o.t.folder.filePath(target));
        QVERIFY(error);
        QCOMPARE(error->number, number);
        QCOMPARE(ReadBytes(o.t.folder.filePath(QStringLiteral("file.txt"))), QByteArray("keep me"));
        QVERIFY(QFileInfo(o.t.folder.filePath(QStringLiteral("folder"))).isDir());
    }

    void garbageOpensWithoutHarm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray random(64 * 1024, Qt::Uninitialized);
        QRandomGenerator generator(7);
        for (char& byte : random)
            byte = char(generator.bounded(256));
        QTest::newRow("random bytes") << random;
        QTest::newRow("a 10 MB line")
            << QByteArray("[General]\r\nTrainingSessionName=") + QByteArray(10 * 1024 * 1024, 'x');
        static const char withNuls[] = "[General]\0\r\nTotalSubjects=\0"
                                       "3\r\n";
        QTest::newRow("NUL bytes") << QByteArray(withNuls, sizeof withNuls - 1);
    }

    void garbageOpensWithoutHarm()
    {
        QFETCH(QByteArray, bytes);
        Opened o(bytes);
        QVERIFY(o.t.ui().grid->rows() == 0);
        QVERIFY(!o.t.session().changed);
    }
};

QTEST_MAIN(SessionFileTest)
#include "tst_sessionfile.moc"
