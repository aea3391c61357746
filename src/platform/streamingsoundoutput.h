#pragma once

#include "core/soundoutput.h"
#include "platform/qtmediadevice.h"

#include <QTimer>

namespace Chirpwise {

// The player's output on the computer's sound server: each repetition is played
// by the media device and the pause after it is timed on the event loop.
class StreamingSoundOutput : public SoundOutput
{
    Q_OBJECT

public:
    explicit StreamingSoundOutput(QObject* parent = nullptr);

    bool load(const QString& fileName) override;
    QString errorString() const override { return m_error; }
    qint64 lengthMs() const override { return m_device.length(); }
    void play(int repetitions, qint64 pauseMs) override;
    void stop() override;
    void close() override;
    State state() const override { return m_state; }

private:
    void playNext();
    void onDeviceDone();

    QtMediaDevice m_device;
    QTimer m_pause;
    State m_state = State::Closed;
    QString m_error;
    int m_repetitions = 0;
    int m_current = 0;
    bool m_rewinding = false;
};

} // namespace Chirpwise
