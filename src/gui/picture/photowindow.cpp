// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/picture/photowindow.h"

#include "core/clock.h"
#include "core/prompts.h"
#include "gui/picture/zoompicture.h"
#include "gui/picture/zoomsteps.h"
#include "gui/twips.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace Chirpwise {

namespace {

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

PhotoWindow::PhotoWindow(Clock& clock, const DataFolders& folders, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_clock(clock), m_folders(folders),
      m_loader(new PictureLoader(this))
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
    m_picture = new ZoomPicture(this);
    m_picture->setObjectName(QStringLiteral("picture"));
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
    connect(m_loader, &PictureLoader::decoded, this, &PhotoWindow::playerPictureDecoded);
    connect(m_loader, &PictureLoader::unreadable, this, &PhotoWindow::playerPictureUnreadable);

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
    m_loader->decode(path, shownPixels(), devicePixelRatioF());
}

void PhotoWindow::zoom()
{
    if (!isVisible())
        return;
    m_zoomSteps = ZoomSteps(fullPixels());
    zoomFrom(0, m_zooms.next());
}

void PhotoWindow::setPreviewPicture(const QPixmap& picture)
{
    m_previewPicture = picture;
    if (m_preview || isHidden())
        m_picture->setPixmap(picture);
}

void PhotoWindow::showPreview(const QString& subjectName, const QString& pictureName)
{
    setNames(subjectName, pictureName);
    m_preview = true;
    m_zooms.next();
    m_picture->setPixmap(m_previewPicture);
    showAs(Qt::ApplicationModal);
    placePicture(fullPixels());
}

void PhotoWindow::hidePreview()
{
    if (m_preview && isVisible())
        hide();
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
    m_loader->cancel();
    m_zooms.next();
    m_playerPicture = {};
}

void PhotoWindow::playerPictureDecoded(const QPixmap& picture)
{
    m_playerPicture.state = PlayerPictureState::Ready;
    m_playerPicture.pixmap = picture;
    showPlayerPicture();
}

void PhotoWindow::playerPictureUnreadable(PictureLoader::Error error)
{
    m_playerPicture.state = PlayerPictureState::Unreadable;
    emit pictureUnreadable(
        PictureLoader::unreadableText(error, m_playerPicture.path, m_playerPicture.pictureName));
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

QSize PhotoWindow::fullPixels() const
{
    return {TwipsToPixels(FullPictureTwips.width(), this),
            TwipsToPixels(FullPictureTwips.height(), this)};
}

QSize PhotoWindow::shownPixels() const
{
    return fullPixels() * devicePixelRatioF();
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

void PhotoWindow::placePicture(QSize size)
{
    m_picture->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2,
                           size.width(), size.height());
    m_picture->show();
}

void PhotoWindow::zoomFrom(qsizetype step, Generation::Token zoom)
{
    placePicture(m_zoomSteps.at(step));
    if (step + 1 == m_zoomSteps.size())
        return;
    m_clock.singleShot(ZoomFrameMs, this, [this, step, zoom] {
        if (m_zooms.isCurrent(zoom))
            zoomFrom(step + 1, zoom);
    });
}

} // namespace Chirpwise
