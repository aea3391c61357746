// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings/qsettingsstore.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Chirpwise;

class SettingsStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valuesSurviveANewStore()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("settings.ini"));
        {
            // The inner block destroys this store before a second one opens the same file, so the
            // values read below must come from disk and not from the first object's memory.
            QSettingsStore store(file);
            store.setValue(QStringLiteral("RunLastSession"), QStringLiteral("Yes"));
            store.setValue(QStringLiteral("LastSession"), QStringLiteral("/home/bird/Évening.chw"));
        }
        QSettingsStore again(file);
        QCOMPARE(again.value(QStringLiteral("RunLastSession"), QStringLiteral("No")),
                 QStringLiteral("Yes"));
        QCOMPARE(again.value(QStringLiteral("LastSession"), QString()),
                 QStringLiteral("/home/bird/Évening.chw"));
        // A key that was never set returns the default passed to value(), here 15.
        QCOMPARE(again.value(QStringLiteral("Missing"), QStringLiteral("15")),
                 QStringLiteral("15"));
    }

    void emptyValueIsNotTheDefault()
    {
        QTemporaryDir dir;
        QSettingsStore store(dir.filePath(QStringLiteral("settings.ini")));
        store.setValue(QStringLiteral("SoundFile"), QString());
        // A key stored with an empty string must read back empty. value() has to tell a stored
        // empty value from a missing key, or the default Intro.wav would come back instead.
        QCOMPARE(store.value(QStringLiteral("SoundFile"), QStringLiteral("Intro.wav")), QString());
    }

    // The user's store lives under the per-user configuration folder, in the
    // program's own file and section.
    void userStoreIsTheProgramsOwn()
    {
        const QString config =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // This requires the writable configuration location to begin with XDG_CONFIG_HOME, so the
        // file written below lands in the folder that the environment names.
        QVERIFY2(config.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")), qPrintable(config));
        {
            QSettingsStore store;
            store.setValue(QStringLiteral("Repetitions"), QStringLiteral("7"));
        }
        QFile file(config + QStringLiteral("/Chirpwise/Chirpwise.conf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The written text must hold the default section's header and the key as stored. A fresh
        // store built afterwards must then read the same value back.
        QVERIFY2(text.contains("General]") && text.contains("Repetitions=7"), text.constData());
        QCOMPARE(QSettingsStore().value(QStringLiteral("Repetitions"), QString()),
                 QStringLiteral("7"));
        // Deletes the file so that a later run starts without the key.
        QVERIFY(file.remove());
    }
};

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "tst_settingsstore.moc"
