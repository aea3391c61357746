#pragma once

#include "core/platform.h"
#include "core/trainingsession.h"

#include <QObject>
#include <QTime>

namespace Chirpwise {

class MediaDevice;
class PhotoWindow;
class SessionDocument;
class StatusDisplay;
class SubjectListView;
struct MainWindowUi;
struct Subject;

// Plays the open session on its schedule: pass after pass over the enabled
// subjects, each sound repeated with its pause, a pause after each subject and a
// break before the list starts again, until the play time is over or the user
// ends the session.
//
// The whole session runs inside one call of `toggleSession()`. Every wait blocks
// on the clock seam until an event or its deadline, so a second call during a
// wait (the same button, now reading "&End") is a stop request that the playing
// call notices at its next check.
//
// It reads the session from the document, marks the subjects in the list model,
// and locks the window's controls while it plays.
class SessionPlayer : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        const MainWindowUi& ui;
        SubjectListView& subjectList;
        PhotoWindow& photo;
        StatusDisplay& status;
    };

    SessionPlayer(const Parts& parts, const Platform& platform, SessionDocument& document,
                  QObject* parent = nullptr);

    // Starts a session when idle; otherwise asks the playing session to end.
    void toggleSession();

    bool isPlaying() const { return m_playing; }
    bool stopRequested() const { return m_stopRequested; }
    // The start-up sound's device, stopped when a session starts.
    void setIntroDevice(MediaDevice* device) { m_introDevice = device; }

private:
    enum class Outcome
    {
        Continue,
        End
    };

    void play();
    void requestStop();
    bool checkBeforeStart();
    void setPlaying(bool playing);
    void waitForStartTime();
    Outcome playPass();
    // Plays one row; returns whether the row was enabled.
    bool playRow(int index, int lastRow);
    void playRepetitions(int index, const Subject& subject);
    double breakMinutes() const;
    void playBreak();
    // Marks every row as not played and makes the first row current and selected.
    void markingReset();
    void end();

    // "Play for" runs until a deadline on the monotonic clock; a session between
    // two times until the end time of day.
    bool continueTest() const;
    bool stopOrEndTest() const;
    bool endTimePassed() const;
    // When the time of day or the play-for limit will make the session end, on
    // the monotonic clock, so that waits wake up for it.
    qint64 endDeadline() const;
    // Waits up to `seconds`, ending early when the session is to end.
    void waitWithChecks(double seconds);
    // Waits until `deadline` (monotonic ms) or the session is to end.
    void waitWithChecksUntil(qint64 deadline);
    void updateStatus(const QString& text, int percent);
    int percent() const;

    Parts m_parts;
    Platform m_platform;
    SessionDocument& m_document;
    MediaDevice* m_introDevice = nullptr;
    bool m_playing = false;
    bool m_stopRequested = false;
    PlayMode m_playMode = PlayMode::PlayFor;
    QTime m_startTime;
    QTime m_endTime;
    qint64 m_endTickMs = 0;
    qint32 m_passStart = 0;
};

} // namespace Chirpwise
