// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>

#include <atomic>
#include <memory>

namespace Chirpwise {

// Reads another device for a picture decoder until the decode is called off:
// from then on every read fails, so that the decoder gives up at its next read
// instead of decoding the rest of a large picture nobody waits for.
class CancellableDevice : public QIODevice
{
    Q_OBJECT

public:
    using Flag = std::shared_ptr<std::atomic<bool>>;

    // `source` must be open for reading and outlive this device; `cancelled`
    // calls the decode off once it is true. Opens itself for reading.
    CancellableDevice(QIODevice& source, Flag cancelled);

    bool isSequential() const override;
    qint64 size() const override;
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QIODevice& m_source;
    Flag m_cancelled;
};

} // namespace Chirpwise
