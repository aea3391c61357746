// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/sleepinhibitor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace Chirpwise;

namespace {

// Every test passes this reason to inhibit(), and the expected trace lines embed it.
const QString Reason = QStringLiteral("Playing Morning words");
// These are the expected trace lines, in the exact format each fake writes them. token=given
// stands for any non-empty handle_token.
const QString PortalInhibit =
    QStringLiteral("portal Inhibit window='' flags=12 reason='%1' token=given").arg(Reason);
const QString PortalClosed = QStringLiteral("portal request closed");
const QString LoginInhibit =
    QStringLiteral("login1 Inhibit what=sleep:idle who=Chirpwise why='%1' mode=block").arg(Reason);
const QString LoginClosed = QStringLiteral("login1 inhibitor closed");
const QString ScreenSaverInhibit =
    QStringLiteral("ScreenSaver Inhibit application=Chirpwise reason='%1'").arg(Reason);
const QString ScreenSaverUninhibit = QStringLiteral("ScreenSaver UnInhibit 4242");

// The test bus is shared with the other tests, some of which start the real
// program, whose calls may reach these services too: only the calls made on
// this test's own connection are traced.
bool FromThisTest(const QDBusMessage& call)
{
    // Compares the caller's unique name with that of this process's default session connection.
    // Calls from the fakes' own connections, or from other processes on the shared bus, are not
    // traced.
    return call.service() == QDBusConnection::sessionBus().baseService();
}

// A desktop service of our own: a separate peer on the test bus that owns a
// well-known name and writes each call this test makes into a trace shared by
// all.
class FakeService : public QObject
{
public:
    // Each fake opens a new session-bus connection named fake1, fake2 and so on. That makes it a
    // separate peer that can own a well-known name and answer this test's calls.
    FakeService(QStringList& trace)
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                              QStringLiteral("fake%1").arg(++s_connections))),
          m_trace(trace)
    {
    }
    // Gives up the name and drops the connection, so the next test's fake can take the same name.
    ~FakeService() override
    {
        m_bus.unregisterService(m_name);
        QDBusConnection::disconnectFromBus(m_bus.name());
    }

    // While true, answers wait for answerHeld().
    bool holdAnswers = false;
    bool hasHeldAnswers() const { return !m_heldAnswers.isEmpty(); }
    // Sends every reply kept back while holdAnswers was true, in the order the calls arrived.
    void answerHeld()
    {
        for (const QDBusMessage& reply : std::as_const(m_heldAnswers))
            m_bus.send(reply);
        m_heldAnswers.clear();
    }

protected:
    // Serves `object`'s slots at `path` and takes `name`; call from the most
    // derived constructor, where the object's slots are known.
    void publish(const QString& name, const QString& path, QObject* object)
    {
        m_name = name;
        // ExportAllSlots exposes each public slot as a method. A trailing QDBusMessage parameter
        // hands the slot the incoming call itself.
        QVERIFY(m_bus.registerObject(path, object, QDBusConnection::ExportAllSlots));
        QVERIFY(m_bus.registerService(name));
    }
    // Marks the reply as delayed so QtDBus sends none on its own, then either sends it now or
    // keeps it for answerHeld().
    void answer(const QDBusMessage& call, const QVariantList& values)
    {
        call.setDelayedReply(true);
        if (holdAnswers)
            m_heldAnswers << call.createReply(values);
        else
            m_bus.send(call.createReply(values));
    }

    QDBusConnection m_bus;
    QStringList& m_trace;

private:
    // The count is shared by all fakes, so connection names never repeat within a run.
    static inline int s_connections = 0;
    QString m_name;
    QList<QDBusMessage> m_heldAnswers;
};

// Exported at a request path. Close is traced only when this test's own connection sends it.
class FakePortalRequest : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

public:
    FakePortalRequest(QStringList& trace, QObject* parent) : QObject(parent), m_trace(trace) {}

public Q_SLOTS:
    void Close(const QDBusMessage& call)
    {
        if (FromThisTest(call))
            m_trace << PortalClosed;
    }

private:
    QStringList& m_trace;
};

class FakePortal : public FakeService
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")

public:
    explicit FakePortal(QStringList& trace) : FakeService(trace)
    {
        publish(QStringLiteral("org.freedesktop.portal.Desktop"),
                QStringLiteral("/org/freedesktop/portal/desktop"), this);
    }

    // Like a portal whose backend fails: each Request reports so after the call.
    bool refuse = false;

public Q_SLOTS:
    void Inhibit(const QString& window, uint flags, const QVariantMap& options,
                 const QDBusMessage& call)
    {
        const QString token = options.value(QStringLiteral("handle_token")).toString();
        if (FromThisTest(call))
            m_trace << QStringLiteral("portal Inhibit window='%1' flags=%2 reason='%3' token=%4")
                           .arg(window)
                           .arg(flags)
                           .arg(options.value(QStringLiteral("reason")).toString(),
                                token.isEmpty() ? QStringLiteral("none") : QStringLiteral("given"));
        // The Request lives only at the path the portal's rules give it, so a
        // Close sent anywhere else is never traced.
        const QString sender = call.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        // Builds the request path from the caller's unique name and handle token. For example,
        // :1.42 becomes 1_42: the leading character is dropped and dots become underscores.
        const QString path =
            QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
        // The request object is parented to the portal, so it goes away together with the fake.
        m_bus.registerObject(path, new FakePortalRequest(m_trace, this),
                             QDBusConnection::ExportAllSlots);
        answer(call, {QVariant::fromValue(QDBusObjectPath(path))});
        // A refusing portal still replies with the path, then emits Response with code 2 on it.
        // The inhibitor must then move on to the next service.
        if (refuse) {
            QDBusMessage response = QDBusMessage::createSignal(
                path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
            response << 2U << QVariantMap();
            m_bus.send(response);
        }
    }
};

class FakeLogin : public FakeService
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    explicit FakeLogin(QStringList& trace) : FakeService(trace)
    {
        publish(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                this);
    }
    // Closes the read ends still being watched, so no descriptor outlives the fake.
    ~FakeLogin() override
    {
        for (int readEnd : std::as_const(m_openInhibitors))
            ::close(readEnd);
    }

    // Traces each inhibitor let go since the last look: once its last holder
    // closed it, the read end of its pipe is at end of file.
    void noteClosedInhibitors()
    {
        // poll with a zero timeout checks each read end without waiting. Nothing is ever written
        // to these pipes, so an event means end of file: every write end is closed and the
        // inhibitor was let go.
        for (auto it = m_openInhibitors.begin(); it != m_openInhibitors.end();) {
            pollfd readEnd{*it, POLLIN, 0};
            if (::poll(&readEnd, 1, 0) == 1) {
                m_trace << LoginClosed;
                ::close(*it);
                it = m_openInhibitors.erase(it);
            } else {
                ++it;
            }
        }
    }

public Q_SLOTS:
    void Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode,
                 const QDBusMessage& call)
    {
        // Each call gets its own pipe, and the caller holds the inhibitor for as long as it keeps
        // its write end open.
        int ends[2];
        QCOMPARE(::pipe2(ends, O_CLOEXEC), 0);
        if (FromThisTest(call)) {
            m_trace << QStringLiteral("login1 Inhibit what=%1 who=%2 why='%3' mode=%4")
                           .arg(what, who, why, mode);
            // Only this test's inhibitors are watched. The read ends for other callers are closed
            // at once.
            m_openInhibitors << ends[0];
        } else {
            ::close(ends[0]);
        }
        // The reply carries its own copy of the write end.
        const QDBusUnixFileDescriptor writeEnd(ends[1]);
        ::close(ends[1]);
        // With ends[1] already closed, the copy in the reply is the only write end left. End of
        // file on the read end therefore means the caller let go.
        answer(call, {QVariant::fromValue(writeEnd)});
    }

private:
    QList<int> m_openInhibitors;
};

class FakeScreenSaver : public FakeService
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    explicit FakeScreenSaver(QStringList& trace) : FakeService(trace)
    {
        publish(QStringLiteral("org.freedesktop.ScreenSaver"),
                QStringLiteral("/org/freedesktop/ScreenSaver"), this);
    }

public Q_SLOTS:
    void Inhibit(const QString& application, const QString& reason, const QDBusMessage& call)
    {
        if (FromThisTest(call)) {
            m_trace << QStringLiteral("ScreenSaver Inhibit application=%1 reason='%2'")
                           .arg(application, reason);
        }
        // Replies with the fixed cookie 4242. UnInhibit traces the cookie it receives, so
        // ScreenSaverUninhibit shows that the same cookie was handed back.
        answer(call, {4242U});
    }
    void UnInhibit(uint cookie, const QDBusMessage& call)
    {
        if (FromThisTest(call))
            m_trace << QStringLiteral("ScreenSaver UnInhibit %1").arg(cookie);
    }
};

// Bit flags, combined to choose which fakes a FakeDesktop starts. RefusingPortal starts the portal
// with refuse set.
enum Fake
{
    Portal = 1,
    RefusingPortal = 2,
    Login = 4,
    ScreenSaver = 8,
};

// The desktop services a test offers, all on the test session bus.
class FakeDesktop
{
public:
    // Portal and RefusingPortal share one fake. For example, RefusingPortal | Login (6) starts a
    // refusing portal plus logind, with no screen saver.
    explicit FakeDesktop(int fakes)
    {
        if (fakes & (Portal | RefusingPortal)) {
            m_portal = std::make_unique<FakePortal>(m_trace);
            m_portal->refuse = fakes & RefusingPortal;
        }
        if (fakes & Login)
            m_login = std::make_unique<FakeLogin>(m_trace);
        if (fakes & ScreenSaver)
            m_screenSaver = std::make_unique<FakeScreenSaver>(m_trace);
    }

    // Moves closed logind inhibitors into the trace before returning it, so a release shows up
    // only when the trace is read. QTRY_COMPARE keeps reading until it appears.
    QStringList trace()
    {
        if (m_login)
            m_login->noteClosedInhibitors();
        return m_trace;
    }
    // Only the fakes in `which` hold their answers back.
    void holdAnswers(int which = Portal | RefusingPortal | Login | ScreenSaver)
    {
        // Pairs each fake with the flags that select it, so holdAnswers(Portal) reaches the portal
        // alone.
        const std::pair<FakeService*, int> all[] = {{m_portal.get(), Portal | RefusingPortal},
                                                    {m_login.get(), Login},
                                                    {m_screenSaver.get(), ScreenSaver}};
        for (const auto& [fake, kind] : all) {
            if (fake && (which & kind))
                fake->holdAnswers = true;
        }
    }
    bool hasHeldAnswers() const
    {
        const QList<FakeService*> all = fakes();
        return std::any_of(all.begin(), all.end(),
                           [](auto* fake) { return fake->hasHeldAnswers(); });
    }
    void answerHeld()
    {
        for (FakeService* fake : fakes())
            fake->answerHeld();
    }

private:
    // Collects only the fakes this desktop started, skipping the null pointers.
    QList<FakeService*> fakes() const
    {
        QList<FakeService*> all;
        for (FakeService* fake :
             {static_cast<FakeService*>(m_portal.get()), static_cast<FakeService*>(m_login.get()),
              static_cast<FakeService*>(m_screenSaver.get())}) {
            if (fake)
                all << fake;
        }
        return all;
    }

    QStringList m_trace;
    std::unique_ptr<FakePortal> m_portal;
    std::unique_ptr<FakeLogin> m_login;
    std::unique_ptr<FakeScreenSaver> m_screenSaver;
};

} // namespace

// Drives SleepInhibitor against fake desktop services on the test session bus. It checks the order
// in which services are tried, what is sent, and what is let go, including answers that come late,
// never come, or are refusals.
class SleepInhibitorTest : public QObject
{
    Q_OBJECT

private:
    // logind is looked for on the test session bus too, where a fake can own its name.
    static std::unique_ptr<SleepInhibitor> makeInhibitor()
    {
        // The same connection is passed for both buses, so every service is looked for on the
        // session bus, where the fakes live.
        return std::make_unique<SleepInhibitor>(QDBusConnection::sessionBus(),
                                                QDBusConnection::sessionBus());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(),
                 "needs a session bus; scripts/test starts a private one");
        // A real service the bus could start would answer in place of a fake.
        const QStringList startable =
            QDBusConnection::sessionBus().interface()->activatableServiceNames();
        // If the bus could activate a real service under one of these names, that service could
        // answer instead of a fake, so the run stops here.
        for (const char* name : {"org.freedesktop.portal.Desktop", "org.freedesktop.login1",
                                 "org.freedesktop.ScreenSaver"})
            QVERIFY2(!startable.contains(QLatin1String(name)), name);
    }

    // A missing or refusing service is passed over without a word.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void keepsAwakeThroughTheFirstServiceThatAgrees_data()
    {
        QTest::addColumn<int>("fakes");
        QTest::addColumn<QStringList>("inhibitTrace");
        QTest::addColumn<QStringList>("releaseTrace");
        QTest::addColumn<SleepInhibitor::State>("inhibited");

        // Each row gives the fakes present, the trace after inhibit, the lines release adds, and
        // the settled state. The inhibitor stops at the first service that grants it, so with a
        // portal present, logind and the screen saver see nothing.
        QTest::newRow("portal first")
            << (Portal | Login | ScreenSaver) << QStringList{PortalInhibit}
            << QStringList{PortalClosed} << SleepInhibitor::State::Held;
        QTest::newRow("logind without a portal")
            << (Login | ScreenSaver) << QStringList{LoginInhibit} << QStringList{LoginClosed}
            << SleepInhibitor::State::Held;
        QTest::newRow("screen saver alone")
            << int(ScreenSaver) << QStringList{ScreenSaverInhibit}
            << QStringList{ScreenSaverUninhibit} << SleepInhibitor::State::Held;
        // A refused portal request is followed by logind. On release, only logind's inhibitor is
        // let go, since the portal's request was never held.
        QTest::newRow("portal whose backend refuses")
            << (RefusingPortal | Login) << QStringList{PortalInhibit, LoginInhibit}
            << QStringList{LoginClosed} << SleepInhibitor::State::Held;
        QTest::newRow("no service")
            << 0 << QStringList() << QStringList() << SleepInhibitor::State::Unavailable;
    }

    void keepsAwakeThroughTheFirstServiceThatAgrees()
    {
        QFETCH(int, fakes);
        QFETCH(QStringList, inhibitTrace);
        QFETCH(QStringList, releaseTrace);
        QFETCH(SleepInhibitor::State, inhibited);
        FakeDesktop desktop(fakes);
        auto inhibitor = makeInhibitor();

        inhibitor->inhibit(Reason);
        // Calls go out asynchronously, so the trace and state are polled until they match.
        QTRY_COMPARE(desktop.trace(), inhibitTrace);
        QTRY_COMPARE(inhibitor->state(), inhibited);
        // Nothing is let go while held.
        QCOMPARE(desktop.trace(), inhibitTrace);

        inhibitor->release();
        QCOMPARE(inhibitor->state(), SleepInhibitor::State::Released);
        // The state turns Released at once, while the services' side of the release shows up
        // later.
        QTRY_COMPARE(desktop.trace(), inhibitTrace + releaseTrace);
    }

    void followsTheLastRequestWhenAnswersComeLate_data()
    {
        QTest::addColumn<int>("fakes");
        // Steps apart by spaces: inhibit; release; asked (a fake has been asked
        // and holds its answer back); answer (asked, then the fakes answer and
        // the inhibitor takes the answers in).
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("trace");
        QTest::addColumn<SleepInhibitor::State>("state");

        // Inhibit, wait until the fake holds the call, release, then let the answer in. A grant
        // arriving after release must be undone, so the trace ends with the matching close.
        const QString releasedEarly = QStringLiteral("inhibit asked release answer");
        QTest::newRow("portal: released before it answers")
            << int(Portal) << releasedEarly << QStringList{PortalInhibit, PortalClosed}
            << SleepInhibitor::State::Released;
        QTest::newRow("logind: released before it answers")
            << int(Login) << releasedEarly << QStringList{LoginInhibit, LoginClosed}
            << SleepInhibitor::State::Released;
        QTest::newRow("screen saver: released before it answers")
            << int(ScreenSaver) << releasedEarly
            << QStringList{ScreenSaverInhibit, ScreenSaverUninhibit}
            << SleepInhibitor::State::Released;
        // Only logind exists and no step waits for an answer. Release therefore comes while the
        // missing portal is still being passed over, and logind is never asked.
        QTest::newRow("released while passing over a missing portal")
            << int(Login) << QStringLiteral("inhibit release") << QStringList()
            << SleepInhibitor::State::Released;
        // A second inhibit while the first is pending or held sends no new request, and a second
        // release closes nothing more.
        QTest::newRow("inhibited and released twice")
            << int(Portal) << QStringLiteral("inhibit inhibit answer inhibit release release")
            << QStringList{PortalInhibit, PortalClosed} << SleepInhibitor::State::Released;
        // Inhibiting again before the answer arrives means the late grant is kept: no close is
        // traced, and the state ends Held.
        QTest::newRow("inhibited again before the answer")
            << int(Portal) << QStringLiteral("inhibit release inhibit answer")
            << QStringList{PortalInhibit} << SleepInhibitor::State::Held;
        // After a full release, the next inhibit sends a new request.
        QTest::newRow("inhibited again after letting go")
            << int(Portal) << QStringLiteral("inhibit answer release inhibit answer")
            << QStringList{PortalInhibit, PortalClosed, PortalInhibit}
            << SleepInhibitor::State::Held;
    }

    void followsTheLastRequestWhenAnswersComeLate()
    {
        QFETCH(int, fakes);
        QFETCH(QString, steps);
        QFETCH(QStringList, trace);
        QFETCH(SleepInhibitor::State, state);
        FakeDesktop desktop(fakes);
        // Every fake holds its replies, so the steps decide when answers arrive.
        desktop.holdAnswers();
        auto inhibitor = makeInhibitor();

        // Steps run in order. Any word other than inhibit or release counts as asked or answer.
        for (const QString& step : steps.split(QLatin1Char(' '))) {
            if (step == QLatin1String("inhibit")) {
                inhibitor->inhibit(Reason);
            } else if (step == QLatin1String("release")) {
                inhibitor->release();
            } else {
                // Both asked and answer first wait until some fake holds a call.
                QTRY_VERIFY(desktop.hasHeldAnswers());
                if (step == QLatin1String("asked"))
                    continue;
                desktop.answerHeld();
                // answer then waits until the inhibitor has left Asking, meaning it has taken the
                // replies in.
                QTRY_VERIFY(inhibitor->state() != SleepInhibitor::State::Asking);
            }
        }
        QTRY_COMPARE(inhibitor->state(), state);
        QTRY_COMPARE(desktop.trace(), trace);
    }

    // Like a desktop without a system bus, or without any bus at all: a bus
    // that is not there is passed over at once.
    void passesOverABusThatIsNotThere_data()
    {
        QTest::addColumn<bool>("sessionBus");
        QTest::addColumn<QStringList>("trace");
        QTest::addColumn<SleepInhibitor::State>("state");
        QTest::newRow("no system bus")
            << true << QStringList{ScreenSaverInhibit} << SleepInhibitor::State::Held;
        QTest::newRow("no bus at all")
            << false << QStringList() << SleepInhibitor::State::Unavailable;
    }

    void passesOverABusThatIsNotThere()
    {
        QFETCH(bool, sessionBus);
        QFETCH(QStringList, trace);
        QFETCH(SleepInhibitor::State, state);
        // A connection to a socket path that does not exist, so it never connects. It stands in
        // for the system bus here, and in one row for the session bus too.
        const QDBusConnection missing = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/chirpwise-bus"), QStringLiteral("missing"));
        QVERIFY(!missing.isConnected());
        FakeDesktop desktop(ScreenSaver);
        // The second argument is the bus where logind is looked for. Without it, only the screen
        // saver fake on the session bus can answer.
        SleepInhibitor inhibitor(sessionBus ? QDBusConnection::sessionBus() : missing, missing);

        inhibitor.inhibit(Reason);
        QTRY_COMPARE(inhibitor.state(), state);
        QCOMPARE(desktop.trace(), trace);
        inhibitor.release();
        QCOMPARE(inhibitor.state(), SleepInhibitor::State::Released);
    }

    // A service that keeps its answer for longer than a few seconds is passed
    // over like a missing one.
    void passesOverAServiceThatDoesNotAnswer()
    {
        FakeDesktop desktop(Portal | ScreenSaver);
        // Only the portal holds its answer. The inhibitor must give up on it after its own timeout
        // and turn to the screen saver, and the test allows 10 seconds for that.
        desktop.holdAnswers(Portal);
        auto inhibitor = makeInhibitor();

        inhibitor->inhibit(Reason);
        QTRY_COMPARE_WITH_TIMEOUT(inhibitor->state(), SleepInhibitor::State::Held, 10000);
        QCOMPARE(desktop.trace(), (QStringList{PortalInhibit, ScreenSaverInhibit}));
    }

    void triesAgainAtTheNextInhibit()
    {
        // With no fakes yet, the first inhibit ends Unavailable. A screen saver started afterwards
        // is found by the next inhibit, so unavailability is not remembered.
        auto inhibitor = makeInhibitor();
        inhibitor->inhibit(Reason);
        QTRY_COMPARE(inhibitor->state(), SleepInhibitor::State::Unavailable);
        inhibitor->release();

        FakeDesktop desktop(ScreenSaver);
        inhibitor->inhibit(Reason);
        QTRY_COMPARE(inhibitor->state(), SleepInhibitor::State::Held);
        QCOMPARE(desktop.trace(), QStringList{ScreenSaverInhibit});
    }
};

QTEST_GUILESS_MAIN(SleepInhibitorTest)
#include "tst_sleepinhibitor.moc"
