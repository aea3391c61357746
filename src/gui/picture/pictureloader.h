// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/generation.h"

#include <QImageReader>
#include <QObject>
#include <QPixmap>
#include <QSize>

#include <optional>

namespace Chirpwise {

class Prompts;
struct DecodedPicture;

// Reads picture files for the picture window without holding up the interface
// thread: decode() reads the picture on a worker thread, straight at the size it
// is shown, so that even a large photograph costs the interface thread nothing.
// It tells a file that is no picture from one that cannot be read, in the
// player's status line or in a message box.
//
// One decode counts at a time: starting another, or cancel(), drops the one
// still running, which then sends nothing.
class PictureLoader : public QObject
{
    Q_OBJECT

public:
    using Error = QImageReader::ImageReaderError;

    explicit PictureLoader(QObject* parent = nullptr);

    // Reads no further than the file's header, a few milliseconds even for a large
    // photograph: whether the file opens, whether it holds a picture the loader
    // knows and, where its format tells, the picture's size. Nothing when the
    // header reads well.
    static std::optional<Error> headerError(const QString& path);

    // Decodes the picture at `path` at `pixels` (device pixels) for a screen of
    // `pixelRatio`, and sends decoded() or unreadable().
    void decode(const QString& path, QSize pixels, qreal pixelRatio);
    void cancel();

    // The status line's sentence for the player's picture `pictureName`, at
    // `path`, that could not be read.
    static QString unreadableText(Error error, const QString& path, const QString& pictureName);
    // Tells the user why the picture at `path` cannot be shown; `shownName` is the
    // name the user knows the file by.
    static void reportUnreadable(Prompts& prompts, Error error, const QString& path,
                                 const QString& shownName);

Q_SIGNALS:
    void decoded(const QPixmap& picture);
    void unreadable(Chirpwise::PictureLoader::Error error);

private:
    void finished(DecodedPicture result, qreal pixelRatio);

    Generation m_decodes;
};

} // namespace Chirpwise
