// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/picture/pictureloader.h"

#include <QDateTime>
#include <QObject>
#include <QPixmap>
#include <QString>

namespace Chirpwise {

class PhotoWindow;
class Prompts;

// The subject dialog's picture: checked when the dialog loads it, decoded on a
// worker thread by a PictureLoader, and shown still in the picture window when
// the user asks to view it. A picture that cannot be shown is reported in a
// message box.
class PicturePreview : public QObject
{
    Q_OBJECT

public:
    PicturePreview(Prompts& prompts, PhotoWindow& window, QObject* parent = nullptr);

    // Loads the picture file at `path`, to be shown next. Only the file's header is
    // read here; the picture is decoded on a worker thread. A file that cannot be
    // opened or is no picture is reported at once with `shownName`, the name the
    // user knows the file by, and the result is false. A picture that turns out
    // corrupt in its decode is reported then, and unreadable() is sent.
    // Loading the file loaded last again, unchanged, keeps its decode.
    bool load(const QString& path, const QString& shownName);
    // Drops the loaded picture: a decode still running is neither shown nor reported.
    void forget();
    // Shows the loaded picture still, at full size, in the picture window, which
    // blocks the others until it is hidden. Returns at once; a picture still being
    // decoded shows when it is ready.
    void show(const QString& subjectName, const QString& pictureName);

Q_SIGNALS:
    // The picture load() took could not be decoded after all; the user has been told.
    void unreadable();

private:
    void decoded(const QPixmap& picture);
    void decodeFailed(PictureLoader::Error error);

    Prompts& m_prompts;
    PhotoWindow& m_window;
    PictureLoader* m_loader;
    // The picture load() took; no path once it is forgotten or unreadable.
    QString m_path;
    QString m_shownName;
    // Tell a file changed since it was loaded.
    QDateTime m_modified;
    qint64 m_bytes = -1;
};

} // namespace Chirpwise
