#pragma once

#include "core/programfolder.h"
#include "gui/gridmodel.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Chirpwise {

class DataGrid;
class DigitsField;
class MediaDevice;
class PhotoWindow;
class Prompts;
class Session;
class SoundPanel;
struct Platform;

// "Subject Properties": edits the subject list's current row in place. It reads
// the row when it opens and writes it back on Apply; Cancel, Escape and the
// title bar's close button leave the row as it was, and remove it when the
// caller appended it for this opening.
//
// The dialog has no sound device of its own: it works on the main window's, which
// it closes whenever it closes.
class SubjectDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int HelpContext = 42;

    SubjectDialog(const Platform& platform, Session& session, PhotoWindow& photo,
                  QWidget* parent = nullptr);

    // Opens on the grid's current row, modally, and returns once the dialog has
    // closed: Accepted after Apply, Rejected otherwise. `addedByAdd` tells that the
    // caller appended that row for this opening, so that Cancel removes it again.
    int openForRow(bool addedByAdd);
    // The opening without the modal loop: fills the dialog from the current row and
    // opens the row's sound and picture, reporting what is missing or invalid.
    // openForRow() runs it before it shows the dialog.
    void load(bool addedByAdd);

    // True from the start of the opening until the dialog closes.
    bool isOpen() const { return m_open; }
    // The sound device's periodic report: the main window passes it on while the
    // dialog is open, to keep the position, the length and the total up to date.
    void deviceStatusReport();

    // Every way of closing goes through here: the device is closed, discarding a
    // recording that has not been saved.
    void done(int result) override;
    // Cancel.
    void reject() override;

private:
    QWidget* buildImageFrame();
    QWidget* buildSettingsFrame();
    QLayout* buildButtons();

    void applyClick();
    void imageOpenClick();
    void viewImageClick();
    void loadRowPicture();
    // Loads the picture the field names into the picture window. A missing file
    // keeps its name; a file that is not a picture empties the field.
    bool loadFieldPicture();
    void edited();
    void repsOrPauseEdited();
    void showTotalLength();
    void showEnabledPicture();
    void centreOnParent();
    void warn(const QString& text);
    void reportMissingPicture();

    Prompts& m_prompts;
    MediaDevice& m_device;
    ProgramFolder m_folder;
    Session& m_session;
    DataGrid& m_grid;
    PhotoWindow& m_photo;

    QLineEdit* m_subjectName;
    SoundPanel* m_sound;
    QLineEdit* m_imageFile;
    QPushButton* m_imageOpenKey;
    QPushButton* m_viewImage;
    QPushButton* m_clearImage;
    DigitsField* m_reps;
    DigitsField* m_pause;
    QLineEdit* m_totalLengthCap;
    QLineEdit* m_totalLength;
    QCheckBox* m_subEnabled;
    QLabel* m_enabledPic;
    QPushButton* m_applyKey;
    QPushButton* m_cancelKey;
    QPushButton* m_helpKey;

    bool m_open = false;
    // Set while the dialog fills itself: its own edits are no changes of the subject.
    bool m_loading = false;
    bool m_subjectChanged = false;
    // The row the caller appended for this opening; NoBookmark for an existing row.
    GridBookmark m_addedRow = NoBookmark;
};

} // namespace Chirpwise
