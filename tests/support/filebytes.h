// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace Chirpwise {

// Small files for tests: written whole (failing the test when that is not
// possible) and read whole (empty when missing).
void WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);

} // namespace Chirpwise
