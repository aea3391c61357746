// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/player/sleepguard.h"

#include <QDBusConnection>
#include <QObject>

class QDBusPendingCallWatcher;

namespace Chirpwise {

// Keeps the computer awake through the first desktop service that agrees: the
// desktop portal, then logind, then the screen saver. Every call is
// asynchronous, so the interface thread never waits for a service; a missing
// service, one on a bus that is not there and one that does not answer within
// a few seconds are passed over quietly. A release that comes while a service is
// still being asked lets go as soon as it answers.
class SleepInhibitor : public QObject, public SleepGuard
{
    Q_OBJECT

public:
    enum class State
    {
        // Not wanted and nothing held.
        Released,
        // A service is being asked and has not answered yet.
        Asking,
        // A service keeps the computer awake.
        Held,
        // Wanted, but no service agreed.
        Unavailable,
    };
    Q_ENUM(State)

    // logind lives on `systemBus`, the portal and the screen saver on `sessionBus`.
    SleepInhibitor(const QDBusConnection& sessionBus, const QDBusConnection& systemBus,
                   QObject* parent = nullptr);
    ~SleepInhibitor() override;

    void inhibit(const QString& reason) override;
    void release() override;
    State state() const;

private Q_SLOTS:
    // The portal's Request reports that its backend could not inhibit.
    void onPortalResponse(uint response, const QVariantMap& results);

private:
    // The services in the order they are tried.
    enum class Service
    {
        Portal,
        Login,
        ScreenSaver,
        None,
    };

    void ask(Service service);
    void onAnswer(Service service, QDBusPendingCallWatcher* call);
    void watchPortalRequest(const QString& path, bool watch);
    void letGo();

    QDBusConnection m_sessionBus;
    QDBusConnection m_systemBus;
    bool m_wanted = false;
    QString m_reason;
    QDBusPendingCallWatcher* m_pendingCall = nullptr;
    Service m_held = Service::None;
    // What lets go of each service's hold.
    QString m_portalRequest;
    int m_loginFd = -1;
    uint m_screenSaverCookie = 0;
};

} // namespace Chirpwise
