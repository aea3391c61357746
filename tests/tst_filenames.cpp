// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/filenames.h"

#include <QTest>

using namespace Chirpwise;

// Each data function pairs an input path with the name the function under test should return, and
// the matching test slot fetches both columns and compares.
class FileNamesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void removeExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("result");
        QTest::newRow("extension") << QStringLiteral("Talk.chw") << QStringLiteral("Talk");
        QTest::newRow("none") << QStringLiteral("Talk") << QStringLiteral("Talk");
        // A path that is nothing but an extension, like an empty path, falls back to the name
        // "new" rather than an empty string.
        QTest::newRow("only an extension") << QStringLiteral(".chw") << QStringLiteral("new");
        QTest::newRow("empty") << QString() << QStringLiteral("new");
        // Blanks after the extension are trimmed as well, so "Talk.chw  " gives "Talk".
        QTest::newRow("trailing blanks") << QStringLiteral("Talk.chw  ") << QStringLiteral("Talk");
        // Only the text after the last dot is taken as the extension, so "a.b.chw" keeps "a.b".
        QTest::newRow("last dot counts") << QStringLiteral("a.b.chw") << QStringLiteral("a.b");
        QTest::newRow("full path")
            << QStringLiteral("/home/b/Talk.chw") << QStringLiteral("/home/b/Talk");
        // A dot that comes before the last separator belongs to a folder, so "/home/b.v2/Talk" has
        // no extension to drop; the next row checks the same with backslashes.
        QTest::newRow("dot only in a folder")
            << QStringLiteral("/home/b.v2/Talk") << QStringLiteral("/home/b.v2/Talk");
        QTest::newRow("dot only in a backslash folder")
            << QStringLiteral("C:\\Birds.v2\\Talk") << QStringLiteral("C:\\Birds.v2\\Talk");
    }

    void removeExtension()
    {
        QFETCH(QString, path);
        QFETCH(QString, result);
        QCOMPARE(RemoveExtension(path), result);
    }

    // ExtractFileName keeps the text after the last slash or backslash. Blanks are trimmed only
    // when a separator was found, so a bare "Talk.chw " is returned as it is, and a path ending in
    // a separator gives an empty name.
    void extractFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("result");
        QTest::newRow("backslashes")
            << QStringLiteral("C:\\Birds\\Talk.chw") << QStringLiteral("Talk.chw");
        QTest::newRow("slashes") << QStringLiteral("C:/Birds/Talk.chw")
                                 << QStringLiteral("Talk.chw");
        QTest::newRow("bare name") << QStringLiteral("Talk.chw") << QStringLiteral("Talk.chw");
        QTest::newRow("bare name keeps blanks")
            << QStringLiteral("Talk.chw ") << QStringLiteral("Talk.chw ");
        QTest::newRow("path loses blanks")
            << QStringLiteral("/b/Talk.chw ") << QStringLiteral("Talk.chw");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("ends in a separator") << QStringLiteral("/home/b/") << QString();
    }

    void extractFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, result);
        QCOMPARE(ExtractFileName(path), result);
    }

    // BackupName follows the same extension rules as RemoveExtension and then adds ".bak":
    // "Talk.chw" becomes "Talk.bak", an extensionless "Talk" just gains ".bak", and a lone ".chw"
    // falls back to "new.bak".
    void backupLiesBesideTheSession()
    {
        QCOMPARE(BackupName(QStringLiteral("/home/b/Talk.chw")),
                 QStringLiteral("/home/b/Talk.bak"));
        QCOMPARE(BackupName(QStringLiteral("/home/b.v2/Talk")),
                 QStringLiteral("/home/b.v2/Talk.bak"));
        QCOMPARE(BackupName(QStringLiteral(".chw")), QStringLiteral("new.bak"));
    }
};

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication, since only strings are handled.
QTEST_GUILESS_MAIN(FileNamesTest)
#include "tst_filenames.moc"
