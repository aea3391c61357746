#pragma once

#include <QObject>
#include <QString>

namespace Chirpwise {

// The program's sound device: it opens a WAVE file, plays it, records into it and
// saves it, driven by command words. Commands return once issued; playing and
// recording go on in the background. No command raises an error: callers read
// `mode()` to see what happened.
class MediaDevice : public QObject
{
    Q_OBJECT

public:
    enum Mode : int
    {
        NotOpen = 524,
        Stopped = 525,
        Playing = 526,
        Recording = 527,
        Seeking = 528,
        Paused = 529,
        Ready = 530,
    };

    // The format of recordings: PCM (format tag 1), one channel, 22,050 samples
    // a second, one byte each.
    struct WaveFormat
    {
        int formatTag = 1; // 1 is PCM
        int channels = 1;
        int samplesPerSecond = 22050;
        int averageBytesPerSecond = 22050;
        int blockAlign = 1;
        int bitsPerSample = 8;

        friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
    };

    // How often `statusUpdate` is raised.
    static constexpr int UpdateIntervalMs = 1000;

    using QObject::QObject;

    QString fileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }

    // "Open", "Play", "Stop", "Close", "Record", "Save" or "Prev"; others are ignored.
    //  - "Open" loads `fileName()`; a file that is not a readable WAVE file leaves
    //    the device not open.
    //  - "Save" writes what the device holds (the open sound or the recording) to
    //    `fileName()` and holds that file open; with nothing held it writes an empty
    //    file of the recording format.
    //  - "Prev" moves to the start.
    void setCommand(const QString& command);

    // Where the next "Record" starts, in milliseconds.
    virtual void setFrom(qint64 ms) = 0;

    virtual Mode mode() const = 0;
    // Milliseconds.
    virtual qint64 length() const = 0;
    virtual qint64 position() const = 0;
    // Identifies this device for `setRecordFormat`; 0 while it is not open.
    virtual int deviceId() const = 0;

    // Sets the format of the next recordings. Returns 0 when accepted; any other
    // value leaves the format unchanged and means recording must not start.
    virtual int setRecordFormat(const WaveFormat& format) = 0;

    static WaveFormat recordingFormat() { return WaveFormat{}; }

Q_SIGNALS:
    // Raised every UpdateIntervalMs while the device exists.
    void statusUpdate();
    // Raised when a command has completed; `notifyCode` 1 means success.
    void done(int notifyCode);

protected:
    virtual void open() = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
    virtual void record() = 0;
    virtual void save() = 0;
    virtual void rewind() = 0;

private:
    QString m_fileName;
};

} // namespace Chirpwise
