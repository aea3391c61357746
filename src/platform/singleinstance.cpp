/*
 * Keeps one copy of the program per user through a named local socket in the abstract namespace.
 * The first copy's claim() listens on the name; each incoming connection is read, and data holding
 * the word "activate" emits activationRequested before the socket is closed and later deleted. A
 * later copy, whose claim() returns false, calls activateRunningCopy(): it connects, sends the
 * request line and waits up to a second for each step.
 */
#include "platform/singleinstance.h"

#include <QLocalSocket>

namespace Chirpwise {

namespace {

constexpr int AnswerTimeoutMs = 1000;
const QByteArray ActivateRequest = "activate\n";

QString DefaultName()
{
    // With USER unset the name is "Chirpwise-user", which every such user then shares.
    const QString user = qEnvironmentVariable("USER", QStringLiteral("user"));
    return QStringLiteral("Chirpwise-") + user;
}

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), m_name(name.isEmpty() ? DefaultName() : name)
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        // Drains every connection queued since the signal, since one signal may stand for several.
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // The trimmed word is matched anywhere in what has arrived, so the newline is not
                // needed.
                if (socket->readAll().contains(ActivateRequest.trimmed()))
                    Q_EMIT activationRequested();
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool SingleInstance::activateRunningCopy() const
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(m_name);
    // No copy answering within the timeout counts as no copy running.
    if (!socket.waitForConnected(AnswerTimeoutMs))
        return false;
    socket.write(ActivateRequest);
    socket.waitForBytesWritten(AnswerTimeoutMs);
    socket.waitForDisconnected(AnswerTimeoutMs);
    return true;
}

bool SingleInstance::claim()
{
    m_server.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (m_server.listen(m_name))
        return true;
    // Any error other than the name being taken still returns true, so the program runs without
    // the guard.
    return m_server.serverError() != QAbstractSocket::AddressInUseError;
}

} // namespace Chirpwise
