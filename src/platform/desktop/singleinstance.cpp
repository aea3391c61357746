// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/singleinstance.h"

#include "platform/desktop/runtimefolder.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocalSocket>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Chirpwise {

namespace {

const QString ObjectPath = QStringLiteral("/org/chirpwise/Chirpwise");
constexpr int AnswerTimeoutMs = 5000;
// A request on the socket is a path in UTF-8 ended by a NUL byte, which no path holds.
constexpr char RequestEnd = '\0';
constexpr qint64 LongestRequest = qint64(64) * 1024;

// What tells one desktop session of the user from another on the same machine
// when there is no session bus to do it.
QString DisplayTag()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    return display.replace(QLatin1Char('/'), QLatin1Char('_'));
}

} // namespace

QString SingleInstance::nameWithSuffix(const QString& suffix)
{
    if (suffix.isEmpty())
        return defaultName();
    // A part of a bus name holds letters, digits and '_' and begins with no digit.
    QString part = QStringLiteral("_");
    for (const QChar c : suffix)
        part += c.isLetterOrNumber() && c.unicode() < 128 ? c : QLatin1Char('_');
    return (defaultName() + QLatin1Char('.') + part).left(255);
}

SingleInstance::SingleInstance(const QDBusConnection& bus, const QString& name, QObject* parent)
    : QObject(parent), m_bus(bus), m_name(name)
{
    // The folder is made only where the socket stands in for the bus.
    if (!m_bus.isConnected()) {
        const RuntimeFolder folder = PrivateRuntimeFolder();
        if (!folder.path.isEmpty())
            m_socketPath = folder.path + QLatin1Char('/') + name + QLatin1Char('-') + DisplayTag();
        m_folderProblem = folder.problem;
    }
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::readRequests);
}

SingleInstance::~SingleInstance()
{
    if (m_onBus) {
        m_bus.unregisterObject(ObjectPath);
        m_bus.unregisterService(m_name);
    }
    if (m_lock >= 0) {
        // The socket goes before the lock, while no other copy can take its place.
        m_server.close();
        ::close(m_lock);
    }
}

bool SingleInstance::claim()
{
    if (!m_bus.isConnected())
        return claimSocket();
    if (m_onBus)
        return true;
    // The object answers before the name is taken, so that a copy that finds
    // the name taken can call it at once.
    const bool answering =
        m_bus.registerObject(ObjectPath, this, QDBusConnection::ExportScriptableSlots);
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(m_name, QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() != QDBusConnectionInterface::ServiceNotRegistered) {
        m_onBus = answering;
        return true;
    }
    if (answering)
        m_bus.unregisterObject(ObjectPath);
    // A bus that refuses the name for another reason does not stop the program.
    return !reply.isValid();
}

bool SingleInstance::handOver(const QString& path) const
{
    if (!m_bus.isConnected())
        return handOverBySocket(path);
    QDBusMessage call = QDBusMessage::createMethodCall(m_name, ObjectPath, defaultName(),
                                                       path.isEmpty() ? QStringLiteral("Activate")
                                                                      : QStringLiteral("Open"));
    if (!path.isEmpty())
        call << path;
    // A copy that has ended is not to be started again by the bus.
    call.setAutoStartService(false);
    return m_bus.call(call, QDBus::Block, AnswerTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

void SingleInstance::Open(const QString& path)
{
    // A relative path means the folder of a caller this copy cannot know.
    const QString file = QDir::isAbsolutePath(path) ? path : QString();
    QMetaObject::invokeMethod(
        this, [this, file] { Q_EMIT openRequested(file); }, Qt::QueuedConnection);
}

void SingleInstance::Activate()
{
    Open(QString());
}

bool SingleInstance::claimSocket()
{
    if (m_lock >= 0)
        return true;
    // Anywhere else another user could hold the name, or read the requests.
    if (m_socketPath.isEmpty()) {
        qWarning().noquote()
            << tr("Chirpwise cannot check whether it is already running, so every start "
                  "opens a window of its own. %1")
                   .arg(m_folderProblem);
        return true;
    }
    const QString& path = m_socketPath;
    const int lock = ::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Without a runtime folder to hold the name, the program runs all the same.
    if (lock < 0)
        return true;
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(lock);
        return !taken;
    }
    m_lock = lock;
    // A socket found here was left by a copy that ended: the lock was free.
    QLocalServer::removeServer(path);
    m_server.listen(path);
    return true;
}

bool SingleInstance::handOverBySocket(const QString& path) const
{
    if (m_socketPath.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(AnswerTimeoutMs))
        return false;
    socket.write(path.toUtf8() + RequestEnd);
    if (!socket.waitForBytesWritten(AnswerTimeoutMs))
        return false;
    // The running copy hangs up once it has read the request.
    return socket.state() == QLocalSocket::UnconnectedState ||
           socket.waitForDisconnected(AnswerTimeoutMs);
}

void SingleInstance::readRequests()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            const QByteArray request = socket->peek(socket->bytesAvailable());
            const qsizetype end = request.indexOf(RequestEnd);
            if (end < 0 && request.size() < LongestRequest)
                return;
            socket->readAll();
            socket->disconnectFromServer();
            if (end >= 0)
                Open(QString::fromUtf8(request.left(end)));
        });
    }
}

} // namespace Chirpwise
