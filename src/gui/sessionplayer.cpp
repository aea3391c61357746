/*
 * Runs a whole training session inside one call, from the checks before it starts to the restored
 * window after it ends. `play()` first fixes how the session will end: a time-of-day end in
 * "between" mode, or a monotonic deadline for "play for". It then loops passes: each pass plays
 * every enabled row through `playRow` and `playRepetitions`, then waits out the break. Every wait
 * blocks on the clock until an event arrives or a deadline is reached, with the deadline clamped
 * to `endDeadline()` so the session end wakes it. A stop request only sets `m_stopRequested` and
 * closes the device, and each loop notices it through `stopOrEndTest()`.
 */
#include "gui/sessionplayer.h"

#include "core/clock.h"
#include "core/filenames.h"
#include "core/mediadevice.h"
#include "core/numbertext.h"
#include "core/prompts.h"
#include "core/sessiondocument.h"
#include "core/subjectlistmodel.h"
#include "core/timetext.h"
#include "gui/lockout.h"
#include "gui/mainwindowui.h"
#include "gui/photowindow.h"
#include "gui/programicons.h"
#include "gui/statusdisplay.h"
#include "gui/subjectlistview.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QToolButton>
#include <cmath>

namespace Chirpwise {

namespace {

// One day in milliseconds, used by `MsUntil` to wrap a difference into the range 0 to one day.
constexpr qint64 MsPerDay = 24LL * 60 * 60 * 1000;

// Milliseconds from the time of day `now` (with fractions) until `time` next
// comes round; 0 when it is now.
qint64 MsUntil(double nowSeconds, QTime time)
{
    // The fraction of a second is rounded to the nearest millisecond.
    const qint64 now = std::llround(nowSeconds * 1000.0);
    // C++ `%` keeps the sign of the dividend, hence adding a day and taking the modulo again.
    // Example: now 23:59:00 (86340000 ms), time 00:01 (60000 ms): -86280000 % day stays -86280000,
    // plus a day gives 120000, and % day leaves 120000, which is two minutes.
    return ((time.msecsSinceStartOfDay() - now) % MsPerDay + MsPerDay) % MsPerDay;
}

} // namespace

SessionPlayer::SessionPlayer(const Parts& parts, const Platform& platform,
                             SessionDocument& document, QObject* parent)
    : QObject(parent), m_parts(parts), m_platform(platform), m_document(document)
{
}

void SessionPlayer::toggleSession()
{
    // A call made while a session plays comes from inside that session's waits, so it only
    // requests the stop.
    if (m_playing)
        requestStop();
    else
        play();
}

void SessionPlayer::requestStop()
{
    updateStatus(QStringLiteral("User ended session."), 0);
    // Closing the device ends a sound that is playing now, so the repetition loop in
    // `playRepetitions`, which waits while the device is playing, stops at once.
    MediaDevice& device = m_platform.device;
    if (device.state() != MediaDevice::State::NotOpen)
        device.close();
    m_stopRequested = true;
    // Pending events are handled now, before control returns to the wait that is running.
    QCoreApplication::processEvents();
}

bool SessionPlayer::checkBeforeStart()
{
    QString refusal;
    // An empty list is reported before file paths are checked, so only one refusal is shown.
    if (m_document.subjectCount() == 0)
        refusal = QStringLiteral("There are no subjects to play.");
    else if (!m_document.checkPaths(m_platform.folder))
        refusal = QStringLiteral("Chirpwise could not find one or more a the specified sound or "
                                 "image files for this training session.\rPlease edit each "
                                 "subject and confirm that you have correct paths and filenames "
                                 "for each sound and image.");
    if (refusal.isEmpty())
        return true;
    m_platform.prompts.message(refusal, ProgramTitle(), Prompts::Icon::Exclamation,
                               Prompts::Buttons::Ok);
    // The toolbar goes back to its idle state, because the click that asked for the start may have
    // checked "Start".
    m_parts.ui.toolbarButton(QStringLiteral("End"))->setChecked(true);
    return false;
}

void SessionPlayer::setPlaying(bool playing)
{
    m_playing = playing;
    const MainWindowUi& ui = m_parts.ui;
    ui.startStopButton->setIcon(ProgramIcon(playing ? u"end" : u"start"));
    ui.startStopButton->setText(playing ? QStringLiteral("&End") : QStringLiteral("S&tart"));
    ui.startStopAction->setText(playing ? QStringLiteral("&End Session")
                                        : QStringLiteral("S&tart Session"));
    ui.toolbarButton(playing ? QStringLiteral("Start") : QStringLiteral("End"))->setChecked(true);
}

void SessionPlayer::play()
{
    const MainWindowUi& ui = m_parts.ui;
    // The start-up sound is stopped before the checks, so it is silenced even when the start is
    // refused.
    if (m_introDevice) {
        m_introDevice->stop();
        m_introDevice->close();
    }
    // A refused start returns before anything is locked or marked as playing, so there is nothing
    // to undo.
    if (!checkBeforeStart())
        return;
    ui.subjectListArea->setEnabled(false);
    markingReset();

    // Cleared here so that a stop request left over from an earlier session does not end this one
    // at once.
    m_stopRequested = false;
    setPlaying(true);
    LockControls(ui, false);

    const Clock& clock = m_platform.clock;
    m_playMode = m_document.playMode();
    if (m_playMode == PlayMode::Between) {
        const QString start = m_document.text(SessionDocument::Field::Start);
        // A time that does not parse counts as midnight.
        m_startTime = ParseTimeText(start).value_or(QTime(0, 0));
        m_endTime =
            ParseTimeText(m_document.text(SessionDocument::Field::End)).value_or(QTime(0, 0));
        const QTime now = clock.timeOfDay();
        // Outside the window, the session waits for the start time to come round next. Example:
        // start 09:00, end 17:00, now 18:00 waits until 09:00 the next day.
        if (now < m_startTime || now > m_endTime) {
            updateStatus(QStringLiteral("Session will start at ") + start, 0);
            waitForStartTime();
        }
    } else {
        // Play-for minutes become a monotonic deadline. Example: 1.5 gives the current tick plus
        // 90000 ms.
        const double minutes = LeadingNumber(m_document.text(SessionDocument::Field::PlayFor));
        m_endTickMs = clock.monotonicMs() + std::llround(minutes * 60.0 * 1000.0);
    }

    // `end()` runs however the loop stops, including a stop during the wait for the start time.
    // Marks are cleared before each new pass.
    while (continueTest() && !stopOrEndTest() && playPass() == Outcome::Continue)
        markingReset();
    end();
}

void SessionPlayer::waitForStartTime()
{
    Clock& clock = m_platform.clock;
    // The start is the next moment the time of day reaches the start time, counted
    // on the monotonic clock so that a second the loop did not see still counts.
    const qint64 start = clock.monotonicMs() + MsUntil(clock.secondsClock(), m_startTime);
    // The deadline is worked out once, so a wait that wakes early for an event just waits again
    // for the same moment.
    while (clock.monotonicMs() < start && !m_stopRequested)
        clock.waitForEvents(start);
}

SessionPlayer::Outcome SessionPlayer::playPass()
{
    // Whole seconds of the time of day at which the pass starts; `percent()` measures the pass's
    // progress from this.
    m_passStart = qint32(std::lround(m_platform.clock.secondsClock()));
    updateStatus(QString(), 0);
    // With an empty list this is -1 and the loop does not run.
    const int lastRow = m_document.subjectCount() - 1;
    bool playedAny = false;
    for (int i = 0; i <= lastRow; ++i) {
        if (playRow(i, lastRow)) {
            playedAny = true;
            if (stopOrEndTest())
                break;
        }
    }
    if (stopOrEndTest())
        return Outcome::End;
    playBreak();
    if (stopOrEndTest())
        return Outcome::End;
    // Without a subject to play or a break to wait, the next pass would follow at
    // once, over and over: let a second go by first.
    if (!playedAny && breakMinutes() * 60 <= 0) {
        const double seconds = m_platform.clock.secondsClock();
        waitWithChecks(std::floor(seconds) + 1 - seconds);
        if (stopOrEndTest())
            return Outcome::End;
    }
    return Outcome::Continue;
}

bool SessionPlayer::playRow(int index, int lastRow)
{
    SubjectListModel& subjects = *m_document.subjects();
    const Subject subject = subjects.subject(index);
    m_parts.subjectList.setCurrentRow(index);
    // The row is made current and shown as playing even when it is disabled and skipped just
    // below.
    subjects.setPlaying(index, subject.repetitions);
    if (!subject.enabled)
        return false;

    playRepetitions(index, subject);

    subjects.setPlayed(index, true);
    subjects.setPlaying(index, subject.repetitions);
    // The photo is hidden only when a picture was named for the row.
    if (!WithoutTrailingBlanks(subject.pictureFile).isEmpty())
        m_parts.photo.hide();
    QCoreApplication::processEvents();
    // A fixed one-second wait after each enabled subject, before any pause between subjects.
    WaitSeconds(m_platform.clock, 1);

    // The last row gets no pause, because the break follows it.
    if (index < lastRow) {
        updateStatus(QStringLiteral("Pausing between subjects."), percent());
        waitWithChecks(LeadingNumber(m_document.text(SessionDocument::Field::SubjectPause)));
        updateStatus(QString(), percent());
    }
    return true;
}

void SessionPlayer::playRepetitions(int index, const Subject& subject)
{
    MediaDevice& device = m_platform.device;
    PhotoWindow& photo = m_parts.photo;
    const QString name = WithoutTrailingBlanks(subject.name);
    const QString picture = WithoutTrailingBlanks(subject.pictureFile);
    // The check box is read again at each repetition, so ticking or clearing it while a session
    // plays takes effect at the next sound.
    const auto showPicture = [&] {
        return m_parts.ui.showImagesBox->isChecked() && !picture.isEmpty();
    };
    if (showPicture())
        photo.showImage(picture, name);
    updateStatus(QStringLiteral("Playing ") + name, percent());
    const QString sound = m_platform.folder.resolve(WithoutTrailingBlanks(subject.soundFile));

    Clock& clock = m_platform.clock;
    for (int r = 1; r <= subject.repetitions; ++r) {
        // Each repetition reopens the file, so every repetition plays from the start.
        device.open(sound);
        device.play();
        if (showPicture()) {
            photo.showImage(picture, name);
            photo.zoom();
        }
        while (device.state() == MediaDevice::State::Playing && !stopOrEndTest())
            clock.waitForEvents(endDeadline());
        device.close();
        // The pause also follows the last repetition.
        waitWithChecks(subject.pauseSeconds);
        if (stopOrEndTest())
            break;
        // This is reached only when the session goes on, so an ended session leaves the count of
        // repetitions as it was.
        updateStatus(QStringLiteral("Playing ") + name, percent());
        // The list counts down the repetitions left.
        m_document.subjects()->setPlaying(index, subject.repetitions - r);
    }
}

double SessionPlayer::breakMinutes() const
{
    return LeadingNumber(m_document.text(SessionDocument::Field::BreakTime));
}

void SessionPlayer::playBreak()
{
    Clock& clock = m_platform.clock;
    // Example: a break of 2.5 minutes is 150000 ms. A break of zero or less makes the loop below
    // not run.
    const qint64 breakMs = std::llround(breakMinutes() * 60000.0);
    const qint64 end = clock.monotonicMs() + breakMs;
    // Starting from the text for zero, the first wake-up shows the time left, unless the break is
    // under about three seconds.
    QString shown = OneDecimalText(0);
    const auto minutesLeft = [&] { return (end - clock.monotonicMs()) / 60000.0; };
    while (clock.monotonicMs() < end && !stopOrEndTest()) {
        // The count changes every six seconds; looking once a second is enough.
        clock.waitForEvents(qMin(qMin(end, clock.monotonicMs() + 1000), endDeadline()));
        // The text is compared rather than the number, so the status is rewritten only when the
        // shown tenth of a minute changes.
        if (shown != OneDecimalText(minutesLeft())) {
            shown = OneDecimalText(minutesLeft());
            updateStatus(QStringLiteral("Break between subject list.  [") + shown +
                             QStringLiteral(" minute(s) remaining.]"),
                         percent());
        }
    }
}

void SessionPlayer::markingReset()
{
    m_document.subjects()->clearPlayed();
    m_parts.subjectList.setCurrentRow(0);
}

void SessionPlayer::end()
{
    const MainWindowUi& ui = m_parts.ui;
    // Row -1 takes the playing mark off every row.
    m_document.subjects()->setPlaying(-1, 0);
    markingReset();
    MediaDevice& device = m_platform.device;
    if (device.state() != MediaDevice::State::NotOpen)
        device.close();
    // The status is cleared first, so a session the user stopped ends with an empty status;
    // "Session ended." appears only when the time ran out.
    updateStatus(QString(), 0);
    if (endTimePassed())
        updateStatus(QStringLiteral("Session ended."), 0);
    UnlockControls(ui, false);
    setPlaying(false);
    ui.subjectListArea->setEnabled(true);
}

bool SessionPlayer::continueTest() const
{
    const Clock& clock = m_platform.clock;
    // Strictly before the end, so for one clock reading this is the exact opposite of
    // `endTimePassed()`.
    if (m_playMode == PlayMode::Between)
        return clock.timeOfDay() < m_endTime;
    return clock.monotonicMs() < m_endTickMs;
}

bool SessionPlayer::endTimePassed() const
{
    // Reaching the end counts as passing it, so that a session the continue test
    // has just ended is reported as over.
    const Clock& clock = m_platform.clock;
    if (m_playMode == PlayMode::Between)
        return clock.timeOfDay() >= m_endTime;
    return clock.monotonicMs() >= m_endTickMs;
}

bool SessionPlayer::stopOrEndTest() const
{
    return m_stopRequested || endTimePassed();
}

qint64 SessionPlayer::endDeadline() const
{
    const Clock& clock = m_platform.clock;
    // For "play for" the deadline is fixed; for "between" it is worked out again from the time of
    // day at each call. Once the end time has passed today, this points a day ahead, but by then
    // `stopOrEndTest()` is already true.
    if (m_playMode != PlayMode::Between)
        return m_endTickMs;
    return clock.monotonicMs() + MsUntil(clock.secondsClock(), m_endTime);
}

void SessionPlayer::waitWithChecks(double seconds)
{
    // Zero or negative seconds give a deadline that has already passed, so nothing is waited.
    waitWithChecksUntil(m_platform.clock.monotonicMs() + std::llround(seconds * 1000.0));
}

void SessionPlayer::waitWithChecksUntil(qint64 deadline)
{
    Clock& clock = m_platform.clock;
    while (clock.monotonicMs() < deadline && !stopOrEndTest())
        clock.waitForEvents(qMin(deadline, endDeadline()));
}

void SessionPlayer::updateStatus(const QString& text, int value)
{
    // The status display takes a 16-bit value, so out-of-range values are clamped to -32768 to
    // 32767 rather than wrapped.
    qint16 clamped = qint16(qBound(-32768, value, 32767));
    m_parts.status.updateStatus(text, clamped);
}

int SessionPlayer::percent() const
{
    // Progress through the current pass, counted from the second stored by `playPass()`.
    return m_parts.status.passPercent(m_passStart);
}

} // namespace Chirpwise
