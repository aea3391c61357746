// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/subject/picturepreview.h"

#include "gui/picture/photowindow.h"

#include <QFileInfo>

namespace Chirpwise {

PicturePreview::PicturePreview(Prompts& prompts, PhotoWindow& window, QObject* parent)
    : QObject(parent), m_prompts(prompts), m_window(window), m_loader(new PictureLoader(this))
{
    // The loader's results come back as signals, so the worker thread never touches the window.
    connect(m_loader, &PictureLoader::decoded, this, &PicturePreview::decoded);
    connect(m_loader, &PictureLoader::unreadable, this, &PicturePreview::decodeFailed);
}

bool PicturePreview::load(const QString& path, const QString& shownName)
{
    // A file that fails the header check drops any earlier picture and is reported at once.
    if (const auto error = PictureLoader::headerError(path)) {
        forget();
        PictureLoader::reportUnreadable(m_prompts, *error, path, shownName);
        return false;
    }
    const QFileInfo file(path);
    m_shownName = shownName;
    // The same path with the same modification time and size keeps the running or finished decode;
    // only the shown name is updated.
    if (m_path == path && m_modified == file.lastModified() && m_bytes == file.size())
        return true;
    m_path = path;
    m_modified = file.lastModified();
    m_bytes = file.size();
    // The old picture is cleared, so it does not show while the new one decodes.
    m_window.setPreviewPicture(QPixmap());
    m_loader->decode(path, m_window.shownPixels(), m_window.devicePixelRatioF());
    return true;
}

void PicturePreview::forget()
{
    m_loader->cancel();
    m_path.clear();
    m_shownName.clear();
    m_modified = {};
    // A size of -1 never equals a real file size, so the next load always decodes.
    m_bytes = -1;
    m_window.setPreviewPicture(QPixmap());
}

void PicturePreview::show(const QString& subjectName, const QString& pictureName)
{
    m_window.showPreview(subjectName, pictureName);
}

void PicturePreview::decoded(const QPixmap& picture)
{
    m_window.setPreviewPicture(picture);
}

void PicturePreview::decodeFailed(PictureLoader::Error error)
{
    // Copies are taken because forget() clears the path and name that the report needs.
    const QString path = m_path;
    const QString shownName = m_shownName;
    forget();
    // A preview waiting for this picture has nothing to show.
    m_window.hidePreview();
    PictureLoader::reportUnreadable(m_prompts, error, path, shownName);
    emit unreadable();
}

} // namespace Chirpwise
