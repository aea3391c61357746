#include "gui/sessionplayer.h"

#include "core/clock.h"
#include "core/filenames.h"
#include "core/mediadevice.h"
#include "core/numbertext.h"
#include "core/prompts.h"
#include "core/timetext.h"
#include "gui/datagrid.h"
#include "gui/filecommands.h"
#include "gui/lockout.h"
#include "gui/mainwindow.h"
#include "gui/photowindow.h"
#include "gui/programicons.h"
#include "gui/session.h"
#include "gui/statusdisplay.h"
#include "gui/subjectcolumns.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

namespace Chirpwise {

namespace {

constexpr qint64 MsPerDay = 24LL * 60 * 60 * 1000;

// Milliseconds from the time of day `now` (with fractions) until `time` next
// comes round; 0 when it is now.
qint64 MsUntil(double nowSeconds, QTime time)
{
    const qint64 now = std::llround(nowSeconds * 1000.0);
    return ((time.msecsSinceStartOfDay() - now) % MsPerDay + MsPerDay) % MsPerDay;
}

} // namespace

SessionPlayer::SessionPlayer(MainWindow& window) : QObject(&window), m_window(window) {}

void SessionPlayer::command2Click()
{
    if (m_window.isPlaying())
        requestStop();
    else
        play();
}

void SessionPlayer::requestStop()
{
    updateStatus(QStringLiteral("User ended session."), 0);
    MediaDevice& device = m_window.platform().device;
    if (device.mode() != MediaDevice::NotOpen)
        device.setCommand(QStringLiteral("Close"));
    m_stopRequested = true;
    QCoreApplication::processEvents();
}

bool SessionPlayer::checkBeforeStart()
{
    const MainWindowUi& ui = m_window.ui();
    Prompts& prompts = m_window.platform().prompts;
    QString refusal;
    if (ui.grid->rows() == 0)
        refusal = QStringLiteral("There are no subjects to play.");
    else if (!m_window.fileCommands().checkPaths())
        refusal = QStringLiteral("Chirpwise could not find one or more a the specified sound or "
                                 "image files for this training session.\rPlease edit each "
                                 "subject and confirm that you have correct paths and filenames "
                                 "for each sound and image.");
    if (refusal.isEmpty())
        return true;
    prompts.message(refusal, ProgramTitle(), Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
    ui.toolbarButton(QStringLiteral("End"))->setChecked(true);
    return false;
}

void SessionPlayer::setPlaying(bool playing)
{
    const MainWindowUi& ui = m_window.ui();
    ui.command2->setIcon(ProgramIcon(playing ? u"end" : u"start"));
    ui.command2->setText(playing ? QStringLiteral("&End") : QStringLiteral("S&tart"));
    ui.fileBegEndSession->setText(playing ? QStringLiteral("&End Session")
                                          : QStringLiteral("S&tart Session"));
    ui.toolbarButton(playing ? QStringLiteral("Start") : QStringLiteral("End"))->setChecked(true);
}

void SessionPlayer::play()
{
    const MainWindowUi& ui = m_window.ui();
    if (MediaDevice* intro = m_window.introDevice()) {
        intro->setCommand(QStringLiteral("Stop"));
        intro->setCommand(QStringLiteral("Close"));
    }
    if (!checkBeforeStart())
        return;
    DataGrid& grid = *ui.grid;
    ui.picture3->setEnabled(false);
    grid.refresh();

    // The first marking keeps whatever rows are selected.
    markingReset(false);

    m_stopRequested = false;
    setPlaying(true);
    DisableAllControls(ui, false);

    const Clock& clock = m_window.platform().clock;
    m_playSetting = m_window.session().playSetting();
    if (m_playSetting == 2) {
        m_startTime = ParseTimeText(ui.playStart->text()).value_or(QTime(0, 0));
        m_endTime = ParseTimeText(ui.playEnd->text()).value_or(QTime(0, 0));
        const QTime now = clock.timeOfDay();
        if (now < m_startTime || now > m_endTime) {
            updateStatus(QStringLiteral("Session will start at ") + ui.playStart->text(), 0);
            waitForStartTime();
        }
    } else {
        m_endTickMs =
            clock.monotonicMs() + std::llround(LeadingNumber(ui.playFor->text()) * 60.0 * 1000.0);
    }

    grid.setActiveRowStyleSet(QStringLiteral("ActiveRow"));
    while (continueTest() && !stopOrEndTest() && playPass() == Outcome::Continue)
        markingReset(true);
    end();
}

void SessionPlayer::waitForStartTime()
{
    Clock& clock = m_window.platform().clock;
    // The start is the next moment the time of day reaches the start time, counted
    // on the monotonic clock so that a second the loop did not see still counts.
    const qint64 start = clock.monotonicMs() + MsUntil(clock.secondsClock(), m_startTime);
    while (clock.monotonicMs() < start && !m_stopRequested)
        clock.waitForEvents(start);
}

SessionPlayer::Outcome SessionPlayer::playPass()
{
    DataGrid& grid = *m_window.ui().grid;
    m_passStart = qint32(std::lround(m_window.platform().clock.secondsClock()));
    updateStatus(QString(), 0);
    const int lastRow = grid.rows() - 1;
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
    if (!playedAny && LeadingNumber(m_window.ui().breakTime->text()) * 60 <= 0) {
        const Clock& clock = m_window.platform().clock;
        const double seconds = clock.secondsClock();
        waitWithChecks(std::floor(seconds) + 1 - seconds);
        if (stopOrEndTest())
            return Outcome::End;
    }
    return Outcome::Continue;
}

bool SessionPlayer::playRow(int index, int lastRow)
{
    const MainWindowUi& ui = m_window.ui();
    DataGrid& grid = *ui.grid;
    MediaDevice& device = m_window.platform().device;
    PhotoWindow& photo = m_window.photoWindow();

    grid.setBookmark(grid.addItemBookmark(index));
    grid.selBookmarksAdd(grid.bookmark());
    if (!IsTrueCell(grid.value(SubjectColumn::Enable)))
        return false;

    const QString name = WithoutTrailingBlanks(grid.value(SubjectColumn::Subject));
    const QString picture = WithoutTrailingBlanks(grid.value(SubjectColumn::Image));
    const QString sound = WithoutTrailingBlanks(grid.value(SubjectColumn::FileName));
    const auto showPicture = [&] { return ui.showPic->isChecked() && !picture.isEmpty(); };
    if (showPicture())
        photo.showImage(picture, name);
    updateStatus(QStringLiteral("Playing ") + name, percent());
    device.setFileName(m_window.platform().folder.resolve(sound));

    const int repetitions = LeadingWholeNumber16(grid.value(SubjectColumn::Reps));
    for (int r = 1; r <= repetitions; ++r) {
        device.setCommand(QStringLiteral("Open"));
        device.setCommand(QStringLiteral("Play"));
        if (showPicture()) {
            photo.showImage(picture, name);
            photo.zoom();
        }
        Clock& clock = m_window.platform().clock;
        while (device.mode() == MediaDevice::Playing && !stopOrEndTest())
            clock.waitForEvents(endDeadline());
        device.setCommand(QStringLiteral("Close"));
        waitWithChecks(LeadingNumber(grid.value(SubjectColumn::Pause)));
        if (stopOrEndTest())
            break;
        updateStatus(QStringLiteral("Playing ") + name, percent());
        grid.setValue(SubjectColumn::Reps,
                      QString::number(LeadingWholeNumber16(grid.value(SubjectColumn::Reps)) - 1));
    }

    grid.setValue(SubjectColumn::Completed, QStringLiteral("True"));
    grid.setValue(SubjectColumn::Reps, QString::number(repetitions));
    grid.update();
    if (!picture.isEmpty())
        photo.hide();
    QCoreApplication::processEvents();
    WaitSeconds(m_window.platform().clock, 1);

    if (index < lastRow) {
        updateStatus(QStringLiteral("Pausing between subjects."), percent());
        waitWithChecks(LeadingNumber(ui.subjectPause->text()));
        updateStatus(QString(), percent());
    }
    return true;
}

void SessionPlayer::playBreak()
{
    Clock& clock = m_window.platform().clock;
    const qint64 breakMs = std::llround(LeadingNumber(m_window.ui().breakTime->text()) * 60000.0);
    const qint64 end = clock.monotonicMs() + breakMs;
    QString shown = OneDecimalText(0);
    const auto minutesLeft = [&] { return (end - clock.monotonicMs()) / 60000.0; };
    while (clock.monotonicMs() < end && !stopOrEndTest()) {
        // The count changes every six seconds; looking once a second is enough.
        clock.waitForEvents(qMin(qMin(end, clock.monotonicMs() + 1000), endDeadline()));
        if (shown != OneDecimalText(minutesLeft())) {
            shown = OneDecimalText(minutesLeft());
            updateStatus(QStringLiteral("Break between subject list.  [") + shown +
                             QStringLiteral(" minute(s) remaining.]"),
                         percent());
        }
    }
}

void SessionPlayer::markingReset(bool clearSelection)
{
    DataGrid& grid = *m_window.ui().grid;
    grid.setRedraw(false);
    for (int i = 0; i < grid.rows(); ++i) {
        grid.setBookmark(grid.addItemBookmark(i));
        grid.setValue(SubjectColumn::Completed, QStringLiteral("False"));
    }
    grid.update();
    if (clearSelection)
        grid.selBookmarksRemoveAll();
    grid.setBookmark(grid.addItemBookmark(0));
    grid.selBookmarksAdd(grid.bookmark());
    grid.setRedraw(true);
}

void SessionPlayer::end()
{
    const MainWindowUi& ui = m_window.ui();
    ui.grid->setActiveRowStyleSet(QStringLiteral("SelectedRowColor"));
    markingReset(true);
    MediaDevice& device = m_window.platform().device;
    if (device.mode() != MediaDevice::NotOpen)
        device.setCommand(QStringLiteral("Close"));
    updateStatus(QString(), 0);
    if (endTimePassed())
        updateStatus(QStringLiteral("Session ended."), 0);
    EnableAllControls(ui, false);
    setPlaying(false);
    ui.picture3->setEnabled(true);
}

bool SessionPlayer::continueTest() const
{
    const Clock& clock = m_window.platform().clock;
    if (m_playSetting == 2)
        return clock.timeOfDay() < m_endTime;
    return clock.monotonicMs() < m_endTickMs;
}

bool SessionPlayer::endTimePassed() const
{
    // Reaching the end counts as passing it, so that a session the continue test
    // has just ended is reported as over.
    const Clock& clock = m_window.platform().clock;
    if (m_playSetting == 2)
        return clock.timeOfDay() >= m_endTime;
    return clock.monotonicMs() >= m_endTickMs;
}

bool SessionPlayer::stopOrEndTest() const
{
    return m_stopRequested || endTimePassed();
}

qint64 SessionPlayer::endDeadline() const
{
    const Clock& clock = m_window.platform().clock;
    if (m_playSetting != 2)
        return m_endTickMs;
    return clock.monotonicMs() + MsUntil(clock.secondsClock(), m_endTime);
}

void SessionPlayer::waitWithChecks(double seconds)
{
    waitWithChecksUntil(m_window.platform().clock.monotonicMs() + std::llround(seconds * 1000.0));
}

void SessionPlayer::waitWithChecksUntil(qint64 deadline)
{
    Clock& clock = m_window.platform().clock;
    while (clock.monotonicMs() < deadline && !stopOrEndTest())
        clock.waitForEvents(qMin(deadline, endDeadline()));
}

void SessionPlayer::updateStatus(const QString& text, int value)
{
    qint16 clamped = qint16(qBound(-32768, value, 32767));
    m_window.statusDisplay().updateStatus(text, clamped);
}

int SessionPlayer::percent() const
{
    return m_window.statusDisplay().getPercent(m_passStart);
}

} // namespace Chirpwise
