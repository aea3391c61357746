/*
 * Drives a sound device for one subject's sound through text commands such as "Open", "Play",
 * "Record", "Stop", "Save", "Close" and "Prev". The panel has a file-name field with Open and New
 * buttons, and a preview tool bar whose Play and Record toggles, progress bar and time labels
 * mirror the device. `load()` resets the panel for a row and `openRowSound()` opens that row's
 * file. `statusReport()` copies the device's position and length into the labels when called. New
 * opens a free temporary file; a recording made into it is copied to a name the user chooses when
 * Stop is pressed. `m_newSoundPending` links New, Open, Play and Stop, and a single-shot tick
 * chain guarded by a run number releases the toggles a while after playback reaches its end.
 */
#include "gui/soundpanel.h"

#include "core/clock.h"
#include "core/mediadevice.h"
#include "core/numbertext.h"
#include "core/prompts.h"
#include "gui/editorfields.h"
#include "gui/fieldkeys.h"
#include "gui/programicons.h"
#include "gui/soundfiles.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace Chirpwise {

namespace {

// The progress bar counts milliseconds; a sound of no length shows a range of a second.
constexpr int EmptyRangeMs = 1000;

QString SecondsText(qint64 ms)
{
    // Milliseconds become seconds before formatting; for example, 1234 ms is passed on as 1.234.
    return TwoDecimalsText(double(ms) / 1000);
}

QString SecondsWithUnit(qint64 ms)
{
    return SecondsText(ms) + QStringLiteral(" sec");
}

QString DesignedSecondsText()
{
    // The text shown before any sound is open. Unlike `SecondsWithUnit`, it ends with a full stop.
    return QStringLiteral("0.00 sec.");
}

QAction* NewToggle(QToolBar* toolbar, const char16_t* key, const char16_t* picture, bool checkable)
{
    const QString name = QString::fromUtf16(key);
    // The key is both the action's text and its object name.
    QAction* action = toolbar->addAction(ProgramIcon(picture), name);
    action->setObjectName(name);
    // Play and Record stay pressed while they run; Stop is a plain button.
    action->setCheckable(checkable);
    return action;
}

} // namespace

SoundPanel::SoundPanel(MediaDevice& device, Prompts& prompts, Clock& clock,
                       const ProgramFolder& folder, QWidget* parent)
    : QWidget(parent), m_device(device), m_prompts(prompts), m_clock(clock), m_folder(folder)
{
    auto* soundFrame = new QGroupBox(QStringLiteral("Sound File"), this);
    // Both frames are built before the connections below, because those connections use the
    // widgets that the frames create.
    buildSoundFrame(soundFrame);
    auto* previewFrame = new QGroupBox(QStringLiteral("Record/Preview"), this);
    buildPreviewFrame(previewFrame);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(soundFrame);
    layout->addWidget(previewFrame);

    connect(m_audioFile, &QLineEdit::textChanged, this, &SoundPanel::soundEdited);
    // The panel watches the field's focus-out events in `eventFilter()`.
    m_audioFile->installEventFilter(this);
    connect(m_openKey, &QPushButton::clicked, this, &SoundPanel::openClick);
    connect(m_newKey, &QPushButton::clicked, this, &SoundPanel::newClick);
    connect(m_play, &QAction::triggered, this, &SoundPanel::playClick);
    connect(m_record, &QAction::triggered, this, &SoundPanel::recordClick);
    connect(m_stop, &QAction::triggered, this, &SoundPanel::stopClick);
}

void SoundPanel::buildSoundFrame(QWidget* frame)
{
    m_audioFile = NewFileNameField(u"AudioFile", frame);
    m_openKey = new QPushButton(QStringLiteral("&Open"), frame);
    m_openKey->setObjectName(QStringLiteral("OpenKey"));
    m_newKey = new QPushButton(QStringLiteral("&New"), frame);
    m_newKey->setObjectName(QStringLiteral("NewKey"));

    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(new QLabel(QStringLiteral("Source:"), frame));
    layout->addWidget(m_audioFile, 1);
    layout->addWidget(m_openKey);
    layout->addWidget(m_newKey);
}

void SoundPanel::buildPreviewFrame(QWidget* frame)
{
    m_toolbar = new QToolBar(frame);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setIconSize(QSize(24, 24));
    m_toolbar->addSeparator();
    m_play = NewToggle(m_toolbar, u"Play", u"play", true);
    m_toolbar->addSeparator();
    m_record = NewToggle(m_toolbar, u"Record", u"record", true);
    m_toolbar->addSeparator();
    m_stop = NewToggle(m_toolbar, u"Stop", u"stop", false);

    m_progress = new QProgressBar(frame);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    m_wavePosition = new QLabel(DesignedSecondsText(), frame);
    m_wavePosition->setObjectName(QStringLiteral("WavePosition"));
    m_waveLength = new QLabel(DesignedSecondsText(), frame);
    m_waveLength->setObjectName(QStringLiteral("WaveLength"));

    auto* times = new QGridLayout;
    times->addWidget(new QLabel(QStringLiteral("Position:"), frame), 0, 0);
    times->addWidget(m_wavePosition, 1, 0);
    times->addWidget(new QLabel(QStringLiteral("Length:"), frame), 0, 1);
    times->addWidget(m_waveLength, 1, 1);

    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_progress, 1);
    layout->addLayout(times);
}

QString SoundPanel::newSoundText()
{
    return QStringLiteral("New Sound");
}

QString SoundPanel::audioFile() const
{
    return m_audioFile->text();
}

void SoundPanel::load(const QString& rowSoundFile)
{
    // Turns on the focus-out handling, which `closeDevice()` turns off again.
    m_open = true;
    m_newSoundPending = false;
    m_rowSoundFile = rowSoundFile;
    // A release countdown left from the previous row is cancelled, and the tick count is reset.
    setTimerOn(false);
    m_tickCount = 0;
    // Setting the text emits `soundEdited` through the `textChanged` connection whenever the text
    // differs.
    m_audioFile->setText(rowSoundFile);
    m_newKey->setEnabled(true);
    releaseToggles();
    m_play->setEnabled(true);
    // A placeholder range until a sound is opened. The device itself is not opened here; that is
    // done by `openRowSound()`.
    m_progress->setRange(0, EmptyRangeMs);
    m_progress->setValue(0);
    m_wavePosition->setText(DesignedSecondsText());
    m_waveLength->setText(DesignedSecondsText());
}

void SoundPanel::openRowSound()
{
    setTimerOn(false);
    // Any file the device still holds is closed first, so an empty name leaves nothing open.
    if (m_device.mode() != MediaDevice::NotOpen)
        m_device.setCommand(QStringLiteral("Close"));
    if (audioFile().isEmpty())
        return;
    const QString path = m_folder.resolve(audioFile());
    // The open is still attempted after this message, so when it then fails, the invalid-sound
    // message follows as well.
    if (!IsOrdinaryFile(path))
        reportMissingSound();
    if (openOnDevice(path))
        showSound();
    else
        reportInvalidSound();
}

void SoundPanel::statusReport()
{
    const MediaDevice::Mode mode = m_device.mode();
    const qint64 position = m_device.position();
    const qint64 length = m_device.length();
    if (mode == MediaDevice::Playing) {
        m_wavePosition->setText(SecondsText(position));
        // The bar moves only while playing, clamped to its range, in case the position runs past
        // the length the bar was given.
        m_progress->setValue(int(qBound(qint64(0), position, qint64(m_progress->maximum()))));
    } else if (mode == MediaDevice::Stopped) {
        m_wavePosition->setText(SecondsWithUnit(0));
        m_progress->setValue(0);
    } else if (mode != MediaDevice::NotOpen) {
        m_wavePosition->setText(SecondsWithUnit(position));
    }
    m_waveLength->setText(SecondsWithUnit(length));
    emit lengthChanged();
    // Reaching the end starts the release countdown. Since `setTimerOn` ignores a repeated "on",
    // later reports at the end do not restart it.
    if (mode != MediaDevice::Recording && length > 0 && position == length)
        setTimerOn(true);
}

void SoundPanel::closeDevice()
{
    // After the panel is closed, a focus change no longer reopens the file.
    m_open = false;
    setTimerOn(false);
    if (m_device.mode() != MediaDevice::NotOpen)
        m_device.setCommand(QStringLiteral("Close"));
}

bool SoundPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus moves between fields reopen the file. The event is always passed on to the base
    // class.
    if (watched == m_audioFile && event->type() == QEvent::FocusOut && m_open &&
        MovesBetweenFields(static_cast<QFocusEvent*>(event)->reason()))
        audioFileLostFocus();
    return QWidget::eventFilter(watched, event);
}

void SoundPanel::openClick()
{
    // The dialog does not start with the "New Sound" label as its file name.
    if (m_newSoundPending)
        m_audioFile->clear();
    const QString chosen = m_prompts.openFileName(
        {QStringLiteral("Open Sound"), QStringLiteral("Sound (*.wav)|*.wav"), audioFile(),
         Prompts::FileMustExist | Prompts::HideReadOnly | Prompts::NoChangeDir |
             Prompts::NoReadOnlyReturn,
         QString()});
    if (chosen.isEmpty()) {
        // A cancelled dialog puts the label back, so a pending new sound keeps its name.
        if (m_newSoundPending)
            m_audioFile->setText(newSoundText());
        return;
    }
    m_audioFile->setText(chosen);
    m_device.setCommand(QStringLiteral("Close"));
    // On failure, the field keeps the chosen name and takes focus so the user can correct it; a
    // pending new sound stays pending.
    if (!openOnDevice(chosen)) {
        reportInvalidSound();
        m_audioFile->setFocus();
        return;
    }
    showSound();
    m_newKey->setEnabled(true);
    m_newSoundPending = false;
}

void SoundPanel::newClick()
{
    m_audioFile->setText(newSoundText());
    const bool holdsFile = m_device.mode() != MediaDevice::NotOpen;
    // Old temporary sounds are removed, except the one the device holds open.
    ClearTemporarySounds(m_folder, holdsFile ? m_device.fileName() : QString());
    const QString temporary = TemporarySoundPath(m_folder, FreeTemporarySoundNumber(m_folder));
    m_device.setCommand(QStringLiteral("Close"));
    // The name is free, so the device opens nothing and "Save" makes an empty file.
    openOnDevice(temporary);
    m_device.setCommand(QStringLiteral("Save"));
    if (m_device.mode() == MediaDevice::NotOpen) {
        warn(QStringLiteral("An error occurred while creating a new WAV file."));
        m_newKey->setFocus();
        return;
    }
    showSound();
    // New stays disabled until the new sound is saved or another file is opened.
    m_newKey->setEnabled(false);
    m_newSoundPending = true;
    emit soundEdited();
}

void SoundPanel::playClick()
{
    const QString name = audioFile();
    bool refused = true;
    // The order of checks decides the message shown: a pending new sound first, then a named file
    // that is not there, then no name at all.
    if (name == newSoundText() && m_newSoundPending)
        warn(QStringLiteral("You must first record the new sound before playing."));
    else if (!name.isEmpty() && !IsOrdinaryFile(m_folder.resolve(name)))
        reportMissingSound();
    else if (name.isEmpty())
        warn(QStringLiteral("You must select a sound to play."));
    else
        refused = false;
    // A sound of no length is refused without a message, but the button is still released.
    if (refused || m_device.length() <= 0) {
        m_play->setChecked(false);
        return;
    }
    m_record->setChecked(false);
    m_device.setCommand(QStringLiteral("Play"));
}

void SoundPanel::recordClick()
{
    // A click while recording would only pop the button up; the recording goes on.
    if (m_device.mode() == MediaDevice::Recording) {
        m_record->setChecked(true);
        return;
    }
    // Play stays disabled for the whole recording; Stop enables it again.
    m_play->setEnabled(false);
    // The user is asked about recording over a file only when the device already holds some sound.
    if (m_device.length() > 0) {
        const Prompts::Answer answer = m_prompts.message(
            QStringLiteral("You are about to record over an existing sound file.  Do you wish "
                           "to continue?\r\rNote: To create a new sound, click the New button."),
            ProgramTitle(), Prompts::Icon::Question, Prompts::Buttons::YesNo);
        if (answer != Prompts::Answer::Yes || !reopenForRecording()) {
            m_record->setChecked(false);
            m_play->setEnabled(true);
            return;
        }
    }
    m_play->setChecked(false);
    // Recording starts at position 0.
    m_device.setFrom(0);
    // A device that holds no file takes no format: the format is set through the
    // identifier of an open device.
    if (m_device.deviceId() == 0 || m_device.setRecordFormat(MediaDevice::recordingFormat()) != 0) {
        m_record->setChecked(false);
        m_play->setEnabled(true);
        return;
    }
    m_device.setCommand(QStringLiteral("Record"));
}

bool SoundPanel::reopenForRecording()
{
    // The old file stays as it is while recording: the device holds its sound and
    // records over it from the start, and only Stop saves the recording to the file.
    const QString path = m_folder.resolve(audioFile());
    // The file is closed and reopened so the device holds it fresh.
    m_device.setCommand(QStringLiteral("Close"));
    if (openOnDevice(path))
        return true;
    // A file that exists but will not open is reported, and the recording is refused.
    if (QFileInfo::exists(path)) {
        reportInvalidSound();
        return false;
    }
    // Nothing there to keep: record into a new empty file, as a new sound does.
    m_device.setCommand(QStringLiteral("Save"));
    return m_device.mode() != MediaDevice::NotOpen;
}

void SoundPanel::stopClick()
{
    // Play is enabled here, undoing `recordClick()`.
    m_play->setEnabled(true);
    // Released even when nothing plays or records, so that Stop always leaves the
    // tool bar at rest, whatever closed the device.
    releaseToggles();
    // The mode is read before "Stop", so the branch below still knows whether a recording was
    // made.
    const MediaDevice::Mode mode = m_device.mode();
    if (mode == MediaDevice::NotOpen || mode == MediaDevice::Stopped)
        return;
    m_device.setCommand(QStringLiteral("Stop"));
    if (mode == MediaDevice::Recording) {
        if (m_newSoundPending) {
            saveNewRecording();
            m_newKey->setEnabled(true);
            m_newSoundPending = false;
        } else {
            m_device.setCommand(QStringLiteral("Save"));
            // The subject's sound is another now, though its name is the same.
            emit soundEdited();
        }
        QCoreApplication::processEvents();
    }
    // The position is rewound, and the bar is given the length of what was recorded or played.
    m_device.setCommand(QStringLiteral("Prev"));
    if (m_device.length() > 0)
        m_progress->setMaximum(int(m_device.length()));
}

void SoundPanel::saveNewRecording()
{
    // An empty name means the user cancelled. The recording then stays in the temporary file, and
    // the row's own sound is put back below.
    QString target = askSaveName(QString());
    if (!target.isEmpty()) {
        const QString temporary = m_device.fileName();
        // The recording is written to the temporary file, and the file is released before it is
        // copied.
        m_device.setCommand(QStringLiteral("Save"));
        m_device.setCommand(QStringLiteral("Close"));
        // A failed copy is reported and the name asked again; the recording waits in
        // the temporary file meanwhile.
        while (!target.isEmpty()) {
            const std::optional<RunTimeError> error = CopySoundFile(temporary, target);
            if (!error)
                break;
            ShowRunTimeError(m_prompts, *error);
            target = askSaveName(target);
        }
    }
    if (target.isEmpty()) {
        m_device.setCommand(QStringLiteral("Close"));
        // The field and the device go back to the row's own file; the field change emits
        // `soundEdited` through `textChanged`.
        m_audioFile->setText(m_rowSoundFile);
        openOnDevice(m_folder.resolve(m_rowSoundFile));
        return;
    }
    m_audioFile->setText(target);
    // From here on, the device holds the saved copy, not the temporary file.
    openOnDevice(target);
}

QString SoundPanel::askSaveName(const QString& initialName)
{
    Prompts::FileDialog dialog{QStringLiteral("Save Sound As..."),
                               QStringLiteral("Sound (*.wav)|*.wav"), initialName,
                               Prompts::HideReadOnly | Prompts::NoReadOnlyReturn, QString()};
    for (;;) {
        const QString name = m_prompts.saveFileName(dialog);
        if (name.isEmpty())
            return name;
        // Each new dialog starts from the name just given, including one that was refused.
        dialog.initialName = name;
        // A name in the form of the panel's temporary sounds is refused, whatever the folder
        // holds.
        if (IsTemporarySound(m_folder, name)) {
            m_prompts.message(QStringLiteral("Access to this sound file is denied."),
                              ProgramTitle(), Prompts::Icon::Critical, Prompts::Buttons::Ok);
            continue;
        }
        // An existing file is overwritten only after a Yes; any other answer asks for a name
        // again.
        if (QFileInfo(name).isFile() &&
            m_prompts.message(QStringLiteral("Overwrite existing sound file?"), ProgramTitle(),
                              Prompts::Icon::Question,
                              Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
            continue;
        return name;
    }
}

void SoundPanel::audioFileLostFocus()
{
    // Unlike `openRowSound()`, a missing or unopenable file is skipped here without any message.
    if (m_device.mode() != MediaDevice::NotOpen)
        m_device.setCommand(QStringLiteral("Close"));
    const QString path = m_folder.resolve(audioFile());
    if (IsOrdinaryFile(path))
        openOnDevice(path);
    emit lengthChanged();
}

bool SoundPanel::openOnDevice(const QString& path)
{
    m_device.setFileName(path);
    m_device.setCommand(QStringLiteral("Open"));
    // Success is judged by the mode the device reports after "Open".
    return m_device.mode() != MediaDevice::NotOpen;
}

void SoundPanel::showSound()
{
    const qint64 length = m_device.length();
    m_wavePosition->setText(SecondsWithUnit(m_device.position()));
    m_waveLength->setText(SecondsWithUnit(length));
    emit lengthChanged();
    // A length of zero or less gets the placeholder range, so the bar never has an empty range.
    m_progress->setRange(0, length > 0 ? int(length) : EmptyRangeMs);
}

void SoundPanel::releaseToggles()
{
    m_play->setChecked(false);
    m_record->setChecked(false);
}

void SoundPanel::setTimerOn(bool on)
{
    // Repeated calls with the same state are ignored, so the tick chain is never scheduled twice.
    if (on == m_timerOn)
        return;
    m_timerOn = on;
    // Each change of state starts a new run number, and ticks scheduled under an older run do
    // nothing. Example: turning the timer on at run 5 schedules a tick; turning it off makes the
    // run 6, so that tick returns at once.
    ++m_timerRun;
    if (on)
        scheduleTick(m_timerRun);
}

void SoundPanel::scheduleTick(int run)
{
    m_clock.singleShot(TickMs, this, [this, run] {
        if (run != m_timerRun)
            return;
        timerTick();
        // Checked again because `timerTick()` may have turned the timer off, which changes the run
        // number.
        if (run == m_timerRun)
            scheduleTick(run);
    });
}

void SoundPanel::timerTick()
{
    // The toggles are released only after `TicksToReset` ticks of `TickMs` each, counted from the
    // moment the end was reached.
    if (++m_tickCount < TicksToReset)
        return;
    releaseToggles();
    // The device is rewound when the countdown ends.
    m_device.setCommand(QStringLiteral("Prev"));
    m_tickCount = 0;
    setTimerOn(false);
}

void SoundPanel::warn(const QString& text)
{
    m_prompts.message(text, ProgramTitle(), Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
}

void SoundPanel::reportMissingSound()
{
    // The message names the field's text as typed, not the path resolved against the program
    // folder.
    m_prompts.message(
        QStringLiteral("The following Sound File could not be found:\r") + audioFile() +
            QStringLiteral(".\r\rPlease update with a correct path and filename."),
        QStringLiteral("Sound File Not Found"), Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
}

void SoundPanel::reportInvalidSound()
{
    warn(QStringLiteral("This file '") + audioFile() +
         QStringLiteral("' is not a valid WAVE sound file."));
}

} // namespace Chirpwise
