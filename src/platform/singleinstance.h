#pragma once

#include <QLocalServer>
#include <QObject>

namespace Chirpwise {

// Lets only one copy of the program run per user: the first copy takes a name
// for a local socket and answers on it; a later copy finds the name taken and
// asks the running copy to come forward.
//
// The name lives in the abstract socket namespace: taking it is one atomic
// bind, and it is let go when its copy ends, however it ends, so no file is
// ever left behind for a later copy to mistake for a running one.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // The socket's name: the program's and the user's, unless `name` gives one.
    explicit SingleInstance(const QString& name = QString(), QObject* parent = nullptr);

    // Takes the name for this copy and starts answering later copies;
    // `activationRequested` follows each request. False only when another copy
    // holds the name; a socket that cannot be made at all does not stop the program.
    bool claim();
    // Asks the running copy to bring its window forward; true when it was asked.
    bool activateRunningCopy() const;

Q_SIGNALS:
    void activationRequested();

private:
    QString m_name;
    QLocalServer m_server;
};

} // namespace Chirpwise
