// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/sleepinhibitor.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>

#include <unistd.h>

namespace Chirpwise {

namespace {

// The portal's service and object, its Inhibit interface, and the Request interface that carries
// the portal's later answer and closes the hold.
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString PortalInterface = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
// The portal's flags for suspending and for going idle (blanking, locking).
constexpr uint PortalSuspendAndIdle = 4 | 8;

const QString LoginService = QStringLiteral("org.freedesktop.login1");
const QString LoginPath = QStringLiteral("/org/freedesktop/login1");
const QString LoginInterface = QStringLiteral("org.freedesktop.login1.Manager");

const QString ScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString ScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
// The screen saver uses its service name as its interface name as well.
const QString ScreenSaverInterface = ScreenSaverService;

const QString ApplicationName = QStringLiteral("Chirpwise");

// A service that has not answered by then is passed over like a missing one.
constexpr int AnswerTimeoutMs = 5000;

// The handle token makes the portal's Request path known before the call, so
// that its Response can be watched from the start. Unique per connection.
QString NextHandleToken()
{
    // The counter is static and shared by every inhibitor in the process, so two of them on one
    // connection never reuse a token; the first call gives "chirpwise1".
    static int count = 0;
    return QStringLiteral("chirpwise%1").arg(++count);
}

// The path the portal gives the Request for `token` from the caller on `bus`.
QString PortalRequestPath(const QDBusConnection& bus, const QString& token)
{
    // The unique bus name such as ":1.42" loses its leading colon and has its dots turned into
    // underscores, so the path ends in ".../request/1_42/chirpwise1".
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return PortalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

} // namespace

SleepInhibitor::SleepInhibitor(const QDBusConnection& sessionBus, const QDBusConnection& systemBus,
                               QObject* parent)
    : QObject(parent), m_sessionBus(sessionBus), m_systemBus(systemBus)
{
}

SleepInhibitor::~SleepInhibitor()
{
    // Whatever is held is given up; a watcher still pending is a child of this object and goes
    // with it, so its answer is never handled.
    letGo();
}

void SleepInhibitor::inhibit(const QString& reason)
{
    // A second inhibit while already wanted changes nothing, not even the reason.
    if (m_wanted)
        return;
    m_wanted = true;
    m_reason = reason;
    // A call still on its way is kept when it answers.
    if (!m_pendingCall)
        ask(Service::Portal);
}

void SleepInhibitor::release()
{
    m_wanted = false;
    // Nothing is held while a call is pending; onAnswer sees m_wanted false and lets go once the
    // service agrees.
    if (!m_pendingCall)
        letGo();
}

SleepInhibitor::State SleepInhibitor::state() const
{
    // Asking takes precedence; Unavailable means the chain ran past the screen saver with no
    // agreement while still wanted.
    if (m_pendingCall)
        return State::Asking;
    if (m_held != Service::None)
        return State::Held;
    return m_wanted ? State::Unavailable : State::Released;
}

void SleepInhibitor::ask(Service service)
{
    // None ends the chain: it comes after the screen saver.
    if (service == Service::None)
        return;
    const QDBusConnection& bus = service == Service::Login ? m_systemBus : m_sessionBus;
    // A call on a bus that is not there never answers, not even with an error.
    if (!bus.isConnected()) {
        // The enum's order gives the next service: Portal becomes Login, Login becomes
        // ScreenSaver, ScreenSaver becomes None, which stops.
        ask(static_cast<Service>(static_cast<int>(service) + 1));
        return;
    }
    QDBusMessage call;
    switch (service) {
    case Service::Portal: {
        const QString token = NextHandleToken();
        m_portalRequest = PortalRequestPath(m_sessionBus, token);
        // The Response is watched before the call is sent, so one emitted right after the reply is
        // not missed.
        watchPortalRequest(m_portalRequest, true);
        call = QDBusMessage::createMethodCall(PortalService, PortalPath, PortalInterface,
                                              QStringLiteral("Inhibit"));
        const QVariantMap options{{QStringLiteral("handle_token"), token},
                                  {QStringLiteral("reason"), m_reason}};
        // The empty first argument gives no parent window.
        call << QString() << PortalSuspendAndIdle << options;
        break;
    }
    case Service::Login:
        call = QDBusMessage::createMethodCall(LoginService, LoginPath, LoginInterface,
                                              QStringLiteral("Inhibit"));
        // In "block" mode logind holds the inhibition until the descriptor it returns is closed.
        call << QStringLiteral("sleep:idle") << ApplicationName << m_reason
             << QStringLiteral("block");
        break;
    case Service::ScreenSaver:
        call = QDBusMessage::createMethodCall(ScreenSaverService, ScreenSaverPath,
                                              ScreenSaverInterface, QStringLiteral("Inhibit"));
        // The screen saver answers with a cookie that UnInhibit needs later.
        call << ApplicationName << m_reason;
        break;
    case Service::None:
        return;
    }
    // A service that stays silent produces an error after AnswerTimeoutMs, which onAnswer treats
    // like a refusal.
    m_pendingCall = new QDBusPendingCallWatcher(bus.asyncCall(call, AnswerTimeoutMs), this);
    connect(m_pendingCall, &QDBusPendingCallWatcher::finished, this,
            [this, service](QDBusPendingCallWatcher* answered) { onAnswer(service, answered); });
}

void SleepInhibitor::onAnswer(Service service, QDBusPendingCallWatcher* call)
{
    // This is cleared first, so state() stops reporting Asking and ask() below can start a new
    // call.
    m_pendingCall = nullptr;
    // deleteLater rather than delete, because this runs inside the watcher's own finished signal.
    call->deleteLater();
    bool agreed = !call->isError();
    if (agreed) {
        switch (service) {
        case Service::Portal: {
            const QString path = QDBusPendingReply<QDBusObjectPath>(*call).value().path();
            // Portals older than handle tokens choose a path of their own.
            if (path != m_portalRequest) {
                // The watch moves from the predicted path to the one the portal really returned.
                watchPortalRequest(m_portalRequest, false);
                m_portalRequest = path;
                watchPortalRequest(m_portalRequest, true);
            }
            break;
        }
        case Service::Login:
            m_loginFd =
                QDBusPendingReply<QDBusUnixFileDescriptor>(*call).value().takeFileDescriptor();
            agreed = m_loginFd != -1;
            break;
        case Service::ScreenSaver:
            m_screenSaverCookie = QDBusPendingReply<uint>(*call).value();
            break;
        case Service::None:
            break;
        }
    }
    if (agreed) {
        m_held = service;
        // A release that came during the call lets go at once.
        if (!m_wanted)
            letGo();
        return;
    }
    if (service == Service::Portal) {
        // A refused portal call leaves no Request to watch.
        watchPortalRequest(m_portalRequest, false);
        m_portalRequest.clear();
    }
    // If released meanwhile, nothing further is asked and state() gives Released.
    if (m_wanted)
        ask(static_cast<Service>(static_cast<int>(service) + 1));
}

void SleepInhibitor::onPortalResponse(uint response, const QVariantMap&)
{
    // The portal answers the call before its backend reports, so a refusal
    // always finds the hold in place.
    if (response == 0 || m_held != Service::Portal)
        return;
    // The backend refused after the call was accepted: the hold is dropped and logind is tried
    // next, skipping the portal.
    watchPortalRequest(m_portalRequest, false);
    m_portalRequest.clear();
    m_held = Service::None;
    if (m_wanted)
        ask(Service::Login);
}

void SleepInhibitor::watchPortalRequest(const QString& path, bool watch)
{
    // QtDBus connects to bus signals by slot signature only.
    if (watch) {
        m_sessionBus.connect(PortalService, path, RequestInterface, QStringLiteral("Response"),
                             this, SLOT(onPortalResponse(uint, QVariantMap)));
    } else {
        m_sessionBus.disconnect(PortalService, path, RequestInterface, QStringLiteral("Response"),
                                this, SLOT(onPortalResponse(uint, QVariantMap)));
    }
}

void SleepInhibitor::letGo()
{
    switch (m_held) {
    case Service::Portal:
        watchPortalRequest(m_portalRequest, false);
        // Closing the Request object ends the portal's inhibition.
        m_sessionBus.send(QDBusMessage::createMethodCall(
            PortalService, m_portalRequest, RequestInterface, QStringLiteral("Close")));
        m_portalRequest.clear();
        break;
    case Service::Login:
        ::close(m_loginFd);
        m_loginFd = -1;
        break;
    case Service::ScreenSaver: {
        QDBusMessage call = QDBusMessage::createMethodCall(
            ScreenSaverService, ScreenSaverPath, ScreenSaverInterface, QStringLiteral("UnInhibit"));
        call << m_screenSaverCookie;
        m_sessionBus.send(call);
        break;
    }
    case Service::None:
        break;
    }
    // Reached for every service, so a later inhibit starts from nothing held.
    m_held = Service::None;
}

} // namespace Chirpwise
