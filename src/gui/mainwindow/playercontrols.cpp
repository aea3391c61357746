// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/playercontrols.h"

#include "core/clock.h"
#include "core/prompts.h"
#include "core/session/filenames.h"
#include "core/session/sessiondocument.h"
#include "core/session/subjectlistmodel.h"
#include "core/session/timetext.h"
#include "gui/mainwindow/statusdisplay.h"
#include "gui/mainwindow/subjectlistview.h"
#include "gui/picture/photowindow.h"

#include <QCheckBox>

namespace Chirpwise {

// The parts and the other references are kept for the object's life and must outlive it; the data
// folders are held by value.
PlayerControls::PlayerControls(const Parts& parts, SessionPlayer& player, SessionDocument& document,
                               Prompts& prompts, const Clock& clock, const DataFolders& folders,
                               QObject* parent)
    : QObject(parent), m_parts(parts), m_player(player), m_document(document), m_prompts(prompts),
      m_clock(clock), m_folders(folders)
{
    // Each of the player's reports goes to one slot. A new pass goes straight to markingReset, so
    // every pass starts with no subject marked played and the list on its first row.
    connect(&player, &SessionPlayer::stateChanged, this, &PlayerControls::onStateChanged);
    connect(&player, &SessionPlayer::statusChanged, this, &PlayerControls::onStatusChanged);
    connect(&player, &SessionPlayer::passStarted, this, &PlayerControls::markingReset);
    connect(&player, &SessionPlayer::subjectStarted, this, &PlayerControls::onSubjectStarted);
    connect(&player, &SessionPlayer::repetitionsLeft, this, &PlayerControls::onRepetitionsLeft);
    connect(&player, &SessionPlayer::repetitionStarted, this, &PlayerControls::onRepetitionStarted);
    connect(&player, &SessionPlayer::subjectPlayed, this, &PlayerControls::onSubjectPlayed);
    connect(&player, &SessionPlayer::sessionEnded, this, &PlayerControls::onSessionEnded);
}

void PlayerControls::toggleSession()
{
    // A playing session ends with no checks. An idle one starts only when checkBeforeStart passes;
    // if it fails, the user has already been warned and startRefused has gone out.
    if (m_player.isPlaying())
        m_player.stop();
    else if (checkBeforeStart())
        m_player.start(m_document.session());
}

void PlayerControls::reportPictureProblem(const QString& text)
{
    m_player.reportProblem(text);
}

bool PlayerControls::checkTimes()
{
    // Only a session played between two times uses the start and end fields, so the play-for mode
    // needs no check.
    if (m_document.playMode() != PlayMode::Between)
        return true;
    bool valid = true;
    for (const SessionDocument::Field field :
         {SessionDocument::Field::Start, SessionDocument::Field::End}) {
        // Both fields are checked even after one fails, so that each bad field is corrected. For
        // example, with both bad, the warning shows once (valid is true only for the first) and
        // both take the current time of day.
        if (ParseTimeText(m_document.text(field)))
            continue;
        // The same complaint and the same correction as when the field is left.
        if (valid)
            m_prompts.warn(tr("The time entered in invalid!"), ProgramTitle(),
                           Prompts::Icon::Exclamation);
        valid = false;
        m_document.setText(field, MediumTimeText(m_clock.timeOfDay()));
    }
    return valid;
}

bool PlayerControls::checkBeforeStart()
{
    // The time check runs first and does its own warning, so only startRefused is emitted here.
    if (!checkTimes()) {
        Q_EMIT startRefused();
        return false;
    }
    QString refusal;
    // An empty subject list is refused before any paths are checked, so the missing-file message
    // never shows for a session with nothing to play.
    if (m_document.subjectCount() == 0)
        refusal = tr("There are no subjects to play.");
    else if (!m_document.checkPaths(m_folders))
        refusal = tr("Chirpwise could not find one or more a the specified sound or image files "
                     "for this training session.\rPlease edit each subject and confirm that you "
                     "have correct paths and filenames for each sound and image.");
    // An empty refusal means both checks passed.
    if (refusal.isEmpty())
        return true;
    m_prompts.warn(refusal, ProgramTitle(), Prompts::Icon::Exclamation);
    Q_EMIT startRefused();
    return false;
}

void PlayerControls::onStateChanged(SessionPlayer::State state)
{
    // playingChanged(true) is emitted once per session, on the first state that is not Idle. An
    // Idle state never reports the end; only sessionEnded does, and it clears m_shownPlaying for
    // the next start.
    if (state == SessionPlayer::State::Idle || m_shownPlaying)
        return;
    m_shownPlaying = true;
    Q_EMIT playingChanged(true);
}

void PlayerControls::onStatusChanged(const QString& text, int percent)
{
    // The percent is clamped to the qint16 range before it is narrowed, so 40000 shows as 32767
    // instead of wrapping to a negative value.
    qint16 shown = qint16(qBound(-32768, percent, 32767));
    m_parts.status.updateStatus(text, shown);
}

void PlayerControls::markingReset()
{
    // Every subject's played mark is cleared, and the list's current row goes back to the first.
    m_document.subjects()->clearPlayed();
    m_parts.subjectList.setCurrentRow(0);
}

void PlayerControls::onSubjectStarted(int row, int repetitions)
{
    // The row is made current before its repetition count is shown on it.
    m_parts.subjectList.setCurrentRow(row);
    m_document.subjects()->setPlaying(row, repetitions);
}

void PlayerControls::onRepetitionsLeft(int row, int count)
{
    m_document.subjects()->setPlaying(row, count);
}

void PlayerControls::onRepetitionStarted(int row)
{
    // After trailing blanks are trimmed, an empty file name means the subject has no picture.
    const QString picture = pictureOf(row);
    // Each repetition shows the picture again, growing from the middle of the
    // screen; a picture hidden by the user stays hidden, as the box is unticked.
    if (m_parts.showImages.isChecked() && !picture.isEmpty())
        m_parts.photo.showImage(picture,
                                WithoutTrailingBlanks(m_player.session().subjects.at(row).name));
}

void PlayerControls::onSubjectPlayed(int row)
{
    SubjectListModel& subjects = *m_document.subjects();
    // The subject is marked played and its count is set back to its full repetitions. The photo
    // window is hidden only when this subject had a picture to show.
    subjects.setPlayed(row, true);
    subjects.setPlaying(row, m_player.session().subjects.at(row).repetitions);
    if (!pictureOf(row).isEmpty())
        m_parts.photo.hide();
}

void PlayerControls::onSessionEnded()
{
    // Row -1 with a count of 0 clears the playing mark. After that, the played marks are cleared,
    // the first row is made current and the window is told that no session plays.
    m_document.subjects()->setPlaying(-1, 0);
    markingReset();
    m_shownPlaying = false;
    Q_EMIT playingChanged(false);
}

QString PlayerControls::pictureOf(int row) const
{
    // The row must be an index into the subjects of the player's session.
    return WithoutTrailingBlanks(m_player.session().subjects.at(row).pictureFile);
}

} // namespace Chirpwise
