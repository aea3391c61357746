// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/datafolders.h"
#include "core/player/sessionplayer.h"

#include <QObject>

class QCheckBox;

namespace Chirpwise {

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

    PlayerControls(const Parts& parts, SessionPlayer& player, SessionDocument& document,
                   Prompts& prompts, const DataFolders& folders, QObject* parent = nullptr);

    // Starts the open session when idle; otherwise ends the playing one.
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
    DataFolders m_folders;
    bool m_shownPlaying = false;
};

} // namespace Chirpwise
