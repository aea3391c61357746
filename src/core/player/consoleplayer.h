// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/datafolders.h"
#include "core/session/trainingsession.h"

#include <QObject>

class QTextStream;

namespace Chirpwise {

class Clock;
class SessionPlayer;

// Plays a session file with no window, for a small always-on computer beside
// the cage: each status line is printed with its time of day.
class ConsolePlayer : public QObject
{
    Q_OBJECT

public:
    ConsolePlayer(SessionPlayer& player, const Clock& clock, QTextStream& out, QTextStream& errors,
                  QObject* parent = nullptr);

    // Reads the session at `path` and starts playing it. When it cannot be played
    // the reason is printed to the error stream and the result is false.
    bool play(const QString& path, const SessionDefaults& defaults, const DataFolders& folders);
    // Ends the session, as the End button would; `finished` follows. Nothing is
    // printed after "User ended session.".
    void stop();

Q_SIGNALS:
    // The session is over, played to its end or stopped.
    void finished();

private:
    void printStatus(const QString& text);

    SessionPlayer& m_player;
    const Clock& m_clock;
    QTextStream& m_out;
    QTextStream& m_errors;
    // The user ended the session: nothing more is printed.
    bool m_stopped = false;
};

} // namespace Chirpwise
