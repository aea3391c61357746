// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace Chirpwise {

// A real, tiny file system (a 64 KiB tmpfs) mounted on a temporary folder for
// one test, so that a save meets a truly full disk. Mounting needs root, as the
// tests run here; elsewhere `isMounted()` is false and the test skips.
class SmallDisk
{
public:
    SmallDisk();
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }
    QString path() const { return m_folder.path(); }
    // Takes all the room left with a file named "filler".
    void fill() const;

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};

} // namespace Chirpwise
