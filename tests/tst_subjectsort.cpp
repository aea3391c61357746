// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/subjectsort.h"

#include <QTest>
#include <algorithm>
#include <numeric>

using namespace Chirpwise;

// Checks SortedOrder, which returns the keys' indices in sorted order, and SortMemory, which picks
// ascending or descending for each column asked for.
class SubjectSortTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives keys, a direction and the expected indices. Ascending compares keys as text
    // by character code and keeps equal keys in their given order. Descending is the exact reverse
    // of ascending, ties included.
    void sortedOrder_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QList<int>>("order");
        // Builds the list from UTF-16 literals so that the rows past ASCII carry their characters
        // exactly.
        const auto keys = [](std::initializer_list<const char16_t*> texts) {
            QStringList list;
            for (const char16_t* text : texts)
                list << QString::fromUtf16(text);
            return list;
        };
        QTest::newRow("numbers as text")
            << keys({u"3", u"15", u"20"}) << false << QList<int>{1, 2, 0};
        QTest::newRow("numbers as text, descending")
            << keys({u"3", u"15", u"20"}) << true << QList<int>{0, 2, 1};
        // As text, "10" < "100" < "20" < "9", so the indices come out 3, 2, 0, 1.
        QTest::newRow("100 before 20, 10 before 9")
            << keys({u"20", u"9", u"100", u"10"}) << false << QList<int>{3, 2, 0, 1};
        // "12.50" sorts first because '1' is below '8'; the numbers' values play no part.
        QTest::newRow("lengths") << keys({u"8.00", u"12.50"}) << false << QList<int>{1, 0};
        // 'Z' is 0x5A and 'a' is 0x61, so any capital precedes any lower-case letter.
        QTest::newRow("capitals first") << keys({u"apple", u"Zebra"}) << false << QList<int>{1, 0};
        QTest::newRow("prefix first") << keys({u"ab", u"a", u""}) << false << QList<int>{2, 1, 0};
        // By code unit, 'z' 0x7A < É 0xC9 < é 0xE9 < € 0x20AC, which gives 1, 3, 0, 2.
        QTest::newRow("by character code past ASCII")
            << keys({u"\u00e9", u"z", u"\u20ac", u"\u00c9"}) << false << QList<int>{1, 3, 0, 2};
        QTest::newRow("False before True")
            << keys({u"True", u"False", u"True"}) << false << QList<int>{1, 0, 2};
        QTest::newRow("equal keys keep their order")
            << keys({u"b", u"a", u"b", u"a", u"b"}) << false << QList<int>{1, 3, 0, 2, 4};
        // This is the ascending order 1, 3, 0, 2, 4 read backwards, so equal keys do not keep
        // their order when descending.
        QTest::newRow("equal keys reversed, descending")
            << keys({u"b", u"a", u"b", u"a", u"b"}) << true << QList<int>{4, 2, 0, 3, 1};
        QTest::newRow("all equal, descending")
            << keys({u"x", u"x", u"x"}) << true << QList<int>{2, 1, 0};
        QTest::newRow("one") << keys({u"x"}) << true << QList<int>{0};
        QTest::newRow("none") << QStringList() << false << QList<int>{};
    }

    void sortedOrder()
    {
        QFETCH(QStringList, keys);
        QFETCH(bool, descending);
        QFETCH(QList<int>, order);
        QCOMPARE(SortedOrder(keys, descending ? SortOrder::Descending : SortOrder::Ascending),
                 order);
    }

    void sortedOrderMatchesTheExchangeSort()
    {
        // The exchange sort the order stands for, on lists of up to 60 keys (past
        // the sizes a sort may handle by insertion alone) with few distinct keys,
        // so that ties abound.
        const QStringList alphabet{QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("ba"),
                                   QStringLiteral("a"), QString()};
        quint32 seed = 12345;
        // round % 61 walks the sizes 0 to 60, so 200 rounds try each size at least three times.
        for (int round = 0; round < 200; ++round) {
            QStringList keys;
            const int size = round % 61;
            for (int i = 0; i < size; ++i) {
                // A fixed linear congruential step makes every run draw the same keys; bits 16 and
                // up pick one of the five.
                seed = seed * 1103515245u + 12345u;
                keys << alphabet.at(int((seed >> 16) % alphabet.size()));
            }
            QList<int> exchanged(size);
            std::iota(exchanged.begin(), exchanged.end(), 0);
            // A bubble pass from the end. The strict < never swaps equal keys, so this reference
            // order is stable.
            for (int i = 0; i < size; ++i) {
                for (int j = size - 1; j > i; --j) {
                    if (keys.at(exchanged.at(j)) < keys.at(exchanged.at(j - 1)))
                        exchanged.swapItemsAt(j, j - 1);
                }
            }
            QCOMPARE(SortedOrder(keys, SortOrder::Ascending), exchanged);
            // Descending must be exactly the ascending order reversed.
            std::reverse(exchanged.begin(), exchanged.end());
            QCOMPARE(SortedOrder(keys, SortOrder::Descending), exchanged);
        }
    }

    // Each letter of orders is the direction nextOrder returns for the column at the same place. A
    // column equal to the remembered one toggles the direction, and any other column starts
    // ascending.
    void memoryTogglesOnTheSameColumn_data()
    {
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QString>("orders");
        QTest::newRow("first sort") << QList<int>{5} << QStringLiteral("A");
        QTest::newRow("same column") << QList<int>{2, 2, 2} << QStringLiteral("ADA");
        QTest::newRow("other column") << QList<int>{2, 4, 4, 2} << QStringLiteral("AADA");
        // The D from the second 2 does not carry over: column 4 is new, so it starts ascending.
        QTest::newRow("descending, then other") << QList<int>{2, 2, 4} << QStringLiteral("ADA");
        // A column below 0 is remembered as 0, so only 0 itself toggles it.
        QTest::newRow("below 0") << QList<int>{-3, -3, 0} << QStringLiteral("AAD");
    }

    void memoryTogglesOnTheSameColumn()
    {
        QFETCH(QList<int>, columns);
        QFETCH(QString, orders);
        SortMemory memory;
        QString seen;
        for (int column : columns)
            seen += memory.nextOrder(column) == SortOrder::Ascending ? u'A' : u'D';
        QCOMPARE(seen, orders);
        // The remembered column is the last one asked for, clamped at 0. Every row has at least
        // one column, so last() is defined.
        QCOMPARE(memory.lastColumn.value_or(-1), std::max(columns.last(), 0));
    }
};

// No widgets are needed, so the test runs under a non-GUI application.
QTEST_GUILESS_MAIN(SubjectSortTest)
#include "tst_subjectsort.moc"
