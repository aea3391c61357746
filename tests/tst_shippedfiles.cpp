// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/datafolders.h"
#include "core/session/profilefile.h"
#include "core/sound/wavefile.h"
#include "gui/help/helpwindow.h"
#include "support/filebytes.h"
#include "support/testwindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace Chirpwise;

namespace {

// The folder the build puts the program in, with its files beside it.
const QString ProgramDir = QStringLiteral(CHIRPWISE_PROGRAM_DIR);

// True when the name holds either kind of path separator, so a name that only resolves from one
// particular folder is caught on any platform.
bool HasFolder(const QString& name)
{
    return name.contains(u'/') || name.contains(u'\\');
}

// Checks a sound that lies beside the program: readable, in the recording
// format, short, and not silence.
void CheckSound(const QString& path)
{
    QVERIFY2(IsOrdinaryFile(path), qPrintable(path));
    WaveFile sound;
    QVERIFY2(sound.load(path), qPrintable(path));
    // The format must match exactly: 22050 Hz, one channel, 8 bits per sample.
    QCOMPARE(sound.sampleRate(), 22050);
    QCOMPARE(sound.channels(), 1);
    QCOMPARE(sound.bitsPerSample(), 8);
    // The length must lie between 300 ms and 5000 ms, both ends included.
    QVERIFY2(sound.lengthMs() >= 300 && sound.lengthMs() <= 5000, qPrintable(path));
    const auto* samples = reinterpret_cast<const qint16*>(sound.samples().constData());
    // max_element with a comparison of magnitudes finds the sample farthest from zero, whatever
    // its sign. A peak of magnitude 8000 or less fails as silence.
    const qint16 loudest = *std::max_element(samples, samples + sound.frames(),
                                             [](qint16 a, qint16 b) { return qAbs(a) < qAbs(b); });
    QVERIFY2(qAbs(loudest) > 8000, qPrintable(path));
}

} // namespace

// Checks the files installed beside the program: that they exist, that they are in the expected
// formats, that they match what the program itself writes, and that every file they refer to is
// present too.
class ShippedFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Adds one row per shipped file: the sample session, the start-up sound, and the page of each
    // listed help topic under help/, as HelpWindow::topicPage names it.
    void theProgramFolderHoldsTheShippedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("sample session") << QStringLiteral("Sample.chw");
        QTest::newRow("start-up sound") << QStringLiteral("Intro.wav");
        for (const HelpTopic topic :
             {HelpTopic::Contents, HelpTopic::Welcome, HelpTopic::OptionsDialog,
              HelpTopic::SubjectDialog, HelpTopic::HelpOnHelp}) {
            // The page path doubles as the row's name.
            const QString page = QStringLiteral("help/") + HelpWindow::topicPage(topic);
            QTest::newRow(qPrintable(page)) << page;
        }
    }

    void theProgramFolderHoldsTheShippedFiles()
    {
        QFETCH(QString, name);
        QVERIFY2(IsOrdinaryFile(QDir(ProgramDir).filePath(name)), qPrintable(name));
    }

    void theStartUpSoundIsInTheRecordingFormat()
    {
        CheckSound(QDir(ProgramDir).filePath(QStringLiteral("Intro.wav")));
    }

    void theSampleSessionIsWrittenAsTheProgramWritesSessions()
    {
        const QString path = QDir(ProgramDir).filePath(QStringLiteral("Sample.chw"));
        const QByteArray bytes = ReadBytes(path);
        // The session must use CRLF line endings throughout. When the count of \n equals the count
        // of \r\n, every \n has a \r before it. When the count of \r equals it too, no \r stands
        // alone.
        QVERIFY(bytes.startsWith("[General]\r\n"));
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));

        // Opened in the window and saved under another name, the file comes out
        // the same, byte for byte: the same keys in the same order, with the same
        // values, none of them changed by the fields that show them.
        TestWindow t;
        // TestWindow supplies the document, a scratch folder and scripted prompts. chooseFile is
        // set before the action fires, so the save dialog gets copy.chw as its answer.
        t.document().openFile(path);
        const QString copy = t.folder.filePath(QStringLiteral("copy.chw"));
        t.prompts.chooseFile(copy);
        t.ui().saveSessionAsAction->trigger();
        // No message may have been shown while opening or saving.
        QVERIFY(t.prompts.messages.isEmpty());
        QCOMPARE(ReadBytes(copy), bytes);
    }

    void everySampleSubjectHasItsFilesBesideTheProgram()
    {
        // Reads the sample through ProfileFile directly rather than through the window, so the
        // values are checked exactly as stored.
        const ProfileFile file = ProfileFile::fromBytes(
            ReadBytes(QDir(ProgramDir).filePath(QStringLiteral("Sample.chw"))));
        // Looks up a key in a named section and copies the result out as a QString.
        const auto value = [&file](QStringView section, QStringView key) {
            return file.valueView(file.findSection(section), key).toString();
        };
        const DataFolders folder(ProgramDir);
        const int count = value(u"General", u"TotalSubjects").toInt();
        // The sample must hold three or four subjects, read as sections Subject1 through SubjectN.
        QVERIFY2(count >= 3 && count <= 4, qPrintable(QString::number(count)));
        QVERIFY(!value(u"General", u"TrainingSessionName").isEmpty());

        int pictures = 0;
        for (int n = 1; n <= count; ++n) {
            const QString section = QStringLiteral("Subject%1").arg(n);
            const QString name = value(section, u"SubjectName");
            const QString sound = value(section, u"AudioFile");
            const QString picture = value(section, u"ImageFile");
            QVERIFY2(!name.isEmpty(), qPrintable(section));
            QCOMPARE(value(section, u"Enable"), QStringLiteral("Yes"));

            // Names without folders, so that they are found wherever the program is.
            QVERIFY2(!sound.isEmpty() && !HasFolder(sound), qPrintable(sound));
            // DataFolders, built on the program folder, turns the bare name into a full path.
            const QString soundPath = folder.resolve(sound);
            CheckSound(soundPath);

            // The length the subject dialog would work out from the sound.
            WaveFile wave;
            QVERIFY(wave.load(soundPath));
            const int reps = value(section, u"Repetitions").toInt();
            const int pause = value(section, u"Pause").toInt();
            QVERIFY(reps > 0);
            // Length is reps × (sound seconds + pause), written with two decimals. For example, 3
            // repetitions of a 1500 ms sound with a 2 s pause give 3 × (1.5 + 2) = 10.50.
            const double length = reps * (wave.lengthMs() / 1000.0 + pause);
            QCOMPARE(value(section, u"Length"), QString::number(length, 'f', 2));

            // A subject may have no picture. The check after the loop still requires at least one
            // subject to have one.
            if (picture.isEmpty())
                continue;
            ++pictures;
            QVERIFY2(!HasFolder(picture), qPrintable(picture));
            const QString picturePath = folder.resolve(picture);
            QVERIFY2(IsOrdinaryFile(picturePath), qPrintable(picturePath));
            QImageReader reader(picturePath);
            // Only BMP, GIF and JPEG are accepted, and the picture must actually decode.
            QVERIFY2(QList<QByteArray>({"bmp", "gif", "jpeg"}).contains(reader.format()),
                     reader.format().constData());
            QVERIFY2(!reader.read().isNull(), qPrintable(reader.errorString()));
        }
        QVERIFY(pictures > 0);
    }

    void helpPagesNeedNothingFromOutside()
    {
        const QDir help(QDir(ProgramDir).filePath(QStringLiteral("help")));
        const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
        QVERIFY(!pages.isEmpty());
        // Captures the double-quoted value of every href or src attribute, ignoring case. Group 2
        // holds the target.
        static const QRegularExpression reference(QStringLiteral("(href|src)\\s*=\\s*\"([^\"]*)\""),
                                                  QRegularExpression::CaseInsensitiveOption);
        for (const QString& page : pages) {
            const QString html = QString::fromUtf8(ReadBytes(help.filePath(page)));
            QVERIFY2(html.contains(QStringLiteral("<title>")), qPrintable(page));
            QVERIFY2(html.contains(QStringLiteral("<meta name=\"keywords\" content=\"")),
                     qPrintable(page));
            for (auto it = reference.globalMatch(html); it.hasNext();) {
                const QString target = it.next().captured(2);
                const QString context = page + QStringLiteral(": ") + target;
                // A colon marks a scheme such as http: or mailto:, so any target containing one
                // points outside the help folder.
                QVERIFY2(!target.contains(u':'), qPrintable(context));
                // The part before # is the file. A bare anchor such as #top leaves it empty, and
                // that passes.
                const QString file = target.section(u'#', 0, 0);
                QVERIFY2(file.isEmpty() || IsOrdinaryFile(help.filePath(file)),
                         qPrintable(context));
            }
        }
    }
};

QTEST_MAIN(ShippedFilesTest)
#include "tst_shippedfiles.moc"
