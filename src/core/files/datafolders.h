// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace Chirpwise {

// Where the program's files lie: the user's own data (the sample session's copy,
// sessions and sounds made here), the shipped data, which is never written, and
// the cache that holds the recordings not yet saved. Tests point them at folders
// of their own.
class DataFolders
{
public:
    // One folder for everything, as for a test or a copy of the program that
    // keeps all its files beside it.
    explicit DataFolders(const QString& folder);
    // `shipped` in the order they are searched.
    DataFolders(const QString& userData, const QStringList& shipped, const QString& cache);

    QString userData() const { return m_userData; }
    QStringList shipped() const { return m_shipped; }
    QString cache() const { return m_cache; }

    // The file a sound or picture name stands for. A name with no directory
    // separator at all ("\" or "/") is the first of the user's file of that name
    // and then each shipped folder's that exists; when none does, the user's, so
    // that a new file goes there. Any other name is used as written, and an
    // empty name stays empty.
    QString resolve(const QString& name) const;
    // The first shipped file or folder of that name that exists; when none does,
    // the path in the first shipped folder, or nothing when there is none.
    QString shippedFile(const QString& name) const;
    // The path of a file in the cache folder.
    QString cacheFile(const QString& name) const;

private:
    // The first shipped file or folder of that name that exists, or nothing.
    QString findShipped(const QString& name) const;

    QString m_userData;
    QStringList m_shipped;
    QString m_cache;
};

// True for a name with no directory separator at all ("\" or "/"): one that
// resolve() looks up in the data folders.
bool IsBareName(const QString& name);

// True when an ordinary file of that name exists: a regular file, not hidden and
// not a folder.
bool IsOrdinaryFile(const QString& path);

} // namespace Chirpwise
