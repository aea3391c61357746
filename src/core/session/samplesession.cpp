// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/samplesession.h"

#include "core/files/datafolders.h"
#include "core/session/filenames.h"
#include "core/session/sessionfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Chirpwise {

namespace {

// Copies the shipped file `name` into the user's data folder unless a file of
// that name is there already. The copy can be written even where the shipped
// file is read-only. True when the user's folder holds the file afterwards.
bool CopyWhenMissing(const DataFolders& folders, const QString& name)
{
    const QString target = QDir(folders.userData()).filePath(name);
    if (QFileInfo::exists(target))
        return true;
    const QString source = folders.shippedFile(name);
    if (!IsOrdinaryFile(source) || !QFile::copy(source, target))
        return false;
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                      QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

} // namespace

QString SampleSessionName()
{
    return QStringLiteral("Sample.chw");
}

QString CopySampleSession(const DataFolders& folders)
{
    const QString shipped = folders.shippedFile(SampleSessionName());
    if (!IsOrdinaryFile(shipped) || !QDir().mkpath(folders.userData()) ||
        !CopyWhenMissing(folders, SampleSessionName()))
        return {};
    for (const Subject& subject : ReadSessionFile(shipped, {}).subjects) {
        for (const QString& file : {subject.soundFile, subject.pictureFile}) {
            const QString name = WithoutTrailingBlanks(file);
            if (IsBareName(name))
                CopyWhenMissing(folders, name);
        }
    }
    return QDir(folders.userData()).filePath(SampleSessionName());
}

} // namespace Chirpwise
