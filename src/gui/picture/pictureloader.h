// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/generation.h"

#include <QObject>
#include <QPixmap>
#include <QSize>

#include <atomic>
#include <memory>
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
// still running, which then sends nothing and stops at its next read of the
// file, as it does when the loader is destroyed.
class PictureLoader : public QObject
{
    Q_OBJECT

public:
    // Why a picture cannot be shown.
    enum class Error
    {
        // The file cannot be opened: missing, not readable, or no ordinary file.
        CannotOpen,
        DeviceError,
        // Not a picture of a format the image plugins read, or corrupt.
        NoPicture,
        // More pixels than MaxPixels, by its header.
        TooLarge,
    };
    // Larger pictures are refused from their header: a picture has to be
    // decoded whole before it is scaled to the screen, which for tens of
    // thousands of pixels a side costs many seconds and gigabytes.
    static constexpr qint64 MaxPixels = 50'000'000;

    explicit PictureLoader(QObject* parent = nullptr);
    ~PictureLoader() override;

    // Reads no further than the file's header, a few milliseconds even for a large
    // photograph: whether the file opens, whether it holds a picture the loader
    // knows and, where its format tells, the picture's size. Nothing when the
    // header reads well. Like decode(), it opens only an ordinary file: a named
    // pipe or a device cannot be opened.
    static std::optional<Error> headerError(const QString& path);

    // Decodes the picture at `path` at `pixels` (device pixels) for a screen of
    // `pixelRatio`, and sends decoded() or unreadable().
    void decode(const QString& path, QSize pixels, qreal pixelRatio);
    // Drops the decode running, which stops at its next read of the file.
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
    // Calls off the decode running; none while none runs.
    std::shared_ptr<std::atomic<bool>> m_cancelled;
};

} // namespace Chirpwise
