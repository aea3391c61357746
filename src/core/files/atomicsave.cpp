// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/atomicsave.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Chirpwise {

Outcome<RunTimeError> SaveAtomically(const QString& path, QByteArrayView bytes,
                                     const WriteThrough& through)
{
    // QSaveFile reports a folder in the way as a plain write error.
    if (QFileInfo(path).isDir())
        return RunTimeError::fromErrno(EISDIR);

    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return RunTimeError::fromFileError(file.error(), errno);
    const std::unique_ptr<QIODevice> passage = through ? through(file) : nullptr;
    if (passage && !passage->open(QIODevice::WriteOnly)) {
        file.cancelWriting();
        return RunTimeError::fromNumber(RunTimeError::DeviceIoError);
    }
    QIODevice& out = passage ? *passage : static_cast<QIODevice&>(file);
    errno = 0;
    if (out.write(bytes.data(), bytes.size()) != bytes.size()) {
        const int systemError = errno;
        // A failure in the device passed through leaves the file itself without
        // an error of its own.
        const QFileDevice::FileError error =
            file.error() == QFileDevice::NoError ? QFileDevice::WriteError : file.error();
        file.cancelWriting();
        return RunTimeError::fromFileError(error, systemError);
    }
    // Only bytes on the disk count: the buffer is written out and synced, and the
    // file's size checked, before the new file may take the old one's place. A
    // full disk may show only here, and the rename would otherwise go ahead.
    errno = 0;
    if (!file.flush()) {
        const int systemError = errno;
        const QFileDevice::FileError error = file.error();
        file.cancelWriting();
        return RunTimeError::fromFileError(error, systemError);
    }
    if (::fsync(file.handle()) != 0) {
        const int systemError = errno;
        file.cancelWriting();
        return RunTimeError::fromErrno(systemError);
    }
    if (file.size() != bytes.size()) {
        file.cancelWriting();
        return RunTimeError::fromNumber(RunTimeError::DeviceIoError);
    }
    errno = 0;
    if (!file.commit())
        return RunTimeError::fromFileError(file.error(), errno);
    // The rename is the folder's change: synced too, so that after a power cut
    // the file is the new one rather than the old one come back. The new file is
    // in place already, so a folder that cannot be synced is no failed save.
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

} // namespace Chirpwise
