// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/picture/pictureloader.h"

#include "core/files/ordinaryfile.h"
#include "core/files/runtimeerror.h"
#include "core/prompts.h"
#include "gui/picture/cancellabledevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <utility>

namespace Chirpwise {

struct DecodedPicture
{
    QImage image;
    PictureLoader::Error error = PictureLoader::Error::DeviceError;
};

namespace {

// Enough for the largest picture let through, decoded at 16 bits a channel
// with alpha: Qt's own limit of 128 MB refuses a 6000 x 4000 picture of 16 bits.
constexpr qint64 BytesPerMb = qint64(1024) * 1024;
constexpr int AllocationLimitMb = int(PictureLoader::MaxPixels * 8 / BytesPerMb) + 1;

PictureLoader::Error FromReaderError(QImageReader::ImageReaderError error)
{
    switch (error) {
    case QImageReader::FileNotFoundError:
        return PictureLoader::Error::CannotOpen;
    case QImageReader::UnsupportedFormatError:
    case QImageReader::InvalidDataError:
        return PictureLoader::Error::NoPicture;
    case QImageReader::DeviceError:
    case QImageReader::UnknownError:
        break;
    }
    return PictureLoader::Error::DeviceError;
}

// The loader could not open the file; tell a missing file from a missing folder
// and from a file that is there but cannot be read, or is no ordinary file.
RunTimeError LoadError(PictureLoader::Error error, const QString& path)
{
    if (error != PictureLoader::Error::CannotOpen)
        return RunTimeError::fromNumber(RunTimeError::DeviceIoError);
    const QFileInfo file(path);
    if (file.exists())
        return RunTimeError::fromNumber(file.isFile() && !file.isReadable()
                                            ? RunTimeError::PermissionDenied
                                            : RunTimeError::PathFileAccessError);
    return RunTimeError::fromNumber(file.absoluteDir().exists() ? RunTimeError::FileNotFound
                                                                : RunTimeError::PathNotFound);
}

// What the picture's header says against reading it: no picture the reader
// knows, or more pixels than the loader decodes.
std::optional<PictureLoader::Error> HeaderProblem(QImageReader& reader)
{
    if (!reader.canRead()) {
        // A format's reader that turns the file down sets no error of its own.
        return reader.error() == QImageReader::UnknownError ? PictureLoader::Error::NoPicture
                                                            : FromReaderError(reader.error());
    }
    if (!reader.supportsOption(QImageIOHandler::Size))
        return std::nullopt;
    const QSize size = reader.size();
    if (!size.isValid())
        return PictureLoader::Error::NoPicture;
    if (qint64(size.width()) * size.height() > PictureLoader::MaxPixels)
        return PictureLoader::Error::TooLarge;
    return std::nullopt;
}

// Reads the picture straight at the size it is shown: the JPEG decoder then reads a
// large photograph at a fraction of its size, which is most of the saving. Runs on
// a worker thread, and stops at the decoder's next read once `cancelled` is set.
DecodedPicture DecodeAtSize(const QString& path, const QSize& shown,
                            const CancellableDevice::Flag& cancelled)
{
    QFile file;
    if (!OpenOrdinaryFile(file, path))
        return {{}, PictureLoader::Error::CannotOpen};
    CancellableDevice device(file, cancelled);
    // The format comes from the content, whatever the file is named.
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    if (const auto problem = HeaderProblem(reader))
        return {{}, *problem};
    reader.setScaledSize(shown);
    DecodedPicture decoded;
    decoded.image = reader.read();
    decoded.error = FromReaderError(reader.error());
    return decoded;
}

} // namespace

PictureLoader::PictureLoader(QObject* parent) : QObject(parent)
{
    // The limit holds for every image reader of the program; set before any
    // decode starts, and never lowered.
    if (QImageReader::allocationLimit() < AllocationLimitMb)
        QImageReader::setAllocationLimit(AllocationLimitMb);
}

PictureLoader::~PictureLoader()
{
    // The program may be ending: a decode still running stops at once rather
    // than holding up the exit.
    cancel();
}

std::optional<PictureLoader::Error> PictureLoader::headerError(const QString& path)
{
    QFile file;
    if (!OpenOrdinaryFile(file, path))
        return Error::CannotOpen;
    QImageReader reader(&file);
    return HeaderProblem(reader);
}

void PictureLoader::decode(const QString& path, QSize pixels, qreal pixelRatio)
{
    cancel();
    const Generation::Token decode = m_decodes.next();
    auto* decoding = new QFutureWatcher<DecodedPicture>(this);
    connect(decoding, &QFutureWatcherBase::finished, this, [this, decoding, decode, pixelRatio] {
        decoding->deleteLater();
        if (m_decodes.isCurrent(decode))
            finished(decoding->result(), pixelRatio);
    });
    m_cancelled = std::make_shared<std::atomic<bool>>(false);
    decoding->setFuture(QtConcurrent::run(DecodeAtSize, path, pixels, m_cancelled));
}

void PictureLoader::cancel()
{
    m_decodes.next();
    if (m_cancelled)
        m_cancelled->store(true);
    m_cancelled.reset();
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
    switch (error) {
    case Error::NoPicture:
        return tr("The picture %1 is not shown: it is not a picture or it is corrupt.")
            .arg(pictureName);
    case Error::TooLarge:
        return tr("The picture %1 is not shown: it has more than %2 million pixels.")
            .arg(pictureName)
            .arg(MaxPixels / 1000000);
    case Error::CannotOpen:
    case Error::DeviceError:
        break;
    }
    return tr("The picture %1 is not shown: %2.")
        .arg(pictureName, LoadError(error, path).description);
}

void PictureLoader::reportUnreadable(Prompts& prompts, Error error, const QString& path,
                                     const QString& shownName)
{
    switch (error) {
    case Error::NoPicture:
        prompts.warn(tr("%1\rThis file is not an Image file or it is corrupt.").arg(shownName),
                     tr("Invalid Image File"), Prompts::Icon::Exclamation);
        return;
    case Error::TooLarge:
        prompts.warn(tr("%1\rThis picture has more than %2 million pixels, so it cannot be shown.")
                         .arg(shownName)
                         .arg(MaxPixels / 1000000),
                     tr("Image Too Large"), Prompts::Icon::Exclamation);
        return;
    case Error::CannotOpen:
    case Error::DeviceError:
        break;
    }
    ShowRunTimeError(prompts, LoadError(error, path));
}

} // namespace Chirpwise
