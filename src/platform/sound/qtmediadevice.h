// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sound/mediadevice.h"
#include "core/sound/wavefile.h"

#include <QAudio>
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>

class QAudioSink;
class QAudioSource;
class QIODevice;
class QTimer;

namespace Chirpwise {

// The sound device on the computer's sound server: WAVE files are read and written
// with libsndfile and held in memory; Qt Multimedia plays them on the default
// output and records from the default input.
//
// A sound counts as playing until it has been heard to its end, not merely until
// its last sample has been handed to the server: the output's latency is waited
// for, as the server reports it through QAudioSink::processedUSecs().
//
// Everything runs on the thread that owns the device, driven by its event loop.
class QtMediaDevice : public MediaDevice
{
    Q_OBJECT

public:
    // Waited after the server reports the last sample played, so that the end is
    // heard before the device leaves Playing even when its timing report lags.
    static constexpr int EndMarginMs = 20;
    // A sound whose heard position does not move for this long has stalled on the
    // server; playing ends there.
    static constexpr int StallTimeoutMs = 2000;
    // While playing, the end is looked for at least this often.
    static constexpr int MaxCheckIntervalMs = 250;

    explicit QtMediaDevice(QObject* parent = nullptr);
    ~QtMediaDevice() override;

    qint64 length() const override;
    qint64 position() const override;
    bool open(const QString& fileName) override;
    bool play() override;
    void stop() override;
    void close() override;
    bool record() override;
    Outcome<RunTimeError> save(const QString& fileName) override;
    void rewind() override;

private:
    bool holdsSound() const { return state() != State::NotOpen; }
    void onStateChanged(State state);
    // Frames of the playing part heard so far.
    qint64 heardFrames() const;
    void checkPlayEnd();
    void onSinkStateChanged(QAudio::State state);
    void schedulePlayCheck(qint64 restUs);
    void readRecording();
    // These release the sound output or input and keep the position; the state is
    // left to their callers.
    void endPlaying(qint64 positionFrames);
    void stopPlaying();
    void stopRecording();
    void stopAll();
    // Deleting a Qt audio sink or source runs the event loop (the PulseAudio backend
    // does), which must not happen in the middle of a call: stopped ones are
    // deleted once control is back in the event loop, or with the device.
    void retire(QObject* audio);
    void deleteRetired();

    QElapsedTimer m_clock;
    WaveFile m_sound;
    qint64 m_positionFrames = 0;
    // Runs only while playing or recording.
    QTimer* m_statusTimer;

    QAudioSink* m_sink = nullptr;
    QTimer* m_endTimer;
    qint64 m_playStartFrame = 0;
    qint64 m_playFrames = 0;
    qint64 m_lastHeardUs = 0;
    // Times on m_clock (ms) of the last movement of the heard position, and of the
    // moment the whole sound was reported played (-1 until then).
    qint64 m_lastProgressAt = 0;
    qint64 m_allPlayedAt = -1;

    QAudioSource* m_source = nullptr;
    QIODevice* m_recordInput = nullptr;
    // Bytes of a frame that has not arrived whole.
    QByteArray m_recordRemainder;

    QList<QObject*> m_retired;
};

} // namespace Chirpwise
