// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/smalldisk.h"

#include <QFile>
#include <QProcess>

namespace Chirpwise {

namespace {

// True only when the program ends normally, with exit code 0, within 10 seconds.
bool Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace

// m_folder is declared first, so it already exists here. The mount is tried only when the
// temporary folder was made.
SmallDisk::SmallDisk()
    : m_mounted(m_folder.isValid() &&
                Run(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=64k"), QStringLiteral("tmpfs"), m_folder.path()}))
{
}

SmallDisk::~SmallDisk()
{
    // The body runs before the QTemporaryDir member is destroyed, so the folder is unmounted
    // before it is removed.
    if (m_mounted)
        Run(QStringLiteral("umount"), {m_folder.path()});
}

void SmallDisk::fill() const
{
    QFile filler(filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(512, 'x');
    // Unbuffered writes reach the file system one 512-byte block at a time. The loop stops at the
    // first short or failed write, which is when the disk is full.
    while (filler.write(block) == block.size()) {
    }
}

} // namespace Chirpwise
