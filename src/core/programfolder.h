#pragma once

#include <QString>

namespace Chirpwise {

// The folder the program runs from, where its shipped files lie. Tests point it
// at a folder of their own.
class ProgramFolder
{
public:
    // The folder of the running executable.
    ProgramFolder();
    explicit ProgramFolder(const QString& path);

    QString path() const { return m_path; }
    // The path of a file in this folder.
    QString filePath(const QString& name) const;
    // The file a sound or picture name stands for: a name with no directory
    // separator at all ("\" or "/") is taken from this folder; any other name is
    // used as written. An empty name stays empty.
    QString resolve(const QString& name) const;

private:
    QString m_path;
};

// True when an ordinary file of that name exists: a regular file, not hidden and
// not a folder.
bool IsOrdinaryFile(const QString& path);

} // namespace Chirpwise
