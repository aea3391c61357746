// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sound/sounddevicelist.h"

#include <QMutex>
#include <QWaitCondition>

#include <atomic>

#include <pulse/def.h>

struct pa_context;
struct pa_sample_spec;
struct pa_stream;
struct pa_server_info;
struct pa_sink_info;
struct pa_source_info;
struct pa_threaded_mainloop;
struct pa_time_event;
struct pa_mainloop_api;
struct timeval;

namespace Chirpwise {

// The program's one connection to the sound server (PulseAudio, or PipeWire's
// PulseAudio interface), on one threaded main loop for the whole program.
//
// It connects when made and stays connected for as long as it lives: when the
// server goes away it tries again at most once a second, however long the
// server stays away. It follows the server's events, so the lists of outputs
// and microphones and the defaults are always current. Streams are made by
// the outputs and devices that take this object, on its loop, under its Lock.
//
// Made and used on the interface thread; libpulse's callbacks run on the
// loop's own thread and reach this object's signals through queued calls.
class PulseServer : public SoundDeviceList
{
    Q_OBJECT

public:
    // How often a lost server is looked for.
    static constexpr int RetryMs = 1000;

    explicit PulseServer(QObject* parent = nullptr);
    ~PulseServer() override;
    Q_DISABLE_COPY_MOVE(PulseServer)

    // Holds the loop's lock, so that libpulse may be called from another
    // thread. Never hold it while waiting for the server.
    class Lock
    {
    public:
        explicit Lock(const PulseServer& server);
        ~Lock();
        Q_DISABLE_COPY_MOVE(Lock)

    private:
        pa_threaded_mainloop* m_loop;
    };

    pa_threaded_mainloop* loop() const { return m_loop; }
    // The current connection; use it only under the Lock, and only while it is
    // ready (a lost connection is replaced by a new one).
    pa_context* context() const { return m_context; }
    // Whether the context is ready. Safe from any thread.
    bool isReady() const { return m_ready.load(); }
    // Under the Lock: a new stream of `spec`, named `title` in the desktop's
    // mixer, not yet connected; null while no connection is ready.
    pa_stream* newStream(const QString& title, const pa_sample_spec& spec) const;

    bool isConnected() const override { return isReady(); }
    QList<SoundDeviceInfo> outputs() const override;
    QList<SoundDeviceInfo> inputs() const override;
    QString defaultOutput() const override;
    QString defaultInput() const override;

    // Waits at most `timeoutMs` until the first attempt to connect has either
    // failed or found the server and read its devices. Only for the start-up,
    // which asks once whether there is a sound output at all; everything else
    // follows the signals.
    void waitForFirstAnswer(int timeoutMs);

Q_SIGNALS:
    // The connection became ready, or was lost (raised on the owner's thread).
    void readyChanged(bool ready);

private:
    // Everything below runs on the loop's thread, or before it starts.
    void connectContext();
    void dropContext();
    void armRetry();
    void onContextState();
    void setReady(bool ready);
    void readServerInfo();
    void readOutputs();
    void readInputs();
    void noteAnswered(int part);
    static void contextStateCallback(pa_context* context, void* self);
    static void subscribeCallback(pa_context* context, pa_subscription_event_type_t event,
                                  uint32_t index, void* self);
    static void serverInfoCallback(pa_context* context, const pa_server_info* info, void* self);
    static void sinkInfoCallback(pa_context* context, const pa_sink_info* info, int eol,
                                 void* self);
    static void sourceInfoCallback(pa_context* context, const pa_source_info* info, int eol,
                                   void* self);
    static void retryCallback(pa_mainloop_api* api, pa_time_event* event, const timeval* tv,
                              void* self);

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    std::atomic<bool> m_ready{false};
    // Fires RetryMs after a connection attempt began while it is not ready: a
    // failed attempt is replaced, and so is one still waiting for a server that
    // went away or hangs.
    pa_time_event* m_retry = nullptr;
    // Lists being read, swapped in whole once the server has sent all of them;
    // a change that comes meanwhile reads the list again afterwards.
    QList<SoundDeviceInfo> m_readingOutputs;
    QList<SoundDeviceInfo> m_readingInputs;
    bool m_outputsBusy = false;
    bool m_outputsAgain = false;
    bool m_inputsBusy = false;
    bool m_inputsAgain = false;

    // Written on the loop's thread, read on the owner's.
    mutable QMutex m_mutex;
    QWaitCondition m_answered;
    // Bits of what the first connection has answered (see noteAnswered).
    int m_firstAnswer = 0;
    QList<SoundDeviceInfo> m_outputs;
    QList<SoundDeviceInfo> m_inputs;
    QString m_defaultOutput;
    QString m_defaultInput;
};

} // namespace Chirpwise
