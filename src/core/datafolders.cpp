// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datafolders.h"

#include <QDir>
#include <QFileInfo>

namespace Chirpwise {

// The one folder serves as the user's data, the only shipped folder and the cache.
DataFolders::DataFolders(const QString& folder) : DataFolders(folder, {folder}, folder) {}

DataFolders::DataFolders(const QString& userData, const QStringList& shipped, const QString& cache)
    : m_userData(userData), m_shipped(shipped), m_cache(cache)
{
}

QString DataFolders::resolve(const QString& name) const
{
    // Only a bare name is looked up. An empty name, or one holding either separator, comes back
    // unchanged.
    if (name.isEmpty() || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')))
        return name;
    QString own = QDir(m_userData).filePath(name);
    // The user's own copy is preferred over any shipped file of the same name.
    if (QFileInfo::exists(own))
        return own;
    for (const QString& folder : m_shipped) {
        QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path))
            return path;
    }
    // When no folder holds the file, the user's path is returned, so a new file of that name is
    // made there.
    return own;
}

QString DataFolders::shippedFile(const QString& name) const
{
    for (const QString& folder : m_shipped) {
        QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path))
            return path;
    }
    // With no match, the path in the first shipped folder is given; an empty shipped list gives an
    // empty string.
    return m_shipped.isEmpty() ? QString() : QDir(m_shipped.first()).filePath(name);
}

QString DataFolders::cacheFile(const QString& name) const
{
    return QDir(m_cache).filePath(name);
}

bool IsOrdinaryFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // A missing path, a folder or a hidden file all give false.
    return info.exists() && info.isFile() && !info.isHidden();
}

} // namespace Chirpwise
