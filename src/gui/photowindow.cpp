/*
 * Runs a full-screen, borderless black window that shows one picture, either growing through the
 * zoom steps for the player or still and modal as a preview. loadPicture reads the file, scales it
 * once to the full shown size and puts it into the picture label; showImage loads a picture, then
 * shows the window non-modally and starts the zoom, while showPreview shows the last loaded
 * picture at full size. The zoom is a chain of clock timers tagged with m_zoomRun, and raising
 * that count ends any chain still pending. Hiding a picture the player showed emits
 * showImagesUnticked.
 */
#include "gui/photowindow.h"

#include "core/clock.h"
#include "core/prompts.h"
#include "core/runtimeerror.h"
#include "gui/twips.h"
#include "gui/zoomsteps.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace Chirpwise {

namespace {

// Sizes here are in twips and become pixels for this window through TwipsToPixels.
constexpr int PanelHeightTwips = 555;
constexpr int HideButtonRightMarginTwips = 150;

// The loader says "file not found" for every file it could not open; tell a missing
// file from a missing folder and from a file that is there but cannot be read.
RunTimeError LoadError(QImageReader::ImageReaderError error, const QString& path)
{
    // Every loader error other than a file not found is reported as a device I/O error.
    if (error != QImageReader::FileNotFoundError)
        return RunTimeError::fromNumber(RunTimeError::DeviceIoError);
    const QFileInfo file(path);
    // A file that is there but cannot be read gives PermissionDenied; anything else that exists,
    // such as a folder, gives PathFileAccessError.
    if (file.exists())
        return RunTimeError::fromNumber(file.isFile() && !file.isReadable()
                                            ? RunTimeError::PermissionDenied
                                            : RunTimeError::PathFileAccessError);
    // A missing file in an existing folder gives FileNotFound; a missing folder gives
    // PathNotFound.
    return RunTimeError::fromNumber(file.absoluteDir().exists() ? RunTimeError::FileNotFound
                                                                : RunTimeError::PathNotFound);
}

QLabel* NameLabel(const QString& text, const char16_t* name, int left, int top, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf16(name));
    SetTwipsGeometry(label, left, top, 7875, 195);
    return label;
}

} // namespace

PhotoWindow::PhotoWindow(Prompts& prompts, Clock& clock, const ProgramFolder& folder,
                         QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_prompts(prompts), m_clock(clock),
      m_folder(folder), m_zoomSteps(ZoomSteps())
{
    setObjectName(QStringLiteral("photoWindow"));
    setWindowTitle(ProgramTitle());
    QPalette whiteOnBlack = palette();
    whiteOnBlack.setColor(QPalette::Window, Qt::black);
    whiteOnBlack.setColor(QPalette::WindowText, Qt::white);
    setPalette(whiteOnBlack);
    setAutoFillBackground(true);

    // Made before the panel, so the panel stays in front of a picture that reaches it.
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("picture"));
    // The pixmap stretches to the label's geometry, which is how each zoom step resizes the
    // picture.
    m_picture->setScaledContents(true);
    m_picture->hide();

    m_bottomPanel = new QWidget(this);
    m_bottomPanel->setObjectName(QStringLiteral("bottomPanel"));
    m_bottomPanel->setAutoFillBackground(true);
    m_hideButton = new QPushButton(QStringLiteral("&Hide"), m_bottomPanel);
    m_hideButton->setObjectName(QStringLiteral("hideButton"));
    SetTwipsGeometry(m_hideButton, 8415, 180, 1155, 315);
    m_subjectNameLabel =
        NameLabel(QStringLiteral("Subject: None"), u"subjectNameLabel", 165, 90, m_bottomPanel);
    m_pictureNameLabel =
        NameLabel(QStringLiteral("Image: None"), u"pictureNameLabel", 270, 315, m_bottomPanel);
    connect(m_hideButton, &QPushButton::clicked, this, &PhotoWindow::hidePicture);

    // The window covers the whole screen it is on.
    setGeometry(screen()->geometry());
    // Placed here as well, because a resize event may not have come before the window is first
    // shown.
    placeControls();
}

bool PhotoWindow::showImage(const QString& picture, const QString& subjectName)
{
    // On failure the names and the window stay as they were.
    if (!loadPicture(m_folder.resolve(picture), picture))
        return false;
    setNames(subjectName, picture);
    // Not a preview, so hiding this picture emits showImagesUnticked.
    m_preview = false;
    showAs(Qt::NonModal);
    // Comes after the show because zoom does nothing while the window is hidden.
    zoom();
    return true;
}

void PhotoWindow::zoom()
{
    if (!isVisible())
        return;
    // Raising the count first makes the pending step of any earlier zoom stop.
    zoomFrom(0, ++m_zoomRun);
}

bool PhotoWindow::loadPicture(const QString& path, const QString& shownName)
{
    QImageReader reader(path);
    // The picture is turned as the orientation stored in the file says.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        const QImageReader::ImageReaderError error = reader.error();
        // A file that holds no known or intact picture gets its own message; other errors go
        // through LoadError.
        if (error == QImageReader::UnsupportedFormatError ||
            error == QImageReader::InvalidDataError) {
            m_prompts.message(
                shownName + QLatin1Char('\r') +
                    QStringLiteral("This file is not an Image file or it is corrupt."),
                QStringLiteral("Invalid Image File"), Prompts::Icon::Exclamation,
                Prompts::Buttons::Ok);
        } else {
            ShowRunTimeError(m_prompts, LoadError(error, path));
        }
        return false;
    }

    // Scaled once to its full size on the screen, so that each zoom step only shrinks
    // a small picture, however large the file.
    const qreal ratio = devicePixelRatioF();
    const QSize full(TwipsToPixels(FullPictureTwips.width(), this),
                     TwipsToPixels(FullPictureTwips.height(), this));
    // The picture is scaled to device pixels and stretched to that box; with a ratio of 2, a
    // picture 400 by 300 on the screen holds 800 by 600 pixels.
    QPixmap pixmap = QPixmap::fromImage(
        picture.scaled(full * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    m_picture->setPixmap(pixmap);
    return true;
}

void PhotoWindow::showPreview(const QString& subjectName, const QString& pictureName)
{
    setNames(subjectName, pictureName);
    m_preview = true;
    // Stops a running zoom, so the picture stays at full size.
    ++m_zoomRun;
    showAs(Qt::ApplicationModal);
    placePicture(FullPictureTwips);
}

void PhotoWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

void PhotoWindow::hidePicture()
{
    // Hiding a preview emits nothing.
    if (!m_preview)
        emit showImagesUnticked();
    hide();
}

void PhotoWindow::setNames(const QString& subjectName, const QString& pictureName)
{
    m_subjectNameLabel->setText(QStringLiteral("Subject: ") + subjectName);
    m_pictureNameLabel->setText(QStringLiteral("Image: ") + pictureName);
}

void PhotoWindow::showAs(Qt::WindowModality modality)
{
    // Modality can only change while the window is hidden.
    if (isVisible() && windowModality() != modality)
        hide();
    // After the hide above, a visible window already has the wanted modality, so it is only
    // brought to the front.
    if (isVisible()) {
        raise();
        activateWindow();
    } else {
        setWindowModality(modality);
        setGeometry(screen()->geometry());
        showFullScreen();
    }
}

void PhotoWindow::placeControls()
{
    const int panelHeight = TwipsToPixels(PanelHeightTwips, this);
    // The panel spans the full width along the bottom edge.
    m_bottomPanel->setGeometry(0, height() - panelHeight, width(), panelHeight);
    m_hideButton->move(
        width() - (m_hideButton->width() + TwipsToPixels(HideButtonRightMarginTwips, this)),
        m_hideButton->y());
}

void PhotoWindow::placePicture(QSize twips)
{
    const QSize size(TwipsToPixels(twips.width(), this), TwipsToPixels(twips.height(), this));
    // The picture is centred: on a screen 1920 pixels wide, a picture 800 wide starts at x = 560.
    m_picture->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2,
                           size.width(), size.height());
    m_picture->show();
}

void PhotoWindow::zoomFrom(qsizetype step, int run)
{
    placePicture(m_zoomSteps.at(step));
    // The last step ends the chain.
    if (step + 1 == m_zoomSteps.size())
        return;
    m_clock.singleShot(ZoomFrameMs, this, [this, step, run] {
        // A zoom started again or stopped since this timer was set leaves the count changed, and
        // the chain ends here.
        if (run == m_zoomRun)
            zoomFrom(step + 1, run);
    });
}

} // namespace Chirpwise
