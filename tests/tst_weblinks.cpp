// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/version.h"
#include "gui/help/weblinks.h"
#include "support/fakeprompts.h"

#include <QTest>
#include <QUrl>

using namespace Chirpwise;

class WebLinksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        QTest::newRow("plain digits, no leading zeros or blanks")
            << UpdatesUrl(2, 10, 7)
            << QStringLiteral("https://www.chirpwise.org/chirpwise/updates.cfm?maj=2&min=10&rev=7");
    }

    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(address, expected);
        QVERIFY(QUrl(address, QUrl::StrictMode).isValid());
    }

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
        QCOMPARE(opened, QList<QUrl>{QUrl(updates)});
        // The query reaches the browser as written.
        QCOMPARE(opened.first().toString(), updates);
        QVERIFY(prompts.messages.isEmpty());
    }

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

    void noOpenerAtAllCountsAsNoBrowser()
    {
        FakePrompts prompts;
        QVERIFY(!OpenURL(WebSiteUrl(), prompts, UrlOpener()));
        QCOMPARE(prompts.messageTexts(),
                 QStringList{QStringLiteral("Could not find associated Browser")});
    }
};

QTEST_GUILESS_MAIN(WebLinksTest)
#include "tst_weblinks.moc"
