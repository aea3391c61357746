/*
 * Checks two helpers with data-driven Qt tests. ProgramFolder::resolve is expected to join a bare
 * file name onto the folder it was built with, while leaving paths with a slash or backslash, and
 * the empty string, as they are. IsOrdinaryFile is expected to accept only an existing, non-hidden
 * regular file, or a link that reaches one. Each _data slot fills the rows that its same-named
 * test slot then fetches column by column.
 */
#include "core/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Chirpwise;

class ProgramFolderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only a name with no folder part gets the folder put in front; blanks inside the name are
    // kept, and a relative path such as sounds/b.wav is not anchored to the folder.
    void namesResolveAgainstTheProgramFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("bare name")
            << QStringLiteral("Hello.wav") << QStringLiteral("/opt/cw/Hello.wav");
        QTest::newRow("bare name with blanks")
            << QStringLiteral("Good bird.wav") << QStringLiteral("/opt/cw/Good bird.wav");
        QTest::newRow("absolute path")
            << QStringLiteral("/home/a/b.wav") << QStringLiteral("/home/a/b.wav");
        QTest::newRow("relative path")
            << QStringLiteral("sounds/b.wav") << QStringLiteral("sounds/b.wav");
        QTest::newRow("backslash path")
            << QStringLiteral("C:\\Sounds\\b.wav") << QStringLiteral("C:\\Sounds\\b.wav");
        QTest::newRow("empty stays empty") << QString() << QString();
    }

    void namesResolveAgainstTheProgramFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, resolved);
        // A fresh ProgramFolder on /opt/cw is built for each row, so Hello.wav must come back as
        // /opt/cw/Hello.wav.
        QCOMPARE(ProgramFolder(QStringLiteral("/opt/cw")).resolve(name), resolved);
    }

    void ordinaryFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ordinary");
        QTest::newRow("regular file") << QStringLiteral("a.wav") << true;
        QTest::newRow("empty regular file") << QStringLiteral("empty.wav") << true;
        QTest::newRow("missing") << QStringLiteral("missing.wav") << false;
        QTest::newRow("folder") << QStringLiteral("folder") << false;
        QTest::newRow("hidden") << QStringLiteral(".hidden.wav") << false;
        QTest::newRow("link to a file") << QStringLiteral("link.wav") << true;
        QTest::newRow("broken link") << QStringLiteral("broken.wav") << false;
        QTest::newRow("empty name") << QString() << false;
    }

    void ordinaryFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, ordinary);
        // Every row rebuilds the same fixture in its own temporary folder, so rows never depend on
        // each other; only the name looked up differs.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A failing QVERIFY inside this lambda records the failure and returns from the lambda,
        // not from the test slot.
        const auto make = [&](const QString& file, const QByteArray& bytes) {
            QFile f(dir.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        make(QStringLiteral("a.wav"), "RIFF");
        make(QStringLiteral("empty.wav"), QByteArray());
        make(QStringLiteral(".hidden.wav"), "RIFF");
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("a.wav")),
                            dir.filePath(QStringLiteral("link.wav"))));
        // gone.wav is never created, so broken.wav is a link with no target and must count as not
        // ordinary.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.wav")),
                            dir.filePath(QStringLiteral("broken.wav"))));

        // An empty name becomes an empty path rather than the temporary folder itself, which would
        // be a directory.
        const QString path = name.isEmpty() ? QString() : dir.filePath(name);
        QCOMPARE(IsOrdinaryFile(path), ordinary);
    }
};

QTEST_GUILESS_MAIN(ProgramFolderTest)
#include "tst_programfolder.moc"
