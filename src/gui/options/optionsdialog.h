// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/datafolders.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Chirpwise {

class DigitsField;
class Prompts;
struct ProgramSettings;
class SoundDeviceList;

// "Program Options": edits the start-up behaviour, the start-up sound, the
// defaults for new sessions and new subjects, and the sound output and
// microphone. The device lists follow the sound server while the dialog is open. The controls are
// filled from the settings in memory when the dialog is built, so build one for each opening. OK
// writes the edited values into those settings and accepts the dialog; Cancel, Escape and the title
// bar's close button change nothing.
class OptionsDialog : public QDialog
{
    Q_OBJECT

public:
    OptionsDialog(ProgramSettings& settings, Prompts& prompts, const DataFolders& folders,
                  const SoundDeviceList& devices, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* buildProgramFrame();
    QGroupBox* buildSubjectFrame();
    QLayout* buildDeviceRows(QWidget* frame);
    QLayout* buildButtons();

    void load();
    // Fills both device lists from the server, keeping what is selected.
    void listDevices();
    void openLastSessionToggled(bool checked);
    void playSoundToggled(bool checked);
    void chooseSound();
    // OK: the edited values go into the settings.
    void applySettings();
    void centreOnParent();

    ProgramSettings& m_settings;
    Prompts& m_prompts;
    DataFolders m_folders;
    const SoundDeviceList& m_devices;

    QCheckBox* m_openLastSessionBox;
    QCheckBox* m_runLastSessionBox;
    QCheckBox* m_playSoundBox;
    QLabel* m_soundLabel;
    QLineEdit* m_soundFileField;
    QPushButton* m_soundOpenButton;
    DigitsField* m_subjectPauseField;
    DigitsField* m_breakField;
    DigitsField* m_repetitionsField;
    DigitsField* m_repetitionPauseField;
    QComboBox* m_outputList;
    QComboBox* m_microphoneList;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QPushButton* m_helpButton;
};

} // namespace Chirpwise
