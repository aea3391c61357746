// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/commandline.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

using namespace Chirpwise;

// Lets the CommandLine::Action enum be stored in QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(CommandLine::Action)

class CommandLineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The name and version set here are what the expected texts begin with, such as "Chirpwise
        // 1.2.3".
        QCoreApplication::setApplicationName(QStringLiteral("Chirpwise"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    }

    void readsWhatTheProgramIsAskedToDo_data()
    {
        // Each row holds the arguments after the program name, the expected action and session
        // file, and a prefix that the printed or refused text must start with.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        using Action = CommandLine::Action;
        // Relative files are expected to come back made absolute against the current directory;
        // the trailing slash lets a relative name be appended directly.
        const QString here = QDir::currentPath() + QLatin1Char('/');
        QTest::newRow("nothing: the window")
            << QStringList() << Action::Window << QString() << QString();
        QTest::newRow("a file, made absolute")
            << QStringList{QStringLiteral("sessions/Morning.chw")} << Action::Window
            << here + QStringLiteral("sessions/Morning.chw") << QString();
        QTest::newRow("an absolute file")
            << QStringList{QStringLiteral("/srv/Morning.chw")} << Action::Window
            << QStringLiteral("/srv/Morning.chw") << QString();
        // A file address is turned into its local path, with %20 decoded to a space.
        QTest::newRow("a file address")
            << QStringList{QStringLiteral("file:///srv/Morning%20session.chw")} << Action::Window
            << QStringLiteral("/srv/Morning session.chw") << QString();
        // After "--", "--play" is read as a file name rather than an option, and is made absolute
        // like any other file.
        QTest::newRow("a file named like an option after --")
            << QStringList{QStringLiteral("--"), QStringLiteral("--play")} << Action::Window
            << here + QStringLiteral("--play") << QString();
        // With --play the file is kept exactly as typed, not made absolute as it is for the
        // window.
        QTest::newRow("play, the file as given")
            << QStringList{QStringLiteral("--play"), QStringLiteral("Morning.chw")} << Action::Play
            << QStringLiteral("Morning.chw") << QString();
        QTest::newRow("play=") << QStringList{QStringLiteral("--play=Morning.chw")} << Action::Play
                               << QStringLiteral("Morning.chw") << QString();
        // --version and its short form -v both print the name and version followed by a newline.
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << Action::Print
                                 << QString() << QStringLiteral("Chirpwise 1.2.3\n");
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << Action::Print << QString()
                            << QStringLiteral("Chirpwise 1.2.3\n");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << Action::Print << QString()
                              << QStringLiteral("Usage: ");
        // -h wins even when it comes after a file: the action is Print and no session file is
        // kept.
        QTest::newRow("help wins over a file")
            << QStringList{QStringLiteral("Morning.chw"), QStringLiteral("-h")} << Action::Print
            << QString() << QStringLiteral("Usage: ");
        QTest::newRow("help-all") << QStringList{QStringLiteral("--help-all")} << Action::Print
                                  << QString() << QStringLiteral("Usage: ");
        // An unknown option is refused with its name shown without dashes, followed by the usage
        // text.
        QTest::newRow("an unknown option")
            << QStringList{QStringLiteral("--loud")} << Action::Refuse << QString()
            << QStringLiteral("Chirpwise: Unknown option 'loud'.\n\nUsage: ");
        // A single dash before a long name is refused with the same message as two dashes.
        QTest::newRow("an unknown option of one dash")
            << QStringList{QStringLiteral("-loud")} << Action::Refuse << QString()
            << QStringLiteral("Chirpwise: Unknown option 'loud'.\n\nUsage: ");
        // Qt's own options and their values are left to the window's QApplication.
        QTest::newRow("Qt's style and style sheet, then a file")
            << QStringList{QStringLiteral("-style"), QStringLiteral("fusion"),
                           QStringLiteral("-stylesheet"), QStringLiteral("big.qss"),
                           QStringLiteral("Morning.chw")}
            << Action::Window << here + QStringLiteral("Morning.chw") << QString();
        // Qt's options are also accepted in the "=" form and with two dashes, and here no file is
        // named, so the session file stays empty.
        QTest::newRow("Qt's options with = and two dashes")
            << QStringList{QStringLiteral("-stylesheet=big.qss"),
                           QStringLiteral("--platform=offscreen")}
            << Action::Window << QString() << QString();
        // -reverse takes no value, so the argument after it is read as the session file.
        QTest::newRow("a file after Qt's option without a value")
            << QStringList{QStringLiteral("-reverse"), QStringLiteral("Morning.chw")}
            << Action::Window << here + QStringLiteral("Morning.chw") << QString();
        // Qt's options with values may come both before and after --play without their values
        // being taken as session files.
        QTest::newRow("play with Qt's options")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                           QStringLiteral("--play"),    QStringLiteral("Morning.chw"),
                           QStringLiteral("-session"),  QStringLiteral("1234")}
            << Action::Play << QStringLiteral("Morning.chw") << QString();
        // A Qt option that needs a value is refused when nothing follows it.
        QTest::newRow("Qt's option without its value")
            << QStringList{QStringLiteral("-style")} << Action::Refuse << QString()
            << QStringLiteral("Chirpwise: Missing value after '-style'.\n\nUsage: ");
        QTest::newRow("play without a file")
            << QStringList{QStringLiteral("--play")} << Action::Refuse << QString()
            << QStringLiteral("Chirpwise: Missing value after '--play'.\n\nUsage: ");
        // A second file is refused instead of silently dropping one of the two.
        QTest::newRow("two files")
            << QStringList{QStringLiteral("a.chw"), QStringLiteral("b.chw")} << Action::Refuse
            << QString() << QStringLiteral("Chirpwise: Name one session file only.\n\nUsage: ");
        // --play with an extra file has its own message, distinct from the one for two files.
        QTest::newRow("play and a file")
            << QStringList{QStringLiteral("--play"), QStringLiteral("a.chw"),
                           QStringLiteral("b.chw")}
            << Action::Refuse << QString()
            << QStringLiteral("Chirpwise: --play takes one session file and no other.\n\nUsage: ");
    }

    void readsWhatTheProgramIsAskedToDo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Action, action);
        QFETCH(QString, file);
        QFETCH(QString, text);
        // The program name is prepended because the parser expects a full argument list with it
        // first.
        const CommandLine read =
            ParseCommandLine(QStringList{QStringLiteral("chirpwise")} + arguments);
        QCOMPARE(read.action, action);
        QCOMPARE(read.sessionFile, file);
        // On failure the whole text is printed, so a wrong prefix shows what was produced instead.
        QVERIFY2(read.text.startsWith(text), qPrintable(read.text));
        // Every text ending in a usage prefix must go on to list both ways of naming a session
        // file.
        if (text.endsWith(QLatin1String("Usage: "))) {
            QVERIFY(read.text.contains(QLatin1String("--play <FILE.chw>")));
            QVERIFY(read.text.contains(QLatin1String("[FILE.chw]")));
        }
    }

    void readsTheDiaryAndTheDateItStartsFrom_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<QDate>("since");
        // Rows for --diary and the date --since starts it from; text is again a required prefix.
        QTest::addColumn<QString>("text");
        using Action = CommandLine::Action;
        // Without --since the date stays null, meaning the whole diary.
        QTest::newRow("all of it")
            << QStringList{QStringLiteral("--diary")} << Action::Diary << QDate() << QString();
        QTest::newRow("from a date")
            << QStringList{QStringLiteral("--diary"), QStringLiteral("--since"),
                           QStringLiteral("2026-12-01")}
            << Action::Diary << QDate(2026, 12, 1) << QString();
        // --since may come before --diary, and may use the "=" form.
        QTest::newRow("since= first")
            << QStringList{QStringLiteral("--since=2026-02-28"), QStringLiteral("--diary")}
            << Action::Diary << QDate(2026, 2, 28) << QString();
        // A month of 13 is refused, and the message quotes the value as typed.
        QTest::newRow("a month that is not")
            << QStringList{QStringLiteral("--diary"), QStringLiteral("--since"),
                           QStringLiteral("2026-13-01")}
            << Action::Refuse << QDate()
            << QStringLiteral("Chirpwise: --since takes a date such as 2026-12-01, not "
                              "\"2026-13-01\".\n\nUsage: ");
        // A date that matches the pattern but does not exist, such as 30 February, is refused too.
        QTest::newRow("a day the month lacks")
            << QStringList{QStringLiteral("--diary"), QStringLiteral("--since=2026-02-30")}
            << Action::Refuse << QDate()
            << QStringLiteral("Chirpwise: --since takes a date such as 2026-12-01, not "
                              "\"2026-02-30\".\n\nUsage: ");
        // Relative words are not read as dates.
        QTest::newRow("a date in words")
            << QStringList{QStringLiteral("--diary"), QStringLiteral("--since"),
                           QStringLiteral("yesterday")}
            << Action::Refuse << QDate()
            << QStringLiteral("Chirpwise: --since takes a date such as 2026-12-01, not "
                              "\"yesterday\".\n\nUsage: ");
        QTest::newRow("since without its date")
            << QStringList{QStringLiteral("--diary"), QStringLiteral("--since")} << Action::Refuse
            << QDate() << QStringLiteral("Chirpwise: Missing value after '--since'.\n\nUsage: ");
        // --since without --diary is refused rather than ignored.
        QTest::newRow("since alone")
            << QStringList{QStringLiteral("--since"), QStringLiteral("2026-12-01")}
            << Action::Refuse << QDate()
            << QStringLiteral("Chirpwise: --since goes with --diary only.\n\nUsage: ");
        // The diary refuses a session file and --play with one shared message.
        QTest::newRow("the diary and a file")
            << QStringList{QStringLiteral("--diary"), QStringLiteral("a.chw")} << Action::Refuse
            << QDate()
            << QStringLiteral("Chirpwise: --diary takes no session file and no --play.\n\nUsage: ");
        QTest::newRow("the diary and play")
            << QStringList{QStringLiteral("--diary"), QStringLiteral("--play"),
                           QStringLiteral("a.chw")}
            << Action::Refuse << QDate()
            << QStringLiteral("Chirpwise: --diary takes no session file and no --play.\n\nUsage: ");
    }

    void readsTheDiaryAndTheDateItStartsFrom()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Action, action);
        QFETCH(QDate, since);
        QFETCH(QString, text);
        const CommandLine read =
            ParseCommandLine(QStringList{QStringLiteral("chirpwise")} + arguments);
        QCOMPARE(read.action, action);
        QCOMPARE(read.since, since);
        QVERIFY2(read.text.startsWith(text), qPrintable(read.text));
        // Every refusal's usage text also lists --since with its date form.
        if (action == CommandLine::Action::Refuse)
            QVERIFY(read.text.contains(QLatin1String("--since <YYYY-MM-DD>")));
    }

    // --help lists the program's own options; --help-all Qt's too.
    void helpAllListsQtsOptions_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("listsQt");
        QTest::newRow("--help") << QStringLiteral("--help") << false;
        QTest::newRow("--help-all") << QStringLiteral("--help-all") << true;
    }

    void helpAllListsQtsOptions()
    {
        QFETCH(QString, option);
        QFETCH(bool, listsQt);
        // Only the option itself follows the program name, so the text is whatever that option
        // prints.
        const QString help = ParseCommandLine({QStringLiteral("chirpwise"), option}).text;
        QVERIFY2(help.contains(QLatin1String("--play <FILE.chw>")), qPrintable(help));
        // Plain --help still mentions --help-all, so users can find Qt's options.
        QVERIFY2(help.contains(QLatin1String("--help-all")), qPrintable(help));
        // What the program does beyond its options: signals and exit statuses.
        for (const char* told : {"SIGHUP", "status 0", "1 when no sound device", "2 for a wrong"})
            QVERIFY2(help.contains(QLatin1String(told)), told);
        // Each of Qt's options must appear with --help-all and must be absent with plain --help.
        for (const char* qt : {"style <style>", "stylesheet <file>", "platform <name[:options]>",
                               "reverse ", "session <session>"})
            QVERIFY2(help.contains(QLatin1String(qt)) == listsQt, qt);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
