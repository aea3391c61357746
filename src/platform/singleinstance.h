#pragma once

#include <QLocalServer>
#include <QObject>

namespace Chirpwise {

// Lets only one copy of the program run per user: the first copy listens on a
// local socket; a later copy finds it there and asks it to come forward.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // The socket's name: the program's and the user's, unless `name` gives one.
    explicit SingleInstance(const QString& name = QString(), QObject* parent = nullptr);

    // True when a running copy answers on the socket.
    bool anotherCopyRunning() const;
    // Asks the running copy to bring its window forward; true when it was asked.
    bool activateRunningCopy() const;
    // Starts answering later copies; `activationRequested` follows each request.
    bool listen();

Q_SIGNALS:
    void activationRequested();

private:
    QString m_name;
    QLocalServer m_server;
};

} // namespace Chirpwise
