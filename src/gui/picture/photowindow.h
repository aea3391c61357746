// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/datafolders.h"
#include "core/generation.h"
#include "gui/picture/pictureloader.h"

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QWidget>

class QLabel;
class QPushButton;

namespace Chirpwise {

class Clock;
class ZoomPicture;

// The full-screen picture window: black, borderless, without a task-bar entry.
//
// While a session plays it shows a subject's picture growing from a small rectangle
// in the middle of the screen to its full size (the zoom). The zoom runs on the
// clock, one step per screen frame, so the caller goes on at once. The picture is
// decoded once per subject by a PictureLoader. The subject dialog shows its
// pictures in the same window, still and modal (the preview).
class PhotoWindow : public QWidget
{
    Q_OBJECT

public:
    PhotoWindow(Clock& clock, const DataFolders& folders, QWidget* parent = nullptr);

    // The player's call at each repetition: shows `picture` (a name without a folder
    // is looked up in the data folders), names it and the subject, and starts the
    // zoom. Returns at once. The first call for a subject decodes the picture on a
    // worker thread and shows the window when it is ready; later calls for the same
    // subject and picture reuse it. A picture that cannot be read is reported once
    // through pictureUnreadable() and the window stays hidden.
    void showImage(const QString& picture, const QString& subjectName);
    // Starts the zoom of the shown picture again; a zoom already running starts over.
    // Does nothing while the window is hidden.
    void zoom();

    // The size in device pixels a picture is decoded at to show at its full size.
    QSize shownPixels() const;

    // The picture the preview shows, null while it is being decoded. A preview
    // showing takes it at once; the player's picture stays while the player shows it.
    void setPreviewPicture(const QPixmap& picture);
    // Shows the preview's picture still, at full size, in a window that blocks the
    // others until it is hidden. Returns at once.
    void showPreview(const QString& subjectName, const QString& pictureName);
    // Hides the preview, when it shows: its picture turned out unreadable.
    void hidePreview();

    // Hiding ends the player's subject: a picture still being decoded is never
    // shown, and the next showImage() reads its picture afresh.
    void setVisible(bool visible) override;

Q_SIGNALS:
    // The user hid a picture the player showed: the main window unticks its
    // "Show Images" box, so that the player shows no more pictures.
    void showImagesUnticked();
    // The player's picture could not be read; `text` names the file, for the status
    // line. Sent once per subject.
    void pictureUnreadable(const QString& text);

protected:
    // Escape and a click anywhere do what the Hide button does.
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class PlayerPictureState
    {
        None,
        Decoding,
        Ready,
        Unreadable,
    };
    // The picture of the subject the player shows, decoded once for all its
    // repetitions.
    struct PlayerPicture
    {
        PlayerPictureState state = PlayerPictureState::None;
        QString path;
        QString pictureName;
        QString subjectName;
        QPixmap pixmap;
    };

    void hidePicture();
    void forgetPlayerPicture();
    void playerPictureDecoded(const QPixmap& picture);
    void playerPictureUnreadable(PictureLoader::Error error);
    void showPlayerPicture();
    // The picture's full size in pixels.
    QSize fullPixels() const;
    void setNames(const QString& subjectName, const QString& pictureName);
    void showAs(Qt::WindowModality modality);
    void placePicture(QSize size);
    void zoomFrom(qsizetype step, Generation::Token zoom);

    Clock& m_clock;
    DataFolders m_folders;
    // The sizes of the running zoom, in pixels.
    QList<QSize> m_zoomSteps;
    // The pending step of an abandoned zoom ends it.
    Generation m_zooms;
    bool m_preview = false;
    PlayerPicture m_playerPicture;
    QPixmap m_previewPicture;

    PictureLoader* m_loader;
    ZoomPicture* m_picture;
    QWidget* m_bottomPanel;
    QPushButton* m_hideButton;
    QLabel* m_subjectNameLabel;
    QLabel* m_pictureNameLabel;
};

} // namespace Chirpwise
