// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/player/consoleplayer.h"

#include "core/clock.h"
#include "core/player/sessionplayer.h"
#include "core/session/filenames.h"
#include "core/session/sessionfile.h"

#include <QFileInfo>
#include <QTextStream>
#include <algorithm>

namespace Chirpwise {

ConsolePlayer::ConsolePlayer(SessionPlayer& player, const Clock& clock, QTextStream& out,
                             QTextStream& errors, QObject* parent)
    : QObject(parent), m_player(player), m_clock(clock), m_out(out), m_errors(errors)
{
    // The percent that statusChanged also carries is dropped, because the console prints only the
    // text.
    connect(&player, &SessionPlayer::statusChanged, this,
            [this](const QString& text) { printStatus(text); });
    // Both a session played to its end and one ended by stop() reach the player's sessionEnded, so
    // finished follows either way.
    connect(&player, &SessionPlayer::sessionEnded, this, &ConsolePlayer::finished);
}

bool ConsolePlayer::play(const QString& path, const SessionDefaults& defaults,
                         const DataFolders& folders)
{
    if (const Outcome<QString> check = CheckSessionFile(path); check.failed()) {
        m_errors << check.reason() << Qt::endl;
        return false;
    }
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        m_errors << tr("The session file %1 could not be read.").arg(path) << Qt::endl;
        return false;
    }
    const TrainingSession session = ReadSessionFile(path, defaults);
    if (session.subjects.isEmpty()) {
        m_errors << tr("There are no subjects to play.") << Qt::endl;
        return false;
    }
    // Every subject counts here, enabled or not: one missing sound refuses the whole session
    // before anything starts.
    const bool filesPresent =
        std::ranges::all_of(session.subjects, [&folders](const Subject& subject) {
            const QString sound = folders.resolve(WithoutTrailingBlanks(subject.soundFile));
            return IsOrdinaryFile(sound);
        });
    if (!filesPresent) {
        m_errors << tr("One or more sound files of this training session could not be found.")
                 << Qt::endl;
        return false;
    }
    // Cleared so that a player stopped once prints again when it plays a later session.
    m_stopped = false;
    m_player.start(session);
    return true;
}

void ConsolePlayer::stop()
{
    // With nothing playing, the player would send no sessionEnded, so finished is emitted here
    // instead.
    if (!m_player.isPlaying()) {
        Q_EMIT finished();
        return;
    }
    // The player's stop() sends "User ended session." before anything else, so the flag is raised
    // only after it and that line still gets printed.
    m_player.stop();
    // "User ended session." is the last line: the steps the player still runs
    // before it is idle are not worth telling.
    m_stopped = true;
}

void ConsolePlayer::printStatus(const QString& text)
{
    if (text.isEmpty() || m_stopped)
        return;
    // A line reads, for example, "14:03:07  Playing <name>": the time of day, two spaces, then the
    // status text.
    m_out << m_clock.timeOfDay().toString(QStringLiteral("HH:mm:ss")) << "  " << text << Qt::endl;
}

} // namespace Chirpwise
