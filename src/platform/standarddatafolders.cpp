// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/standarddatafolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace Chirpwise {

DataFolders StandardDataFolders()
{
    QStringList shipped =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("chirpwise"),
                                  QStandardPaths::LocateDirectory);
    shipped << QStringLiteral(CHIRPWISE_INSTALLED_DATA_DIR)
            << QCoreApplication::applicationDirPath();
    // Cleaned so that one folder written two ways compares equal; removeDuplicates keeps each
    // first occurrence, so the search order holds.
    for (QString& folder : shipped)
        folder = QDir::cleanPath(folder);
    shipped.removeDuplicates();
    // The writable locations are the application's own data and cache folders.
    return DataFolders(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), shipped,
                       QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

} // namespace Chirpwise
