// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/numbertext.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>

using namespace Chirpwise;

class NumberTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows fix the reading rules. Spaces and tabs are skipped, then an optional ASCII sign,
    // digits and one point are read, and reading stops at anything else. With no digit the result
    // is 0, and so is anything starting with a newline, a no-break space or non-ASCII digits.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        // Each row is named after its own input text.
        const auto row = [](const char* text, double expected) {
            QTest::newRow(text) << QString::fromUtf8(text) << expected;
        };
        row("12", 12);
        row("12abc", 12);
        row("", 0);
        row("abc", 0);
        row(" 7", 7);
        row("\t 7", 7);
        row("1.2.3", 1.2);
        row(".5", 0.5);
        row("5.", 5);
        row(".", 0);
        row("..5", 0);
        row("0012", 12);
        row("19.50", 19.5);
        row("12.50 sec", 12.5);
        row("1 2", 1);
        row("1,5", 1);
        // Reading stops before the exponent letter, so "3e5" reads as 3. Likewise only the "0" of
        // "0x1A" is a number.
        row("3e5", 3);
        row("0x1A", 0);
        row("-3", -3);
        row("-.5", -0.5);
        row("+4", 4);
        row("-", 0);
        // A sign must be directly followed by a digit or a point. "- 3" and "--3" therefore read
        // as 0.
        row("- 3", 0);
        row("--3", 0);
        row("abc12", 0);
        row("\u00a07", 0);
        row("\uff11\uff12", 0);
        row("\u0663", 0);
        row("\n7", 0);
    }

    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(LeadingNumber(text), expected);
    }

    void leadingNumberIsNeverNegativeZero()
    {
        // std::signbit catches negative zero, which a plain comparison would miss because -0.0 ==
        // 0.0.
        for (const QString& text : {QStringLiteral("-0"), QStringLiteral("-0.000"),
                                    QStringLiteral("-"), QStringLiteral("-.0")}) {
            QVERIFY2(!std::signbit(LeadingNumber(text)), qPrintable(text));
            QVERIFY2(!std::signbit(LeadingFloat(text)), qPrintable(text));
        }
    }

    // Overlong input clamps to the largest finite double instead of becoming infinity. A digit 400
    // places after the point underflows to 0. A million leading zeros still read as 42.
    void leadingNumberOutOfRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        const double largest = std::numeric_limits<double>::max();
        QTest::newRow("400 nines") << QString(400, u'9') << largest;
        QTest::newRow("minus 400 nines") << u'-' + QString(400, u'9') << -largest;
        QTest::newRow("zeros then 400 nines")
            << QStringLiteral("000") + QString(400, u'9') + QStringLiteral(".5") << largest;
        QTest::newRow("400 zeros after the point")
            << QStringLiteral("0.") + QString(400, u'0') + u'1' << 0.0;
        QTest::newRow("a million digits") << u'1' + QString(1000000, u'0') << largest;
        QTest::newRow("a million zeros") << QString(1000000, u'0') + QStringLiteral("42") << 42.0;
    }

    void leadingNumberOutOfRange()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(LeadingNumber(text), expected);
    }

    void readingIgnoresTheLocale()
    {
        // Both the Qt default locale and the C locale are switched to German, where the comma is
        // the decimal mark.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const std::string savedC = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        const double number = LeadingNumber(u"1.5");
        const float single = LeadingFloat(u"1,5");
        const QString text = TwoDecimalsText(1234.5);
        // Both locales are restored before any check runs, because a failing QCOMPARE returns at
        // once and would otherwise leave the German locale set for later tests.
        std::setlocale(LC_ALL, savedC.c_str());
        QLocale::setDefault(saved);
        QCOMPARE(number, 1.5);
        QCOMPARE(single, 1.0f);
        QCOMPARE(text, QStringLiteral("1234.50"));
    }

    // Rows show truncation toward zero (2.7 gives 2, -2.7 gives -2) and clamping to -32768..32767
    // instead of wrapping. For example, 65537 gives 32767.
    void leadingWholeNumber16_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        const auto row = [](const char* text, int expected) {
            QTest::newRow(text) << QString::fromUtf8(text) << expected;
        };
        row("15", 15);
        row("0", 0);
        row("", 0);
        row("abc", 0);
        row("3 times", 3);
        row("2.7", 2);
        row("2.5", 2);
        row("-2.7", -2);
        row("-3", -3);
        row(".9", 0);
        row("32767", 32767);
        row("32768", 32767);
        row("99999", 32767);
        row("-32768", -32768);
        row("-32769", -32768);
        row("-99999", -32768);
        row("65537", 32767);
        row("99999999999999999999999", 32767);
        QTest::newRow("400 nines") << QString(400, u'9') << 32767;
        QTest::newRow("minus 400 nines") << u'-' + QString(400, u'9') << -32768;
    }

    void leadingWholeNumber16()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        // The result is cast to int so that it compares with the int column.
        QCOMPARE(int(LeadingWholeNumber16(text)), expected);
    }

    void leadingFloat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("expected");
        const auto row = [](const char* text, float expected) {
            QTest::newRow(text) << QString::fromUtf8(text) << expected;
        };
        row("19.5", 19.5f);
        row("19.50", 19.5f);
        row("2.1", 2.1f);
        row("0.1", 0.1f);
        row(".5", 0.5f);
        row("", 0.0f);
        row("abc", 0.0f);
        row("-.5", -0.5f);
        row("12abc", 12.0f);
        // 16777217 has no float; the nearest float is 16777216. Fifty nines clamp to the largest
        // float.
        row("16777217", 16777216.0f);
        QTest::newRow("50 nines") << QString(50, u'9') << std::numeric_limits<float>::max();
        QTest::newRow("minus 50 nines")
            << u'-' + QString(50, u'9') << -std::numeric_limits<float>::max();
        QTest::newRow("60 zeros after the point")
            << QStringLiteral("0.") + QString(60, u'0') + u'1' << 0.0f;
    }

    void leadingFloat()
    {
        QFETCH(QString, text);
        QFETCH(float, expected);
        // Exact: the nearest float, not a double rounded twice.
        QVERIFY2(LeadingFloat(text) == expected,
                 qPrintable(QString::number(LeadingFloat(text), 'g', 10)));
    }

    // Rounding works on the decimal as written and goes half away from zero. 2.675 is stored just
    // below 2.675 yet must show "2.68". A negative value that rounds to zero shows no minus sign.
    void twoDecimalsText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, double value, const char* expected) {
            QTest::newRow(name) << value << QString::fromLatin1(expected);
        };
        // 1272.5 / 60 is 21.2083..., which rounds to "21.21".
        row("session of 1272.5 seconds", 1272.5 / 60, "21.21");
        row("21.2083", 21.2083, "21.21");
        row("zero", 0, "0.00");
        row("below one", 0.5, "0.50");
        row("whole", 20, "20.00");
        row("no thousands separator", 1234567.891, "1234567.89");
        row("rounds down", 1.234, "1.23");
        row("half rounds away from zero", 0.125, "0.13");
        row("2.675 as written, not as stored", 2.675, "2.68");
        row("1.005 as written, not as stored", 1.005, "1.01");
        row("0.015 as written, not as stored", 0.015, "0.02");
        row("carry into the integer", 9.995, "10.00");
        row("carry adds a digit", 99.999, "100.00");
        row("tiny", 0.004, "0.00");
        row("very tiny", 1e-300, "0.00");
        row("negative", -1.005, "-1.01");
        row("negative below one", -0.5, "-0.50");
        row("negative rounding to zero", -0.001, "0.00");
        row("negative zero", -0.0, "0.00");
        // Large values are written out in full, with no exponent and no grouping.
        row("large", 1e15, "1000000000000000.00");
        row("larger than 15 digits", 1e20, "100000000000000000000.00");
        row("seventeen digits kept to fifteen", 123456789.123456789, "123456789.12");
    }

    void twoDecimalsText()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(TwoDecimalsText(value), expected);
    }

    // The leading zero is dropped below one: 0.5 gives ".5", 0.04 gives ".0", and -0.5 gives
    // "-.5".
    void oneDecimalText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, double value, const char* expected) {
            QTest::newRow(name) << value << QString::fromLatin1(expected);
        };
        row("half", 0.5, ".5");
        row("12.25 rounds up", 12.25, "12.3");
        row("1.25 rounds up", 1.25, "1.3");
        row("0.15 as written", 0.15, ".2");
        row("zero", 0, ".0");
        row("rounds to zero", 0.04, ".0");
        row("rounds up from below 0.1", 0.05, ".1");
        row("rounds up to one", 0.96, "1.0");
        row("whole", 20, "20.0");
        // 20 / 3 is 6.666..., which rounds to "6.7".
        row("minutes", 20.0 / 3, "6.7");
        row("no thousands separator", 12345.67, "12345.7");
        row("negative", -0.5, "-.5");
        row("negative whole", -12.25, "-12.3");
        row("negative rounding to zero", -0.04, ".0");
    }

    void oneDecimalText()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(OneDecimalText(value), expected);
    }

    void nonFiniteValuesShowPlainly()
    {
        const double infinity = std::numeric_limits<double>::infinity();
        // Non-finite values come out as lower-case "inf", "-inf" and "nan", not as numbers.
        QCOMPARE(TwoDecimalsText(infinity), QStringLiteral("inf"));
        QCOMPARE(OneDecimalText(-infinity), QStringLiteral("-inf"));
        QCOMPARE(TwoDecimalsText(std::nan("")), QStringLiteral("nan"));
        QCOMPARE(ShortestFloatText(std::numeric_limits<float>::infinity()), QStringLiteral("inf"));
    }

    // The expected text is the shortest one that reads back as the same float, written with no
    // exponent and no leading zero. 2.1f is actually 2.0999999..., yet it shows as "2.1". Negative
    // zero shows as "0".
    void shortestFloatText_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, float value, const char* expected) {
            QTest::newRow(name) << value << QString::fromLatin1(expected);
        };
        row("12.5", 12.5f, "12.5");
        row("zero", 0.0f, "0");
        row("negative zero", -0.0f, "0");
        row("half", 0.5f, ".5");
        row("19.5", 19.5f, "19.5");
        row("2.1 as the float, not the double", 2.1f, "2.1");
        row("0.1", 0.1f, ".1");
        row("0.3", 0.3f, ".3");
        row("whole", 100.0f, "100");
        row("seven digits", 1234.567f, "1234.567");
        row("negative", -0.5f, "-.5");
        row("negative whole", -3.0f, "-3");
        row("two decimals from the editor", 19.25f, "19.25");
        row("small", 1e-7f, ".0000001");
        row("large, no exponent", 1e20f, "100000000000000000000");
        row("beyond 2^24", 16777217.0f, "16777216");
        // The largest float has nine significant digits here, followed by zeros.
        row("largest", std::numeric_limits<float>::max(),
            "340282350000000000000000000000000000000");
        row("smallest", -std::numeric_limits<float>::denorm_min(),
            "-.000000000000000000000000000000000000000000001");
    }

    void shortestFloatText()
    {
        QFETCH(float, value);
        QFETCH(QString, expected);
        QCOMPARE(ShortestFloatText(value), expected);
    }

    void shortestFloatTextReadsBack_data()
    {
        QTest::addColumn<float>("value");
        // Each row is named by its value through %g.
        for (const float value : {0.1f, 2.1f, 19.5f, 1.0f / 3, 123456.79f, 1e-5f, 3.4e38f, 0.07f})
            QTest::addRow("%g", double(value)) << value;
    }

    void shortestFloatTextReadsBack()
    {
        QFETCH(float, value);
        // A round trip through text must give back the exact float, for both the value and its
        // negation.
        QVERIFY(LeadingFloat(ShortestFloatText(value)) == value);
        QVERIFY(LeadingFloat(ShortestFloatText(-value)) == -value);
    }
};

// Only a core application is needed, since nothing here draws.
QTEST_GUILESS_MAIN(NumberTextTest)
#include "tst_numbertext.moc"
