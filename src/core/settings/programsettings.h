// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Chirpwise {

class DataFolders;
class SettingsStore;

// The program's own settings, held as the texts the store keeps. Truth values are
// "Yes" and "No"; numbers are converted where they are used.
struct ProgramSettings
{
    QString lastEntry;
    QString playSoundAtStartup;
    QString soundFile;
    QString openLastSession;
    QString runLastSession;
    QString lastSession;
    QString defaultSubjectPause;
    QString defaultClassPause;
    QString defaultRepsPause;
    QString repetitions;
    QString windowWidth;
    QString windowHeight;
};

// Reads the twelve settings, each with its default when the store has none.
ProgramSettings LoadProgramSettings(const SettingsStore& store, const DataFolders& folders);
// Writes all twelve settings, in the same order.
void SaveProgramSettings(SettingsStore& store, const ProgramSettings& settings);

// Only the exact text "Yes" is true.
bool IsYes(const QString& value);

} // namespace Chirpwise
