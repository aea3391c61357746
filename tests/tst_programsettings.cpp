// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/datafolders.h"
#include "core/settings/programsettings.h"
#include "platform/settings/qsettingsstore.h"
#include "support/filebytes.h"
#include "support/memorysettings.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Chirpwise;

namespace {

// Resolution passed to every load and save here; at 96 dpi one pixel is 15 twips, so a stored
// width of 9900 reads as 660 pixels.
constexpr int Dpi = 96;

// Remembers the order in which keys were written.
class RecordingSettings : public MemorySettings
{
public:
    // Records each key before storing it, so a test can compare the order of writes with what
    // SaveProgramSettings produces.
    void setValue(const QString& key, const QString& value) override
    {
        written << key;
        MemorySettings::setValue(key, value);
    }
    QStringList written;
};

// A settings file as a returning user has one, every key stored.
const QList<std::pair<QString, QString>> ReturningUser{
    {QStringLiteral("LastEntry"), QStringLiteral("2026-12-01T08:00:00")},
    {QStringLiteral("PlaySoundAtStartup"), QStringLiteral("Yes")},
    {QStringLiteral("SoundFile"), QStringLiteral("/home/b/Whistle.wav")},
    {QStringLiteral("OpenLastSession"), QStringLiteral("Yes")},
    {QStringLiteral("RunLastSession"), QStringLiteral("No")},
    {QStringLiteral("LastSession"), QStringLiteral("/home/b/Évening.chw")},
    {QStringLiteral("DefaultSubjectPause"), QStringLiteral("15")},
    {QStringLiteral("DefaultClassPause"), QStringLiteral("20")},
    {QStringLiteral("DefaultRepsPause"), QStringLiteral("3")},
    {QStringLiteral("Repetitions"), QStringLiteral("15")},
    {QStringLiteral("WindowWidth"), QStringLiteral("9900")},
    {QStringLiteral("WindowHeight"), QStringLiteral("8100")},
};

// A real settings file with the returning user's values, one of them replaced.
struct SettingsFile
{
    // Writes all twelve returning-user keys to a real file, putting value in place of the stored
    // text for the entry whose name equals key.
    SettingsFile(const QString& key, const QString& value)
    {
        QSettingsStore store(path);
        for (const auto& [name, stored] : ReturningUser)
            store.setValue(name, name == key ? value : stored);
    }
    // Opens a new store on the same path for each call, so it reads whatever was last written to
    // the file; defaults come from /opt/cw.
    ProgramSettings load() const
    {
        return LoadProgramSettings(QSettingsStore(path), DataFolders(QStringLiteral("/opt/cw")),
                                   Dpi);
    }
    void save(const ProgramSettings& settings) const
    {
        QSettingsStore store(path);
        SaveProgramSettings(store, settings, Dpi);
    }
    // An absent key yields the text (missing), so a test can tell a key that is gone from one
    // stored empty.
    QString value(const QString& key) const
    {
        return QSettingsStore(path).value(key, QStringLiteral("(missing)"));
    }

    // Declared before path because members are initialized in declaration order, and path is built
    // from this folder.
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("Chirpwise.conf"));
};

} // namespace

class ProgramSettingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With nothing stored, the sound file defaults into the data folder and the window to 526 by
    // 437 pixels. At 15 twips per pixel, the first save then writes 7890 and 6555.
    void emptyStoreGivesTheDefaultsAndTheFirstSaveWritesAllTwelve()
    {
        RecordingSettings store;
        const ProgramSettings settings =
            LoadProgramSettings(store, DataFolders(QStringLiteral("/opt/chirpwise")), Dpi);
        QCOMPARE(settings.lastStarted, QString());
        QVERIFY(settings.playSoundAtStartup);
        QCOMPARE(settings.startupSoundFile, QStringLiteral("/opt/chirpwise/Intro.wav"));
        QVERIFY(settings.openLastSession);
        QVERIFY(!settings.runLastSession);
        QCOMPARE(settings.lastSession, QString());
        QCOMPARE(settings.defaultSubjectPause, QStringLiteral("15"));
        QCOMPARE(settings.defaultBreak, QStringLiteral("20"));
        QCOMPARE(settings.defaultRepetitionPause, QStringLiteral("3"));
        QCOMPARE(settings.defaultRepetitions, QStringLiteral("15"));
        QCOMPARE(settings.windowSize.value(), QSize(526, 437));

        // The first save must write every key exactly once, in the fixed order below, including
        // the ones that are empty.
        SaveProgramSettings(store, settings, Dpi);
        const QStringList order{
            QStringLiteral("LastEntry"),           QStringLiteral("PlaySoundAtStartup"),
            QStringLiteral("SoundFile"),           QStringLiteral("OpenLastSession"),
            QStringLiteral("RunLastSession"),      QStringLiteral("LastSession"),
            QStringLiteral("DefaultSubjectPause"), QStringLiteral("DefaultClassPause"),
            QStringLiteral("DefaultRepsPause"),    QStringLiteral("Repetitions"),
            QStringLiteral("WindowWidth"),         QStringLiteral("WindowHeight")};
        QCOMPARE(store.written, order);
        const QHash<QString, QString> stored{
            {QStringLiteral("LastEntry"), QString()},
            {QStringLiteral("PlaySoundAtStartup"), QStringLiteral("Yes")},
            {QStringLiteral("SoundFile"), QStringLiteral("/opt/chirpwise/Intro.wav")},
            {QStringLiteral("OpenLastSession"), QStringLiteral("Yes")},
            {QStringLiteral("RunLastSession"), QStringLiteral("No")},
            {QStringLiteral("LastSession"), QString()},
            {QStringLiteral("DefaultSubjectPause"), QStringLiteral("15")},
            {QStringLiteral("DefaultClassPause"), QStringLiteral("20")},
            {QStringLiteral("DefaultRepsPause"), QStringLiteral("3")},
            {QStringLiteral("Repetitions"), QStringLiteral("15")},
            {QStringLiteral("WindowWidth"), QStringLiteral("7890")},
            {QStringLiteral("WindowHeight"), QStringLiteral("6555")}};
        // LastEntry and LastSession are stored as empty strings, not left out.
        QCOMPARE(store.values, stored);
    }

    // An empty SoundFile in the file stays empty rather than falling back to the default sound in
    // the data folder; the other stored values still load.
    void storedValuesWinEvenWhenEmpty()
    {
        const SettingsFile file(QStringLiteral("SoundFile"), QString());
        const ProgramSettings settings = file.load();
        QCOMPARE(settings.startupSoundFile, QString());
        QCOMPARE(settings.lastSession, QStringLiteral("/home/b/Évening.chw"));
        QCOMPARE(settings.lastStarted, QStringLiteral("2026-12-01T08:00:00"));
    }

    // What the program makes of a stored text, and that a value it does not set
    // goes back into the file exactly as it was, however odd.
    void storedTextsAreReadAndKept_data()
    {
        // Each row stores one text under key. The read column holds what the loaded setting must
        // equal: a bool for the Yes/No keys, the text itself for the pause and repetition keys, or
        // a QSize whose height 540 comes from the stored 8100.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("read");

        // Only the exact text Yes reads as true; another case, a trailing blank, 1, true and the
        // empty text all give false.
        const auto truth = [](const char* row, const char* key, const char* stored, bool yes) {
            QTest::newRow(row) << QString::fromUtf8(key) << QString::fromUtf8(stored)
                               << QVariant(yes);
        };
        truth("Yes", "OpenLastSession", "Yes", true);
        truth("No", "RunLastSession", "No", false);
        truth("lower-case yes is false", "PlaySoundAtStartup", "yes", false);
        truth("YES is false", "OpenLastSession", "YES", false);
        truth("1 is false", "RunLastSession", "1", false);
        truth("true is false", "PlaySoundAtStartup", "true", false);
        truth("Yes with a blank is false", "OpenLastSession", "Yes ", false);
        truth("empty is false", "PlaySoundAtStartup", "", false);

        // Pauses and repetitions are kept as raw text, so leading zeros, letters, empty text and
        // values too large for any integer pass through untouched.
        const auto number = [](const char* row, const char* key, const char* stored) {
            QTest::newRow(row) << QString::fromUtf8(key) << QString::fromUtf8(stored)
                               << QVariant(QString::fromUtf8(stored));
        };
        number("pause as typed", "DefaultSubjectPause", "007");
        number("empty break", "DefaultClassPause", "");
        number("letters in a repetition pause", "DefaultRepsPause", "x9");
        number("huge repetitions", "Repetitions", "99999999999999999999");

        const auto width = [](const char* row, const char* stored, int pixels) {
            QTest::newRow(row) << QStringLiteral("WindowWidth") << QString::fromUtf8(stored)
                               << QVariant(QSize(pixels, 540));
        };
        // 9900 twips at 15 per pixel is 660. 7891 gives 526, not 527. -1500 gives -100. Text that
        // is no number, or that is too large for an int, reads as 0, and blanks around a number
        // are ignored.
        width("width in twips", "9900", 660);
        width("width between two pixels", "7891", 526);
        width("negative width", "-1500", -100);
        width("width that is no number", "wide", 0);
        width("width too large for a number", "99999999999", 0);
        width("blanks around the width", " 9900 ", 660);
    }

    // Loading and saving without assigning anything must leave the file byte for byte as it was,
    // even when the stored text reads as something else.
    void storedTextsAreReadAndKept()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QVariant, read);
        const SettingsFile file(key, stored);
        const QByteArray before = ReadBytes(file.path);

        const ProgramSettings settings = file.load();
        // Loaded values go into QVariants so one comparison serves bools, text and sizes;
        // windowSize and the flags are unwrapped with value() first.
        const QHash<QString, QVariant> values{
            {QStringLiteral("PlaySoundAtStartup"), settings.playSoundAtStartup.value()},
            {QStringLiteral("OpenLastSession"), settings.openLastSession.value()},
            {QStringLiteral("RunLastSession"), settings.runLastSession.value()},
            {QStringLiteral("DefaultSubjectPause"), settings.defaultSubjectPause},
            {QStringLiteral("DefaultClassPause"), settings.defaultBreak},
            {QStringLiteral("DefaultRepsPause"), settings.defaultRepetitionPause},
            {QStringLiteral("Repetitions"), settings.defaultRepetitions},
            {QStringLiteral("WindowWidth"), settings.windowSize.value()},
        };
        QCOMPARE(values.value(key), read);

        file.save(settings);
        // Nothing was assigned, so the save must write back each text as read rather than the form
        // the program would produce.
        QCOMPARE(ReadBytes(file.path), before);
    }

    // A value the program sets is written in its own form, even when it reads
    // the same as the odd text stored before.
    void setValuesAreWrittenInTheirOwnForm()
    {
        // The stored text yes reads as false. Assigning false again is still expected to write No,
        // so an assigned value is written in its own form even when it equals what was read.
        const SettingsFile file(QStringLiteral("RunLastSession"), QStringLiteral("yes"));
        ProgramSettings settings = file.load();
        QVERIFY(!settings.runLastSession);
        settings.runLastSession = false;
        settings.playSoundAtStartup = false;
        // At 15 twips per pixel, 527 by 300 pixels is written as 7905 by 4500.
        settings.windowSize = QSize(527, 300);
        file.save(settings);

        QCOMPARE(file.value(QStringLiteral("RunLastSession")), QStringLiteral("No"));
        QCOMPARE(file.value(QStringLiteral("PlaySoundAtStartup")), QStringLiteral("No"));
        // OpenLastSession is never assigned, so its stored Yes stays as it was.
        QCOMPARE(file.value(QStringLiteral("OpenLastSession")), QStringLiteral("Yes"));
        QCOMPARE(file.value(QStringLiteral("WindowWidth")), QStringLiteral("7905"));
        QCOMPARE(file.value(QStringLiteral("WindowHeight")), QStringLiteral("4500"));
    }

    // Seven remembers with c repeated. After a to f the list is f, e, d, c, b, with a dropped to
    // keep five. The second c then moves to the front instead of appearing twice.
    void recentSessionsKeepTheNewestFiveOnce()
    {
        ProgramSettings settings;
        for (const char* name : {"a", "b", "c", "d", "e", "f", "c"})
            settings.rememberSession(QStringLiteral("/s/%1.chw").arg(QLatin1String(name)));
        const QStringList newestFirst{QStringLiteral("/s/c.chw"), QStringLiteral("/s/f.chw"),
                                      QStringLiteral("/s/e.chw"), QStringLiteral("/s/d.chw"),
                                      QStringLiteral("/s/b.chw")};
        QCOMPARE(settings.recentSessions, newestFirst);
        QCOMPARE(settings.lastSession, QStringLiteral("/s/c.chw"));
        // A new session is the last one, but no file to list.
        settings.rememberSession(QString());
        QCOMPARE(settings.lastSession, QString());
        QCOMPARE(settings.recentSessions, newestFirst);
    }

    // The list comes back at the next start; a slot that emptied is stored
    // empty, so that a file taken off does not come back.
    void recentSessionsAreStoredAndRead()
    {
        // Two remembers are stored newest first, as RecentSession1 and RecentSession2; with no
        // third entry, no RecentSession3 key is written at all.
        MemorySettings store;
        const DataFolders folders(QStringLiteral("/opt/cw"));
        ProgramSettings settings = LoadProgramSettings(store, folders, Dpi);
        settings.rememberSession(QStringLiteral("/s/a.chw"));
        settings.rememberSession(QStringLiteral("/s/B & b.chw"));
        SaveProgramSettings(store, settings, Dpi);
        QCOMPARE(store.values.value(QStringLiteral("RecentSession1")),
                 QStringLiteral("/s/B & b.chw"));
        QVERIFY(!store.values.contains(QStringLiteral("RecentSession3")));

        ProgramSettings again = LoadProgramSettings(store, folders, Dpi);
        QCOMPARE(again.recentSessions, settings.recentSessions);
        // Forgetting the newest entry moves a.chw into slot 1. Slot 2 is written empty rather than
        // removed, and loading skips the empty slot.
        again.forgetRecentSession(QStringLiteral("/s/B & b.chw"));
        SaveProgramSettings(store, again, Dpi);
        QCOMPARE(store.values.value(QStringLiteral("RecentSession1")), QStringLiteral("/s/a.chw"));
        QCOMPARE(store.values.value(QStringLiteral("RecentSession2")), QString());
        QCOMPARE(LoadProgramSettings(store, folders, Dpi).recentSessions,
                 QStringList{QStringLiteral("/s/a.chw")});
    }

    // The chosen sound devices come back by name; a file that never had a
    // choice gains no key, and going back to the default is stored empty.
    void soundDeviceChoicesAreStoredAndRead()
    {
        MemorySettings store;
        const DataFolders folders(QStringLiteral("/opt/cw"));
        ProgramSettings settings = LoadProgramSettings(store, folders, Dpi);
        QCOMPARE(settings.soundOutput, QString());
        QCOMPARE(settings.microphone, QString());
        // Empty choices on a store that never had these keys must add no key.
        SaveProgramSettings(store, settings, Dpi);
        QVERIFY(!store.values.contains(QStringLiteral("SoundOutput")));
        QVERIFY(!store.values.contains(QStringLiteral("Microphone")));

        settings.soundOutput = QStringLiteral("alsa_output.usb-Speaker.analog-stereo");
        settings.microphone = QStringLiteral("loopmic");
        SaveProgramSettings(store, settings, Dpi);
        QCOMPARE(store.values.value(QStringLiteral("SoundOutput")),
                 QStringLiteral("alsa_output.usb-Speaker.analog-stereo"));
        QCOMPARE(store.values.value(QStringLiteral("Microphone")), QStringLiteral("loopmic"));
        ProgramSettings again = LoadProgramSettings(store, folders, Dpi);
        QCOMPARE(again.soundOutput, settings.soundOutput);
        QCOMPARE(again.microphone, settings.microphone);

        // Clearing a choice that was stored writes an empty value; the (missing) default in the
        // check shows the key is still present.
        again.soundOutput.clear();
        SaveProgramSettings(store, again, Dpi);
        QCOMPARE(store.values.value(QStringLiteral("SoundOutput"), QStringLiteral("(missing)")),
                 QString());
        QCOMPARE(LoadProgramSettings(store, folders, Dpi).soundOutput, QString());
    }

    // A size stored, applied and stored again comes back the same at every
    // resolution, so that the window does not creep from run to run.
    void aStoredSizeSurvivesItsRoundTrip_data()
    {
        QTest::addColumn<int>("dotsPerInch");
        // Each row is labelled with its dpi, giving rows such as 96 dpi.
        for (const int dpi : {72, 96, 120, 144, 192})
            QTest::addRow("%d dpi", dpi) << dpi;
    }

    void aStoredSizeSurvivesItsRoundTrip()
    {
        QFETCH(int, dotsPerInch);
        MemorySettings store;
        const DataFolders folders(QStringLiteral("/opt/cw"));
        // Seeded with the default window size as twips, so the first load converts it at whatever
        // resolution the row uses.
        store.setValue(QStringLiteral("WindowWidth"), QStringLiteral("7890"));
        store.setValue(QStringLiteral("WindowHeight"), QStringLiteral("6555"));
        // The first two runs are not compared, so a conversion may change the stored text once;
        // only the third save must then match what the second left.
        for (int run = 0; run < 2; ++run) {
            ProgramSettings settings = LoadProgramSettings(store, folders, dotsPerInch);
            // Assigning the loaded size back to itself makes the save convert the pixels into
            // twips, instead of writing back the text it read.
            settings.windowSize = settings.windowSize.value();
            SaveProgramSettings(store, settings, dotsPerInch);
        }
        const QString width = store.values.value(QStringLiteral("WindowWidth"));
        const QString height = store.values.value(QStringLiteral("WindowHeight"));
        ProgramSettings again = LoadProgramSettings(store, folders, dotsPerInch);
        again.windowSize = again.windowSize.value();
        SaveProgramSettings(store, again, dotsPerInch);
        // Equal text after the third round trip means the window keeps the same size from one run
        // to the next at this resolution.
        QCOMPARE(store.values.value(QStringLiteral("WindowWidth")), width);
        QCOMPARE(store.values.value(QStringLiteral("WindowHeight")), height);
    }
};

QTEST_GUILESS_MAIN(ProgramSettingsTest)
#include "tst_programsettings.moc"
