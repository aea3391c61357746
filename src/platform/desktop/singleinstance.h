// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QLocalServer>
#include <QObject>

namespace Chirpwise {

// Lets one copy of the program run per desktop session. The first copy takes a
// well-known name on the session bus and answers there; a later copy finds the
// name taken and hands the running copy the session file it was started with.
// Taking a bus name is atomic, and the bus lets it go when its copy ends,
// however it ends. Copies on different session buses do not meet.
//
// Without a session bus the name is a local socket in the user's runtime folder,
// one per display, guarded by a lock on a file beside it: the lock is taken
// atomically and the system lets it go with the copy that held it, so a socket
// a killed copy left behind is only ever removed by the copy that replaces it.
// Where the user has no runtime folder closed to others, the program makes one
// of its own; where that cannot be had safely, it says so and runs unchecked.
class SingleInstance : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.chirpwise.Chirpwise")

public:
    static QString defaultName() { return QStringLiteral("org.chirpwise.Chirpwise"); }
    // The name with `suffix` (made fit for a bus name) as one more part, so that
    // tests can run copies of their own beside a running program.
    static QString nameWithSuffix(const QString& suffix);

    // `bus` may be disconnected: then the local socket stands in for it.
    explicit SingleInstance(const QDBusConnection& bus, const QString& name = defaultName(),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the name for this copy and starts answering later copies. False
    // only when another copy holds the name; a name that cannot be taken at all
    // does not stop the program.
    bool claim();
    // Hands `path` (absolute, or empty for none) to the copy holding the name;
    // true when that copy answered.
    bool handOver(const QString& path) const;
    // Where the local socket lies when there is no session bus: in the user's
    // runtime folder, named for the display the copy started on. Empty on the
    // bus, and where no private folder could be had.
    QString socketPath() const { return m_socketPath; }

public Q_SLOTS:
    // A later copy's requests over the bus. They return at once, so that it
    // ends at once; `openRequested` follows from the event loop.
    Q_SCRIPTABLE void Open(const QString& path);
    Q_SCRIPTABLE void Activate();

Q_SIGNALS:
    // Come forward and open `path`, or only come forward when it is empty.
    void openRequested(const QString& path);

private:
    bool claimSocket();
    bool handOverBySocket(const QString& path) const;
    void readRequests();

    QDBusConnection m_bus;
    QString m_name;
    QString m_socketPath;
    QString m_folderProblem;
    QLocalServer m_server;
    bool m_onBus = false;
    int m_lock = -1;
};

} // namespace Chirpwise
