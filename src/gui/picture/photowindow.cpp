// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/picture/photowindow.h"

#include "core/clock.h"
#include "core/files/runtimeerror.h"
#include "core/prompts.h"
#include "gui/picture/zoomsteps.h"
#include "gui/twips.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>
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

// Reads no further than the file's header, a few milliseconds even for a large
// photograph: whether the file opens, whether it holds a picture the loader knows
// and, where its format tells, the picture's size. Nothing when the header reads well.
std::optional<QImageReader::ImageReaderError> HeaderError(const QString& path)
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

// Tells the user why the picture loaded for the subject dialog cannot be shown.
void ReportUnloadable(Prompts& prompts, QImageReader::ImageReaderError error, const QString& path,
                      const QString& shownName)
{
    if (IsNoPicture(error)) {
        prompts.warn(
            PhotoWindow::tr("%1\rThis file is not an Image file or it is corrupt.").arg(shownName),
            PhotoWindow::tr("Invalid Image File"), Prompts::Icon::Exclamation);
    } else {
        ShowRunTimeError(prompts, LoadError(error, path));
    }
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

// A long name wraps onto more lines rather than being cut off.
QLabel* NameLabel(const QString& text, const char16_t* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf16(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The caption colour on the black background: the lightest of the desktop's text
// colours, so a dark theme keeps its own and a light theme's dark text is not
// lost on black.
QColor CaptionColour(const QPalette& desktop)
{
    QColor lightest(Qt::white);
    int lightness = -1;
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Window, QPalette::BrightText}) {
        const QColor colour = desktop.color(QPalette::Active, role);
        if (colour.lightness() > lightness) {
            lightest = colour;
            lightness = colour.lightness();
        }
    }
    return lightest;
}

} // namespace

PhotoWindow::PhotoWindow(Prompts& prompts, Clock& clock, const DataFolders& folders,
                         QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_prompts(prompts), m_clock(clock),
      m_folders(folders), m_zoomSteps(ZoomSteps())
{
    setObjectName(QStringLiteral("photoWindow"));
    setWindowTitle(ProgramTitle());
    // The bird looks at the picture on black, whatever the desktop's theme.
    QPalette onBlack = palette();
    onBlack.setColor(QPalette::WindowText, CaptionColour(onBlack));
    onBlack.setColor(QPalette::Window, Qt::black);
    setPalette(onBlack);
    setAutoFillBackground(true);

    // Made before the panel, so the panel stays in front of a picture that reaches it.
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setScaledContents(true);
    m_picture->hide();

    m_bottomPanel = new QWidget(this);
    m_bottomPanel->setObjectName(QStringLiteral("bottomPanel"));
    m_bottomPanel->setAutoFillBackground(true);
    m_subjectNameLabel = NameLabel(tr("Subject: None"), u"subjectNameLabel", m_bottomPanel);
    m_pictureNameLabel = NameLabel(tr("Image: None"), u"pictureNameLabel", m_bottomPanel);
    m_hideButton = new QPushButton(tr("&Hide"), m_bottomPanel);
    m_hideButton->setObjectName(QStringLiteral("hideButton"));
    m_hideButton->setAutoDefault(false);

    auto* names = new QVBoxLayout;
    names->addWidget(m_subjectNameLabel);
    names->addWidget(m_pictureNameLabel);
    auto* panelLayout = new QHBoxLayout(m_bottomPanel);
    panelLayout->addLayout(names, 1);
    panelLayout->addWidget(m_hideButton, 0, Qt::AlignVCenter);

    // The picture is placed by the zoom, outside the layout; the panel takes the
    // height its captions need at the bottom.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(m_bottomPanel);

    connect(m_hideButton, &QPushButton::clicked, this, &PhotoWindow::hidePicture);

    setGeometry(screen()->geometry());
}

void PhotoWindow::showImage(const QString& picture, const QString& subjectName)
{
    const QString path = m_folders.resolve(picture);
    if (m_playerPicture.state != PlayerPictureState::None && m_playerPicture.path == path &&
        m_playerPicture.subjectName == subjectName) {
        // Another repetition of the same subject: its picture is decoded, being
        // decoded (it shows when ready) or already reported.
        if (m_playerPicture.state == PlayerPictureState::Ready)
            showPlayerPicture();
        return;
    }
    // Another subject: its picture replaces the last, which no longer shows.
    if (isVisible() && !m_preview)
        hide();
    forgetPlayerPicture();
    m_playerPicture = {PlayerPictureState::Decoding, path, picture, subjectName, QPixmap()};
    decodeInBackground(path, m_playerDecodeRun, &PhotoWindow::playerPictureDecoded);
}

void PhotoWindow::zoom()
{
    if (!isVisible())
        return;
    zoomFrom(0, ++m_zoomRun);
}

bool PhotoWindow::loadPicture(const QString& path, const QString& shownName)
{
    if (const auto error = HeaderError(path)) {
        forgetLoadedPicture();
        ReportUnloadable(m_prompts, *error, path, shownName);
        return false;
    }
    const QFileInfo file(path);
    m_loadedPicture.shownName = shownName;
    if (m_loadedPicture.path == path && m_loadedPicture.modified == file.lastModified() &&
        m_loadedPicture.bytes == file.size())
        return true;
    m_loadedPicture = {path, shownName, file.lastModified(), file.size(), QPixmap()};
    showLoadedPicture();
    decodeInBackground(path, m_loadDecodeRun, &PhotoWindow::loadedPictureDecoded);
    return true;
}

void PhotoWindow::forgetLoadedPicture()
{
    ++m_loadDecodeRun;
    m_loadedPicture = {};
}

void PhotoWindow::showPreview(const QString& subjectName, const QString& pictureName)
{
    setNames(subjectName, pictureName);
    m_preview = true;
    ++m_zoomRun;
    showLoadedPicture();
    showAs(Qt::ApplicationModal);
    placePicture(FullPictureTwips);
}

void PhotoWindow::setVisible(bool visible)
{
    if (!visible)
        forgetPlayerPicture();
    QWidget::setVisible(visible);
}

void PhotoWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hidePicture();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PhotoWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // A click anywhere, on the picture or a caption, is the Hide button's.
    QWidget::mouseReleaseEvent(event);
    hidePicture();
}

void PhotoWindow::hidePicture()
{
    if (!m_preview)
        emit showImagesUnticked();
    hide();
}

void PhotoWindow::forgetPlayerPicture()
{
    ++m_playerDecodeRun;
    ++m_zoomRun;
    m_playerPicture = {};
}

void PhotoWindow::decodeInBackground(const QString& path, int& run,
                                     void (PhotoWindow::*decoded)(DecodedPicture))
{
    const int thisRun = ++run;
    auto* decoding = new QFutureWatcher<DecodedPicture>(this);
    connect(decoding, &QFutureWatcherBase::finished, this,
            [this, decoding, &run, thisRun, decoded] {
                decoding->deleteLater();
                if (thisRun == run)
                    (this->*decoded)(decoding->result());
            });
    decoding->setFuture(QtConcurrent::run(DecodeAtSize, path, shownPixels()));
}

void PhotoWindow::playerPictureDecoded(DecodedPicture decoded)
{
    if (decoded.image.isNull()) {
        m_playerPicture.state = PlayerPictureState::Unreadable;
        const QString& name = m_playerPicture.pictureName;
        emit pictureUnreadable(
            IsNoPicture(decoded.error)
                ? tr("The picture %1 is not shown: it is not a picture or it is corrupt.").arg(name)
                : tr("The picture %1 is not shown: %2.")
                      .arg(name, LoadError(decoded.error, m_playerPicture.path).description));
        return;
    }
    m_playerPicture.state = PlayerPictureState::Ready;
    m_playerPicture.pixmap = toShownPixmap(std::move(decoded.image));
    showPlayerPicture();
}

void PhotoWindow::showPlayerPicture()
{
    if (m_picture->pixmap().cacheKey() != m_playerPicture.pixmap.cacheKey())
        m_picture->setPixmap(m_playerPicture.pixmap);
    setNames(m_playerPicture.subjectName, m_playerPicture.pictureName);
    m_preview = false;
    showAs(Qt::NonModal);
    zoom();
}

void PhotoWindow::loadedPictureDecoded(DecodedPicture decoded)
{
    if (decoded.image.isNull()) {
        const LoadedPicture unreadable = std::exchange(m_loadedPicture, {});
        // A preview waiting for this picture has nothing to show.
        if (m_preview && isVisible())
            hide();
        ReportUnloadable(m_prompts, decoded.error, unreadable.path, unreadable.shownName);
        emit loadedPictureUnreadable();
        return;
    }
    m_loadedPicture.pixmap = toShownPixmap(std::move(decoded.image));
    showLoadedPicture();
}

void PhotoWindow::showLoadedPicture()
{
    // The player's picture stays while the player shows it.
    if (m_preview || isHidden())
        m_picture->setPixmap(m_loadedPicture.pixmap);
}

QSize PhotoWindow::shownPixels() const
{
    const QSize full(TwipsToPixels(FullPictureTwips.width(), this),
                     TwipsToPixels(FullPictureTwips.height(), this));
    return full * devicePixelRatioF();
}

QPixmap PhotoWindow::toShownPixmap(QImage image) const
{
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    return pixmap;
}

void PhotoWindow::setNames(const QString& subjectName, const QString& pictureName)
{
    m_subjectNameLabel->setText(tr("Subject: %1").arg(subjectName));
    m_pictureNameLabel->setText(tr("Image: %1").arg(pictureName));
}

void PhotoWindow::showAs(Qt::WindowModality modality)
{
    // Modality can only change while the window is hidden; this hide keeps the
    // player's picture.
    if (isVisible() && windowModality() != modality)
        QWidget::setVisible(false);
    if (isVisible()) {
        raise();
        activateWindow();
    } else {
        setWindowModality(modality);
        setGeometry(screen()->geometry());
        showFullScreen();
    }
}

void PhotoWindow::placePicture(QSize twips)
{
    const QSize size(TwipsToPixels(twips.width(), this), TwipsToPixels(twips.height(), this));
    m_picture->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2,
                           size.width(), size.height());
    m_picture->show();
}

void PhotoWindow::zoomFrom(qsizetype step, int run)
{
    placePicture(m_zoomSteps.at(step));
    if (step + 1 == m_zoomSteps.size())
        return;
    m_clock.singleShot(ZoomFrameMs, this, [this, step, run] {
        if (run == m_zoomRun)
            zoomFrom(step + 1, run);
    });
}

} // namespace Chirpwise
