// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/datafolders.h"
#include "core/player/sessionplayer.h"

#include <QObject>

class QCheckBox;

namespace Chirpwise {

class Clock;
class PhotoWindow;
class Prompts;
class SessionDocument;
class StatusDisplay;
class SubjectListView;

// The main window's side of the session player: Start and End start the open
// session (after checking that it has something to play) or end it, and the
// window follows what the player reports: whether a session plays, the subject
// list's marks and current row, the status line and the subjects' pictures.
class PlayerControls : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        SubjectListView& subjectList;
        PhotoWindow& photo;
        StatusDisplay& status;
        // "Show Images": the pictures show while it is ticked.
        const QCheckBox& showImages;
    };

    // `clock` gives the time of day that takes the place of an invalid time.
    PlayerControls(const Parts& parts, SessionPlayer& player, SessionDocument& document,
                   Prompts& prompts, const Clock& clock, const DataFolders& folders,
                   QObject* parent = nullptr);

    // Starts the open session when idle; otherwise ends the playing one. A
    // session between two times whose start or end is no time of day does not
    // start: the user is told, and the time of day takes the invalid time's place.
    void toggleSession();

Q_SIGNALS:
    // The window is to show a session playing, or none: once the player has
    // started, and once the session has ended.
    void playingChanged(bool playing);
    // Start found nothing to play and said so.
    void startRefused();

public Q_SLOTS:
    // A picture could not be shown while playing: the status line says so and
    // the session goes on.
    void reportPictureProblem(const QString& text);

private:
    // False when a time field of a session between two times holds no time of
    // day; that is said, and the field is corrected.
    bool checkTimes();
    bool checkBeforeStart();
    void onStateChanged(SessionPlayer::State state);
    void onStatusChanged(const QString& text, int percent);
    void markingReset();
    void onSubjectStarted(int row, int repetitions);
    void onRepetitionsLeft(int row, int count);
    void onRepetitionStarted(int row);
    void onSubjectPlayed(int row);
    void onSessionEnded();
    QString pictureOf(int row) const;

    Parts m_parts;
    SessionPlayer& m_player;
    SessionDocument& m_document;
    Prompts& m_prompts;
    const Clock& m_clock;
    DataFolders m_folders;
    bool m_shownPlaying = false;
};

} // namespace Chirpwise
