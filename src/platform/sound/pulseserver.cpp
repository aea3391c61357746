// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/pulseserver.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QMutexLocker>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <utility>

namespace Chirpwise {

namespace {

// What the first connection has answered.
enum Answer
{
    // Bits of m_firstAnswer: the first connection has answered once all three reads are done or an
    // attempt has failed.
    ServerInfoRead = 1,
    OutputsRead = 2,
    InputsRead = 4,
    AllRead = ServerInfoRead | OutputsRead | InputsRead,
    AttemptFailed = 8,
};

// For example 3 (info and outputs) is not yet an answer, 7 is, and any value with 8 is.
bool IsAnswer(int bits)
{
    return (bits & AllRead) == AllRead || (bits & AttemptFailed) != 0;
}

QString Text(const char* text)
{
    // libpulse fields may be null; those become an empty string.
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

// Holds the threaded loop's lock for the Lock's lifetime; libpulse calls made from other threads
// need it, while callbacks on the loop thread already hold it.
PulseServer::Lock::Lock(const PulseServer& server) : m_loop(server.loop())
{
    pa_threaded_mainloop_lock(m_loop);
}

PulseServer::Lock::~Lock()
{
    pa_threaded_mainloop_unlock(m_loop);
}

PulseServer::PulseServer(QObject* parent) : SoundDeviceList(parent)
{
    m_loop = pa_threaded_mainloop_new();
    pa_threaded_mainloop_set_name(m_loop, "chirpwise-sound");
    // The loop does not run yet, so no lock is needed.
    connectContext();
    // From here on the loop thread runs callbacks, so every context call from another thread must
    // be made under Lock.
    pa_threaded_mainloop_start(m_loop);
}

PulseServer::~PulseServer()
{
    {
        const Lock lock(*this);
        // The retry event is freed first so that it cannot fire into a dropped context.
        if (m_retry)
            pa_threaded_mainloop_get_api(m_loop)->time_free(m_retry);
        m_retry = nullptr;
        // Closing the socket waits for nothing, even on a server that hangs.
        dropContext();
    }
    // Stopping must come after the lock's scope ends, because the loop thread cannot be joined
    // while it is held.
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

QList<SoundDeviceInfo> PulseServer::outputs() const
{
    // Callbacks on the loop thread replace these lists under m_mutex, so a copy is returned.
    const QMutexLocker locker(&m_mutex);
    return m_outputs;
}

QList<SoundDeviceInfo> PulseServer::inputs() const
{
    const QMutexLocker locker(&m_mutex);
    return m_inputs;
}

QString PulseServer::defaultOutput() const
{
    const QMutexLocker locker(&m_mutex);
    return m_defaultOutput;
}

QString PulseServer::defaultInput() const
{
    const QMutexLocker locker(&m_mutex);
    return m_defaultInput;
}

pa_stream* PulseServer::newStream(const QString& title, const pa_sample_spec& spec) const
{
    // Null until the context is READY; callers treat null as no server.
    if (!isReady() || !m_context || pa_context_get_state(m_context) != PA_CONTEXT_READY)
        return nullptr;
    const QByteArray name = title.toUtf8();
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_NAME, name.constData());
    pa_stream* stream =
        pa_stream_new_with_proplist(m_context, name.constData(), &spec, nullptr, properties);
    pa_proplist_free(properties);
    return stream;
}

void PulseServer::waitForFirstAnswer(int timeoutMs)
{
    // One deadline covers the whole wait, so wakeups that are not the answer do not extend it; a
    // timeout just returns.
    const QDeadlineTimer deadline(timeoutMs);
    QMutexLocker locker(&m_mutex);
    while (!IsAnswer(m_firstAnswer)) {
        if (!m_answered.wait(&m_mutex, deadline))
            return;
    }
}

void PulseServer::connectContext()
{
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Chirpwise");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "org.chirpwise.Chirpwise");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "org.chirpwise.Chirpwise");
    m_context =
        pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), nullptr, properties);
    pa_proplist_free(properties);
    // A new context has no list reads in flight, so leftover flags from the old one would block
    // its first reads.
    m_outputsBusy = m_outputsAgain = m_inputsBusy = m_inputsAgain = false;
    pa_context_set_state_callback(m_context, &PulseServer::contextStateCallback, this);
    pa_context_set_subscribe_callback(m_context, &PulseServer::subscribeCallback, this);
    // Without a server a failed attempt is retried by the time event below.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFAIL, nullptr) < 0)
        noteAnswered(AttemptFailed);
    // Each attempt (re)arms the retry; only reaching READY disarms it, otherwise it fires after
    // RetryMs.
    armRetry();
}

void PulseServer::dropContext()
{
    if (!m_context)
        return;
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
    setReady(false);
}

void PulseServer::armRetry()
{
    // The event belongs to the loop and outlives the context it is made with.
    const pa_usec_t when = pa_rtclock_now() + pa_usec_t(RetryMs) * PA_USEC_PER_MSEC;
    // Restarting the existing event keeps a single retry event however many contexts come and go.
    if (m_retry)
        pa_context_rttime_restart(m_context, m_retry, when);
    else
        m_retry = pa_context_rttime_new(m_context, when, &PulseServer::retryCallback, this);
}

void PulseServer::retryCallback(pa_mainloop_api* api, pa_time_event*, const timeval*, void* self)
{
    auto* server = static_cast<PulseServer*>(self);
    // A ready context only disarms the event (a null time); it is not replaced.
    if (server->m_context && pa_context_get_state(server->m_context) == PA_CONTEXT_READY) {
        api->time_restart(server->m_retry, nullptr);
        return;
    }
    // Still not ready after RetryMs: the attempt counts as failed and a fresh context replaces it.
    server->noteAnswered(AttemptFailed);
    server->dropContext();
    server->connectContext();
}

void PulseServer::contextStateCallback(pa_context*, void* self)
{
    static_cast<PulseServer*>(self)->onContextState();
}

void PulseServer::onContextState()
{
    switch (pa_context_get_state(m_context)) {
    case PA_CONTEXT_READY: {
        // Disarms the retry; a later failure arms it again below.
        pa_threaded_mainloop_get_api(m_loop)->time_restart(m_retry, nullptr);
        const auto mask = pa_subscription_mask_t(
            PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER);
        // The subscription's result is not awaited, so the operation is let go at once.
        if (pa_operation* operation = pa_context_subscribe(m_context, mask, nullptr, nullptr))
            pa_operation_unref(operation);
        readServerInfo();
        readOutputs();
        readInputs();
        // Ready is set once the reads are sent, so lists may still be arriving when readyChanged
        // is seen; changed follows each update.
        setReady(true);
        break;
    }
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        // A new context follows after RetryMs, from the retry event.
        noteAnswered(AttemptFailed);
        setReady(false);
        armRetry();
        break;
    default:
        break;
    }
}

void PulseServer::setReady(bool ready)
{
    // Only a real change acts, so repeated failures do not clear lists or emit signals again.
    if (m_ready.exchange(ready) == ready)
        return;
    // Without a server its devices are gone, so callers see empty lists and no defaults.
    if (!ready) {
        const QMutexLocker locker(&m_mutex);
        m_outputs.clear();
        m_inputs.clear();
        m_defaultOutput.clear();
        m_defaultInput.clear();
    }
    // This runs on the loop thread, so the signals are queued to the object's own thread.
    QMetaObject::invokeMethod(
        this,
        [this, ready] {
            Q_EMIT readyChanged(ready);
            Q_EMIT changed();
        },
        Qt::QueuedConnection);
}

void PulseServer::subscribeCallback(pa_context* context, pa_subscription_event_type_t event,
                                    uint32_t, void* self)
{
    auto* server = static_cast<PulseServer*>(self);
    // Events still arriving from a dropped context are ignored; the same check guards every
    // callback below.
    if (context != server->m_context)
        return;
    // New, changed and removed devices alike reread the whole list.
    switch (event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) {
    case PA_SUBSCRIPTION_EVENT_SINK:
        server->readOutputs();
        break;
    case PA_SUBSCRIPTION_EVENT_SOURCE:
        server->readInputs();
        break;
    case PA_SUBSCRIPTION_EVENT_SERVER:
        server->readServerInfo();
        break;
    default:
        break;
    }
}

void PulseServer::readServerInfo()
{
    if (pa_operation* operation =
            pa_context_get_server_info(m_context, &PulseServer::serverInfoCallback, this))
        pa_operation_unref(operation);
}

void PulseServer::serverInfoCallback(pa_context* context, const pa_server_info* info, void* self)
{
    auto* server = static_cast<PulseServer*>(self);
    // A null info means the request failed; the defaults stay as they were.
    if (context != server->m_context || !info)
        return;
    bool different = false;
    {
        const QMutexLocker locker(&server->m_mutex);
        const QString output = Text(info->default_sink_name);
        const QString input = Text(info->default_source_name);
        // Listeners hear of it only when either default actually differs.
        different = output != server->m_defaultOutput || input != server->m_defaultInput;
        server->m_defaultOutput = output;
        server->m_defaultInput = input;
    }
    server->noteAnswered(ServerInfoRead);
    if (different)
        QMetaObject::invokeMethod(server, &PulseServer::changed, Qt::QueuedConnection);
}

void PulseServer::readOutputs()
{
    // With a read in flight, further events only mark one more read, so a burst of events costs at
    // most two reads.
    if (m_outputsBusy) {
        m_outputsAgain = true;
        return;
    }
    // Items collect here and replace m_outputs only at the end, so readers never see a half-read
    // list.
    m_readingOutputs.clear();
    pa_operation* operation =
        pa_context_get_sink_info_list(m_context, &PulseServer::sinkInfoCallback, this);
    // A request that could not be sent leaves busy false, so the next event tries again.
    if (!operation)
        return;
    m_outputsBusy = true;
    pa_operation_unref(operation);
}

void PulseServer::sinkInfoCallback(pa_context* context, const pa_sink_info* info, int eol,
                                   void* self)
{
    auto* server = static_cast<PulseServer*>(self);
    if (context != server->m_context)
        return;
    // eol is 0 for each item, above 0 at the end and below 0 on error, when the published list is
    // left as it was.
    if (eol == 0) {
        server->m_readingOutputs.append({Text(info->name), Text(info->description)});
        return;
    }
    server->m_outputsBusy = false;
    if (eol > 0) {
        bool different = false;
        {
            const QMutexLocker locker(&server->m_mutex);
            different = server->m_outputs != server->m_readingOutputs;
            server->m_outputs = server->m_readingOutputs;
        }
        server->noteAnswered(OutputsRead);
        if (different)
            QMetaObject::invokeMethod(server, &PulseServer::changed, Qt::QueuedConnection);
    }
    // Runs the read that was asked for while this one was busy.
    if (std::exchange(server->m_outputsAgain, false))
        server->readOutputs();
}

void PulseServer::readInputs()
{
    if (m_inputsBusy) {
        m_inputsAgain = true;
        return;
    }
    m_readingInputs.clear();
    pa_operation* operation =
        pa_context_get_source_info_list(m_context, &PulseServer::sourceInfoCallback, this);
    if (!operation)
        return;
    m_inputsBusy = true;
    pa_operation_unref(operation);
}

void PulseServer::sourceInfoCallback(pa_context* context, const pa_source_info* info, int eol,
                                     void* self)
{
    auto* server = static_cast<PulseServer*>(self);
    if (context != server->m_context)
        return;
    if (eol == 0) {
        // What an output plays is no microphone.
        if (info->monitor_of_sink == PA_INVALID_INDEX)
            server->m_readingInputs.append({Text(info->name), Text(info->description)});
        return;
    }
    server->m_inputsBusy = false;
    if (eol > 0) {
        bool different = false;
        {
            const QMutexLocker locker(&server->m_mutex);
            different = server->m_inputs != server->m_readingInputs;
            server->m_inputs = server->m_readingInputs;
        }
        server->noteAnswered(InputsRead);
        if (different)
            QMetaObject::invokeMethod(server, &PulseServer::changed, Qt::QueuedConnection);
    }
    if (std::exchange(server->m_inputsAgain, false))
        server->readInputs();
}

void PulseServer::noteAnswered(int part)
{
    const QMutexLocker locker(&m_mutex);
    // Once answered, m_firstAnswer no longer changes, and waiters are woken only once.
    if (IsAnswer(m_firstAnswer))
        return;
    m_firstAnswer |= part;
    if (IsAnswer(m_firstAnswer))
        m_answered.wakeAll();
}

} // namespace Chirpwise
