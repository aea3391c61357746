// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sound/soundlevel.h"

#include <QList>
#include <QTest>

#include <cmath>

using namespace Chirpwise;

namespace {

// A sine of 100 samples a period, so that its peaks fall on samples.
QList<qint16> Sine(int amplitude, int periods)
{
    // The count is widened to qsizetype before multiplying; 25 periods give 2500 samples.
    QList<qint16> samples(qsizetype(periods) * 100);
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = qint16(std::lround(amplitude * std::sin(2 * M_PI * double(i) / 100)));
    return samples;
}

} // namespace

class SoundLevelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void measuresPeakAndRmsInDecibels_data()
    {
        QTest::addColumn<QList<qint16>>("samples");
        QTest::addColumn<double>("peakDb");
        QTest::addColumn<double>("rmsDb");
        QTest::newRow("nothing") << QList<qint16>{} << SoundLevel::SilenceDb
                                 << SoundLevel::SilenceDb;
        QTest::newRow("silence") << QList<qint16>(1102, 0) << SoundLevel::SilenceDb
                                 << SoundLevel::SilenceDb;
        QTest::newRow("full-scale square")
            << QList<qint16>{-32768, -32768, 32767, 32767} << 0.0 << 0.0;
        // Levels are in decibels of full scale 32768: a peak of 16384 is half of it, 20 log10(0.5)
        // ≈ -6.02, and the sine's RMS is that over √2, ≈ -9.03.
        QTest::newRow("half-scale sine") << Sine(16384, 25) << -6.02 << -9.03;
        // One -1 among four samples gives a peak of 20 log10(1/32768) ≈ -90.31 and an RMS of 20
        // log10(0.5/32768) ≈ -96.33.
        QTest::newRow("one quiet click") << QList<qint16>{0, 0, 0, -1} << -90.31 << -96.33;
        // A single 1 among 100001 samples keeps the -90.31 peak, but its RMS, near -140 dB, falls
        // below the floor and reads as SilenceDb.
        QTest::newRow("quieter than the floor reads as silence")
            << (QList<qint16>(100000, 0) << 1) << -90.31 << SoundLevel::SilenceDb;
    }

    void measuresPeakAndRmsInDecibels()
    {
        QFETCH(QList<qint16>, samples);
        QFETCH(double, peakDb);
        QFETCH(double, rmsDb);
        const SoundLevel level = MeasureLevel(samples.constData(), samples.size());
        // Each level must match within 0.01 dB; on failure the measured value is printed.
        QVERIFY2(std::abs(level.peakDb - peakDb) < 0.01, qPrintable(QString::number(level.peakDb)));
        QVERIFY2(std::abs(level.rmsDb - rmsDb) < 0.01, qPrintable(QString::number(level.rmsDb)));
    }
};

QTEST_GUILESS_MAIN(SoundLevelTest)
#include "tst_soundlevel.moc"
