// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/programsettings.h"

#include "core/files/datafolders.h"
#include "core/settings/settingsstore.h"

namespace Chirpwise {

namespace {

struct Key
{
    const char16_t* name;
    QString ProgramSettings::*field;
};

// The store's keys, in the order they are read and written.
constexpr Key Keys[] = {
    {u"LastEntry", &ProgramSettings::lastEntry},
    {u"PlaySoundAtStartup", &ProgramSettings::playSoundAtStartup},
    {u"SoundFile", &ProgramSettings::soundFile},
    {u"OpenLastSession", &ProgramSettings::openLastSession},
    {u"RunLastSession", &ProgramSettings::runLastSession},
    {u"LastSession", &ProgramSettings::lastSession},
    {u"DefaultSubjectPause", &ProgramSettings::defaultSubjectPause},
    {u"DefaultClassPause", &ProgramSettings::defaultClassPause},
    {u"DefaultRepsPause", &ProgramSettings::defaultRepsPause},
    {u"Repetitions", &ProgramSettings::repetitions},
    {u"WindowWidth", &ProgramSettings::windowWidth},
    {u"WindowHeight", &ProgramSettings::windowHeight},
};

ProgramSettings Defaults(const DataFolders& folders)
{
    ProgramSettings defaults;
    defaults.playSoundAtStartup = QStringLiteral("Yes");
    defaults.soundFile = folders.resolve(QStringLiteral("Intro.wav"));
    defaults.openLastSession = QStringLiteral("Yes");
    defaults.runLastSession = QStringLiteral("No");
    defaults.defaultSubjectPause = QStringLiteral("15");
    defaults.defaultClassPause = QStringLiteral("20");
    defaults.defaultRepsPause = QStringLiteral("3");
    defaults.repetitions = QStringLiteral("15");
    defaults.windowWidth = QStringLiteral("7890");
    defaults.windowHeight = QStringLiteral("6555");
    return defaults;
}

} // namespace

ProgramSettings LoadProgramSettings(const SettingsStore& store, const DataFolders& folders)
{
    ProgramSettings settings = Defaults(folders);
    for (const Key& key : Keys)
        settings.*key.field = store.value(QString::fromUtf16(key.name), settings.*key.field);
    return settings;
}

void SaveProgramSettings(SettingsStore& store, const ProgramSettings& settings)
{
    for (const Key& key : Keys)
        store.setValue(QString::fromUtf16(key.name), settings.*key.field);
}

bool IsYes(const QString& value)
{
    return value == QLatin1String("Yes");
}

} // namespace Chirpwise
