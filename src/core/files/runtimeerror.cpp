// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/runtimeerror.h"

#include "core/prompts.h"

#include <QCoreApplication>

#include <cerrno>

namespace Chirpwise {

// Each known number gets its translated fixed text. Any other number becomes InvalidCall (5) with
// "Invalid procedure call or argument", so fromNumber(42) returns number 5, not 42.
RunTimeError RunTimeError::fromNumber(int number)
{
    switch (number) {
    case FileNotFound:
        return {number, QCoreApplication::translate("RunTimeError", "File not found")};
    case DeviceIoError:
        return {number, QCoreApplication::translate("RunTimeError", "Device I/O error")};
    case DiskFull:
        return {number, QCoreApplication::translate("RunTimeError", "Disk full")};
    case PermissionDenied:
        return {number, QCoreApplication::translate("RunTimeError", "Permission denied")};
    case PathFileAccessError:
        return {number, QCoreApplication::translate("RunTimeError", "Path/File access error")};
    case PathNotFound:
        return {number, QCoreApplication::translate("RunTimeError", "Path not found")};
    default:
        return {InvalidCall,
                QCoreApplication::translate("RunTimeError", "Invalid procedure call or argument")};
    }
}

// An errno with no match ends at InvalidCall. fromFileError takes that to mean the system error
// tells nothing and falls back on Qt's error kind. Both ENOENT and ENOTDIR report Path not found
// (76).
RunTimeError RunTimeError::fromErrno(int systemError)
{
    switch (systemError) {
    case ENOENT:
        return fromNumber(PathNotFound);
    case ENOTDIR:
        return fromNumber(PathNotFound);
    case ENOSPC:
    case EDQUOT:
        return fromNumber(DiskFull);
    case EACCES:
    case EPERM:
    case EROFS:
        return fromNumber(PermissionDenied);
    case EISDIR:
    case EEXIST:
    case EBUSY:
    case ETXTBSY:
        return fromNumber(PathFileAccessError);
    case EIO:
        return fromNumber(DeviceIoError);
    default:
        return fromNumber(InvalidCall);
    }
}

RunTimeError RunTimeError::fromFileError(QFileDevice::FileError error, int systemError)
{
    // A known errno decides first. For example, OpenError with ENOENT gives 76, "Path not found".
    // OpenError with errno 0, or with an errno not listed, gives 75, "Path/File access error".
    if (systemError != 0) {
        const RunTimeError fromSystem = fromErrno(systemError);
        if (fromSystem.number != InvalidCall)
            return fromSystem;
    }
    switch (error) {
    // With no Qt error and no known errno there is nothing more precise to report than an invalid
    // call.
    case QFileDevice::NoError:
        return fromNumber(InvalidCall);
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
    case QFileDevice::FatalError:
    case QFileDevice::AbortError:
        return fromNumber(DeviceIoError);
    case QFileDevice::PermissionsError:
        return fromNumber(PermissionDenied);
    case QFileDevice::ResourceError:
        return fromNumber(DiskFull);
    case QFileDevice::OpenError:
    case QFileDevice::RenameError:
    case QFileDevice::RemoveError:
    case QFileDevice::CopyError:
        return fromNumber(PathFileAccessError);
    default:
        return fromNumber(InvalidCall);
    }
}

// For DiskFull the text reads "Run-time error '61':" followed by two CR-LF line breaks, "Disk
// full", and a closing CR-LF.
QString RunTimeErrorText(const RunTimeError& error)
{
    return QCoreApplication::translate("RunTimeError", "Run-time error '%1':\r\n\r\n%2\r\n")
        .arg(QString::number(error.number), error.description);
}

void ShowRunTimeError(Prompts& prompts, const RunTimeError& error)
{
    // Every report of a run-time error goes this way, so each one sounds and looks the same.
    prompts.beep();
    prompts.warn(RunTimeErrorText(error), ProgramTitle(), Prompts::Icon::Exclamation);
}

} // namespace Chirpwise
