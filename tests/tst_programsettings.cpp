// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/datafolders.h"
#include "core/settings/programsettings.h"
#include "platform/settings/qsettingsstore.h"
#include "support/memorysettings.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Chirpwise;

namespace {

// Remembers the order in which keys were written.
class RecordingSettings : public MemorySettings
{
public:
    void setValue(const QString& key, const QString& value) override
    {
        written << key;
        MemorySettings::setValue(key, value);
    }
    QStringList written;
};

} // namespace

class ProgramSettingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyStoreGivesTheDefaultsAndTheFirstSaveWritesAllTwelve()
    {
        RecordingSettings store;
        const ProgramSettings settings =
            LoadProgramSettings(store, DataFolders(QStringLiteral("/opt/chirpwise")));
        QCOMPARE(settings.lastEntry, QString());
        QCOMPARE(settings.playSoundAtStartup, QStringLiteral("Yes"));
        QCOMPARE(settings.soundFile, QStringLiteral("/opt/chirpwise/Intro.wav"));
        QCOMPARE(settings.openLastSession, QStringLiteral("Yes"));
        QCOMPARE(settings.runLastSession, QStringLiteral("No"));
        QCOMPARE(settings.lastSession, QString());
        QCOMPARE(settings.defaultSubjectPause, QStringLiteral("15"));
        QCOMPARE(settings.defaultClassPause, QStringLiteral("20"));
        QCOMPARE(settings.defaultRepsPause, QStringLiteral("3"));
        QCOMPARE(settings.repetitions, QStringLiteral("15"));
        QCOMPARE(settings.windowWidth, QStringLiteral("7890"));
        QCOMPARE(settings.windowHeight, QStringLiteral("6555"));

        SaveProgramSettings(store, settings);
        const QStringList order{
            QStringLiteral("LastEntry"),           QStringLiteral("PlaySoundAtStartup"),
            QStringLiteral("SoundFile"),           QStringLiteral("OpenLastSession"),
            QStringLiteral("RunLastSession"),      QStringLiteral("LastSession"),
            QStringLiteral("DefaultSubjectPause"), QStringLiteral("DefaultClassPause"),
            QStringLiteral("DefaultRepsPause"),    QStringLiteral("Repetitions"),
            QStringLiteral("WindowWidth"),         QStringLiteral("WindowHeight")};
        QCOMPARE(store.written, order);
        QCOMPARE(store.values.value(QStringLiteral("RunLastSession")), QStringLiteral("No"));
    }

    void storedValuesWinEvenWhenEmpty()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("settings.ini"));
        {
            QSettingsStore store(file);
            store.setValue(QStringLiteral("SoundFile"), QString());
            store.setValue(QStringLiteral("Repetitions"), QStringLiteral("7"));
            store.setValue(QStringLiteral("LastSession"), QStringLiteral("/home/b/Morning.chw"));
        }
        const ProgramSettings settings =
            LoadProgramSettings(QSettingsStore(file), DataFolders(QStringLiteral("/opt/cw")));
        QCOMPARE(settings.soundFile, QString());
        QCOMPARE(settings.repetitions, QStringLiteral("7"));
        QCOMPARE(settings.lastSession, QStringLiteral("/home/b/Morning.chw"));
        QCOMPARE(settings.defaultRepsPause, QStringLiteral("3"));
    }

    void onlyExactYesIsTrue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << QStringLiteral("Yes") << true;
        QTest::newRow("yes") << QStringLiteral("yes") << false;
        QTest::newRow("YES") << QStringLiteral("YES") << false;
        QTest::newRow("1") << QStringLiteral("1") << false;
        QTest::newRow("True") << QStringLiteral("True") << false;
        QTest::newRow("Yes with blank") << QStringLiteral("Yes ") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void onlyExactYesIsTrue()
    {
        QFETCH(QString, value);
        QFETCH(bool, yes);
        QCOMPARE(IsYes(value), yes);
    }
};

QTEST_GUILESS_MAIN(ProgramSettingsTest)
#include "tst_programsettings.moc"
