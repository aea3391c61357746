// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/options/optionsdialog.h"

#include "core/prompts.h"
#include "core/settings/programsettings.h"
#include "core/sound/sounddevicelist.h"
#include "gui/fields/dialogbutton.h"
#include "gui/fields/digitsfield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace Chirpwise {

namespace {

// Wide enough to show a path of some length, in characters of the field's font.
constexpr int SoundFieldCharacters = 45;

// Every number field gets the same fixed width, eight zero digits in its own font, so the fields
// line up whatever they hold.
DigitsField* NewNumberField(const QString& objectName, QWidget* parent)
{
    auto* field = new DigitsField(parent);
    field->setObjectName(objectName);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    return field;
}

// A caption, the field and its unit on one row of a grid; the caption names the
// field to a screen reader.
void AddNumberRow(QGridLayout* layout, int row, const QString& caption, DigitsField* field,
                  const QString& unit)
{
    // Both labels go to the field's parent, so the field must already have a parent. Every call
    // here creates the field with frame as its parent.
    QWidget* parent = field->parentWidget();
    auto* label = new QLabel(caption, parent);
    label->setBuddy(field);
    layout->addWidget(label, row, 0);
    layout->addWidget(field, row, 1);
    // An empty unit leaves column 2 of that row empty, as for Repetitions.
    if (!unit.isEmpty())
        layout->addWidget(new QLabel(unit, parent), row, 2);
}

QComboBox* NewDeviceList(const QString& objectName, const QString& accessibleName, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->setAccessibleName(accessibleName);
    // The combo box widens to fit its longest entry. Together with the dialog's fixed size
    // constraint, this can make the whole dialog grow when the list is refilled.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

// Fills `list` with the desktop's default (the empty name) and `devices` by
// description. A `chosen` name the server does not have stays an entry of its
// own, so that accepting the dialog keeps the choice for when it is back.
void FillDeviceList(QComboBox* list, const QList<SoundDeviceInfo>& devices, const QString& chosen)
{
    // Clearing first lets listDevices refill the list without duplicate entries. Entry 0 is always
    // the desktop default, whose data is the empty name.
    list->clear();
    list->addItem(OptionsDialog::tr("The desktop's default"), QString());
    for (const SoundDeviceInfo& device : devices)
        list->addItem(device.description.isEmpty() ? device.name : device.description, device.name);
    // Example: chosen is "usb-mic" and ListsDevice reports it absent from devices. The list gets
    // the extra entry "usb-mic (not connected)" with data "usb-mic".
    if (!chosen.isEmpty() && !ListsDevice(devices, chosen))
        list->addItem(OptionsDialog::tr("%1 (not connected)").arg(chosen), chosen);
    // findData matches an empty chosen to entry 0. Any other chosen is either among the devices or
    // was just added, so an entry matching it is in the list.
    list->setCurrentIndex(list->findData(chosen));
}

} // namespace

// CustomizeWindowHint clears the default title-bar hints, and only the listed ones are turned back
// on. The window gets a title, a system menu and a close button.
OptionsDialog::OptionsDialog(ProgramSettings& settings, Prompts& prompts,
                             const DataFolders& folders, const SoundDeviceList& devices,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_settings(settings), m_prompts(prompts), m_folders(folders), m_devices(devices)
{
    setObjectName(QStringLiteral("optionsDialog"));
    setWindowTitle(tr("Program Options"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it and it
    // resizes itself when its contents grow.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(buildProgramFrame());
    layout->addWidget(buildSubjectFrame());
    layout->addLayout(buildButtons());

    connect(m_openLastSessionBox, &QCheckBox::toggled, this,
            &OptionsDialog::openLastSessionToggled);
    connect(m_playSoundBox, &QCheckBox::toggled, this, &OptionsDialog::playSoundToggled);
    connect(m_soundOpenButton, &QPushButton::clicked, this, &OptionsDialog::chooseSound);
    // OK copies the widgets back into the settings in applySettings and then accepts. The settings
    // are written nowhere else, so Cancel and the close button leave them unchanged.
    connect(m_okButton, &QPushButton::clicked, this, &OptionsDialog::applySettings);
    connect(m_cancelButton, &QPushButton::clicked, this, &OptionsDialog::reject);
    connect(m_helpButton, &QPushButton::clicked, this,
            [this] { m_prompts.showHelp(HelpTopic::OptionsDialog); });
    // When the set of sound devices changes while the dialog is open, both lists are refilled.
    connect(&m_devices, &SoundDeviceList::changed, this, &OptionsDialog::listDevices);

    // load runs last because it needs every widget built.
    load();
}

QGroupBox* OptionsDialog::buildProgramFrame()
{
    auto* frame = new QGroupBox(tr("Program Defaults"), this);
    m_openLastSessionBox = new QCheckBox(tr("Open last session at startup"), frame);
    m_openLastSessionBox->setObjectName(QStringLiteral("openLastSessionBox"));
    m_runLastSessionBox = new QCheckBox(tr("Run last session at startup"), frame);
    m_runLastSessionBox->setObjectName(QStringLiteral("runLastSessionBox"));
    // The box starts disabled; load enables it through openLastSessionToggled when open-last is
    // set.
    m_runLastSessionBox->setEnabled(false);
    m_playSoundBox = new QCheckBox(tr("Play sound at startup"), frame);
    m_playSoundBox->setObjectName(QStringLiteral("playSoundBox"));

    m_soundLabel = new QLabel(tr("Sound to play:"), frame);
    m_soundLabel->setObjectName(QStringLiteral("soundLabel"));
    m_soundFileField = new QLineEdit(frame);
    m_soundFileField->setObjectName(QStringLiteral("soundFileField"));
    // The field is read-only, so a file can only be picked through Open. The Base colour is set to
    // the Window colour so the field looks like it cannot be typed in.
    m_soundFileField->setReadOnly(true);
    m_soundFileField->setMinimumWidth(m_soundFileField->fontMetrics().averageCharWidth() *
                                      SoundFieldCharacters);
    m_soundLabel->setBuddy(m_soundFileField);
    QPalette grey = m_soundFileField->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    m_soundFileField->setPalette(grey);
    m_soundOpenButton = NewDialogButton(tr("O&pen"), QStringLiteral("soundOpenButton"), frame);
    auto* soundRow = new QHBoxLayout;
    soundRow->addWidget(m_soundLabel);
    soundRow->addWidget(m_soundFileField, 1);
    soundRow->addWidget(m_soundOpenButton);

    m_subjectPauseField = NewNumberField(QStringLiteral("subjectPauseField"), frame);
    m_breakField = NewNumberField(QStringLiteral("breakField"), frame);
    auto* numbers = new QGridLayout;
    AddNumberRow(numbers, 0, tr("Pause after each subject:"), m_subjectPauseField, tr("second(s)"));
    AddNumberRow(numbers, 1, tr("Break before repeating list:"), m_breakField, tr("minute(s)"));
    // The stretch on column 2 sends extra width past the units, keeping captions and fields packed
    // to the left.
    numbers->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(m_openLastSessionBox);
    layout->addWidget(m_runLastSessionBox);
    layout->addWidget(m_playSoundBox);
    layout->addLayout(soundRow);
    layout->addLayout(buildDeviceRows(frame));
    // Adds twice the normal spacing before the "Default Settings:" caption.
    layout->addSpacing(layout->spacing() * 2);
    layout->addWidget(new QLabel(tr("Default Settings:"), frame));
    layout->addLayout(numbers);
    return frame;
}

QGroupBox* OptionsDialog::buildSubjectFrame()
{
    auto* frame = new QGroupBox(tr("Subject Defaults"), this);
    m_repetitionsField = NewNumberField(QStringLiteral("repetitionsField"), frame);
    m_repetitionPauseField = NewNumberField(QStringLiteral("repetitionPauseField"), frame);
    auto* layout = new QGridLayout(frame);
    AddNumberRow(layout, 0, tr("Repetitions:"), m_repetitionsField, QString());
    AddNumberRow(layout, 1, tr("Pause between repetitions:"), m_repetitionPauseField,
                 tr("in seconds"));
    layout->setColumnStretch(2, 1);
    return frame;
}

QLayout* OptionsDialog::buildDeviceRows(QWidget* frame)
{
    m_outputList = NewDeviceList(QStringLiteral("soundOutputList"), tr("Sound output"), frame);
    m_microphoneList = NewDeviceList(QStringLiteral("microphoneList"), tr("Microphone"), frame);
    auto* outputLabel = new QLabel(tr("Sound o&utput:"), frame);
    outputLabel->setBuddy(m_outputList);
    auto* microphoneLabel = new QLabel(tr("&Microphone:"), frame);
    microphoneLabel->setBuddy(m_microphoneList);
    auto* layout = new QGridLayout;
    layout->addWidget(outputLabel, 0, 0);
    layout->addWidget(m_outputList, 0, 1);
    layout->addWidget(microphoneLabel, 1, 0);
    layout->addWidget(m_microphoneList, 1, 1);
    // The lists' column takes the spare width.
    layout->setColumnStretch(1, 1);
    return layout;
}

QLayout* OptionsDialog::buildButtons()
{
    m_okButton = NewDialogButton(tr("&OK"), QStringLiteral("okButton"), this);
    // Enter anywhere in the dialog, a field or another button included, is OK.
    m_okButton->setDefault(true);
    m_cancelButton = NewDialogButton(tr("&Cancel"), QStringLiteral("cancelButton"), this);
    m_helpButton = NewDialogButton(tr("&Help"), QStringLiteral("helpButton"), this);
    auto* layout = new QHBoxLayout;
    layout->addStretch(1);
    layout->addWidget(m_okButton);
    layout->addWidget(m_cancelButton);
    layout->addWidget(m_helpButton);
    return layout;
}

void OptionsDialog::load()
{
    // The toggled signal does not fire when a box keeps its state, so the
    // dependent controls are set here as well.
    const bool openLast = m_settings.openLastSession;
    m_openLastSessionBox->setChecked(openLast);
    openLastSessionToggled(openLast);
    // The run box is checked only when open-last is also set. Settings with open-last off and
    // run-last on show both boxes unchecked.
    m_runLastSessionBox->setChecked(openLast && m_settings.runLastSession);

    const bool playSound = m_settings.playSoundAtStartup;
    m_playSoundBox->setChecked(playSound);
    playSoundToggled(playSound);
    // A stored file is shown only when the sound is on; otherwise the field starts empty.
    m_soundFileField->setText(playSound ? m_settings.startupSoundFile : QString());

    m_subjectPauseField->setText(m_settings.defaultSubjectPause);
    m_breakField->setText(m_settings.defaultBreak);
    m_repetitionsField->setText(m_settings.defaultRepetitions);
    m_repetitionPauseField->setText(m_settings.defaultRepetitionPause);

    // Each list selects the saved device name, or the default entry when the name is empty.
    FillDeviceList(m_outputList, m_devices.outputs(), m_settings.soundOutput);
    FillDeviceList(m_microphoneList, m_devices.inputs(), m_settings.microphone);
}

void OptionsDialog::listDevices()
{
    // Each list's current pick is passed back as the choice, so an unsaved pick survives the
    // refresh. A device that just disappeared stays selected as a "(not connected)" entry.
    FillDeviceList(m_outputList, m_devices.outputs(), m_outputList->currentData().toString());
    FillDeviceList(m_microphoneList, m_devices.inputs(),
                   m_microphoneList->currentData().toString());
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    // Restoring the window from the task bar is no new opening.
    if (!event->spontaneous())
        centreOnParent();
    // The base showEvent runs after the move.
    QDialog::showEvent(event);
}

void OptionsDialog::openLastSessionToggled(bool checked)
{
    // The run box is cleared before it is disabled, so it never stays checked while it cannot be
    // changed.
    if (!checked)
        m_runLastSessionBox->setChecked(false);
    m_runLastSessionBox->setEnabled(checked);
}

void OptionsDialog::playSoundToggled(bool checked)
{
    // The field keeps its text: checking the box again brings the same file back.
    m_soundLabel->setEnabled(checked);
    m_soundFileField->setEnabled(checked);
    m_soundOpenButton->setEnabled(checked);
}

void OptionsDialog::chooseSound()
{
    // The filter is given in the "text|pattern" form Prompts takes. Browsing starts in the user
    // data folder, and the file does not have to exist.
    const QString name = m_prompts.openFile(
        {tr("Open Sound File"), tr("Sound (*.wav)|*.wav"), m_folders.userData(), QString()},
        Prompts::FileMustExist::No);
    // An empty result leaves the field as it was.
    if (!name.isEmpty())
        m_soundFileField->setText(name);
}

void OptionsDialog::applySettings()
{
    const bool openLast = m_openLastSessionBox->isChecked();
    m_settings.openLastSession = openLast;
    // Run-last is stored as true only when open-last is also on, matching how load shows it.
    m_settings.runLastSession = openLast && m_runLastSessionBox->isChecked();
    const bool playSound = m_playSoundBox->isChecked();
    m_settings.playSoundAtStartup = playSound;
    // With the sound off, the file kept in the field is dropped on OK, so it will not come back
    // after the dialog is reopened.
    m_settings.startupSoundFile = playSound ? m_soundFileField->text() : QString();
    m_settings.defaultSubjectPause = m_subjectPauseField->text();
    m_settings.defaultBreak = m_breakField->text();
    m_settings.defaultRepetitions = m_repetitionsField->text();
    m_settings.defaultRepetitionPause = m_repetitionPauseField->text();
    // The stored values are device names from the item data. An empty name stands for the
    // desktop's default.
    m_settings.soundOutput = m_outputList->currentData().toString();
    m_settings.microphone = m_microphoneList->currentData().toString();
    accept();
}

void OptionsDialog::centreOnParent()
{
    // Without a parent the dialog stays where Qt put it.
    const QWidget* main = parentWidget();
    if (!main)
        return;
    // Both frame geometries include the title bars. Example: parent frame at (100, 50) sized 800
    // by 600 and a dialog frame of 400 by 300 gives move(300, 200). move places the dialog's frame
    // corner, so the result is centred frame on frame.
    const QRect outer = main->frameGeometry();
    const QSize size = frameGeometry().size();
    move(outer.left() + (outer.width() - size.width()) / 2,
         outer.top() + (outer.height() - size.height()) / 2);
}

} // namespace Chirpwise
