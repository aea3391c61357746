/*
 * Maps sound and picture names to files: a bare name is joined to the program folder, a name with
 * any separator is kept as written, and IsOrdinaryFile checks that the result names a visible
 * regular file.
 */
#include "core/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Chirpwise {

ProgramFolder::ProgramFolder() : m_path(QCoreApplication::applicationDirPath()) {}

ProgramFolder::ProgramFolder(const QString& path) : m_path(path) {}

QString ProgramFolder::filePath(const QString& name) const
{
    return QDir(m_path).filePath(name);
}

QString ProgramFolder::resolve(const QString& name) const
{
    if (name.isEmpty() || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')))
        return name;
    return filePath(name);
}

bool IsOrdinaryFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}

} // namespace Chirpwise
