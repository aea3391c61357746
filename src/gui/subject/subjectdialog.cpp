// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/subject/subjectdialog.h"

#include "core/prompts.h"
#include "core/session/filenames.h"
#include "core/session/numbertext.h"
#include "core/sound/mediadevice.h"
#include "gui/fields/dialogbutton.h"
#include "gui/fields/digitsfield.h"
#include "gui/programicons.h"
#include "gui/subject/editorfields.h"
#include "gui/subject/picturepreview.h"
#include "gui/subject/soundpanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace Chirpwise {

namespace {

// The picture chooser's filter: the kinds of picture the installed image
// plugins read, all of them first, in the "caption|patterns|..." form of
// Prompts::FileDialog.
QString PictureFileFilter()
{
    struct Kind
    {
        const char* format;
        const char* caption;
        const char* patterns;
    };
    // Only these kinds are offered, in this order, and each one only when QImageReader lists its
    // format.
    static constexpr Kind Kinds[] = {
        {"png", "PNG", "*.png"}, {"jpeg", "JPEG", "*.jpg;*.jpeg"}, {"gif", "GIF", "*.gif"},
        {"bmp", "BMP", "*.bmp"}, {"webp", "WebP", "*.webp"},
    };
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QStringList all;
    QStringList each;
    for (const Kind& kind : Kinds) {
        // A kind whose plugin is missing is left out of both the "all" list and the per-kind
        // entries.
        if (!readable.contains(kind.format))
            continue;
        const QString patterns = QLatin1String(kind.patterns);
        all << patterns;
        // The caption shows the patterns separated by spaces, while the filter part keeps the
        // semicolons. For example, JPEG gives "JPEG File (*.jpg *.jpeg)" followed by
        // "*.jpg;*.jpeg".
        each << SubjectDialog::tr("%1 File (%2)")
                    .arg(QLatin1String(kind.caption), QString(patterns).replace(u';', u' '))
             << patterns;
    }
    // With only PNG and JPEG readable, the result is "All Image Files|*.png;*.jpg;*.jpeg|PNG File
    // (*.png)|*.png|JPEG File (*.jpg *.jpeg)|*.jpg;*.jpeg", with the captions translated.
    return (QStringList{SubjectDialog::tr("All Image Files"), all.join(u';')} + each).join(u'|');
}

} // namespace

SubjectDialog::SubjectDialog(MediaDevice& device, Prompts& prompts, Clock& clock,
                             const DataFolders& folders, PhotoWindow& photo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_prompts(prompts), m_device(device), m_folders(folders),
      m_picturePreview(new PicturePreview(prompts, photo, this))
{
    setObjectName(QStringLiteral("subjectDialog"));
    setWindowTitle(tr("Subject Properties"));
    setModal(true);

    m_nameField = new QLineEdit(this);
    m_nameField->setObjectName(QStringLiteral("nameField"));
    // Longer names cannot be typed.
    m_nameField->setMaxLength(int(MaxTextLength));
    auto* nameLabel = new QLabel(tr("Subject Name:"), this);
    nameLabel->setBuddy(m_nameField);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_nameField, 1);

    // The panel works on the same device the dialog reads for the total length.
    m_soundPanel = new SoundPanel(device, prompts, clock, folders, this);

    auto* layout = new QVBoxLayout(this);
    // The dialog takes exactly the size its layout asks for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(nameRow);
    layout->addWidget(m_soundPanel);
    layout->addWidget(buildPictureFrame());
    layout->addWidget(buildSettingsFrame());
    layout->addLayout(buildButtons());
    // Activated now so the dialog has its size before centreOnParent uses width() and height().
    layout->activate();

    connect(m_nameField, &QLineEdit::textChanged, this, &SubjectDialog::userEdited);
    // A sound change counts as a user edit only outside loading, as userEdited decides.
    connect(m_soundPanel, &SoundPanel::soundEdited, this, &SubjectDialog::userEdited);
    // Each possible change in the sound's length recomputes the total.
    connect(m_soundPanel, &SoundPanel::lengthChanged, this, &SubjectDialog::showLength);
    connect(m_pictureFileField, &QLineEdit::textChanged, this, &SubjectDialog::pictureFileChanged);
    connect(m_picturePreview, &PicturePreview::unreadable, this,
            &SubjectDialog::emptyUnreadablePicture);
    connect(m_repetitionsField, &QLineEdit::textChanged, this,
            &SubjectDialog::repetitionsOrPauseEdited);
    connect(m_pauseField, &QLineEdit::textChanged, this, &SubjectDialog::repetitionsOrPauseEdited);
    // clicked fires only for the user, so load's setChecked is not taken as an edit. toggled fires
    // for both, so the picture always follows the box.
    connect(m_enabledBox, &QCheckBox::clicked, this, &SubjectDialog::userEdited);
    connect(m_enabledBox, &QCheckBox::toggled, this, &SubjectDialog::showEnabledPicture);
    connect(m_pictureOpenButton, &QPushButton::clicked, this, &SubjectDialog::openPicture);
    connect(m_viewPictureButton, &QPushButton::clicked, this, &SubjectDialog::viewPicture);
    // Clearing changes the text, so it runs through pictureFileChanged like any edit.
    connect(m_clearPictureButton, &QPushButton::clicked, m_pictureFileField, &QLineEdit::clear);
    connect(m_applyButton, &QPushButton::clicked, this, &SubjectDialog::apply);
    connect(m_cancelButton, &QPushButton::clicked, this, &SubjectDialog::reject);
    connect(m_helpButton, &QPushButton::clicked, this,
            [this] { m_prompts.showHelp(HelpTopic::SubjectDialog); });
}

QWidget* SubjectDialog::buildPictureFrame()
{
    auto* frame = new QGroupBox(tr("Image File"), this);
    m_pictureFileField = NewFileNameField(u"pictureFileField", tr("Image file"), frame);
    m_pictureOpenButton = NewDialogButton(tr("O&pen"), QStringLiteral("pictureOpenButton"), frame);
    m_pictureOpenButton->setAccessibleName(tr("Open image file"));
    m_viewPictureButton = NewDialogButton(tr("&View"), QStringLiteral("viewPictureButton"), frame);
    m_clearPictureButton =
        NewDialogButton(tr("Cl&ear"), QStringLiteral("clearPictureButton"), frame);

    auto* source = new QLabel(tr("Source:"), frame);
    source->setBuddy(m_pictureFileField);
    auto* layout = new QHBoxLayout(frame);
    layout->addWidget(source);
    layout->addWidget(m_pictureFileField, 1);
    layout->addWidget(m_pictureOpenButton);
    layout->addWidget(m_viewPictureButton);
    layout->addWidget(m_clearPictureButton);
    return frame;
}

QWidget* SubjectDialog::buildSettingsFrame()
{
    auto* frame = new QGroupBox(tr("Settings"), this);
    m_repetitionsField = new DigitsField(frame);
    m_repetitionsField->setObjectName(QStringLiteral("repetitionsField"));
    m_pauseField = new DigitsField(frame);
    m_pauseField->setObjectName(QStringLiteral("pauseField"));
    // Both number fields are as wide as eight zeros in their own font.
    const int digitsWidth =
        m_repetitionsField->fontMetrics().horizontalAdvance(QStringLiteral("00000000"));
    m_repetitionsField->setFixedWidth(digitsWidth);
    m_pauseField->setFixedWidth(digitsWidth);

    m_lengthField = new QLineEdit(frame);
    m_lengthField->setObjectName(QStringLiteral("lengthField"));
    m_lengthField->setReadOnly(true);
    m_lengthField->setFrame(false);
    // Gives the read-only length field the window's background, so it looks like text rather than
    // an input.
    QPalette plain = m_lengthField->palette();
    plain.setColor(QPalette::Base, plain.color(QPalette::Window));
    m_lengthField->setPalette(plain);

    m_enabledBox = new QCheckBox(tr("Enable"), frame);
    m_enabledBox->setObjectName(QStringLiteral("enabledBox"));
    m_enabledBox->setChecked(true);
    m_enabledPicture = new QLabel(frame);
    m_enabledPicture->setObjectName(QStringLiteral("enabledPicture"));
    auto* enableRow = new QHBoxLayout;
    enableRow->addWidget(m_enabledBox);
    enableRow->addWidget(m_enabledPicture);
    enableRow->addWidget(new QLabel(tr("(Subject will not play unless it is enabled)"), frame), 1);

    auto* repetitionsLabel = new QLabel(tr("Repetitions:"), frame);
    repetitionsLabel->setBuddy(m_repetitionsField);
    auto* pauseLabel = new QLabel(tr("Pause between Reps:"), frame);
    pauseLabel->setBuddy(m_pauseField);
    auto* lengthLabel = new QLabel(tr("Length (including reps and pauses):"), frame);
    lengthLabel->setBuddy(m_lengthField);

    auto* layout = new QGridLayout(frame);
    layout->addWidget(repetitionsLabel, 0, 0);
    layout->addWidget(m_repetitionsField, 0, 1);
    layout->addWidget(new QLabel(tr("(x times)"), frame), 0, 2);
    layout->addWidget(pauseLabel, 1, 0);
    layout->addWidget(m_pauseField, 1, 1);
    layout->addWidget(new QLabel(tr("in seconds"), frame), 1, 2);
    layout->addWidget(lengthLabel, 2, 0);
    layout->addWidget(m_lengthField, 2, 1, 1, 2);
    layout->addLayout(enableRow, 3, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    // Called once here so the picture matches the box before any toggle.
    showEnabledPicture();
    return frame;
}

QLayout* SubjectDialog::buildButtons()
{
    m_applyButton = NewDialogButton(tr("&Apply"), QStringLiteral("applyButton"), this);
    // Return in any field applies.
    m_applyButton->setDefault(true);
    m_cancelButton = NewDialogButton(tr("&Cancel"), QStringLiteral("cancelButton"), this);
    m_helpButton = NewDialogButton(tr("&Help"), QStringLiteral("helpButton"), this);
    auto* layout = new QHBoxLayout;
    layout->addStretch(1);
    layout->addWidget(m_applyButton);
    layout->addWidget(m_cancelButton);
    layout->addWidget(m_helpButton);
    return layout;
}

std::optional<Subject> SubjectDialog::edit(const Subject& subject)
{
    // exec() blocks until apply accepts or the dialog is rejected or closed.
    load(subject);
    if (exec() != Accepted)
        return std::nullopt;
    // A copy of the subject with the dialog's fields applied. Members the dialog does not show
    // keep their old values.
    return m_edited;
}

void SubjectDialog::load(const Subject& subject)
{
    m_open = true;
    // While set, the textChanged signals caused by the setText calls below are not taken as user
    // edits.
    m_loading = true;
    m_userEdited = false;
    // Starting from the whole subject keeps its other members, and its length when apply leaves
    // the length alone.
    m_edited = subject;

    m_soundPanel->load(WithoutTrailingBlanks(subject.soundFile));
    m_nameField->setText(WithoutTrailingBlanks(subject.name));
    m_pictureFileField->setText(WithoutTrailingBlanks(subject.pictureFile));
    m_repetitionsField->setText(QString::number(subject.repetitions));
    m_pauseField->setText(QString::number(subject.pauseSeconds));
    m_enabledBox->setChecked(subject.enabled);
    m_length.clear();
    // Reset so the total appears only once a sound has been opened on the device.
    m_lengthShown = false;
    m_lengthField->clear();
    centreOnParent();
    showEnabledPicture();

    // Opening the sound emits lengthChanged, and showLength fills in the total from the fields set
    // above.
    m_soundPanel->openSubjectSound();
    // Runs last, so a missing or unreadable picture is reported after any sound warning.
    loadSubjectPicture();
    m_loading = false;
}

void SubjectDialog::done(int result)
{
    // Accept, Cancel and the close button all end here. The guard closes the device and drops the
    // preview only once per opening.
    if (m_open) {
        m_open = false;
        m_soundPanel->closeDevice();
        m_picturePreview->forget();
    }
    QDialog::done(result);
}

void SubjectDialog::apply()
{
    if (m_nameField->text().isEmpty()) {
        warn(tr("You must specify a Subject name."));
        return;
    }
    const QString sound = m_soundPanel->soundFile();
    // Checked before the empty case, because a pending new sound leaves newSoundText() in the
    // field.
    if (sound == SoundPanel::newSoundText() && m_soundPanel->newSoundPending()) {
        warn(tr("You must either record your sound or select a new sound file."));
        return;
    }
    if (sound.isEmpty()) {
        warn(tr("You must specify an Sound file to play."));
        return;
    }
    m_edited.name = m_nameField->text();
    m_edited.soundFile = sound;
    m_edited.pictureFile = m_pictureFileField->text();
    // Only the leading digits count, as LeadingWholeNumber16 reads them.
    m_edited.repetitions = LeadingWholeNumber16(m_repetitionsField->text());
    m_edited.pauseSeconds = LeadingWholeNumber16(m_pauseField->text());
    // A length the dialog could not work out, with no sound open and nothing
    // edited, stays as the subject had it.
    if (m_lengthShown || m_userEdited)
        m_edited.length = m_length;
    m_edited.enabled = m_enabledBox->isChecked();
    // accept() goes through done, which closes the device before exec returns to edit.
    accept();
}

void SubjectDialog::openPicture()
{
    const QString chosen = m_prompts.openFile(
        {tr("Open Image"), PictureFileFilter(), m_pictureFileField->text(), QString()},
        Prompts::FileMustExist::Yes);
    if (chosen.isEmpty())
        return;
    if (!FitsFileNameField(chosen)) {
        warn(FileNameTooLongText(chosen));
        m_pictureOpenButton->setFocus();
        return;
    }
    // setText leads to pictureFileChanged, which drops any pending decode and marks the edit.
    m_pictureFileField->setText(chosen);
    m_pictureFromOpening = false;
    // A picture the preview refuses is not kept in the field.
    if (!m_picturePreview->load(chosen, chosen))
        m_pictureFileField->clear();
}

void SubjectDialog::viewPicture()
{
    const QString name = m_pictureFileField->text();
    if (name.isEmpty()) {
        warn(tr("There is nothing the view."));
        return;
    }
    // A later unreadable report is then treated as the user's own edit, not as part of opening.
    m_pictureFromOpening = false;
    // The preview blocks every other window until the user hides it; a picture
    // still being decoded shows in it when it is ready.
    if (loadFieldPicture())
        m_picturePreview->show(m_nameField->text(), name);
}

void SubjectDialog::loadSubjectPicture()
{
    // Cleared first, so an empty field leaves no stale flag behind.
    m_pictureFromOpening = false;
    if (m_pictureFileField->text().isEmpty())
        return;
    // Records whether the dialog's opening started a decode, so emptyUnreadablePicture can treat
    // its failure as part of loading.
    m_pictureFromOpening = loadFieldPicture();
    // The field is empty only if the preview refused the picture, and the focus then points the
    // user at it.
    if (m_pictureFileField->text().isEmpty())
        m_pictureFileField->setFocus();
}

bool SubjectDialog::loadFieldPicture()
{
    const QString name = m_pictureFileField->text();
    const QString path = m_folders.resolve(name);
    if (!IsOrdinaryFile(path)) {
        // The name stays, so that the user sees what to put right.
        reportMissingPicture();
        return false;
    }
    // The resolved path is what is read, and the name as typed is what the preview shows.
    if (!m_picturePreview->load(path, name)) {
        m_pictureFileField->clear();
        return false;
    }
    return true;
}

void SubjectDialog::pictureFileChanged()
{
    // A decode still running is of a picture the field no longer names.
    m_picturePreview->forget();
    m_pictureFromOpening = false;
    userEdited();
}

void SubjectDialog::emptyUnreadablePicture()
{
    // Read before clearing, because the clear runs pictureFileChanged, which resets
    // m_pictureFromOpening.
    const bool fromOpening = m_pictureFromOpening;
    // A picture from the opening that turns out unreadable is cleared as part of loading, so it is
    // not counted as an edit. m_loading gets its old value back when the scope ends.
    const QScopedValueRollback loading(m_loading, m_loading || fromOpening);
    m_pictureFileField->clear();
    if (fromOpening)
        m_pictureFileField->setFocus();
}

void SubjectDialog::userEdited()
{
    // Once set, the flag stays until the next load.
    if (!m_loading)
        m_userEdited = true;
}

void SubjectDialog::repetitionsOrPauseEdited()
{
    // Values set by load are not counted. load's own openSubjectSound works out the total through
    // lengthChanged.
    if (m_loading)
        return;
    m_userEdited = true;
    showLength();
}

void SubjectDialog::showLength()
{
    // Each repetition plays the sound once and is followed by one pause.
    const double reps = LeadingNumber(m_repetitionsField->text());
    // Only the leading number counts, as LeadingNumber reads it. For example, 3 repetitions, a
    // 2-second pause and a 1500 ms sound give 2*3 + 3*1.5 = 10.5 seconds.
    const double pause = LeadingNumber(m_pauseField->text());
    // A closed device adds nothing, so only pauses are counted. The total is still kept in
    // m_length even when it is not shown.
    const qint64 lengthMs = m_device.state() == MediaDevice::State::NotOpen ? 0 : m_device.length();
    m_length = TwoDecimalsText(pause * reps + reps * (double(lengthMs) / 1000));
    // A total without the sound's length would mislead; it shows from the first
    // sound opened on.
    m_lengthShown = m_lengthShown || m_device.state() != MediaDevice::State::NotOpen;
    if (m_lengthShown)
        m_lengthField->setText(tr("%1 Second(s)").arg(m_length));
}

void SubjectDialog::showEnabledPicture()
{
    // As tall as the box's own caption, so it grows with the font.
    m_enabledPicture->setPixmap(
        ProgramPixmap(m_enabledBox->isChecked() ? u"enable-on" : u"enable-off",
                      m_enabledBox->sizeHint().height()));
}

void SubjectDialog::centreOnParent()
{
    const QWidget* main = parentWidget();
    if (!main)
        return;
    // Centres on the parent's outer frame. For example, a frame at left 100 and 800 wide, with a
    // dialog 400 wide, puts the dialog at x = 300.
    const QRect frame = main->frameGeometry();
    move(frame.left() + (frame.width() - width()) / 2,
         frame.top() + (frame.height() - height()) / 2);
}

void SubjectDialog::warn(const QString& text)
{
    m_prompts.warn(text, ProgramTitle(), Prompts::Icon::Exclamation);
}

void SubjectDialog::reportMissingPicture()
{
    // Names the picture as the field holds it, not the resolved path.
    m_prompts.warn(tr("The following Image File could not be found:\r%1.\r\rPlease update "
                      "with a correct path and filename.")
                       .arg(m_pictureFileField->text()),
                   tr("Image File Not Found"), Prompts::Icon::Exclamation);
}

} // namespace Chirpwise
