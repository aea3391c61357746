// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/subject/soundpanel.h"

#include "core/clock.h"
#include "core/prompts.h"
#include "core/session/numbertext.h"
#include "core/sound/mediadevice.h"
#include "core/sound/wavefile.h"
#include "gui/fields/dialogbutton.h"
#include "gui/fields/fieldkeys.h"
#include "gui/programicons.h"
#include "gui/subject/editorfields.h"
#include "gui/subject/recordingsaveas.h"
#include "gui/subject/soundfiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace Chirpwise {

namespace {

// The progress bar counts milliseconds; a sound of no length shows a range of a second.
constexpr int EmptyRangeMs = 1000;

QString SecondsText(qint64 ms)
{
    // The milliseconds become seconds before formatting, so 1500 ms is passed as 1.5.
    return TwoDecimalsText(double(ms) / 1000);
}

QString SecondsWithUnit(qint64 ms)
{
    return SoundPanel::tr("%1 sec").arg(SecondsText(ms));
}

// What the position and the length show before a sound is open.
QString InitialSecondsText()
{
    return SoundPanel::tr("0.00 sec.");
}

// `caption` carries the mnemonic; `name` is the plain name a tooltip and a screen
// reader give. The button takes the focus like any other, so Tab reaches it.
QAction* NewToolAction(QToolBar* toolbar, const QString& caption, const QString& name,
                       const char16_t* objectName, const char16_t* picture, bool checkable)
{
    // The toolbar action's text is `name`, which a tooltip shows. The caption with its mnemonic
    // goes into the icon text, which the ToolButtonTextBesideIcon style displays.
    QAction* action = toolbar->addAction(ProgramIcon(picture), name);
    action->setObjectName(QString::fromUtf16(objectName));
    action->setIconText(caption);
    action->setCheckable(checkable);
    QWidget* button = toolbar->widgetForAction(action);
    // The button gets a name derived from the action's, so "playSoundAction" becomes
    // "playSoundButton".
    button->setObjectName(
        QString::fromUtf16(objectName).replace(QLatin1String("Action"), QLatin1String("Button")));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAccessibleName(name);
    return action;
}

} // namespace

SoundPanel::SoundPanel(MediaDevice& device, Prompts& prompts, Clock& clock,
                       const DataFolders& folders, QWidget* parent)
    : QWidget(parent), m_device(device), m_prompts(prompts), m_clock(clock), m_folders(folders),
      m_recordingSaveAs(new RecordingSaveAs(device, prompts, folders, this))
{
    auto* soundFrame = new QGroupBox(tr("Sound File"), this);
    buildSoundFrame(soundFrame);
    auto* previewFrame = new QGroupBox(tr("Record/Preview"), this);
    buildPreviewFrame(previewFrame);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(soundFrame);
    layout->addWidget(previewFrame);

    // Any change to the field text, typed or set by the panel, reports the subject as edited. The
    // dialog ignores these reports while it is loading.
    connect(m_soundFileField, &QLineEdit::textChanged, this, &SoundPanel::soundEdited);
    // The filter watches the field's focus-out, so a typed name is opened when the user leaves the
    // field.
    m_soundFileField->installEventFilter(this);
    connect(m_soundOpenButton, &QPushButton::clicked, this, &SoundPanel::openSound);
    connect(m_newSoundButton, &QPushButton::clicked, this, &SoundPanel::newSound);
    connect(m_playAction, &QAction::triggered, this, &SoundPanel::play);
    connect(m_recordAction, &QAction::triggered, this, &SoundPanel::record);
    connect(m_stopAction, &QAction::triggered, this, &SoundPanel::stop);
    // All three device signals lead to deviceReport, which does nothing while the dialog is
    // closed.
    connect(&m_device, &MediaDevice::statusUpdate, this, &SoundPanel::deviceReport);
    connect(&m_device, &MediaDevice::finished, this, &SoundPanel::deviceReport);
    connect(&m_device, &MediaDevice::failed, this, &SoundPanel::deviceReport);
}

void SoundPanel::buildSoundFrame(QWidget* frame)
{
    m_soundFileField = NewFileNameField(u"soundFileField", tr("Sound file"), frame);
    m_soundOpenButton = NewDialogButton(tr("&Open"), QStringLiteral("soundOpenButton"), frame);
    m_newSoundButton = NewDialogButton(tr("&New"), QStringLiteral("newSoundButton"), frame);
    // Two buttons of the dialog read "Open": a screen reader says which file each opens.
    m_soundOpenButton->setAccessibleName(tr("Open sound file"));

    auto* source = new QLabel(tr("Source:"), frame);
    source->setBuddy(m_soundFileField);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(source);
    layout->addWidget(m_soundFileField, 1);
    layout->addWidget(m_soundOpenButton);
    layout->addWidget(m_newSoundButton);
}

void SoundPanel::buildPreviewFrame(QWidget* frame)
{
    m_soundToolbar = new QToolBar(frame);
    m_soundToolbar->setObjectName(QStringLiteral("soundToolbar"));
    // The pictures grow with the text beside them.
    const int iconSide = qMax(m_soundToolbar->fontMetrics().height(),
                              style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this));
    m_soundToolbar->setIconSize(QSize(iconSide, iconSide));
    m_soundToolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_soundToolbar->addSeparator();
    m_playAction =
        NewToolAction(m_soundToolbar, tr("P&lay"), tr("Play"), u"playSoundAction", u"play", true);
    m_soundToolbar->addSeparator();
    m_recordAction = NewToolAction(m_soundToolbar, tr("&Record"), tr("Record"),
                                   u"recordSoundAction", u"record", true);
    m_soundToolbar->addSeparator();
    m_stopAction =
        NewToolAction(m_soundToolbar, tr("S&top"), tr("Stop"), u"stopSoundAction", u"stop", false);

    m_soundProgress = new QProgressBar(frame);
    m_soundProgress->setObjectName(QStringLiteral("soundProgress"));
    m_soundProgress->setTextVisible(false);
    m_soundPositionLabel = new QLabel(InitialSecondsText(), frame);
    m_soundPositionLabel->setObjectName(QStringLiteral("soundPositionLabel"));
    m_soundLengthLabel = new QLabel(InitialSecondsText(), frame);
    m_soundLengthLabel->setObjectName(QStringLiteral("soundLengthLabel"));

    auto* times = new QGridLayout;
    times->addWidget(new QLabel(tr("Position:"), frame), 0, 0);
    times->addWidget(m_soundPositionLabel, 1, 0);
    times->addWidget(new QLabel(tr("Length:"), frame), 0, 1);
    times->addWidget(m_soundLengthLabel, 1, 1);

    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(m_soundToolbar);
    layout->addWidget(m_soundProgress, 1);
    layout->addLayout(times);
}

QString SoundPanel::newSoundText()
{
    return tr("New Sound");
}

// This may be newSoundText() rather than a file name, while a new sound is pending.
QString SoundPanel::soundFile() const
{
    return m_soundFileField->text();
}

void SoundPanel::load(const QString& subjectSoundFile)
{
    // Set before anything else, so device reports that arrive from here on reach statusReport.
    m_open = true;
    m_newSoundPending = false;
    // Kept so that saveNewRecording can go back to this name when the user cancels naming a new
    // recording.
    m_subjectSoundFile = subjectSoundFile;
    // The timer is stopped before the tick count is reset, so no pending tick counts toward the
    // new count.
    setTimerOn(false);
    m_tickCount = 0;
    m_soundFileField->setText(subjectSoundFile);
    m_newSoundButton->setEnabled(true);
    releaseToggles();
    m_playAction->setEnabled(true);
    // Until showSound sets the sound's length, the bar spans EmptyRangeMs.
    m_soundProgress->setRange(0, EmptyRangeMs);
    m_soundProgress->setValue(0);
    m_soundPositionLabel->setText(InitialSecondsText());
    m_soundLengthLabel->setText(InitialSecondsText());
}

void SoundPanel::openSubjectSound()
{
    setTimerOn(false);
    // Any sound left on the shared device from before is closed, even when the field is empty and
    // nothing new is opened.
    closeOnDevice();
    if (!soundFile().isEmpty()) {
        // The field may hold a relative name, which m_folders turns into a full path.
        const QString path = m_folders.resolve(soundFile());
        // What is not an ordinary file is never opened: a named pipe would hold
        // the window until some other program wrote to it.
        if (!IsOrdinaryFile(path)) {
            reportMissingSound();
            reportInvalidSound(soundFile());
        } else if (m_device.open(path)) {
            showSound();
        } else {
            reportInvalidSound(soundFile());
        }
    }
    // Runs even when nothing opened, so the labels show the closed device's length.
    showIdleDevice();
}

void SoundPanel::deviceReport()
{
    // After closeDevice clears m_open, late reports from the device leave the panel untouched.
    if (m_open)
        statusReport();
}

void SoundPanel::showIdleDevice()
{
    const MediaDevice::State state = m_device.state();
    // A playing or recording device sends its own statusUpdate, which reaches statusReport through
    // deviceReport, so a report here would only repeat it.
    if (state != MediaDevice::State::Playing && state != MediaDevice::State::Recording)
        statusReport();
}

void SoundPanel::statusReport()
{
    // While playing, the position label has no unit and the bar follows the position, clamped to
    // its maximum: with a maximum of 3000, a position of 3500 shows as 3000. Stopped resets both
    // to zero. Any other open state shows the position with its unit and leaves the bar alone.
    const MediaDevice::State state = m_device.state();
    const qint64 position = m_device.position();
    const qint64 length = m_device.length();
    if (state == MediaDevice::State::Playing) {
        m_soundPositionLabel->setText(SecondsText(position));
        m_soundProgress->setValue(
            int(qBound(qint64(0), position, qint64(m_soundProgress->maximum()))));
    } else if (state == MediaDevice::State::Stopped) {
        m_soundPositionLabel->setText(SecondsWithUnit(0));
        m_soundProgress->setValue(0);
    } else if (state != MediaDevice::State::NotOpen) {
        m_soundPositionLabel->setText(SecondsWithUnit(position));
    }
    m_soundLengthLabel->setText(SecondsWithUnit(length));
    emit lengthChanged();
    // The end is reached when the position equals a nonzero length outside recording. setTimerOn
    // ignores repeated calls while the timer runs, so later reports at the end do not restart the
    // countdown.
    if (state != MediaDevice::State::Recording && length > 0 && position == length)
        setTimerOn(true);
}

void SoundPanel::closeDevice()
{
    // Cleared first, so deviceReport ignores anything the device reports from here on.
    m_open = false;
    setTimerOn(false);
    closeOnDevice();
}

void SoundPanel::closeOnDevice()
{
    // Only an open device is closed.
    if (m_device.state() != MediaDevice::State::NotOpen)
        m_device.close();
}

bool SoundPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Reacts only while the dialog is open, and only to the focus-out reasons MovesBetweenFields
    // accepts. The event is passed on either way, never swallowed.
    if (watched == m_soundFileField && event->type() == QEvent::FocusOut && m_open &&
        MovesBetweenFields(static_cast<QFocusEvent*>(event)->reason()))
        soundFieldLostFocus();
    return QWidget::eventFilter(watched, event);
}

void SoundPanel::openSound()
{
    // While a new sound is pending, the field holds newSoundText() and not a path, so the chooser
    // gets no starting file.
    const QString chosen =
        m_prompts.openFile({tr("Open Sound"), tr("Sound (*.wav)|*.wav"),
                            m_newSoundPending ? QString() : soundFile(), QString()},
                           Prompts::FileMustExist::Yes);
    if (chosen.isEmpty())
        return;
    if (!FitsFileNameField(chosen)) {
        warn(FileNameTooLongText(chosen));
        m_soundOpenButton->setFocus();
        return;
    }
    // Taken before the device closes, so a refused file can be replaced by the one held before.
    const QString kept = heldSound();
    m_device.close();
    if (m_device.open(chosen)) {
        m_soundFileField->setText(chosen);
        showSound();
        m_newSoundButton->setEnabled(true);
        m_newSoundPending = false;
    } else {
        // The field keeps its old text, so it still names the sound that reopen restores.
        reportInvalidSound(chosen);
        reopen(kept);
        m_soundFileField->setFocus();
    }
    showIdleDevice();
}

void SoundPanel::newSound()
{
    const QString kept = heldSound();
    // Every temporary file except the one the device names is deleted before a number is chosen.
    ClearTemporarySounds(m_folders, m_device.fileName());
    // The cache folder may be new or may have been cleared meanwhile.
    QDir().mkpath(m_folders.cache());
    // Chosen after the clearing, so the lowest freed number is reused. For example, if only file 0
    // is held, file 1 is removed and 1 becomes free again.
    const QString temporary = TemporarySoundPath(m_folders, FreeTemporarySoundNumber(m_folders));
    m_device.close();
    // The name is free, so the device opens nothing and saving makes an empty file.
    m_device.open(temporary);
    // On failure, the field and the pending state stay as they were, and the device returns to the
    // file it held.
    if (m_device.save(temporary).failed()) {
        warn(tr("An error occurred while creating a new WAV file."));
        reopen(kept);
        m_newSoundButton->setFocus();
    } else {
        m_soundFileField->setText(newSoundText());
        showSound();
        // New stays disabled until Stop saves the recording, or until another sound is opened or
        // loaded.
        m_newSoundButton->setEnabled(false);
        m_newSoundPending = true;
        emit soundEdited();
    }
    showIdleDevice();
}

QString SoundPanel::heldSound() const
{
    // Checks the state rather than fileName alone, so a closed device counts as holding nothing.
    return m_device.state() == MediaDevice::State::NotOpen ? QString() : m_device.fileName();
}

void SoundPanel::reopen(const QString& held)
{
    // A refused sound leaves the subject's sound as it was: the field keeps its name
    // and the device goes back to the file it held.
    m_device.close();
    if (!held.isEmpty())
        m_device.open(held);
}

void SoundPanel::play()
{
    const QString name = soundFile();
    bool refused = true;
    // The checks run in order: a pending new sound first, then a named file that is missing, then
    // an empty field. Only the first that applies gives a warning.
    if (name == newSoundText() && m_newSoundPending)
        warn(tr("You must first record the new sound before playing."));
    else if (!name.isEmpty() && !IsOrdinaryFile(m_folders.resolve(name)))
        reportMissingSound();
    else if (name.isEmpty())
        warn(tr("You must select a sound to play."));
    else
        refused = false;
    // A sound of no length is refused without a warning. Any refusal unchecks Play, which its
    // click had checked.
    if (refused || m_device.length() <= 0) {
        m_playAction->setChecked(false);
        return;
    }
    // Unchecked because the two toggles cannot both be down.
    m_recordAction->setChecked(false);
    m_device.play();
}

void SoundPanel::record()
{
    // A click while recording would only pop the button up; the recording goes on.
    if (m_device.state() == MediaDevice::State::Recording) {
        m_recordAction->setChecked(true);
        return;
    }
    // Play stays disabled while recording. Stop or refuseRecording enables it again.
    m_playAction->setEnabled(false);
    // Only a sound that already has length needs the confirmation. An empty device, such as a new
    // sound, records at once.
    if (m_device.length() > 0) {
        const Prompts::Answer answer =
            m_prompts.ask(tr("You are about to record over an existing sound file.  Do you wish to "
                             "continue?\r\rNote: To create a new sound, click the New button."),
                          ProgramTitle(), Prompts::Choices::YesNo);
        // A No answer, or a file that cannot be readied, ends the same way: Record pops up and
        // Play is enabled again.
        if (answer != Prompts::Answer::Yes || !reopenForRecording()) {
            refuseRecording();
            return;
        }
    }
    m_playAction->setChecked(false);
    // A device that holds no file does not record.
    if (m_device.state() == MediaDevice::State::NotOpen) {
        refuseRecording();
        return;
    }
    m_device.record();
}

void SoundPanel::refuseRecording()
{
    m_recordAction->setChecked(false);
    m_playAction->setEnabled(true);
    showIdleDevice();
}

bool SoundPanel::reopenForRecording()
{
    // The old file stays as it is while recording: the device holds its sound and
    // records over it from the start, and only Stop saves the recording to the file.
    const QString path = m_folders.resolve(soundFile());
    m_device.close();
    if (m_device.open(path))
        return true;
    // A file that exists but does not open is reported and never overwritten with an empty file.
    if (QFileInfo::exists(path)) {
        reportInvalidSound(soundFile());
        return false;
    }
    // Nothing there to keep: record into a new empty file, as a new sound does.
    if (const Outcome<RunTimeError> saved = m_device.save(path); saved.failed()) {
        ShowRunTimeError(m_prompts, saved.reason());
        return false;
    }
    return true;
}

void SoundPanel::stop()
{
    // Undoes the Play disabling that record() does.
    m_playAction->setEnabled(true);
    // Released even when nothing plays or records, so that Stop always leaves the
    // tool bar at rest, whatever closed the device.
    releaseToggles();
    const MediaDevice::State state = m_device.state();
    // An open device that is already stopped needs no stop, save or rewind.
    if (state == MediaDevice::State::NotOpen || state == MediaDevice::State::Stopped)
        return;
    m_device.stop();
    // The state was read before stop, so this branch knows a recording has just ended.
    if (state == MediaDevice::State::Recording) {
        // A pending new sound is in a temporary file, so it must be named before it is kept. New
        // is enabled and the pending state ends whether the naming succeeds or is cancelled.
        if (m_newSoundPending) {
            saveNewRecording();
            m_newSoundButton->setEnabled(true);
            m_newSoundPending = false;
        } else if (const Outcome<RunTimeError> saved = m_device.save(m_device.fileName());
                   saved.failed()) {
            // The file keeps its old sound, and the device goes back to it, so that
            // what is shown and applied is what the file holds.
            ShowRunTimeError(m_prompts, saved.reason());
            const QString kept = m_device.fileName();
            m_device.close();
            m_device.open(kept);
        } else {
            // The subject's sound is another now, though its name is the same.
            emit soundEdited();
        }
    }
    // Every stop rewinds, so the next Play starts from the beginning.
    m_device.rewind();
    if (m_device.length() > 0)
        m_soundProgress->setMaximum(int(m_device.length()));
    showIdleDevice();
}

void SoundPanel::saveNewRecording()
{
    // An empty result means the user cancelled naming the recording.
    const QString target = m_recordingSaveAs->save();
    if (target.isEmpty()) {
        m_device.close();
        // Going back to the loaded subject's sound changes the field text, which emits
        // soundEdited.
        m_soundFileField->setText(m_subjectSoundFile);
        m_device.open(m_folders.resolve(m_subjectSoundFile));
        return;
    }
    m_soundFileField->setText(target);
    // The device is moved to the saved file, so the field and the device name the same file.
    m_device.open(target);
}

void SoundPanel::soundFieldLostFocus()
{
    // The device is closed even when the typed name opens nothing, so a stale sound is never
    // played under a new name.
    closeOnDevice();
    const QString path = m_folders.resolve(soundFile());
    if (IsOrdinaryFile(path))
        m_device.open(path);
    // Emitted even when nothing opened, so the dialog's total drops the old sound's length.
    emit lengthChanged();
    showIdleDevice();
}

void SoundPanel::showSound()
{
    const qint64 length = m_device.length();
    m_soundPositionLabel->setText(SecondsWithUnit(m_device.position()));
    m_soundLengthLabel->setText(SecondsWithUnit(length));
    emit lengthChanged();
    // A sound of no length gets a range of EmptyRangeMs rather than an empty range.
    m_soundProgress->setRange(0, length > 0 ? int(length) : EmptyRangeMs);
}

void SoundPanel::releaseToggles()
{
    m_playAction->setChecked(false);
    m_recordAction->setChecked(false);
}

void SoundPanel::setTimerOn(bool on)
{
    // Ignoring a repeated value keeps a running countdown from restarting.
    if (on == m_timerOn)
        return;
    m_timerOn = on;
    // Every switch, on or off, takes a new token, so any tick already scheduled finds its token
    // stale and stops.
    const Generation::Token run = m_timerRuns.next();
    if (on)
        scheduleTick(run);
}

void SoundPanel::scheduleTick(Generation::Token run)
{
    // Each tick schedules the next, so at most one tick is waiting per run.
    m_clock.singleShot(TickMs, this, [this, run] {
        if (!m_timerRuns.isCurrent(run))
            return;
        timerTick();
        // Checked again because timerTick may switch the timer off, which ends this run.
        if (m_timerRuns.isCurrent(run))
            scheduleTick(run);
    });
}

void SoundPanel::timerTick()
{
    // With TickMs at 100 and TicksToReset at 5, the toolbar is reset on the fifth tick, about 500
    // ms after the end is reached.
    if (++m_tickCount < TicksToReset)
        return;
    releaseToggles();
    m_device.rewind();
    m_tickCount = 0;
    setTimerOn(false);
}

void SoundPanel::warn(const QString& text)
{
    m_prompts.warn(text, ProgramTitle(), Prompts::Icon::Exclamation);
}

void SoundPanel::reportMissingSound()
{
    // Names the file as the field holds it, not the resolved path.
    m_prompts.warn(tr("The following Sound File could not be found:\r%1.\r\rPlease update "
                      "with a correct path and filename.")
                       .arg(soundFile()),
                   tr("Sound File Not Found"), Prompts::Icon::Exclamation);
}

void SoundPanel::reportInvalidSound(const QString& name)
{
    // Sounds are held whole in memory, so a very long one is refused before it is read.
    if (ReadWaveHeader(m_folders.resolve(name)).verdict == WaveHeader::Verdict::TooLong) {
        warn(tr("The sound file '%1' is longer than ten minutes, so it cannot be used.").arg(name));
        return;
    }
    warn(tr("This file '%1' is not a valid WAVE sound file.").arg(name));
}

} // namespace Chirpwise
