// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/subject/soundfiles.h"

#include "core/files/atomicsave.h"
#include "core/files/datafolders.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

namespace Chirpwise {

// Builds the path through folders.cacheFile with the number written by QString::number, so 0 gives
// "~chw_tmp0.wav" and 12 gives "~chw_tmp12.wav". These are the only names IsTemporarySound
// accepts, since it takes no leading zeros.
QString TemporarySoundPath(const DataFolders& folders, int number)
{
    return folders.cacheFile(QStringLiteral("~chw_tmp") + QString::number(number) +
                             QStringLiteral(".wav"));
}

void ClearTemporarySounds(const DataFolders& folders, const QString& held)
{
    // Compared by name: on this system an open file could be deleted under the device.
    const QFileInfo heldFile(held);
    // The loop stops at the first missing number. If files 0, 1 and 3 exist, then 0 and 1 are
    // removed (unless held) and 3 stays. Removing file n does not upset the walk, because each
    // test comes before that number's removal.
    for (int n = 0; IsOrdinaryFile(TemporarySoundPath(folders, n)); ++n) {
        const QString path = TemporarySoundPath(folders, n);
        // An empty `held` spares nothing. Otherwise each path is compared with the held one
        // through QFileInfo, not as raw text.
        if (held.isEmpty() || QFileInfo(path) != heldFile)
            QFile::remove(path);
    }
}

int FreeTemporarySoundNumber(const DataFolders& folders)
{
    int n = 0;
    // Stops at the first gap. With files 0, 1 and 3 present, the result is 2, even though 3 is
    // taken.
    while (IsOrdinaryFile(TemporarySoundPath(folders, n)))
        ++n;
    return n;
}

bool IsTemporarySound(const DataFolders& folders, const QString& path)
{
    // Static, so the pattern is built only once. It refuses leading zeros, so "~chw_tmp01.wav" is
    // not a temporary name.
    static const QRegularExpression temporaryName(
        QStringLiteral("^~chw_tmp(0|[1-9][0-9]*)\\.wav$"));
    const QFileInfo file(path);
    // The folder is compared through QFileInfo as well, so the same cache folder named another way
    // still matches.
    return temporaryName.match(file.fileName()).hasMatch() &&
           QFileInfo(file.absolutePath()) == QFileInfo(folders.cache());
}

Outcome<RunTimeError> CopySoundFile(const QString& from, const QString& to)
{
    QFile source(from);
    // Cleared first so that the errno handed to fromFileError belongs to this open or read, not to
    // an earlier call.
    errno = 0;
    if (!source.open(QIODevice::ReadOnly))
        return RunTimeError::fromFileError(source.error(), errno);
    // The whole sound is held in memory. A failed read is caught by the error check after readAll,
    // not by its result.
    const QByteArray sound = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return RunTimeError::fromFileError(source.error(), errno);

    // The source is only read. Replacing `to` is left to SaveAtomically.
    return SaveAtomically(to, sound);
}

} // namespace Chirpwise
