// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/timetext.h"

#include <QLocale>
#include <QTest>

using namespace Chirpwise;

class TimeTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function, so a default locale set by mediumTimeTextIgnoresTheLocale
    // never leaks into a later test; the C locale is the state the other tests expect.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The rows pin the twelve-hour edges: hour 0 shows as 12 AM, hour 12 as 12 PM and hour 13 as
    // 01 PM, and hours below ten keep their leading zero. Seconds are dropped, not rounded, so
    // 11:59:59 stays 11:59 AM instead of becoming 12:00 PM.
    void mediumTimeTextIsTwelveHour_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("after midnight") << QTime(0, 5) << QStringLiteral("12:05 AM");
        QTest::newRow("midnight") << QTime(0, 0) << QStringLiteral("12:00 AM");
        QTest::newRow("morning") << QTime(9, 11) << QStringLiteral("09:11 AM");
        QTest::newRow("last morning minute") << QTime(11, 59, 59) << QStringLiteral("11:59 AM");
        QTest::newRow("noon") << QTime(12, 0) << QStringLiteral("12:00 PM");
        QTest::newRow("afternoon") << QTime(13, 0) << QStringLiteral("01:00 PM");
        QTest::newRow("evening") << QTime(21, 11) << QStringLiteral("09:11 PM");
        QTest::newRow("last minute") << QTime(23, 59, 30) << QStringLiteral("11:59 PM");
        // A null QTime gives an empty string rather than any clock text.
        QTest::newRow("invalid") << QTime() << QString();
    }

    void mediumTimeTextIsTwelveHour()
    {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        QCOMPARE(MediumTimeText(time), text);
    }

    // Session files must read the same everywhere, so neither the digits nor the
    // AM/PM words may come from the user's locale.
    void mediumTimeTextIgnoresTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("Arabic digits") << QLocale(QLocale::Arabic, QLocale::Egypt);
        QTest::newRow("Korean AM/PM words") << QLocale(QLocale::Korean, QLocale::SouthKorea);
        QTest::newRow("German 24-hour") << QLocale(QLocale::German, QLocale::Germany);
    }

    // The same fixed time is written and read under each locale. Because setDefault comes first, a
    // formatter that used the default locale would give other digits, other AM/PM words or a
    // 24-hour text here.
    void mediumTimeTextIgnoresTheLocale()
    {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        QCOMPARE(MediumTimeText(QTime(21, 11)), QStringLiteral("09:11 PM"));
        // value_or(QTime()) turns a failed parse into an invalid QTime, which never equals 21:11,
        // so a refusal shows up as a mismatch instead of a crash.
        QCOMPARE(ParseTimeText(u"09:11 PM").value_or(QTime()), QTime(21, 11));
    }

    // Reading mirrors the writing rules: 12 AM is hour 0 and 12 PM is hour 12, and the AM/PM
    // letters match in any case.
    void parseTimeTextReadsValidTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        QTest::newRow("evening") << QStringLiteral("09:11 PM") << QTime(21, 11);
        QTest::newRow("morning") << QStringLiteral("09:11 AM") << QTime(9, 11);
        QTest::newRow("midnight") << QStringLiteral("12:00 AM") << QTime(0, 0);
        QTest::newRow("noon half past") << QStringLiteral("12:30 PM") << QTime(12, 30);
        QTest::newRow("one in the morning") << QStringLiteral("01:00 AM") << QTime(1, 0);
        QTest::newRow("last minute") << QStringLiteral("11:59 PM") << QTime(23, 59);
        QTest::newRow("lower-case pm") << QStringLiteral("09:11 pm") << QTime(21, 11);
        QTest::newRow("mixed-case am") << QStringLiteral("09:11 aM") << QTime(9, 11);
    }

    void parseTimeTextReadsValidTimes()
    {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        const std::optional<QTime> parsed = ParseTimeText(text);
        QVERIFY(parsed);
        QCOMPARE(*parsed, time);
    }

    // Only the exact eight-character shape is accepted: two ASCII digits, a colon, two ASCII
    // digits, one blank and AM or PM. The hour must be 01 to 12 and the minute 00 to 59. The rows
    // cover empty and partly blank field texts, out-of-range numbers, stray or missing blanks,
    // other separators, the 24-hour form and non-ASCII digits.
    void parseTimeTextRejectsOtherTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("empty field as displayed") << QStringLiteral("  :     ");
        QTest::newRow("empty field as its text") << QStringLiteral(": ");
        QTest::newRow("blank hour digit") << QStringLiteral("0 :11 PM");
        QTest::newRow("blank minute digit") << QStringLiteral("09:1  PM");
        QTest::newRow("blank letter") << QStringLiteral("09:11 P ");
        QTest::newRow("no leading zero") << QStringLiteral("9:11 PM");
        QTest::newRow("hour 13 with PM") << QStringLiteral("13:00 PM");
        QTest::newRow("hour 00") << QStringLiteral("00:30 AM");
        QTest::newRow("99 minutes") << QStringLiteral("99:99 PM");
        QTest::newRow("minute 60") << QStringLiteral("09:60 AM");
        QTest::newRow("other letters") << QStringLiteral("09:11 XM");
        QTest::newRow("AM misspelt") << QStringLiteral("09:11 MA");
        QTest::newRow("trailing blank") << QStringLiteral("09:11 PM ");
        QTest::newRow("trailing garbage") << QStringLiteral("09:11 PMx");
        QTest::newRow("leading blank") << QStringLiteral(" 09:11 PM");
        QTest::newRow("no blank before PM") << QStringLiteral("09:11PM ");
        QTest::newRow("point for colon") << QStringLiteral("09.11 PM");
        QTest::newRow("24-hour") << QStringLiteral("21:11");
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0660\u0669:\u0661\u0661 PM");
        QTest::newRow("full-width digits") << QStringLiteral("\uFF10\uFF19:\uFF11\uFF11 PM");
    }

    // Every row must yield an empty optional.
    void parseTimeTextRejectsOtherTexts()
    {
        QFETCH(QString, text);
        const std::optional<QTime> parsed = ParseTimeText(text);
        QVERIFY2(!parsed, qPrintable(parsed->toString()));
    }

    // The fields start from the clock's text and the player reads them back.
    void everyMinuteReadsBackAsWritten()
    {
        // 24 * 60 = 1440 rows, one for each minute of a day, so every hour and AM/PM pairing is
        // written and read once.
        for (int minute = 0; minute < 24 * 60; ++minute) {
            // The time is built by adding seconds to midnight: minute 1331 adds 79860 s, giving
            // 22:11, which is written as "10:11 PM".
            const QTime time = QTime(0, 0).addSecs(minute * 60);
            const QString text = MediumTimeText(time);
            // Every written text is eight characters, the one width the parser accepts, so text
            // from the clock can always go back into the fields.
            QCOMPARE(text.size(), 8);
            QCOMPARE(ParseTimeText(text).value_or(QTime()), time);
        }
    }
};

// QTEST_APPLESS_MAIN creates no application object; formatting and parsing times need none.
QTEST_APPLESS_MAIN(TimeTextTest)
#include "tst_timetext.moc"
