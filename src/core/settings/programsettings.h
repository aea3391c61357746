// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/storedsetting.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace Chirpwise {

class DataFolders;
class SettingsStore;

// The program's own settings.
struct ProgramSettings
{
    // When the program last started, as ISO 8601 text; empty until its first run.
    QString lastStarted;
    StoredSetting<bool> playSoundAtStartup{true};
    QString startupSoundFile;
    StoredSetting<bool> openLastSession{true};
    StoredSetting<bool> runLastSession{false};
    // The session file last opened or saved, or empty.
    QString lastSession;
    // The session files last opened or saved, the newest first, each once.
    QStringList recentSessions;
    // The defaults of a new session and of a new subject, as the number fields
    // take them: the text typed, leading zeros and all, or empty.
    QString defaultSubjectPause = QStringLiteral("15");
    QString defaultBreak = QStringLiteral("20");
    QString defaultRepetitions = QStringLiteral("15");
    QString defaultRepetitionPause = QStringLiteral("3");
    // The main window's outer size in pixels, frame included.
    StoredSetting<QSize> windowSize;
    // The sound server's names of the chosen output and microphone; empty for
    // the desktop's default, which follows the desktop's own changes.
    QString soundOutput;
    QString microphone;

    // How many session files recentSessions keeps.
    static constexpr qsizetype MaxRecentSessions = 5;

    // A session file was opened or saved, or a new session began (an empty
    // name): it becomes the last session and, named, the newest recent one.
    void rememberSession(const QString& fileName);
    // Takes a file out of the recent ones, as when it is gone.
    void forgetRecentSession(const QString& fileName);
};

// Reads the settings, each with its default when the store has none. Truth
// values are stored as "Yes" and "No" (only the exact "Yes" is true), the window
// size in twips, converted at `dotsPerInch`.
ProgramSettings LoadProgramSettings(const SettingsStore& store, const DataFolders& folders,
                                    int dotsPerInch);
// Writes all the settings, in the order they are read; the recent sessions
// and the sound devices only when there are some or were some. A truth value or size the program
// has not set since reading goes back as the text it was read from.
void SaveProgramSettings(SettingsStore& store, const ProgramSettings& settings, int dotsPerInch);

} // namespace Chirpwise
