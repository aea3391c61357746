// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/datafolders.h"
#include "core/session/samplesession.h"
#include "support/filebytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace Chirpwise;

namespace {

// A sample naming its files in every way a session can: bare names found in the
// shipped folder or beside the program, a picture with a folder, and a sound that
// is nowhere.
const QByteArray Sample =
    "[General]\r\nTrainingSessionName=Sample\r\nTotalSubjects=4\r\n"
    "[Subject1]\r\nSubjectName=Hello\r\nAudioFile=Hello.wav\r\nImageFile=Hello.jpg\r\n"
    "[Subject2]\r\nSubjectName=Morning\r\nAudioFile=Morning.wav  \r\n"
    "ImageFile=/elsewhere/Morning.jpg\r\n"
    "[Subject3]\r\nSubjectName=Beside\r\nAudioFile=Beside.wav\r\n"
    "[Subject4]\r\nSubjectName=Gone\r\nAudioFile=Gone.wav\r\n";

// Every file under `folder`, by its path inside it, with its bytes.
QMap<QString, QByteArray> Contents(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files are listed and subfolders walked, so a stray dot file or nested copy would
    // show; keys are relative to folder, so listings of different roots compare directly.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), ReadBytes(path));
    }
    return files;
}

// The shipped data folder and the program's folder, with the sample's files
// spread over them, and a user's data folder not made yet.
struct Installation
{
    QTemporaryDir root;
    // These paths are built from root, which is declared above them and so is made first; declared
    // below them, root would be used before it exists.
    const QString shipped = root.filePath(QStringLiteral("share/chirpwise"));
    const QString program = root.filePath(QStringLiteral("bin"));
    const QString user = root.filePath(QStringLiteral("home/data"));

    Installation()
    {
        QDir().mkpath(shipped);
        QDir().mkpath(program);
        // The sample names the Hello and Morning files written here; Unnamed.wav is shipped but
        // named by no subject, so it must not reach the user's folder.
        WriteBytes(shippedPath(QStringLiteral("Sample.chw")), Sample);
        for (const char* name : {"Hello.wav", "Hello.jpg", "Morning.wav", "Unnamed.wav"})
            WriteBytes(shippedPath(QLatin1String(name)), QByteArray("shipped ") + name);
        // Beside.wav exists only beside the program, so it can only be found through the second
        // search folder.
        WriteBytes(QDir(program).filePath(QStringLiteral("Beside.wav")), "beside");
        // Found in the shipped folder first.
        WriteBytes(QDir(program).filePath(QStringLiteral("Hello.wav")), "older");
    }

    QString shippedPath(const QString& name) const { return QDir(shipped).filePath(name); }
    QString userPath(const QString& name) const { return QDir(user).filePath(name); }

    DataFolders folders() const
    {
        // The user folder is where copies go; the other two are searched in this order for bare
        // names, which is why the shipped Hello.wav wins over the program's.
        return DataFolders(user, {shipped, program}, root.filePath(QStringLiteral("cache")));
    }
};

} // namespace

class SampleSessionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theSampleAndItsFilesAreCopiedWithoutReplacingTheUsers_data()
    {
        QTest::addColumn<QStringList>("usersOwn");
        QTest::newRow("first run") << QStringList();
        QTest::newRow("the user's sample and sound are kept")
            << QStringList{QStringLiteral("Sample.chw"), QStringLiteral("Hello.wav")};
        QTest::newRow("only the user's picture is kept")
            << QStringList{QStringLiteral("Hello.jpg")};
    }

    void theSampleAndItsFilesAreCopiedWithoutReplacingTheUsers()
    {
        QFETCH(QStringList, usersOwn);
        Installation i;
        QVERIFY(i.root.isValid());
        // The folder is made only for rows with files of the user's, so on first run it does not
        // exist yet and the copy has to make it.
        for (const QString& name : usersOwn) {
            QDir().mkpath(i.user);
            WriteBytes(i.userPath(name), "mine");
        }
        // Snapshots of both source folders, compared again at the end to show that copying only
        // reads from them.
        const QMap<QString, QByteArray> shipped = Contents(i.shipped);
        const QMap<QString, QByteArray> program = Contents(i.program);

        // The result is the path of the user's copy of the sample, also when the user already had
        // one.
        QCOMPARE(CopySampleSession(i.folders()), i.userPath(QStringLiteral("Sample.chw")));

        // Morning.wav is found although its name in the sample ends in blanks; Morning.jpg, named
        // with a folder, is not copied, nor Gone.wav, found nowhere, nor Unnamed.wav. Hello.wav
        // carries the shipped bytes, not the program folder's "older" ones.
        QMap<QString, QByteArray> expected{
            {QStringLiteral("Sample.chw"), Sample},
            {QStringLiteral("Hello.wav"), "shipped Hello.wav"},
            {QStringLiteral("Hello.jpg"), "shipped Hello.jpg"},
            {QStringLiteral("Morning.wav"), "shipped Morning.wav"},
            {QStringLiteral("Beside.wav"), "beside"},
        };
        // Files the user already had keep their "mine" bytes: nothing of theirs is replaced.
        for (const QString& name : usersOwn)
            expected[name] = "mine";
        QCOMPARE(Contents(i.user), expected);
        QCOMPARE(Contents(i.shipped), shipped);
        QCOMPARE(Contents(i.program), program);
    }

    void aCopyOfAReadOnlyFileCanBeSaved()
    {
        Installation i;
        QVERIFY(i.root.isValid());
        // Making the sources read-only checks that the copies do not come out read-only with them.
        for (const QString& name : {QStringLiteral("Sample.chw"), QStringLiteral("Hello.wav")})
            QVERIFY(QFile::setPermissions(i.shippedPath(name), QFile::ReadOwner | QFile::ReadUser |
                                                                   QFile::ReadGroup |
                                                                   QFile::ReadOther));
        const QString copy = CopySampleSession(i.folders());
        QVERIFY(!copy.isEmpty());
        for (const QString& path : {copy, i.userPath(QStringLiteral("Hello.wav"))}) {
            // Both the owner-write bit and an actual open for writing are checked; Append opens
            // without emptying the file.
            QVERIFY2(QFileInfo(path).permissions() & QFile::WriteOwner, qPrintable(path));
            QFile file(path);
            QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Append), qPrintable(path));
        }
    }

    void withoutAShippedSampleNothingIsCopied()
    {
        Installation i;
        QVERIFY(i.root.isValid());
        // Without the sample, no sound or picture is copied either, and nothing lands in the user
        // folder.
        QVERIFY(QFile::remove(i.shippedPath(QStringLiteral("Sample.chw"))));
        QCOMPARE(CopySampleSession(i.folders()), QString());
        QVERIFY(Contents(i.user).isEmpty());
    }

    void aUserFolderThatCannotBeMadeGivesNoSample()
    {
        Installation i;
        QVERIFY(i.root.isValid());
        // A file stands where the folder would go.
        QDir().mkpath(QFileInfo(i.user).path());
        // mkpath cannot make a folder where a file stands, so the copy gives an empty path and
        // leaves that file's bytes as they were.
        WriteBytes(i.user, "a file");
        QCOMPARE(CopySampleSession(i.folders()), QString());
        QCOMPARE(ReadBytes(i.user), QByteArray("a file"));
    }
};

QTEST_GUILESS_MAIN(SampleSessionTest)
#include "tst_samplesession.moc"
