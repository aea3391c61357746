// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/diary/diaryrecords.h"

#include <QObject>
#include <deque>
#include <functional>
#include <variant>

namespace Chirpwise {

class Clock;
class Diary;
class SessionPlayer;

// Writes what a session player plays into the diary: the session when it starts
// to play and again when it ends, each subject when it is over, each problem met.
//
// Every record is written at once in a transaction of its own, so that killing
// the program loses at most the subject being played. A record the diary cannot
// take is kept in memory, in order, and tried again a little later and before
// the next one: the player never waits for the diary, and nothing is lost while
// the program runs. The first failure of a run of them is told once.
class DiaryRecorder : public QObject
{
    Q_OBJECT

public:
    // `sessionFile` names the file of the session that starts; `startKind` is
    // how sessions start unless told otherwise.
    DiaryRecorder(SessionPlayer& player, Diary& diary, Clock& clock, DiaryStartKind startKind,
                  std::function<QString()> sessionFile, QObject* parent = nullptr);

    // The next session to start is of `kind`; the ones after it are of the kind
    // given at construction again.
    void setNextStartKind(DiaryStartKind kind);
    // The program is closing: a session it stops ends for that reason.
    void setProgramClosing();

    // Records kept in memory because the diary could not take them yet.
    int pendingRecords() const { return int(m_pending.size()); }

    // How long a record the diary could not take waits before it is tried again.
    static constexpr int RetryMs = 30 * 1000;

Q_SIGNALS:
    // The diary could not be written, in words; said once until a write
    // succeeds again.
    void writeFailed(const QString& text);

private:
    using Record = std::variant<DiarySession, DiarySubject, DiaryProblem>;

    void onStateChanged();
    void onSubjectStarted(int row);
    void onRepetitionStarted(int row, int repetition);
    void onSubjectPlayed(int row);
    void onSubjectNotPlayed(int row, const QString& reason);
    void onPictureProblem(const QString& text);
    void onOutputLost();
    void onOutputRestored();
    void onStopRequested();
    void onSessionEnded();

    void beginSession();
    void finishSubject(bool played, const QString& reason);
    void finishOutputLoss();
    DiaryProblem problem(DiaryProblemKind kind, const QString& text) const;
    void record(Record record);
    void flush();
    bool write(const Record& record);

    SessionPlayer& m_player;
    Diary& m_diary;
    Clock& m_clock;
    DiaryStartKind m_defaultKind;
    DiaryStartKind m_nextKind;
    std::function<QString()> m_sessionFile;
    bool m_programClosing = false;

    // The player has not played since it was idle.
    bool m_awaitingPlay = true;
    // The session playing, with a null start while none is.
    DiarySession m_session;
    bool m_stopRequested = false;
    int m_subjectsTried = 0;
    int m_subjectsPlayed = 0;
    // The subject being played, with an empty session key while none is.
    DiarySubject m_subject;
    int m_subjectRow = -1;
    // The output that went away, with a null time while it is there.
    DiaryProblem m_outputLoss;

    std::deque<Record> m_pending;
    bool m_failing = false;
    bool m_retryScheduled = false;
    QObject* m_retryContext;
};

} // namespace Chirpwise
