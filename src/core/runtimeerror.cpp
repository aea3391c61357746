// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/runtimeerror.h"

#include "core/prompts.h"

#include <cerrno>

namespace Chirpwise {

// Any number without a case here, InvalidCall included, falls to the default, so the result's
// number can differ from the argument it was given.
RunTimeError RunTimeError::fromNumber(int number)
{
    switch (number) {
    case FileNotFound:
        return {number, QStringLiteral("File not found")};
    case DeviceIoError:
        return {number, QStringLiteral("Device I/O error")};
    case DiskFull:
        return {number, QStringLiteral("Disk full")};
    case PermissionDenied:
        return {number, QStringLiteral("Permission denied")};
    case PathFileAccessError:
        return {number, QStringLiteral("Path/File access error")};
    case PathNotFound:
        return {number, QStringLiteral("Path not found")};
    default:
        return {InvalidCall, QStringLiteral("Invalid procedure call or argument")};
    }
}

RunTimeError RunTimeError::fromErrno(int systemError)
{
    // Several system codes share one number: ENOENT and ENOTDIR both give PathNotFound, and any
    // code not listed gives InvalidCall.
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
    // A specific system code is preferred over the coarser Qt code, and an InvalidCall result from
    // fromErrno() means the code had no mapping, so Qt's code decides instead.
    if (systemError != 0) {
        const RunTimeError fromSystem = fromErrno(systemError);
        if (fromSystem.number != InvalidCall)
            return fromSystem;
    }
    switch (error) {
    // NoError names no failure to report, so it gets the generic InvalidCall.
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

QString RunTimeErrorText(const RunTimeError& error)
{
    // The text reads "Run-time error '<number>':", then a blank line, then the description, with
    // CR LF line ends throughout.
    return QStringLiteral("Run-time error '") + QString::number(error.number) +
           QStringLiteral("':\r\n\r\n") + error.description + QStringLiteral("\r\n");
}

void ShowRunTimeError(Prompts& prompts, const RunTimeError& error)
{
    // The beep comes before message(), so it sounds as the box appears.
    prompts.beep();
    prompts.message(RunTimeErrorText(error), ProgramTitle(), Prompts::Icon::Exclamation,
                    Prompts::Buttons::Ok);
}

} // namespace Chirpwise
