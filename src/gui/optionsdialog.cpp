/*
 * Builds the options dialog's two frames and its button row, fills them from the program settings
 * and writes them back when OK is pressed. The constructor creates every control, connects the
 * boxes and buttons, then calls load, which copies the "Yes"/"No" settings and the number texts
 * into the controls. Two rules link the controls both ways: the run box can only be ticked while
 * the open box is, and the sound file name is kept only while the play box is ticked. okClick
 * writes the values back, saves them through SaveProgramSettings and accepts; Cancel only rejects.
 */
#include "gui/optionsdialog.h"

#include "core/programsettings.h"
#include "core/prompts.h"
#include "core/settingsstore.h"
#include "gui/digitsfield.h"

#include <QCheckBox>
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

// Wide enough to show a path of some length.
constexpr int SoundFieldWidth = 320;

// Turns a box's state into the text the settings keep; load reads such values back with IsYes.
QString YesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

QPushButton* NewButton(const QString& caption, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // Return in a field must not press a button the user did not choose.
    button->setAutoDefault(false);
    return button;
}

DigitsField* NewNumberField(const QString& objectName, QWidget* parent)
{
    auto* field = new DigitsField(parent);
    field->setObjectName(objectName);
    // Every number field gets the width of eight zeros in its own font, whatever its text, so the
    // fields line up in the grid.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    return field;
}

// A caption, the field and its unit on one row of a grid.
void AddNumberRow(QGridLayout* layout, int row, const QString& caption, DigitsField* field,
                  const QString& unit)
{
    // The labels take the field's parent, so the field must already have one; NewNumberField gives
    // it the frame.
    QWidget* parent = field->parentWidget();
    layout->addWidget(new QLabel(caption, parent), row, 0);
    layout->addWidget(field, row, 1);
    // An empty unit leaves column 2 of that row empty, as for Repetitions.
    if (!unit.isEmpty())
        layout->addWidget(new QLabel(unit, parent), row, 2);
}

} // namespace

// CustomizeWindowHint turns the default title bar buttons off, so the flags after it leave only
// the title, the system menu and the close button, with no minimise or maximise.
OptionsDialog::OptionsDialog(ProgramSettings& settings, SettingsStore& store, Prompts& prompts,
                             const ProgramFolder& folder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_settings(settings), m_store(store), m_prompts(prompts), m_folder(folder)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Program Options"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size its layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(buildProgramFrame());
    layout->addWidget(buildSubjectFrame());
    layout->addLayout(buildButtons());

    connect(m_openLastSession, &QCheckBox::toggled, this, &OptionsDialog::openLastSessionToggled);
    connect(m_playSound, &QCheckBox::toggled, this, &OptionsDialog::playSoundToggled);
    connect(m_openKey, &QPushButton::clicked, this, &OptionsDialog::openSoundClick);
    connect(m_okKey, &QPushButton::clicked, this, &OptionsDialog::okClick);
    connect(m_cancelKey, &QPushButton::clicked, this, &OptionsDialog::reject);
    connect(m_helpKey, &QPushButton::clicked, this,
            [this] { m_prompts.showHelp(Prompts::HelpContext, HelpContext); });

    // Runs last, once every control that load touches exists.
    load();
}

QGroupBox* OptionsDialog::buildProgramFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Program Defaults"), this);
    m_openLastSession = new QCheckBox(QStringLiteral("Open last session at startup"), frame);
    m_openLastSession->setObjectName(QStringLiteral("Check3"));
    m_runLastSession = new QCheckBox(QStringLiteral("Run last session at startup"), frame);
    m_runLastSession->setObjectName(QStringLiteral("Check1"));
    // Stays disabled until load or a tick in the open box enables it.
    m_runLastSession->setEnabled(false);
    m_playSound = new QCheckBox(QStringLiteral("Play sound at startup"), frame);
    m_playSound->setObjectName(QStringLiteral("Check2"));

    m_soundLabel = new QLabel(QStringLiteral("Sound to play:"), frame);
    m_soundLabel->setObjectName(QStringLiteral("SoundLabel"));
    m_soundFile = new QLineEdit(frame);
    m_soundFile->setObjectName(QStringLiteral("AudioFile"));
    // The name can only come from the Open button; the base colour is set to the window colour so
    // that the field does not look editable.
    m_soundFile->setReadOnly(true);
    m_soundFile->setMinimumWidth(SoundFieldWidth);
    QPalette grey = m_soundFile->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    m_soundFile->setPalette(grey);
    m_openKey = NewButton(QStringLiteral("&Open"), QStringLiteral("OpenKey"), frame);
    auto* soundRow = new QHBoxLayout;
    soundRow->addWidget(m_soundLabel);
    soundRow->addWidget(m_soundFile, 1);
    soundRow->addWidget(m_openKey);

    m_subjectPause = NewNumberField(QStringLiteral("SubjectPause"), frame);
    m_classPause = NewNumberField(QStringLiteral("ClassPause"), frame);
    auto* numbers = new QGridLayout;
    AddNumberRow(numbers, 0, QStringLiteral("Pause after each subject:"), m_subjectPause,
                 QStringLiteral("second(s)"));
    AddNumberRow(numbers, 1, QStringLiteral("Break before repeating list:"), m_classPause,
                 QStringLiteral("minute(s)"));
    // The stretch in the unit column keeps the fields and their units packed to the left.
    numbers->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(m_openLastSession);
    layout->addWidget(m_runLastSession);
    layout->addWidget(m_playSound);
    layout->addLayout(soundRow);
    layout->addSpacing(layout->spacing() * 2);
    layout->addWidget(new QLabel(QStringLiteral("Default Settings:"), frame));
    layout->addLayout(numbers);
    return frame;
}

QGroupBox* OptionsDialog::buildSubjectFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Subject Defaults"), this);
    m_reps = NewNumberField(QStringLiteral("Reps"), frame);
    m_repsPause = NewNumberField(QStringLiteral("RepsPause"), frame);
    auto* layout = new QGridLayout(frame);
    AddNumberRow(layout, 0, QStringLiteral("Repetitions:"), m_reps, QString());
    AddNumberRow(layout, 1, QStringLiteral("Pause between repetitions:"), m_repsPause,
                 QStringLiteral("in seconds"));
    layout->setColumnStretch(2, 1);
    return frame;
}

QLayout* OptionsDialog::buildButtons()
{
    m_okKey = NewButton(QStringLiteral("&OK"), QStringLiteral("Command1"), this);
    m_cancelKey = NewButton(QStringLiteral("&Cancel"), QStringLiteral("Command4"), this);
    m_helpKey = NewButton(QStringLiteral("&Help"), QStringLiteral("NameKey"), this);
    auto* layout = new QHBoxLayout;
    layout->addStretch(1);
    layout->addWidget(m_okKey);
    layout->addWidget(m_cancelKey);
    layout->addWidget(m_helpKey);
    return layout;
}

void OptionsDialog::load()
{
    // The toggled signal does not fire when a box keeps its state, so the
    // dependent controls are set here as well.
    const bool openLast = IsYes(m_settings.openLastSession);
    m_openLastSession->setChecked(openLast);
    openLastSessionToggled(openLast);
    // The run box is ticked only when the open box is ticked too, so a stored run setting without
    // an open setting shows unticked.
    m_runLastSession->setChecked(openLast && IsYes(m_settings.runLastSession));

    const bool playSound = IsYes(m_settings.playSoundAtStartup);
    m_playSound->setChecked(playSound);
    playSoundToggled(playSound);
    // With play sound off the field starts empty, even when the settings hold a file name.
    m_soundFile->setText(playSound ? m_settings.soundFile : QString());

    // The number fields take the stored texts as they are; nothing checks them here.
    m_subjectPause->setText(m_settings.defaultSubjectPause);
    m_classPause->setText(m_settings.defaultClassPause);
    m_reps->setText(m_settings.repetitions);
    m_repsPause->setText(m_settings.defaultRepsPause);
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    // Restoring the window from the task bar is no new opening.
    if (!event->spontaneous())
        centreOnParent();
    QDialog::showEvent(event);
}

void OptionsDialog::openLastSessionToggled(bool checked)
{
    // Unticking the open box also clears the run box, so that run is never saved without open.
    if (!checked)
        m_runLastSession->setChecked(false);
    m_runLastSession->setEnabled(checked);
}

void OptionsDialog::playSoundToggled(bool checked)
{
    // The field keeps its text: checking the box again brings the same file back.
    m_soundLabel->setEnabled(checked);
    m_soundFile->setEnabled(checked);
    m_openKey->setEnabled(checked);
}

void OptionsDialog::openSoundClick()
{
    // The chooser starts in the program folder; an empty name means it was cancelled, and the
    // field then keeps its file.
    const QString name = m_prompts.openFileName({QStringLiteral("Open Sound File"),
                                                 QStringLiteral("Sound (*.wav)|*.wav"),
                                                 m_folder.path(), 0, QString()});
    if (!name.isEmpty())
        m_soundFile->setText(name);
}

void OptionsDialog::okClick()
{
    const bool openLast = m_openLastSession->isChecked();
    // Reads the same two rules back that load applies: run is saved as "Yes" only with open, and
    // the sound file only with play.
    m_settings.openLastSession = YesNo(openLast);
    m_settings.runLastSession = YesNo(openLast && m_runLastSession->isChecked());
    const bool playSound = m_playSound->isChecked();
    m_settings.playSoundAtStartup = YesNo(playSound);
    m_settings.soundFile = playSound ? m_soundFile->text() : QString();
    // The number texts are stored as typed.
    m_settings.defaultSubjectPause = m_subjectPause->text();
    m_settings.defaultClassPause = m_classPause->text();
    m_settings.repetitions = m_reps->text();
    m_settings.defaultRepsPause = m_repsPause->text();
    // The settings are saved before the dialog closes.
    SaveProgramSettings(m_store, m_settings);
    accept();
}

void OptionsDialog::centreOnParent()
{
    const QWidget* main = parentWidget();
    // Without a parent the dialog stays where the window system put it.
    if (!main)
        return;
    const QRect outer = main->frameGeometry();
    const QSize size = frameGeometry().size();
    // With the main window's frame at left 100 and 800 wide and a dialog 400 wide, the dialog's
    // left edge goes to 100 + (800 - 400) / 2 = 300.
    move(outer.left() + (outer.width() - size.width()) / 2,
         outer.top() + (outer.height() - size.height()) / 2);
}

} // namespace Chirpwise
