// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/datafolders.h"

#include <QDateTime>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QWidget>

class QLabel;
class QPushButton;

namespace Chirpwise {

class Clock;
class Prompts;
struct DecodedPicture;

// The full-screen picture window: black, borderless, without a task-bar entry.
//
// While a session plays it shows a subject's picture growing from a small rectangle
// in the middle of the screen to its full size (the zoom). The zoom runs on the
// clock, one step per screen frame, so the caller goes on at once. The picture is
// decoded once per subject, on a worker thread and at the size it is shown, so that
// a large file never holds up the interface thread. The subject dialog uses the
// same window for a still, modal preview of a picture, decoded the same way.
class PhotoWindow : public QWidget
{
    Q_OBJECT

public:
    PhotoWindow(Prompts& prompts, Clock& clock, const DataFolders& folders,
                QWidget* parent = nullptr);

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

    // Loads the picture file at `path`, to be shown next. Only the file's header is
    // read here; the picture is decoded on a worker thread. A file that cannot be
    // opened or is no picture is reported at once with `shownName`, the name the
    // user knows the file by, and the result is false. A picture that turns out
    // corrupt in its decode is reported then, and loadedPictureUnreadable() is sent.
    // Loading the file loaded last again, unchanged, keeps its decode.
    bool loadPicture(const QString& path, const QString& shownName);
    // Drops the loaded picture: a decode still running is neither shown nor reported.
    void forgetLoadedPicture();
    // Shows the loaded picture still, at full size, in a window that blocks the
    // others until it is hidden. Returns at once; a picture still being decoded
    // shows when it is ready.
    void showPreview(const QString& subjectName, const QString& pictureName);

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
    // The picture loadPicture() took could not be decoded after all; the user has
    // been told.
    void loadedPictureUnreadable();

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
    // The picture loadPicture() took; no path once it is forgotten or unreadable.
    struct LoadedPicture
    {
        QString path;
        QString shownName;
        // Tell a file changed since it was loaded.
        QDateTime modified;
        qint64 bytes = -1;
        // Null while it is being decoded.
        QPixmap pixmap;
    };

    // Decodes the picture at `path` on a worker thread at the size it is shown and
    // hands it to `decoded`, unless `run` has been counted on by then.
    void decodeInBackground(const QString& path, int& run,
                            void (PhotoWindow::*decoded)(DecodedPicture));
    void hidePicture();
    void forgetPlayerPicture();
    void playerPictureDecoded(DecodedPicture decoded);
    void showPlayerPicture();
    void loadedPictureDecoded(DecodedPicture decoded);
    void showLoadedPicture();
    // The picture's full size in pixels, and in the screen's device pixels.
    QSize fullPixels() const;
    QSize shownPixels() const;
    QPixmap toShownPixmap(QImage image) const;
    void setNames(const QString& subjectName, const QString& pictureName);
    void showAs(Qt::WindowModality modality);
    void placePicture(QSize size);
    void zoomFrom(qsizetype step, int run);

    Prompts& m_prompts;
    Clock& m_clock;
    DataFolders m_folders;
    // The sizes of the running zoom, in pixels.
    QList<QSize> m_zoomSteps;
    // Counts the zooms started, so that the pending step of an abandoned zoom ends it.
    int m_zoomRun = 0;
    // Count the decodes started for the player and for loadPicture(), so that the
    // result of an abandoned one is dropped.
    int m_playerDecodeRun = 0;
    int m_loadDecodeRun = 0;
    bool m_preview = false;
    PlayerPicture m_playerPicture;
    LoadedPicture m_loadedPicture;

    QLabel* m_picture;
    QWidget* m_bottomPanel;
    QPushButton* m_hideButton;
    QLabel* m_subjectNameLabel;
    QLabel* m_pictureNameLabel;
};

} // namespace Chirpwise
