#include "platform/singleinstance.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Chirpwise;

class SingleInstanceTest : public QObject
{
    Q_OBJECT

    // A name of this test's own, so that no running program answers on it.
    QTemporaryDir m_folder;
    QString name() const { return m_folder.filePath(QStringLiteral("instance")); }

private Q_SLOTS:
    void aTakenNameIsRefusedUntilItsCopyEnds()
    {
        auto first = std::make_unique<SingleInstance>(name());
        QVERIFY(first->claim());
        SingleInstance second(name());
        QVERIFY(!second.claim());
        // However the first copy ends, nothing of it keeps the name taken.
        first.reset();
        QVERIFY(second.claim());
    }

    void aLaterCopyBringsTheRunningOneForward()
    {
        SingleInstance running(name());
        QVERIFY(running.claim());
        QSignalSpy asked(&running, &SingleInstance::activationRequested);
        SingleInstance later(name());
        QVERIFY(later.activateRunningCopy());
        QVERIFY(asked.wait());
        QCOMPARE(asked.size(), 1);
    }

    void withoutARunningCopyNothingIsActivated()
    {
        QVERIFY(!SingleInstance(name()).activateRunningCopy());
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
