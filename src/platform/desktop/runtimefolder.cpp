// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/runtimefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace Chirpwise {

QString PrivateFolderProblem(const QString& path)
{
    // The structure is zeroed before lstat fills it.
    struct stat status = {};
    const QByteArray encoded = QFile::encodeName(path);
    // lstat: a link is refused, whatever it points to.
    if (::lstat(encoded.constData(), &status) != 0) {
        // errno is copied at once, before any Qt call can change it.
        const int error = errno;
        return QCoreApplication::translate("Chirpwise::RuntimeFolder",
                                           "The folder %1 cannot be read: %2.")
            .arg(path, QString::fromLocal8Bit(std::strerror(error)));
    }
    if (S_ISLNK(status.st_mode))
        return QCoreApplication::translate("Chirpwise::RuntimeFolder",
                                           "%1 is a link, not a folder.")
            .arg(path);
    if (!S_ISDIR(status.st_mode))
        return QCoreApplication::translate("Chirpwise::RuntimeFolder", "%1 is not a folder.")
            .arg(path);
    // The effective user id is compared here, the same id that PrivateRuntimeFolder puts in the
    // folder's name.
    if (status.st_uid != ::geteuid())
        return QCoreApplication::translate("Chirpwise::RuntimeFolder",
                                           "The folder %1 belongs to another user.")
            .arg(path);
    // Any group or other permission bit refuses the folder: mode 0700 passes, 0750 fails.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return QCoreApplication::translate("Chirpwise::RuntimeFolder",
                                           "The folder %1 is open to other users.")
            .arg(path);
    return QString();
}

RuntimeFolder PrivateRuntimeFolder()
{
    const QString given = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // $XDG_RUNTIME_DIR is used only when it passes the same checks. Otherwise the code falls back
    // to its own folder, and the problem found with the given one is dropped.
    if (!given.isEmpty() && PrivateFolderProblem(given).isEmpty())
        return {given, QString()};
    const QString own =
        QDir::tempPath() + QStringLiteral("/chirpwise-") + QString::number(::geteuid());
    const QByteArray ownPath = QFile::encodeName(own);
    // The folder is made owner-only; the umask can only remove bits from that.
    const int made = ::mkdir(ownPath.constData(), S_IRWXU);
    const int error = errno;
    // An existing folder is accepted here, but it is then checked exactly like a new one.
    if (made != 0 && error != EEXIST)
        return {QString(), QCoreApplication::translate("Chirpwise::RuntimeFolder",
                                                       "The folder %1 cannot be made: %2.")
                               .arg(own, QString::fromLocal8Bit(std::strerror(error)))};
    const QString problem = PrivateFolderProblem(own);
    if (!problem.isEmpty())
        return {QString(), problem};
    return {own, QString()};
}

} // namespace Chirpwise
