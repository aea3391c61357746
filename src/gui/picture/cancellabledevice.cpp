// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/picture/cancellabledevice.h"

#include <utility>

namespace Chirpwise {

CancellableDevice::CancellableDevice(QIODevice& source, Flag cancelled)
    : m_source(source), m_cancelled(std::move(cancelled))
{
    // The source buffers already; a second buffer would only copy.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool CancellableDevice::isSequential() const
{
    return m_source.isSequential();
}

qint64 CancellableDevice::size() const
{
    return m_source.size();
}

bool CancellableDevice::seek(qint64 pos)
{
    // Moves both the source and this device's own position, so that pos() follows the source.
    return m_source.seek(pos) && QIODevice::seek(pos);
}

qint64 CancellableDevice::readData(char* data, qint64 maxSize)
{
    // Once the flag is set every read fails, so the decoder stops at its next read.
    if (m_cancelled->load())
        return -1;
    return m_source.read(data, maxSize);
}

qint64 CancellableDevice::writeData(const char* /*data*/, qint64 /*maxSize*/)
{
    // Writes always fail; the device is opened for reading only.
    return -1;
}

} // namespace Chirpwise
