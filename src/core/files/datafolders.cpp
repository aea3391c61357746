// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/datafolders.h"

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
    // Names with a separator, and the empty name, are used as written.
    if (!IsBareName(name))
        return name;
    QString own = QDir(m_userData).filePath(name);
    if (QFileInfo::exists(own))
        return own;
    QString shipped = findShipped(name);
    // The user's copy wins. After it comes the first shipped match, and with neither the user's
    // path, where a new file would go.
    return shipped.isEmpty() ? own : shipped;
}

QString DataFolders::shippedFile(const QString& name) const
{
    QString shipped = findShipped(name);
    // With no existing match, the first shipped folder's path is given. An empty shipped list
    // leaves the result empty.
    if (shipped.isEmpty() && !m_shipped.isEmpty())
        shipped = QDir(m_shipped.first()).filePath(name);
    return shipped;
}

// Folders are searched in list order, and the first existing entry wins, whether it is a file or a
// folder.
QString DataFolders::findShipped(const QString& name) const
{
    for (const QString& folder : m_shipped) {
        QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

QString DataFolders::cacheFile(const QString& name) const
{
    return QDir(m_cache).filePath(name);
}

bool IsBareName(const QString& name)
{
    // "song.wav" is bare, while "sub/song.wav" and "a\\song.wav" are not.
    return !name.isEmpty() && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('/'));
}

bool IsOrdinaryFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // A folder, a missing path or a hidden file all give false.
    return info.exists() && info.isFile() && !info.isHidden();
}

} // namespace Chirpwise
