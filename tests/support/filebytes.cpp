// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/filebytes.h"

#include <QFile>
#include <QTest>

namespace Chirpwise {

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // On failure these macros return from this function, marking the test failed while the caller
    // carries on.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace Chirpwise
