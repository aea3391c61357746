// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/datafolders.h"
#include "support/filebytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Chirpwise;

namespace {

// A user's data folder, two shipped folders and the program's own folder, each
// of them known by a letter in the test tables.
struct Folders
{
    // Holds one subfolder per letter, so a letter's folder is the root path plus that letter.
    // Because of QTemporaryDir, the whole tree goes when the Folders value is destroyed.
    QTemporaryDir root;

    // Only builds the path. The folder exists once put() or mkpath has made it, and letters no
    // test fills, such as 'c', are never created.
    QString path(QChar letter) const { return root.filePath(QString(letter)); }

    DataFolders folders() const
    {
        // The user's folder comes first, then the shipped list a, b, e in that order, then 'c'.
        // The lookup tests below depend on the order of that list.
        return DataFolders(path(u'u'), {path(u'a'), path(u'b'), path(u'e')}, path(u'c'));
    }

    // Puts a file of that name in each folder `where` names.
    void put(const QString& where, const QString& name) const
    {
        // An empty `where` makes nothing, which is how the "nowhere" rows get no file at all.
        for (const QChar letter : where) {
            QVERIFY(QDir().mkpath(path(letter)));
            // Each copy holds the one byte of its own letter, so copies in different folders
            // differ in content. The tests still only compare the paths returned.
            WriteBytes(QDir(path(letter)).filePath(name), QByteArray(1, char(letter.unicode())));
        }
    }
};

} // namespace

class DataFoldersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // "u" the user's data, "a" and "b" shipped data, "e" beside the executable.
    void bareNamesAreLookedUpInOrder_data()
    {
        // "holders" lists the letters of the folders that get the file. "found" is the letter
        // whose folder the answer must be in; only its first character is used.
        QTest::addColumn<QString>("holders");
        QTest::addColumn<QString>("found");
        QTest::newRow("the user's own") << QStringLiteral("u") << QStringLiteral("u");
        QTest::newRow("the user's before the shipped")
            << QStringLiteral("uabe") << QStringLiteral("u");
        QTest::newRow("shipped") << QStringLiteral("b") << QStringLiteral("b");
        QTest::newRow("the first shipped folder first")
            << QStringLiteral("abe") << QStringLiteral("a");
        QTest::newRow("beside the executable last") << QStringLiteral("e") << QStringLiteral("e");
        // With no file anywhere, resolve still answers a path in the user's folder, where a new
        // file of that name can be made.
        QTest::newRow("nowhere: a new file of the user's") << QString() << QStringLiteral("u");
    }

    void bareNamesAreLookedUpInOrder()
    {
        QFETCH(QString, holders);
        QFETCH(QString, found);
        Folders f;
        QVERIFY(f.root.isValid());
        // The space in the name checks that a bare name with a space is looked up whole. For
        // example, holders "abe" expects <root>/a/Hello wav.wav.
        f.put(holders, QStringLiteral("Hello wav.wav"));
        QCOMPARE(f.folders().resolve(QStringLiteral("Hello wav.wav")),
                 QDir(f.path(found.front())).filePath(QStringLiteral("Hello wav.wav")));
    }

    void namesWithAFolderAreUsedAsWritten_data()
    {
        QTest::addColumn<QString>("name");
        // Any name holding a slash or backslash, or an empty name, must come back unchanged from
        // resolve.
        QTest::newRow("absolute path") << QStringLiteral("/home/a/Hello.wav");
        QTest::newRow("relative path") << QStringLiteral("sounds/Hello.wav");
        QTest::newRow("backslash path") << QStringLiteral("C:\\Sounds\\Hello.wav");
        QTest::newRow("empty stays empty") << QString();
    }

    void namesWithAFolderAreUsedAsWritten()
    {
        QFETCH(QString, name);
        Folders f;
        QVERIFY(f.root.isValid());
        // A file of the same bare name everywhere changes nothing.
        f.put(QStringLiteral("uabe"), QStringLiteral("Hello.wav"));
        // This holds even though every folder has a Hello.wav: the relative "sounds/Hello.wav" is
        // not resolved against any of them.
        QCOMPARE(f.folders().resolve(name), name);
    }

    void shippedFilesAndFoldersAreFoundInOrder_data()
    {
        QTest::addColumn<QString>("holders");
        QTest::addColumn<QString>("found");
        // The user's folder is skipped by shippedFile. "uab" answers in a, and "ue" answers in e,
        // the last shipped folder.
        QTest::newRow("first shipped") << QStringLiteral("uab") << QStringLiteral("a");
        QTest::newRow("beside the executable") << QStringLiteral("ue") << QStringLiteral("e");
        // Named in the first shipped folder, for a message that says where it was looked for.
        QTest::newRow("nowhere") << QStringLiteral("u") << QStringLiteral("a");
    }

    void shippedFilesAndFoldersAreFoundInOrder()
    {
        QFETCH(QString, holders);
        QFETCH(QString, found);
        Folders f;
        QVERIFY(f.root.isValid());
        // Makes a "help" subfolder rather than a file, so shippedFile must also find folders.
        for (const QChar letter : holders)
            QVERIFY(QDir().mkpath(QDir(f.path(letter)).filePath(QStringLiteral("help"))));
        QCOMPARE(f.folders().shippedFile(QStringLiteral("help")),
                 QDir(f.path(found.front())).filePath(QStringLiteral("help")));
    }

    void oneFolderHoldsEverything()
    {
        // A single folder serves as user data, the only shipped folder and the cache.
        const DataFolders folders(QStringLiteral("/opt/cw"));
        QCOMPARE(folders.userData(), QStringLiteral("/opt/cw"));
        QCOMPARE(folders.shipped(), QStringList{QStringLiteral("/opt/cw")});
        QCOMPARE(folders.cache(), QStringLiteral("/opt/cw"));
        // The bare name resolves into the one folder even though no such file exists there.
        QCOMPARE(folders.resolve(QStringLiteral("Hello.wav")), QStringLiteral("/opt/cw/Hello.wav"));
        QCOMPARE(folders.cacheFile(QStringLiteral("~chw_tmp0.wav")),
                 QStringLiteral("/opt/cw/~chw_tmp0.wav"));
        // With no folders at all, shippedFile has nothing to name and answers an empty string.
        QCOMPARE(DataFolders(QString(), {}, QString()).shippedFile(QStringLiteral("help")),
                 QString());
    }

    void ordinaryFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ordinary");
        // Zero length and a link to a regular file still count as ordinary. A missing name, a
        // folder, a dot-named file, a broken link and an empty name do not.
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
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto make = [&](const QString& file, const QByteArray& bytes) {
            QFile f(dir.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        make(QStringLiteral("a.wav"), "RIFF");
        make(QStringLiteral("empty.wav"), QByteArray());
        make(QStringLiteral(".hidden.wav"), "RIFF");
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        // QFile::link takes the target first and the link's name second. broken.wav points at
        // gone.wav, which is never made.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("a.wav")),
                            dir.filePath(QStringLiteral("link.wav"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.wav")),
                            dir.filePath(QStringLiteral("broken.wav"))));

        // Keeps the "empty name" row asking about an empty path, not a path built from the
        // temporary folder.
        const QString path = name.isEmpty() ? QString() : dir.filePath(name);
        QCOMPARE(IsOrdinaryFile(path), ordinary);
    }
};

// The tests need no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(DataFoldersTest)
#include "tst_datafolders.moc"
