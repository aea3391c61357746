/*
 * Builds and runs the subject properties dialog: a name field, a sound panel, a picture frame,
 * repetitions and pause fields with a worked-out total length, and an enabled check box. load
 * fills the widgets from a Subject while m_loading is set, so the change signals it causes count
 * as no user edit; edit runs load and then the modal loop, and returns m_edited only on Accepted.
 * Apply checks the name and sound, and copies the fields into m_edited only when the user changed
 * something. done closes the sound device once for each opening, however the dialog closes.
 */
#include "gui/subjectdialog.h"

#include "core/filenames.h"
#include "core/mediadevice.h"
#include "core/numbertext.h"
#include "core/platform.h"
#include "core/prompts.h"
#include "gui/digitsfield.h"
#include "gui/editorfields.h"
#include "gui/photowindow.h"
#include "gui/programicons.h"
#include "gui/soundpanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Chirpwise {

namespace {

constexpr int EnabledPicHeight = 24;

QPushButton* NewButton(const QString& caption, const char16_t* objectName, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromUtf16(objectName));
    // Return in a field must not press a button the user did not choose.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The window hints keep a title bar, system menu and close button; with CustomizeWindowHint no
// minimise or maximise button is added.
SubjectDialog::SubjectDialog(const Platform& platform, PhotoWindow& photo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_prompts(platform.prompts), m_device(platform.device), m_folder(platform.folder),
      m_photo(photo)
{
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(QStringLiteral("Subject Properties"));
    setModal(true);

    m_subjectName = new QLineEdit(this);
    m_subjectName->setObjectName(QStringLiteral("SubjectName"));
    m_subjectName->setMaxLength(256);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Subject Name:"), this));
    nameRow->addWidget(m_subjectName, 1);

    m_sound =
        new SoundPanel(platform.device, platform.prompts, platform.clock, platform.folder, this);

    auto* layout = new QVBoxLayout(this);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(nameRow);
    layout->addWidget(m_sound);
    layout->addWidget(buildImageFrame());
    layout->addWidget(buildSettingsFrame());
    layout->addLayout(buildButtons());
    // Lays out at once, so the dialog already has its fixed size when load centres it.
    layout->activate();

    // Field changes go through userEdited or repsOrPauseEdited, which ignore changes made during
    // load. The check box counts only clicks, since setChecked in load does not emit clicked,
    // while toggled keeps its picture in step either way.
    connect(m_subjectName, &QLineEdit::textChanged, this, &SubjectDialog::userEdited);
    connect(m_sound, &SoundPanel::soundEdited, this, &SubjectDialog::userEdited);
    connect(m_sound, &SoundPanel::lengthChanged, this, &SubjectDialog::showTotalLength);
    connect(m_imageFile, &QLineEdit::textChanged, this, &SubjectDialog::userEdited);
    connect(m_reps, &QLineEdit::textChanged, this, &SubjectDialog::repsOrPauseEdited);
    connect(m_pause, &QLineEdit::textChanged, this, &SubjectDialog::repsOrPauseEdited);
    connect(m_subEnabled, &QCheckBox::clicked, this, &SubjectDialog::userEdited);
    connect(m_subEnabled, &QCheckBox::toggled, this, &SubjectDialog::showEnabledPicture);
    connect(m_imageOpenKey, &QPushButton::clicked, this, &SubjectDialog::imageOpenClick);
    connect(m_viewImage, &QPushButton::clicked, this, &SubjectDialog::viewImageClick);
    // Clear empties the field directly; the resulting textChanged counts as a user edit.
    connect(m_clearImage, &QPushButton::clicked, m_imageFile, &QLineEdit::clear);
    connect(m_applyKey, &QPushButton::clicked, this, &SubjectDialog::applyClick);
    connect(m_cancelKey, &QPushButton::clicked, this, &SubjectDialog::reject);
    connect(m_helpKey, &QPushButton::clicked, this,
            [this] { m_prompts.showHelp(Prompts::HelpContext, HelpContext); });
}

QWidget* SubjectDialog::buildImageFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Image File"), this);
    m_imageFile = NewFileNameField(u"ImageFile", frame);
    m_imageOpenKey = NewButton(QStringLiteral("O&pen"), u"Command2", frame);
    m_viewImage = NewButton(QStringLiteral("&View"), u"ViewImage", frame);
    m_clearImage = NewButton(QStringLiteral("Cl&ear"), u"ClearImage", frame);

    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(new QLabel(QStringLiteral("Source:"), frame));
    layout->addWidget(m_imageFile, 1);
    layout->addWidget(m_imageOpenKey);
    layout->addWidget(m_viewImage);
    layout->addWidget(m_clearImage);
    return frame;
}

QWidget* SubjectDialog::buildSettingsFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Settings"), this);
    m_reps = new DigitsField(frame);
    m_reps->setObjectName(QStringLiteral("Reps"));
    m_pause = new DigitsField(frame);
    m_pause->setObjectName(QStringLiteral("Pause"));
    // Both digit fields get the width of eight zeros in the font.
    const int digitsWidth = m_reps->fontMetrics().horizontalAdvance(QStringLiteral("00000000"));
    m_reps->setFixedWidth(digitsWidth);
    m_pause->setFixedWidth(digitsWidth);

    // The caption field shows the total with its unit; m_totalLength stays hidden and holds the
    // bare number Apply stores.
    m_totalLengthCap = new QLineEdit(frame);
    m_totalLengthCap->setObjectName(QStringLiteral("TotalLengthCap"));
    m_totalLengthCap->setReadOnly(true);
    m_totalLengthCap->setFrame(false);
    // The base colour is set to the window colour so the read-only field looks like a label.
    QPalette plain = m_totalLengthCap->palette();
    plain.setColor(QPalette::Base, plain.color(QPalette::Window));
    m_totalLengthCap->setPalette(plain);
    m_totalLength = new QLineEdit(frame);
    m_totalLength->setObjectName(QStringLiteral("TotalLength"));
    m_totalLength->setReadOnly(true);
    m_totalLength->hide();

    m_subEnabled = new QCheckBox(QStringLiteral("Enable"), frame);
    m_subEnabled->setObjectName(QStringLiteral("SubEnabled"));
    m_subEnabled->setChecked(true);
    m_enabledPic = new QLabel(frame);
    m_enabledPic->setObjectName(QStringLiteral("EnabledPic"));
    auto* enableRow = new QHBoxLayout;
    enableRow->addWidget(m_subEnabled);
    enableRow->addWidget(m_enabledPic);
    enableRow->addWidget(
        new QLabel(QStringLiteral("(Subject will not play unless it is enabled)"), frame), 1);

    auto* layout = new QGridLayout(frame);
    layout->addWidget(new QLabel(QStringLiteral("Repetitions:"), frame), 0, 0);
    layout->addWidget(m_reps, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("(x times)"), frame), 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Pause between Reps:"), frame), 1, 0);
    layout->addWidget(m_pause, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("in seconds"), frame), 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Length (including reps and pauses):"), frame), 2,
                      0);
    layout->addWidget(m_totalLengthCap, 2, 1, 1, 2);
    layout->addLayout(enableRow, 3, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    // Called once here so the picture matches the initial checked state.
    showEnabledPicture();
    return frame;
}

QLayout* SubjectDialog::buildButtons()
{
    m_applyKey = NewButton(QStringLiteral("&Apply"), u"Command1", this);
    m_cancelKey = NewButton(QStringLiteral("&Cancel"), u"Command4", this);
    m_helpKey = NewButton(QStringLiteral("&Help"), u"NameKey", this);
    auto* layout = new QHBoxLayout;
    layout->addStretch(1);
    layout->addWidget(m_applyKey);
    layout->addWidget(m_cancelKey);
    layout->addWidget(m_helpKey);
    return layout;
}

std::optional<Subject> SubjectDialog::edit(const Subject& subject)
{
    load(subject);
    if (exec() != Accepted)
        return std::nullopt;
    return m_edited;
}

// Everything from the fields to opening the sound and picture happens with m_loading set. The
// length fields are cleared so no earlier total shows until the sound panel's lengthChanged fills
// them.
void SubjectDialog::load(const Subject& subject)
{
    m_open = true;
    m_loading = true;
    m_userEdited = false;
    m_edited = subject;

    m_sound->load(WithoutTrailingBlanks(subject.soundFile));
    m_subjectName->setText(WithoutTrailingBlanks(subject.name));
    m_imageFile->setText(WithoutTrailingBlanks(subject.pictureFile));
    m_reps->setText(QString::number(subject.repetitions));
    m_pause->setText(QString::number(subject.pauseSeconds));
    m_subEnabled->setChecked(subject.enabled);
    m_totalLength->clear();
    m_totalLengthCap->clear();
    // Centred again at each opening, since the parent may have moved.
    centreOnParent();
    showEnabledPicture();

    m_sound->openRowSound();
    loadRowPicture();
    m_loading = false;
}

void SubjectDialog::deviceStatusReport()
{
    m_sound->statusReport();
}

// m_open makes the device close only once per opening; Cancel, Escape and the close button all end
// here through QDialog.
void SubjectDialog::done(int result)
{
    if (m_open) {
        m_open = false;
        m_sound->closeDevice();
    }
    QDialog::done(result);
}

// The checks run in order: name, then a new sound still waiting to be recorded or chosen, then an
// empty sound name; each failure warns and keeps the dialog open.
void SubjectDialog::applyClick()
{
    if (m_subjectName->text().isEmpty()) {
        warn(QStringLiteral("You must specify a Subject name."));
        return;
    }
    const QString sound = m_sound->audioFile();
    if (sound == SoundPanel::newSoundText() && m_sound->newSoundPending()) {
        warn(QStringLiteral("You must either record your sound or select a new sound file."));
        return;
    }
    if (sound.isEmpty()) {
        warn(QStringLiteral("You must specify an Sound file to play."));
        return;
    }
    // Without a user edit, m_edited is returned exactly as loaded.
    if (!m_userEdited) {
        accept();
        return;
    }

    m_edited.name = m_subjectName->text();
    m_edited.soundFile = sound;
    m_edited.pictureFile = m_imageFile->text();
    m_edited.repetitions = LeadingWholeNumber16(m_reps->text());
    m_edited.pauseSeconds = LeadingWholeNumber16(m_pause->text());
    // Taken from the hidden field, which is empty if no length has been worked out in this
    // opening.
    m_edited.length = m_totalLength->text();
    m_edited.enabled = m_subEnabled->isChecked();
    accept();
}

// The filter lists pairs of description and pattern separated by bars. The chosen path goes into
// the field as a user edit; if the photo window cannot load it, the field is emptied.
void SubjectDialog::imageOpenClick()
{
    const QString chosen = m_prompts.openFileName(
        {QStringLiteral("Open Image"),
         QStringLiteral("All Image Files|*.bmp;*.gif;*.jpg;*.pcx|Bitmap File (*.bmp)|*.bmp|GIF "
                        "File (*.gif)|*.gif|JPG File (*.jpg)|*.jpg|PCX File (*.pcx)|*.pcx"),
         m_imageFile->text(),
         Prompts::FileMustExist | Prompts::HideReadOnly | Prompts::NoChangeDir |
             Prompts::NoReadOnlyReturn,
         QString()});
    if (chosen.isEmpty())
        return;
    m_imageFile->setText(chosen);
    if (!m_photo.loadPicture(chosen, chosen))
        m_imageFile->clear();
}

void SubjectDialog::viewImageClick()
{
    const QString name = m_imageFile->text();
    if (name.isEmpty()) {
        warn(QStringLiteral("There is nothing the view."));
        return;
    }
    // The preview blocks every other window until the user hides it.
    if (loadFieldPicture())
        m_photo.showPreview(m_subjectName->text(), name);
}

// The field gets focus only when it named a file that exists but failed to load and was emptied; a
// missing file keeps its name and the focus stays where it was.
void SubjectDialog::loadRowPicture()
{
    if (!m_imageFile->text().isEmpty() && !loadFieldPicture() && m_imageFile->text().isEmpty())
        m_imageFile->setFocus();
}

bool SubjectDialog::loadFieldPicture()
{
    const QString name = m_imageFile->text();
    // The field's name is resolved against the data folder, so a relative name works.
    const QString path = m_folder.resolve(name);
    if (!IsOrdinaryFile(path)) {
        // The name stays, so that the user sees what to put right.
        reportMissingPicture();
        return false;
    }
    // Loaded by its resolved path, but passed the name as the field holds it.
    if (!m_photo.loadPicture(path, name)) {
        m_imageFile->clear();
        return false;
    }
    return true;
}

void SubjectDialog::userEdited()
{
    if (!m_loading)
        m_userEdited = true;
}

// Unlike other fields, these also redraw the total, since it depends on both.
void SubjectDialog::repsOrPauseEdited()
{
    if (m_loading)
        return;
    m_userEdited = true;
    showTotalLength();
}

// Three repetitions with a 2-second pause and a 4500 ms sound give 2 × 3 + 3 × 4.5 = 19.5, shown
// as "19.50" and "19.50 Second(s)".
void SubjectDialog::showTotalLength()
{
    // Each repetition plays the sound once and is followed by one pause.
    const double reps = LeadingNumber(m_reps->text());
    const double pause = LeadingNumber(m_pause->text());
    // With the device not open the sound counts as 0 ms, so the total is just the pauses.
    const qint64 lengthMs = m_device.mode() == MediaDevice::NotOpen ? 0 : m_device.length();
    m_totalLength->setText(TwoDecimalsText(pause * reps + reps * (double(lengthMs) / 1000)));
    m_totalLengthCap->setText(TwoDecimalsText(LeadingNumber(m_totalLength->text())) +
                              QStringLiteral(" Second(s)"));
}

void SubjectDialog::showEnabledPicture()
{
    m_enabledPic->setPixmap(
        ProgramPixmap(m_subEnabled->isChecked() ? u"enable-on" : u"enable-off", EnabledPicHeight));
}

// Centres on the parent's frame: a frame 1000 wide at x 100 and a dialog 400 wide put the dialog
// at x 400. Without a parent the dialog stays where it is.
void SubjectDialog::centreOnParent()
{
    const QWidget* main = parentWidget();
    if (!main)
        return;
    const QRect frame = main->frameGeometry();
    move(frame.left() + (frame.width() - width()) / 2,
         frame.top() + (frame.height() - height()) / 2);
}

void SubjectDialog::warn(const QString& text)
{
    m_prompts.message(text, ProgramTitle(), Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
}

void SubjectDialog::reportMissingPicture()
{
    // "\r" separates the message's lines.
    m_prompts.message(
        QStringLiteral("The following Image File could not be found:\r") + m_imageFile->text() +
            QStringLiteral(".\r\rPlease update with a correct path and filename."),
        QStringLiteral("Image File Not Found"), Prompts::Icon::Exclamation, Prompts::Buttons::Ok);
}

} // namespace Chirpwise
