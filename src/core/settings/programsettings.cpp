// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/programsettings.h"

#include "core/files/datafolders.h"
#include "core/settings/settingsstore.h"
#include "core/twips.h"

namespace Chirpwise {

namespace {

// The window's designed outer size, in twips.
constexpr int DefaultWindowWidth = 7890;
constexpr int DefaultWindowHeight = 6555;

// Turns a literal key into the QString the store takes.
QString Key(const char16_t* name)
{
    return QString::fromUtf16(name);
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

StoredSetting<bool> ReadTruth(const SettingsStore& store, const char16_t* key, bool fallback)
{
    // The fallback passes through the same text, so a missing key reads as it. Only exactly "Yes"
    // is true, yet any text read is kept for writing back.
    const QString text = store.value(Key(key), YesNo(fallback));
    return {text == QLatin1String("Yes"), {text}};
}

// A number that is not one, or too large, reads as 0.
StoredSetting<QSize> ReadWindowSize(const SettingsStore& store, int dotsPerInch)
{
    // Both texts are kept as read so a save can write them back without converting pixels to twips
    // again.
    const QString width =
        store.value(QStringLiteral("WindowWidth"), QString::number(DefaultWindowWidth));
    const QString height =
        store.value(QStringLiteral("WindowHeight"), QString::number(DefaultWindowHeight));
    // The store holds twips; they become pixels at the given resolution.
    return {QSize(TwipsToPixels(width.toInt(), dotsPerInch),
                  TwipsToPixels(height.toInt(), dotsPerInch)),
            {width, height}};
}

void WriteTruth(SettingsStore& store, const char16_t* key, const StoredSetting<bool>& setting)
{
    // A setting that holds a text read at load writes that text back; only one without stored text
    // is written as Yes or No.
    const QStringList& stored = setting.storedTexts();
    store.setValue(Key(key), stored.isEmpty() ? YesNo(setting) : stored.first());
}

void WriteWindowSize(SettingsStore& store, const StoredSetting<QSize>& size, int dotsPerInch)
{
    // Texts kept from loading go back as they were; only a size without them is worked out from
    // pixels.
    QStringList texts = size.storedTexts();
    if (texts.isEmpty())
        texts = QStringList{QString::number(PixelsToTwips(size.value().width(), dotsPerInch)),
                            QString::number(PixelsToTwips(size.value().height(), dotsPerInch))};
    // The first text is the width and the last the height, as ReadWindowSize() keeps them.
    store.setValue(QStringLiteral("WindowWidth"), texts.first());
    store.setValue(QStringLiteral("WindowHeight"), texts.last());
}

// A key of a settings file that never had it is written only once it holds
// something, so that a user who never chose keeps the file as it was.
void WriteIfAny(SettingsStore& store, const QString& key, const QString& value)
{
    // Written when it has a value, or when the key already holds one so an emptied value clears
    // it; an absent key stays absent while the value is empty.
    if (!value.isEmpty() || !store.value(key, QString()).isEmpty())
        store.setValue(key, value);
}

// "RecentSession1" for the newest.
QString RecentKey(qsizetype number)
{
    return QStringLiteral("RecentSession%1").arg(number);
}

} // namespace

void ProgramSettings::rememberSession(const QString& fileName)
{
    // An empty name clears lastSession but leaves the recent list alone.
    lastSession = fileName;
    if (fileName.isEmpty())
        return;
    // Removing first moves a reopened file to the front instead of listing it twice; the list is
    // then cut to MaxRecentSessions.
    recentSessions.removeAll(fileName);
    recentSessions.prepend(fileName);
    while (recentSessions.size() > MaxRecentSessions)
        recentSessions.removeLast();
}

void ProgramSettings::forgetRecentSession(const QString& fileName)
{
    recentSessions.removeAll(fileName);
}

ProgramSettings LoadProgramSettings(const SettingsStore& store, const DataFolders& folders,
                                    int dotsPerInch)
{
    ProgramSettings settings;
    const auto text = [&store](const char16_t* key, const QString& fallback) {
        return store.value(Key(key), fallback);
    };
    settings.lastStarted = text(u"LastEntry", settings.lastStarted);
    settings.playSoundAtStartup =
        ReadTruth(store, u"PlaySoundAtStartup", settings.playSoundAtStartup);
    // The startup sound defaults to Intro.wav as the data folders resolve it.
    settings.startupSoundFile = text(u"SoundFile", folders.resolve(QStringLiteral("Intro.wav")));
    settings.openLastSession = ReadTruth(store, u"OpenLastSession", settings.openLastSession);
    settings.runLastSession = ReadTruth(store, u"RunLastSession", settings.runLastSession);
    settings.lastSession = text(u"LastSession", settings.lastSession);
    // Slots are read in order, skipping empty ones and repeats, so gaps close up and the newest
    // stays first.
    for (qsizetype number = 1; number <= ProgramSettings::MaxRecentSessions; ++number) {
        const QString recent = store.value(RecentKey(number), QString());
        if (!recent.isEmpty() && !settings.recentSessions.contains(recent))
            settings.recentSessions << recent;
    }
    settings.defaultSubjectPause = text(u"DefaultSubjectPause", settings.defaultSubjectPause);
    // The break lives under the key DefaultClassPause.
    settings.defaultBreak = text(u"DefaultClassPause", settings.defaultBreak);
    settings.defaultRepetitionPause = text(u"DefaultRepsPause", settings.defaultRepetitionPause);
    settings.defaultRepetitions = text(u"Repetitions", settings.defaultRepetitions);
    settings.windowSize = ReadWindowSize(store, dotsPerInch);
    settings.soundOutput = text(u"SoundOutput", settings.soundOutput);
    settings.microphone = text(u"Microphone", settings.microphone);
    return settings;
}

void SaveProgramSettings(SettingsStore& store, const ProgramSettings& settings, int dotsPerInch)
{
    store.setValue(Key(u"LastEntry"), settings.lastStarted);
    WriteTruth(store, u"PlaySoundAtStartup", settings.playSoundAtStartup);
    store.setValue(Key(u"SoundFile"), settings.startupSoundFile);
    WriteTruth(store, u"OpenLastSession", settings.openLastSession);
    WriteTruth(store, u"RunLastSession", settings.runLastSession);
    store.setValue(Key(u"LastSession"), settings.lastSession);
    // A user who never opened a file keeps a settings file without these keys;
    // a slot that emptied is written empty.
    for (qsizetype number = 1; number <= ProgramSettings::MaxRecentSessions; ++number)
        WriteIfAny(store, RecentKey(number), settings.recentSessions.value(number - 1));
    store.setValue(Key(u"DefaultSubjectPause"), settings.defaultSubjectPause);
    store.setValue(Key(u"DefaultClassPause"), settings.defaultBreak);
    store.setValue(Key(u"DefaultRepsPause"), settings.defaultRepetitionPause);
    store.setValue(Key(u"Repetitions"), settings.defaultRepetitions);
    WriteWindowSize(store, settings.windowSize, dotsPerInch);
    // Empty device names stay unwritten unless the file had them.
    WriteIfAny(store, Key(u"SoundOutput"), settings.soundOutput);
    WriteIfAny(store, Key(u"Microphone"), settings.microphone);
}

} // namespace Chirpwise
