// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/datafolders.h"
#include "core/generation.h"

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolBar;

namespace Chirpwise {

class Clock;
class MediaDevice;
class Prompts;
class RecordingSaveAs;

// The sound part of the subject dialog: the frames "Sound File" and
// "Record/Preview". The user picks the subject's WAVE file, makes a new one,
// listens to it and records into it, all on the main window's sound device.
//
// A new sound is first recorded into a temporary file (see soundfiles.h); Stop
// saves it under a name the user picks (RecordingSaveAs). Recording over an
// existing sound keeps the old file until Stop saves the recording over it.
class SoundPanel : public QWidget
{
    Q_OBJECT

public:
    // This many ticks of this many milliseconds after a sound has played to its end,
    // the tool bar pops up and the sound goes back to its start.
    static constexpr int TickMs = 100;
    static constexpr int TicksToReset = 5;

    SoundPanel(MediaDevice& device, Prompts& prompts, Clock& clock, const DataFolders& folders,
               QWidget* parent = nullptr);

    // What the sound field shows for a new sound not yet recorded and named.
    static QString newSoundText();

    // The sound file name as the field holds it.
    QString soundFile() const;
    // A new, empty sound has been made and not yet recorded and saved.
    bool newSoundPending() const { return m_newSoundPending; }

    // First step of the dialog's opening: the panel at rest, holding the subject's
    // sound name, which a cancelled save of a new recording goes back to.
    void load(const QString& subjectSoundFile);
    // Closes the device and opens the subject's sound on it, reporting a missing or
    // invalid file.
    void openSubjectSound();
    // The dialog closes: the end-of-playing timer stops and the device is closed,
    // discarding any recording not yet saved.
    void closeDevice();

Q_SIGNALS:
    // The sound field changed, a new sound was made or a recording was saved
    // over the sound: the subject has changed, unless the dialog is still
    // filling itself.
    void soundEdited();
    // The device's sound length may have changed: the total length is due again.
    void lengthChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSoundFrame(QWidget* frame);
    void buildPreviewFrame(QWidget* frame);

    void openSound();
    void newSound();
    void play();
    void record();
    void stop();
    void soundFieldLostFocus();

    void closeOnDevice();
    // The file the device holds open, empty when it holds none.
    QString heldSound() const;
    void reopen(const QString& held);
    bool reopenForRecording();
    void refuseRecording();
    void saveNewRecording();
    void showSound();
    // Shows the device's position and length, and starts the end-of-playing timer
    // when the sound has played to its end.
    void statusReport();
    // The device's own reports while the dialog is open: every second while it
    // plays or records, and when playing ends.
    void deviceReport();
    // After the panel's own calls on the device: what a status report shows, unless
    // the device plays or records and reports by itself.
    void showIdleDevice();
    void releaseToggles();

    void setTimerOn(bool on);
    void scheduleTick(Generation::Token run);
    void timerTick();

    void warn(const QString& text);
    void reportMissingSound();
    void reportInvalidSound(const QString& name);

    MediaDevice& m_device;
    Prompts& m_prompts;
    Clock& m_clock;
    DataFolders m_folders;
    RecordingSaveAs* m_recordingSaveAs;

    QLineEdit* m_soundFileField;
    QPushButton* m_soundOpenButton;
    QPushButton* m_newSoundButton;
    QToolBar* m_soundToolbar;
    QAction* m_playAction;
    QAction* m_recordAction;
    QAction* m_stopAction;
    QProgressBar* m_soundProgress;
    QLabel* m_soundPositionLabel;
    QLabel* m_soundLengthLabel;

    bool m_open = false;
    bool m_newSoundPending = false;
    QString m_subjectSoundFile;
    bool m_timerOn = false;
    // Each switch of the timer starts a run, so that the pending tick of a
    // switched-off timer does nothing.
    Generation m_timerRuns;
    qint16 m_tickCount = 0;
};

} // namespace Chirpwise
