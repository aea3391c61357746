// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/faildevice.h"

#include <algorithm>

namespace Chirpwise {

FailDevice::FailDevice(QIODevice& target, qint64 limit, QObject* parent)
    : QIODevice(parent), m_target(target), m_left(limit)
{
}

bool FailDevice::open(OpenMode mode)
{
    // Unbuffered, so that every write reaches writeData() at once.
    return QIODevice::open(mode | QIODevice::Unbuffered);
}

// Reading always fails: the device is only written to.
qint64 FailDevice::readData(char*, qint64)
{
    return -1;
}

qint64 FailDevice::writeData(const char* data, qint64 size)
{
    // Only what is left of the limit goes on: with a limit of 10, writes of 6 and 6 pass 6, then 4
    // and fail.
    const qint64 passed = m_target.write(data, std::min(size, m_left));
    if (passed < 0)
        return -1;
    m_left -= passed;
    // After the crossing write, every later write passes nothing and fails.
    if (passed < size) {
        setErrorString(QStringLiteral("No room left on the device"));
        return -1;
    }
    return passed;
}

} // namespace Chirpwise
