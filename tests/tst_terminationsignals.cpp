// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/terminationsignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

using namespace Chirpwise;

class TerminationSignalsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aSignalArrivesOnTheEventLoop_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP, as from a closed terminal") << int(SIGHUP);
    }

    // The signal ends nothing by itself: the program hears of it from its loop,
    // and once the watcher is gone the signal has its usual effect again.
    void aSignalArrivesOnTheEventLoop()
    {
        QFETCH(int, signalNumber);
        {
            TerminationSignals termination;
            QSignalSpy received(&termination, &TerminationSignals::received);
            QCOMPARE(::raise(signalNumber), 0);
            QCOMPARE(received.count(), 0);
            QTRY_COMPARE(received.count(), 1);
            QCOMPARE(received.first().first().toInt(), signalNumber);
        }
        struct sigaction current = {};
        QCOMPARE(::sigaction(signalNumber, nullptr, &current), 0);
        QVERIFY(current.sa_handler == SIG_DFL);
    }
};

QTEST_GUILESS_MAIN(TerminationSignalsTest)
#include "tst_terminationsignals.moc"
