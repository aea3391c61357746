// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/picture/pictureloader.h"

#include "core/files/runtimeerror.h"
#include "core/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace Chirpwise {

struct DecodedPicture
{
    QImage image;
    QImageReader::ImageReaderError error = QImageReader::UnknownError;
};

namespace {

// The loader says "file not found" for every file it could not open; tell a missing
// file from a missing folder and from a file that is there but cannot be read.
RunTimeError LoadError(QImageReader::ImageReaderError error, const QString& path)
{
    if (error != QImageReader::FileNotFoundError)
        return RunTimeError::fromNumber(RunTimeError::DeviceIoError);
    const QFileInfo file(path);
    if (file.exists())
        return RunTimeError::fromNumber(file.isFile() && !file.isReadable()
                                            ? RunTimeError::PermissionDenied
                                            : RunTimeError::PathFileAccessError);
    return RunTimeError::fromNumber(file.absoluteDir().exists() ? RunTimeError::FileNotFound
                                                                : RunTimeError::PathNotFound);
}

bool IsNoPicture(QImageReader::ImageReaderError error)
{
    return error == QImageReader::UnsupportedFormatError || error == QImageReader::InvalidDataError;
}

// Reads the picture straight at the size it is shown: the JPEG decoder then reads a
// large photograph at a fraction of its size, which is most of the saving. Runs on
// a worker thread.
DecodedPicture DecodeAtSize(const QString& path, const QSize& shown)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setScaledSize(shown);
    DecodedPicture decoded;
    decoded.image = reader.read();
    decoded.error = reader.error();
    return decoded;
}

} // namespace

PictureLoader::PictureLoader(QObject* parent) : QObject(parent) {}

std::optional<PictureLoader::Error> PictureLoader::headerError(const QString& path)
{
    QImageReader reader(path);
    if (!reader.canRead()) {
        // A format's reader that turns the file down sets no error of its own.
        return reader.error() == QImageReader::UnknownError ? QImageReader::InvalidDataError
                                                            : reader.error();
    }
    if (reader.supportsOption(QImageIOHandler::Size) && !reader.size().isValid())
        return QImageReader::InvalidDataError;
    return std::nullopt;
}

void PictureLoader::decode(const QString& path, QSize pixels, qreal pixelRatio)
{
    const Generation::Token decode = m_decodes.next();
    auto* decoding = new QFutureWatcher<DecodedPicture>(this);
    connect(decoding, &QFutureWatcherBase::finished, this, [this, decoding, decode, pixelRatio] {
        decoding->deleteLater();
        if (m_decodes.isCurrent(decode))
            finished(decoding->result(), pixelRatio);
    });
    decoding->setFuture(QtConcurrent::run(DecodeAtSize, path, pixels));
}

void PictureLoader::cancel()
{
    m_decodes.next();
}

void PictureLoader::finished(DecodedPicture result, qreal pixelRatio)
{
    if (result.image.isNull()) {
        emit unreadable(result.error);
        return;
    }
    QPixmap picture = QPixmap::fromImage(std::move(result.image));
    picture.setDevicePixelRatio(pixelRatio);
    emit decoded(picture);
}

QString PictureLoader::unreadableText(Error error, const QString& path, const QString& pictureName)
{
    if (IsNoPicture(error))
        return tr("The picture %1 is not shown: it is not a picture or it is corrupt.")
            .arg(pictureName);
    return tr("The picture %1 is not shown: %2.")
        .arg(pictureName, LoadError(error, path).description);
}

void PictureLoader::reportUnreadable(Prompts& prompts, Error error, const QString& path,
                                     const QString& shownName)
{
    if (IsNoPicture(error)) {
        prompts.warn(tr("%1\rThis file is not an Image file or it is corrupt.").arg(shownName),
                     tr("Invalid Image File"), Prompts::Icon::Exclamation);
    } else {
        ShowRunTimeError(prompts, LoadError(error, path));
    }
}

} // namespace Chirpwise
