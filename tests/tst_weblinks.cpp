// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/version.h"
#include "gui/help/weblinks.h"
#include "support/fakeprompts.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Chirpwise;

class WebLinksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a built address with its expected text. The version row uses the program's
    // own version numbers, so it follows any change of version.
    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        QTest::newRow("web site") << WebSiteUrl()
                                  << QStringLiteral("https://www.chirpwise.org/chirpwise/");
        QTest::newRow("updates for this version")
            << UpdatesUrl(ProgramVersion::Major, ProgramVersion::Minor, ProgramVersion::Revision)
            << QStringLiteral(
                   "https://www.chirpwise.org/chirpwise/updates.cfm?maj=%1&min=%2&rev=%3")
                   .arg(ProgramVersion::Major)
                   .arg(ProgramVersion::Minor)
                   .arg(ProgramVersion::Revision);
        // The parts appear as plain decimal: 10 stays 10, with no padding or blanks.
        QTest::newRow("plain digits, no leading zeros or blanks")
            << UpdatesUrl(2, 10, 7)
            << QStringLiteral("https://www.chirpwise.org/chirpwise/updates.cfm?maj=2&min=10&rev=7");
    }

    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(address, expected);
        // The address must also be a URL that QUrl accepts in StrictMode.
        QVERIFY(QUrl(address, QUrl::StrictMode).isValid());
    }

    // The opener records the URL it gets and reports success, so OpenURL returns true and shows no
    // message.
    void openingHandsTheAddressToTheOpener()
    {
        FakePrompts prompts;
        QList<QUrl> opened;
        const auto opener = [&](const QUrl& url) {
            opened << url;
            return true;
        };
        const QString updates =
            UpdatesUrl(ProgramVersion::Major, ProgramVersion::Minor, ProgramVersion::Revision);
        QVERIFY(OpenURL(updates, prompts, opener));
        // Exactly one call, carrying the address as a QUrl.
        QCOMPARE(opened, QList<QUrl>{QUrl(updates)});
        // The query reaches the browser as written.
        QCOMPARE(opened.first().toString(), updates);
        QVERIFY(prompts.messages.isEmpty());
    }

    // An opener that reports failure is called once, with no retry, and OpenURL returns false and
    // shows a single exclamation box that offers no choices.
    void aFailingOpenerSaysNoBrowserWasFound()
    {
        FakePrompts prompts;
        int calls = 0;
        const auto opener = [&](const QUrl&) {
            ++calls;
            return false;
        };
        QVERIFY(!OpenURL(WebSiteUrl(), prompts, opener));
        QCOMPARE(calls, 1);
        QCOMPARE(prompts.messages.size(), 1);
        const FakePrompts::Message& box = prompts.messages.first();
        QCOMPARE(box.text, QStringLiteral("Could not find associated Browser"));
        QCOMPARE(box.title, QStringLiteral("Browser Not Found"));
        QCOMPARE(box.icon, Prompts::Icon::Exclamation);
        QVERIFY(!box.choices);
    }

    // The desktop's opener is xdg-open, here a stand-in that notes the address
    // and its own process and ends with the status of the row. An xdg-open that
    // finds no browser ends with 3, one whose browser failed with 4.
    void theDesktopOpenerTellsWhatXdgOpenFound_data()
    {
        // status is the exit code of the script for the row; messages are the texts expected once
        // the process has ended.
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("messages");
        const QStringList notFound{QStringLiteral("Could not find associated Browser")};
        QTest::newRow("a browser took it") << 0 << QStringList();
        QTest::newRow("no browser installed") << 3 << notFound;
        QTest::newRow("the browser failed") << 4 << notFound;
    }

    void theDesktopOpenerTellsWhatXdgOpenFound()
    {
        QFETCH(int, status);
        QFETCH(QStringList, messages);
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes its first argument to <script>.address and its process id to
        // <script>.pid, then exits with the row's status.
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "printf '%s' \"$1\" >\"$0.address\"\n"
                                    "echo $$ >\"$0.pid\"\n"
                                    "exit %1\n")
                         .arg(status)
                         .toUtf8());
        script.close();
        // Only the owner may read, write and run the script; without the execute bit it could not
        // be run from PATH.
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        // The guard restores PATH when the function is left, even when a check returns early.
        const auto restorePath = qScopeGuard([&path] { qputenv("PATH", path); });
        // The temporary folder goes first in PATH, so this xdg-open is found before any other.
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
        FakePrompts prompts;
        const QString updates =
            UpdatesUrl(ProgramVersion::Major, ProgramVersion::Minor, ProgramVersion::Revision);

        // Nothing is known when the command returns.
        QVERIFY(OpenURL(updates, prompts));
        // The two-argument OpenURL uses the desktop opener and returns true even for a failing
        // status, because the outcome comes only later.
        QVERIFY(prompts.messages.isEmpty());
        // Reads a note the script left, or gives an empty string while the file does not exist
        // yet.
        const auto noted = [&script](const char* what) {
            QFile file(script.fileName() + QLatin1Char('.') + QLatin1String(what));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        QString pid;
        // QTRY_VERIFY polls, running the event loop between tries, until the script has written
        // its process id.
        QTRY_VERIFY((pid = noted("pid").trimmed()).size() > 0);
        // Once its process is gone, the program has heard how it ended.
        QTRY_VERIFY(!QFileInfo::exists(QStringLiteral("/proc/") + pid));
        // Status 0 leaves no message; 3 and 4 each give the single no-browser message.
        QCOMPARE(prompts.messageTexts(), messages);
        // The script received the address as one argument, unchanged.
        QCOMPARE(noted("address"), updates);
    }

    void noOpenerAtAllCountsAsNoBrowser()
    {
        FakePrompts prompts;
        // A default-constructed UrlOpener gives the same false result and no-browser message as a
        // failing one.
        QVERIFY(!OpenURL(WebSiteUrl(), prompts, UrlOpener()));
        QCOMPARE(prompts.messageTexts(),
                 QStringList{QStringLiteral("Could not find associated Browser")});
    }
};

// QTEST_GUILESS_MAIN creates only a QCoreApplication, enough for the event loop the QTRY checks
// run.
QTEST_GUILESS_MAIN(WebLinksTest)
#include "tst_weblinks.moc"
