// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diary/diaryrecorder.h"

#include "core/clock.h"
#include "core/diary/diary.h"
#include "core/player/sessionplayer.h"
#include "core/session/filenames.h"

#include <QUuid>

namespace Chirpwise {

// The retry context is a child of the recorder, so destroying the recorder cancels any pending
// retry timer.
DiaryRecorder::DiaryRecorder(SessionPlayer& player, Diary& diary, Clock& clock,
                             DiaryStartKind startKind, std::function<QString()> sessionFile,
                             QObject* parent)
    : QObject(parent), m_player(player), m_diary(diary), m_clock(clock), m_defaultKind(startKind),
      m_nextKind(startKind), m_sessionFile(std::move(sessionFile)),
      m_retryContext(new QObject(this))
{
    // The player's signals drive the recorder, and all of its state changes happen in these
    // handlers.
    connect(&player, &SessionPlayer::stateChanged, this, &DiaryRecorder::onStateChanged);
    connect(&player, &SessionPlayer::subjectStarted, this, &DiaryRecorder::onSubjectStarted);
    connect(&player, &SessionPlayer::repetitionStarted, this, &DiaryRecorder::onRepetitionStarted);
    connect(&player, &SessionPlayer::subjectPlayed, this, &DiaryRecorder::onSubjectPlayed);
    connect(&player, &SessionPlayer::subjectNotPlayed, this, &DiaryRecorder::onSubjectNotPlayed);
    connect(&player, &SessionPlayer::problemReported, this, &DiaryRecorder::onPictureProblem);
    connect(&player, &SessionPlayer::outputLost, this, &DiaryRecorder::onOutputLost);
    connect(&player, &SessionPlayer::outputRestored, this, &DiaryRecorder::onOutputRestored);
    connect(&player, &SessionPlayer::stopRequested, this, &DiaryRecorder::onStopRequested);
    connect(&player, &SessionPlayer::sessionEnded, this, &DiaryRecorder::onSessionEnded);
}

void DiaryRecorder::setNextStartKind(DiaryStartKind kind)
{
    m_nextKind = kind;
}

void DiaryRecorder::setProgramClosing()
{
    // This is set before ending the session, so that onSessionEnded picks ProgramClosed. Clearing
    // m_session there makes a later sessionEnded from the player a no-op.
    m_programClosing = true;
    // The player's own end may never come once the program quits.
    onSessionEnded();
}

void DiaryRecorder::onStateChanged()
{
    // A session begins in the diary when it starts to play, once per start:
    // not while it waits for its start time, nor again after the program closed it.
    const SessionPlayer::State state = m_player.state();
    // Only a return to Idle arms the next start. Pausing or resuming within one play never begins
    // a second diary session.
    if (state == SessionPlayer::State::Idle) {
        m_awaitingPlay = true;
    } else if (state != SessionPlayer::State::WaitingForStart && m_awaitingPlay) {
        m_awaitingPlay = false;
        // The flag is cleared first, so that a state change caused during beginSession cannot
        // begin another session.
        beginSession();
    }
}

void DiaryRecorder::beginSession()
{
    m_session = DiarySession{QUuid::createUuid().toString(QUuid::WithoutBraces),
                             m_sessionFile ? m_sessionFile() : QString(),
                             WithoutTrailingBlanks(m_player.session().name),
                             m_nextKind,
                             m_clock.currentDateTime(),
                             QDateTime(),
                             DiaryEndReason::TimeOver};
    // A kind set by setNextStartKind covers one start only.
    m_nextKind = m_defaultKind;
    m_stopRequested = false;
    m_subjectsTried = 0;
    m_subjectsPlayed = 0;
    // The session is written at its start with a null end. The same key is written again at its
    // end, which replaces this row.
    record(m_session);
}

void DiaryRecorder::onSubjectStarted(int row)
{
    const QList<Subject>& subjects = m_player.session().subjects;
    // Rows are ignored while no session is playing, when they fall out of range, or when the
    // subject is disabled.
    if (m_session.started.isNull() || row < 0 || row >= subjects.size() ||
        !subjects.at(row).enabled)
        return;
    const Subject& subject = subjects.at(row);
    m_subject = DiarySubject{m_session.key,
                             WithoutTrailingBlanks(subject.name),
                             WithoutTrailingBlanks(subject.soundFile),
                             0,
                             m_clock.currentDateTime(),
                             QDateTime(),
                             true,
                             QString()};
    // The remembered row filters out later signals about other rows.
    m_subjectRow = row;
}

void DiaryRecorder::onRepetitionStarted(int row, int repetition)
{
    // The highest repetition seen is kept, so repeated or out-of-order signals never lower the
    // count; for example 1, 3, 2 keeps 3.
    if (row == m_subjectRow)
        m_subject.repetitionsHeard = qMax(m_subject.repetitionsHeard, repetition);
}

void DiaryRecorder::onSubjectPlayed(int row)
{
    if (row == m_subjectRow)
        finishSubject(true, QString());
}

void DiaryRecorder::onSubjectNotPlayed(int row, const QString& reason)
{
    if (row != m_subjectRow)
        return;
    // The problem is built before finishSubject clears m_subject, so it still carries the
    // subject's name and sound file.
    record(problem(DiaryProblemKind::UnreadableSound, reason));
    finishSubject(false, reason);
}

void DiaryRecorder::onPictureProblem(const QString& text)
{
    if (!m_session.started.isNull())
        record(problem(DiaryProblemKind::UnreadablePicture, text));
}

void DiaryRecorder::onOutputLost()
{
    // Only the first loss while none is open is kept; repeats wait until the output is restored.
    if (m_session.started.isNull() || !m_outputLoss.at.isNull())
        return;
    m_outputLoss = problem(DiaryProblemKind::OutputLost, tr("The sound output went away."));
}

void DiaryRecorder::onOutputRestored()
{
    if (m_outputLoss.at.isNull())
        return;
    m_outputLoss.until = m_clock.currentDateTime();
    finishOutputLoss();
}

void DiaryRecorder::onStopRequested()
{
    m_stopRequested = true;
}

void DiaryRecorder::onSessionEnded()
{
    if (m_session.started.isNull())
        return;
    // A subject still open when the session ends is counted and written as played.
    if (m_subjectRow >= 0)
        finishSubject(true, QString());
    // An output loss still open is written with a null until, which means it lasted to the
    // session's end.
    finishOutputLoss();
    m_session.ended = m_clock.currentDateTime();
    // Closing beats a user stop, and a stop beats failure. For example, 3 subjects tried with 0
    // played gives Failed, while 0 tried gives TimeOver.
    if (m_programClosing)
        m_session.endReason = DiaryEndReason::ProgramClosed;
    else if (m_stopRequested)
        m_session.endReason = DiaryEndReason::StoppedByUser;
    else if (m_subjectsTried > 0 && m_subjectsPlayed == 0)
        m_session.endReason = DiaryEndReason::Failed;
    else
        m_session.endReason = DiaryEndReason::TimeOver;
    record(m_session);
    // The reset start marks that no session plays, so later subject and problem signals are
    // ignored.
    m_session = DiarySession();
}

void DiaryRecorder::finishSubject(bool played, const QString& reason)
{
    m_subject.ended = m_clock.currentDateTime();
    m_subject.played = played;
    m_subject.notPlayedReason = reason;
    // These counts feed the Failed end reason in onSessionEnded.
    ++m_subjectsTried;
    if (played)
        ++m_subjectsPlayed;
    record(m_subject);
    m_subject = DiarySubject();
    m_subjectRow = -1;
}

void DiaryRecorder::finishOutputLoss()
{
    if (m_outputLoss.at.isNull())
        return;
    record(m_outputLoss);
    m_outputLoss = DiaryProblem();
}

DiaryProblem DiaryRecorder::problem(DiaryProblemKind kind, const QString& text) const
{
    // Outside a subject the name and sound file are empty. Outside a session the key is empty too.
    return DiaryProblem{m_session.key,       kind,           m_subject.name,
                        m_subject.soundFile, text.trimmed(), m_clock.currentDateTime(),
                        QDateTime()};
}

void DiaryRecorder::record(Record record)
{
    // A new record always goes behind any earlier ones still pending, so the diary receives them
    // in order.
    m_pending.push_back(std::move(record));
    flush();
}

void DiaryRecorder::flush()
{
    while (!m_pending.empty()) {
        // Writing stops at the first failure rather than skipping ahead, so the order is kept.
        if (!write(m_pending.front())) {
            // The message is emitted once per run of failures; only an emptied queue clears
            // m_failing.
            if (!m_failing) {
                m_failing = true;
                Q_EMIT writeFailed(tr("The training diary could not be written. What is played "
                                      "is kept and written once the diary can take it again."));
            }
            // At most one retry timer is outstanding, however many records fail meanwhile.
            if (!m_retryScheduled) {
                m_retryScheduled = true;
                m_clock.singleShot(RetryMs, m_retryContext, [this] {
                    m_retryScheduled = false;
                    flush();
                });
            }
            return;
        }
        m_pending.pop_front();
    }
    // Success is declared only when every pending record has been written.
    m_failing = false;
}

bool DiaryRecorder::write(const Record& record)
{
    if (const auto* session = std::get_if<DiarySession>(&record))
        return m_diary.writeSession(*session);
    if (const auto* subject = std::get_if<DiarySubject>(&record))
        return m_diary.addSubject(*subject);
    // Anything that is neither a session nor a subject is a problem.
    return m_diary.addProblem(std::get<DiaryProblem>(record));
}

} // namespace Chirpwise
