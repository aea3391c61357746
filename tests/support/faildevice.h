// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>

namespace Chirpwise {

// A device that passes the first `limit` bytes written to it on to `target`
// and then fails, as a disk that fills up part-way through a save does: the
// write that crosses the limit still delivers the bytes that fit.
class FailDevice : public QIODevice
{
    Q_OBJECT

public:
    FailDevice(QIODevice& target, qint64 limit, QObject* parent = nullptr);

    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QIODevice& m_target;
    qint64 m_left;
};

} // namespace Chirpwise
