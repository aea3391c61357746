// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>

namespace Chirpwise {

// Opens `path` into `file` for reading, only when it is an ordinary file. A
// named pipe would hold open() until some other program writes to it, and a
// device or a socket read() for ever; whatever the name, they hold no sound or
// picture. The test and the open are one step, so that nothing put in the
// file's place meanwhile is opened. False, with errno set, when the file cannot
// be opened or is not an ordinary file (EINVAL).
bool OpenOrdinaryFile(QFile& file, const QString& path);

} // namespace Chirpwise
