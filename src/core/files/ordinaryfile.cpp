// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/ordinaryfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Chirpwise {

// Shown only for the open: on a failure open() leaves errno set, and false is returned without
// touching `file`.
bool OpenOrdinaryFile(QFile& file, const QString& path)
{
    // Without O_NONBLOCK, opening a named pipe waits for a writer.
    const int handle =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return false;
    struct stat status = {};
    const bool ordinary = ::fstat(handle, &status) == 0 && S_ISREG(status.st_mode);
    // Flags are read only for an ordinary file.
    const int flags = ordinary ? ::fcntl(handle, F_GETFL) : -1;
    // O_NONBLOCK is cleared before the QFile takes the handle, so later reads behave as plain
    // blocking reads.
    if (!ordinary || flags < 0 || ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) < 0 ||
        !file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // close() may change errno, so the error is kept first. A file that is not ordinary
        // reports EINVAL.
        const int error = ordinary ? errno : EINVAL;
        ::close(handle);
        errno = error;
        return false;
    }
    return true;
}

} // namespace Chirpwise
