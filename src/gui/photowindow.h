#pragma once

#include "core/programfolder.h"

#include <QList>
#include <QSize>
#include <QWidget>

class QLabel;
class QPushButton;

namespace Chirpwise {

class Clock;
class Prompts;

// The full-screen picture window: black, borderless, without a task-bar entry.
//
// While a session plays it shows a subject's picture growing from a small rectangle
// in the middle of the screen to its full size (the zoom). The zoom runs on the
// clock, one step per screen frame, so the caller goes on at once. The subject
// dialog uses the same window for a still, modal preview of a picture.
class PhotoWindow : public QWidget
{
    Q_OBJECT

public:
    PhotoWindow(Prompts& prompts, Clock& clock, const ProgramFolder& folder,
                QWidget* parent = nullptr);

    // The player's call: loads `picture` (a name without a folder is taken from the
    // program folder), names it and the subject, shows the window and starts the
    // zoom. Returns at once. When the picture cannot be loaded the failure has been
    // reported, the window is not shown and the result is false.
    bool showImage(const QString& picture, const QString& subjectName);
    // Starts the zoom of the shown picture again; a zoom already running starts over.
    // Does nothing while the window is hidden.
    void zoom();

    // Loads the picture file at `path`, to be shown next. A failure is reported with
    // `shownName`, the name the user knows the file by, and the result is false.
    bool loadPicture(const QString& path, const QString& shownName);
    // Shows the loaded picture still, at full size, in a window that blocks the
    // others until it is hidden. Returns at once.
    void showPreview(const QString& subjectName, const QString& pictureName);

Q_SIGNALS:
    // The user hid a picture the player showed: the main window unticks its
    // "Show Images" box, so that the player shows no more pictures.
    void showImagesUnticked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void hidePicture();
    void setNames(const QString& subjectName, const QString& pictureName);
    void showAs(Qt::WindowModality modality);
    void placeControls();
    void placePicture(QSize twips);
    void zoomFrom(qsizetype step, int run);

    Prompts& m_prompts;
    Clock& m_clock;
    ProgramFolder m_folder;
    const QList<QSize> m_zoomSteps;
    // Counts the zooms started, so that the pending step of an abandoned zoom ends it.
    int m_zoomRun = 0;
    bool m_preview = false;

    QLabel* m_picture;
    QWidget* m_bottomPanel;
    QPushButton* m_hideButton;
    QLabel* m_subjectNameLabel;
    QLabel* m_pictureNameLabel;
};

} // namespace Chirpwise
