// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/datafolders.h"
#include "core/session/subject.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Chirpwise {

class Clock;
class DigitsField;
class MediaDevice;
class PhotoWindow;
class PicturePreview;
class Prompts;
class SoundPanel;

// "Subject Properties": edits one subject. Apply gives the subject as the
// dialog shows it; Cancel, Escape and the title bar's close button give nothing.
//
// Apply stores what the dialog shows even without an edit of the user's: the
// length as worked out anew ("19.50" for a file's stale "7" or "19.5") and an
// empty picture for a file that is no picture. Only the user's edits count as a
// change (changedByUser()), so looking at a subject leaves the session unmodified.
//
// The dialog has no sound device of its own: it works on the main window's, which
// it closes whenever it closes.
class SubjectDialog : public QDialog
{
    Q_OBJECT

public:
    SubjectDialog(MediaDevice& device, Prompts& prompts, Clock& clock, const DataFolders& folders,
                  PhotoWindow& photo, QWidget* parent = nullptr);

    // Opens on the subject, modally, and returns once the dialog has closed: the
    // edited subject after Apply, nothing otherwise.
    std::optional<Subject> edit(const Subject& subject);
    // The opening without the modal loop: fills the dialog from the subject and
    // opens its sound and picture, reporting what is missing or invalid. edit()
    // runs it before it shows the dialog.
    void load(const Subject& subject);
    // The subject as Apply last stored it; the subject loaded until then.
    const Subject& edited() const { return m_edited; }
    // The user changed something since the last opening; the dialog's own
    // corrections while it filled itself are no change.
    bool changedByUser() const { return m_userEdited; }

    // True from the start of the opening until the dialog closes.
    bool isOpen() const { return m_open; }
    // Every way of closing goes through here: the device is closed, discarding a
    // recording that has not been saved.
    void done(int result) override;

private:
    QWidget* buildPictureFrame();
    QWidget* buildSettingsFrame();
    QLayout* buildButtons();

    void apply();
    void openPicture();
    void viewPicture();
    void loadSubjectPicture();
    // Loads the picture the field names into the preview, which decodes it on a
    // worker thread. A missing file keeps its name; a file that is not a
    // picture by its header empties the field at once.
    bool loadFieldPicture();
    void pictureFileChanged();
    // The preview found the loaded picture corrupt in its decode and has
    // said so: the field is emptied as for a file that is no picture.
    void emptyUnreadablePicture();
    // The user changed a field; the dialog's own changes while it fills itself
    // are none.
    void userEdited();
    void repetitionsOrPauseEdited();
    void showLength();
    void showEnabledPicture();
    void centreOnParent();
    void warn(const QString& text);
    void reportMissingPicture();

    Prompts& m_prompts;
    MediaDevice& m_device;
    DataFolders m_folders;

    QLineEdit* m_nameField;
    SoundPanel* m_soundPanel;
    PicturePreview* m_picturePreview;
    QLineEdit* m_pictureFileField;
    QPushButton* m_pictureOpenButton;
    QPushButton* m_viewPictureButton;
    QPushButton* m_clearPictureButton;
    DigitsField* m_repetitionsField;
    DigitsField* m_pauseField;
    // Shows the length with its unit; Apply stores m_length.
    QLineEdit* m_lengthField;
    QCheckBox* m_enabledBox;
    QLabel* m_enabledPicture;
    QPushButton* m_applyButton;
    QPushButton* m_cancelButton;
    QPushButton* m_helpButton;

    bool m_open = false;
    // Set while the dialog fills itself: its own edits change no length and
    // count as no edit.
    bool m_loading = false;
    bool m_userEdited = false;
    // The picture being decoded is the opening's: emptying the field for it is
    // still part of the opening.
    bool m_pictureFromOpening = false;
    // The subject's length in seconds as last worked out, as the session stores it
    // ("19.50"); empty until something changes it.
    QString m_length;
    // The total shows once a sound has opened in this opening.
    bool m_lengthShown = false;
    Subject m_edited;
};

} // namespace Chirpwise
