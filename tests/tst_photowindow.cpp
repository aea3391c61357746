// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/picture/photowindow.h"
#include "gui/picture/zoomsteps.h"
#include "gui/subject/picturepreview.h"
#include "gui/twips.h"
#include "support/fakeclock.h"
#include "support/fakeprompts.h"
#include "support/namedpipe.h"
#include "support/picturefixtures.h"
#include "support/windowchecks.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QtEndian>

#include <chrono>
#include <thread>

using namespace Chirpwise;

namespace {

// A 4 x 3 red GIF with one blue dot, made with ImageMagick: Qt reads GIF but cannot
// write it.
const QByteArray RedGif = QByteArray::fromHex(
    "47494638396104000300f00000ff00000000ff21f90400000000002c0000000004000300000204841d7705003b");

// Builds one photo window with everything it needs for a test: a fake clock that the tests advance
// by hand, fake prompts that record message boxes and beeps instead of showing them, and a
// temporary data folder. The members are declared in the order they depend on each other. The
// clock and folder exist before the window that takes them, and the preview is built after the
// window it refers to. Destruction runs in reverse, so the preview goes first.
struct Fixture
{
    // Zoom frames advance only when a test calls advance(), so every frame step can be checked at
    // an exact millisecond.
    FakeClock clock;
    // Collects each message box as text, title, icon and choices, and counts beeps, so the tests
    // can check what the user would have been told.
    FakePrompts prompts;
    QTemporaryDir folder;
    // A bare picture name passed to showImage is resolved against this folder, as the bare-name
    // rows below rely on.
    PhotoWindow window{clock, DataFolders(folder.path())};
    // The subject dialog's way to the window.
    PicturePreview preview{prompts, window};

    // Widgets are found by object name, so renaming a label in the window breaks these lookups
    // with a null pointer rather than a failed comparison.
    QLabel* label(const QString& name) const { return window.findChild<QLabel*>(name); }
    QLabel* picture() const { return label(QStringLiteral("picture")); }
    QPushButton* hideButton() const
    {
        return window.findChild<QPushButton*>(QStringLiteral("hideButton"));
    }

    // Full path of a file in the temporary data folder; the name may itself contain a subfolder.
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Checks that the write was complete. An empty byte array still creates an empty file,
        // which the "empty bitmap" row relies on.
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // A picture of one colour in the given format; "GIF" comes from bytes and is red.
    void writePicture(const QString& name, const QByteArray& format, QColor colour = Qt::red,
                      QSize size = QSize(40, 30)) const
    {
        // Qt has no GIF writer, so GIF rows get the fixed bytes whatever colour or size was asked
        // for.
        if (format == "GIF") {
            write(name, RedGif);
            return;
        }
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        // The format is passed explicitly, so a name such as parrot.jpg can hold a BMP and test
        // detection by content.
        QVERIFY(picture.save(path(name), format.constData()));
    }

    // The player's call, then the wait until its picture, decoded on a worker
    // thread, shows.
    void showAndWait(const QString& picture, const QString& subjectName)
    {
        // showImage returns before the picture is decoded. The window only becomes visible once
        // the worker's result arrives, so the wait polls the event loop until then.
        window.showImage(picture, subjectName);
        QTRY_VERIFY(window.isVisible());
    }

    // The size in pixels a picture takes at its full size on this screen.
    QSize shownPixels() const
    {
        // Converts twips to logical pixels per axis, then multiplies by the device pixel ratio to
        // get the pixmap's size in device pixels. For example, at a ratio of 2 a 9600 x 7200 twip
        // picture is twice its logical size.
        return QSize(TwipsToPixels(FullPictureTwips.width(), &window),
                     TwipsToPixels(FullPictureTwips.height(), &window)) *
               window.devicePixelRatioF();
    }

    QColor shownColour() const
    {
        // Samples the centre pixel, away from any edge where scaling may blend colours.
        const QImage shown = picture()->pixmap().toImage();
        return shown.pixelColor(shown.width() / 2, shown.height() / 2);
    }

    // Where a picture of that size in twips lies when centred on the screen, in the
    // window's coordinates.
    QRect centred(QSize twips) const
    {
        // Integer division floors an odd leftover to the left or top, so this must match the
        // window's own centring arithmetic pixel for pixel.
        const QSize size(TwipsToPixels(twips.width(), &window),
                         TwipsToPixels(twips.height(), &window));
        // The window is full screen, so the screen's geometry is the area the picture is centred
        // in.
        const QRect screen = window.screen()->geometry();
        const QPoint topLeft(screen.x() + (screen.width() - size.width()) / 2,
                             screen.y() + (screen.height() - size.height()) / 2);
        // The top-left is worked out in global coordinates and mapped back, so a screen not at the
        // origin still compares correctly.
        return QRect(window.mapFromGlobal(topLeft), size);
    }
};

// Loose thresholds let JPEG loss and scaling blends still count as red, while excluding blue and
// any mix of the two.
bool NearlyRed(const QColor& colour)
{
    return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
}

bool NearlyBlue(const QColor& colour)
{
    return colour.red() < 60 && colour.green() < 60 && colour.blue() > 200;
}

// The first bytes of a JPEG file: the decoder knows the format but finds no picture.
QByteArray CutJpeg()
{
    // A JPEG cut to 200 bytes, taken from a picture that did encode correctly.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return EncodedPicture(picture, "JPEG").left(200);
}

// A PNG file cut short after its header: the decoder knows its size but runs out
// of picture.
QByteArray CutPng()
{
    // The varied pattern gives the compressed data some bulk, so the cut at half the file lands in
    // the picture data rather than in the header.
    QImage picture(100, 80, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7 % 256, y * 3 % 256, x * y % 256));
    const QByteArray png = EncodedPicture(picture, "PNG");
    // Keeps the first half of the encoded bytes; the end chunk and the rest of the data are lost.
    return png.left(png.size() / 2);
}

// A 16-bit picture of 6000 x 4000 pixels in one colour: small as a file, but
// 192 MB once decoded, more than Qt decodes by default.
void WriteSixteenBitPicture(const QString& path)
{
    // Four 16-bit channels make 8 bytes per pixel: 6000 × 4000 × 8 = 192,000,000 bytes once
    // decoded.
    QImage picture(6000, 4000, QImage::Format_RGBX64);
    picture.fill(Qt::red);
    QVERIFY(picture.save(path, "PNG"));
}

// The beginning of a PNG file whose header claims a picture of that size; no
// picture data follows.
QByteArray PngHeader(QSize size)
{
    // IHDR's 13 bytes: width and height as big-endian 32-bit values, then bit depth, colour type,
    // and compression, filter and interlace bytes left at zero.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(size.width()), header.data());
    qToBigEndian<quint32>(quint32(size.height()), header.data() + 4);
    header[8] = 8; // bits per channel
    header[9] = 2; // RGB
    // Builds one PNG chunk: a big-endian length of the data only, the four-byte type, the data,
    // and a CRC taken over type and data.
    const auto chunk = [](const QByteArray& type, const QByteArray& data) {
        const QByteArray typed = type + data;
        // The standard CRC-32 that PNG chunks carry, computed bit by bit with the reflected
        // polynomial and an all-ones start, then inverted at the end.
        quint32 crc = 0xFFFFFFFF;
        for (const char byte : typed) {
            crc ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
        QByteArray bytes(4, '\0');
        qToBigEndian<quint32>(quint32(data.size()), bytes.data());
        QByteArray check(4, '\0');
        qToBigEndian<quint32>(~crc, check.data());
        return bytes + typed + check;
    };
    // The header is read up to the first picture data, which need not be whole.
    return QByteArrayLiteral("\x89PNG\r\n\x1a\n") + chunk("IHDR", header) +
           chunk("IDAT", QByteArrayLiteral("\x78\x9c")) + chunk("IEND", QByteArray());
}

// Records the subject named in the window each time it shows.
class ShowRecorder : public QObject
{
public:
    // Watches the window's events without taking ownership of the window. The window must outlive
    // the recorder, which it does in the tests because the Fixture is declared first.
    explicit ShowRecorder(PhotoWindow& window) : m_window(window)
    {
        window.installEventFilter(this);
    }

    // One entry per Show event, in order. A picture that showed late under a dropped subject's
    // name would appear here.
    QStringList shownSubjects;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Reads the caption at the moment of showing, so the entry tells which subject the window
        // was shown for, even if the caption changes later.
        if (watched == &m_window && event->type() == QEvent::Show)
            shownSubjects
                << m_window.findChild<QLabel*>(QStringLiteral("subjectNameLabel"))->text();
        // Returning false lets every event go on to the window unchanged.
        return false;
    }

private:
    PhotoWindow& m_window;
};

// How the next subject differs from the one whose decode was kept: by name, or by the same name
// after a hide.
enum class NextSubject
{
    OtherName,
    AfterHide,
};

// Which way a picture reaches the window: the player's showImage with its zoom, or the subject
// dialog's load followed by showPreview.
enum class Path
{
    Player,
    Preview,
};

// The three ways a second zoom can start while one is running.
enum class Restart
{
    Zoom,
    ShowImage,
    HideAndShowImage,
};

} // namespace

// Each slot with a matching _data slot runs once per data row. Every test builds its own Fixture,
// so no window, clock or temporary folder carries over between rows.
class PhotoWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each step is the previous one times 1.2, rounded: 96 × 1.2 = 115.2 gives 115, and 115 × 1.2
    // = 138. After 9158 × 6869 the next step would exceed the full size, so the last step is
    // clamped to exactly 9600 × 7200, giving 27 steps in all.
    void zoomGrowsByAFifthToExactlyTheFullSize()
    {
        const QList<QSize> expected{
            {96, 72},     {115, 86},    {138, 104},   {166, 124},   {199, 149},   {239, 179},
            {287, 215},   {344, 258},   {413, 310},   {495, 372},   {594, 446},   {713, 535},
            {856, 642},   {1027, 770},  {1233, 924},  {1479, 1109}, {1775, 1331}, {2130, 1597},
            {2556, 1917}, {3067, 2300}, {3680, 2760}, {4416, 3312}, {5300, 3975}, {6360, 4770},
            {7632, 5724}, {9158, 6869}, {9600, 7200},
        };
        QCOMPARE(ZoomSteps(FullPictureTwips), expected);
    }

    void windowCoversTheScreenInBlackWithoutBorder()
    {
        // Checks the state before anything is shown: hidden window, hidden picture, and "None"
        // captions.
        Fixture f;
        QVERIFY(f.window.isWindow());
        QCOMPARE(f.window.windowType(), Qt::Tool);
        QVERIFY(f.window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(f.window.objectName(), QStringLiteral("photoWindow"));
        QVERIFY(f.window.isHidden());
        QVERIFY(f.picture()->isHidden());
        QCOMPARE(f.label(QStringLiteral("subjectNameLabel"))->text(),
                 QStringLiteral("Subject: None"));
        QCOMPARE(f.label(QStringLiteral("pictureNameLabel"))->text(),
                 QStringLiteral("Image: None"));

        f.writePicture(QStringLiteral("parrot.bmp"), "BMP");
        f.showAndWait(QStringLiteral("parrot.bmp"), QStringLiteral("Polly"));
        // Frame geometry, not geometry, is compared, so any frame would make the two differ.
        QCOMPARE(f.window.frameGeometry(), f.window.screen()->geometry());
        QVERIFY(f.window.windowState().testFlag(Qt::WindowFullScreen));
        QCOMPARE(f.window.palette().color(QPalette::Window), QColor(Qt::black));

        // The captions and the Hide button sit on a panel across the bottom, the
        // button at its right.
        QCOMPARE(f.hideButton()->text(), QStringLiteral("&Hide"));
        const QWidget* panel = f.hideButton()->parentWidget();
        // A QRect's bottom is top + height - 1, so a panel flush with the window's bottom edge has
        // its bottom-left at y = height - 1.
        QCOMPARE(panel->geometry().bottomLeft(), QPoint(0, f.window.height() - 1));
        QCOMPARE(panel->width(), f.window.width());
        QVERIFY(panel->rect().contains(f.hideButton()->geometry()));
        // The button starts right of the picture caption's last pixel, so the two never overlap.
        QVERIFY(f.hideButton()->geometry().left() >
                f.label(QStringLiteral("pictureNameLabel"))->geometry().right());
    }

    // One row per desktop font provided by the window-check support code.
    void captionsAreNeverClipped_data() { AddDesktopFontRows(); }

    void captionsAreNeverClipped()
    {
        QFETCH(QFont, font);
        // The desktop font is set for the scope of this row only, and before the Fixture, so the
        // window is built with it.
        const DesktopFontScope desktopFont(font);
        Fixture f;
        // A long file name and a long subject name stress the caption widths.
        const QString picture =
            QStringLiteral("African grey parrot on its perch by the kitchen window.jpg");
        f.writePicture(picture, "JPEG");
        f.showAndWait(picture, QStringLiteral("Good morning, Polly, would you like a cracker "
                                              "and a cup of tea before the news"));
        // Clipping is only measured once the window is exposed and its layout has sized the
        // labels.
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QCOMPARE(f.label(QStringLiteral("pictureNameLabel"))->text(),
                 QStringLiteral("Image: ") + picture);
        QCOMPARE(ClippedCaptions(&f.window), QStringList());
        // The panel lies wholly on the screen.
        const QWidget* panel = f.hideButton()->parentWidget();
        QVERIFY(f.window.rect().contains(panel->geometry()));
    }

    // The background stays black; the captions take the desktop's lightest text
    // colour, so a light theme's dark text does not vanish on black.
    void captionsStayReadableOnBlack_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("caption");
        // In each row the expected caption is the lighter of the window text and window colours:
        // black against #efefef gives #efefef, and #dddddd against #303030 gives #dddddd.
        QTest::newRow("light theme")
            << QColor(Qt::black) << QColor(0xef, 0xef, 0xef) << QColor(0xef, 0xef, 0xef);
        QTest::newRow("dark theme")
            << QColor(0xdd, 0xdd, 0xdd) << QColor(0x30, 0x30, 0x30) << QColor(0xdd, 0xdd, 0xdd);
    }

    void captionsStayReadableOnBlack()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, window);
        QFETCH(QColor, caption);
        const QPalette desktop = QApplication::palette();
        // The scope guard restores the application palette however the test leaves, even when a
        // failed comparison returns early, so later tests see the desktop's own palette.
        const auto restore = qScopeGuard([&desktop] { QApplication::setPalette(desktop); });
        QPalette theme = desktop;
        theme.setColor(QPalette::WindowText, text);
        theme.setColor(QPalette::Window, window);
        // BrightText is set equal to Window, so each row's expected caption is one of the two
        // colours the row chose.
        theme.setColor(QPalette::BrightText, window);
        QApplication::setPalette(theme);
        // The Fixture is built after the palette changes, so the window takes its colours from the
        // test theme.
        Fixture f;
        const QLabel* name = f.label(QStringLiteral("subjectNameLabel"));
        QCOMPARE(f.window.palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(name->palette().color(name->foregroundRole()), caption);
    }

    void everyWayOfHidingDoesWhatHideDoes_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("turnedOff");
        // Four hiding actions, each crossed with both ways of showing, make eight rows. Only the
        // player's showing expects the untick signal, once.
        for (const QString& action :
             {QStringLiteral("the Hide button"), QStringLiteral("Escape"),
              QStringLiteral("click on the picture"), QStringLiteral("click on a caption")}) {
            QTest::addRow("%s, shown by the player", qPrintable(action)) << false << action << 1;
            QTest::addRow("%s, preview", qPrintable(action)) << true << action << 0;
        }
    }

    // Each hides the window and turns pictures off only for the player: the
    // full-screen window never keeps covering the main window's End button.
    void everyWayOfHidingDoesWhatHideDoes()
    {
        QFETCH(bool, preview);
        QFETCH(QString, action);
        QFETCH(int, turnedOff);
        Fixture f;
        QSignalSpy unticked(&f.window, &PhotoWindow::showImagesUnticked);
        f.writePicture(QStringLiteral("parrot.bmp"), "BMP");
        // The preview path must load the file first; showPreview then shows what that load
        // decoded.
        if (preview) {
            QVERIFY(
                f.preview.load(f.path(QStringLiteral("parrot.bmp")), QStringLiteral("parrot.bmp")));
            f.window.showPreview(QStringLiteral("Polly"), QStringLiteral("parrot.bmp"));
        } else {
            f.showAndWait(QStringLiteral("parrot.bmp"), QStringLiteral("Polly"));
        }
        // The window must be active for the Escape key, sent to its window handle, to reach it.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));

        // A click anywhere on the picture or on a caption hides the window just as the Hide button
        // does.
        if (action == QStringLiteral("the Hide button"))
            QTest::mouseClick(f.hideButton(), Qt::LeftButton);
        else if (action == QStringLiteral("Escape"))
            QTest::keyClick(f.window.windowHandle(), Qt::Key_Escape);
        else if (action == QStringLiteral("click on the picture"))
            QTest::mouseClick(f.picture(), Qt::LeftButton);
        else
            QTest::mouseClick(f.label(QStringLiteral("subjectNameLabel")), Qt::LeftButton);
        QVERIFY(f.window.isHidden());
        // The signal count tells the two ways apart: one for a window the player showed, zero for
        // a preview.
        QCOMPARE(unticked.count(), turnedOff);
    }

    void showImageReturnsAtOnceAndTheZoomGrowsOneStepPerFrame()
    {
        Fixture f;
        f.writePicture(QStringLiteral("parrot.bmp"), "BMP");
        f.window.showImage(QStringLiteral("parrot.bmp"), QStringLiteral("Polly"));
        // The fake clock is still at zero, so showImage did not wait on it.
        QCOMPARE(f.clock.monotonicMs(), 0);
        // The window shows once the picture is decoded, and the zoom starts then.
        QVERIFY(f.window.isHidden());
        // zoom() is called while the window is still hidden, before the decode ends. The check
        // after the wait shows the zoom starts once the picture shows, at its first step.
        f.window.zoom();
        QTRY_VERIFY(f.window.isVisible());
        QCOMPARE(f.clock.monotonicMs(), 0);

        const QList<QSize> steps = ZoomSteps(FullPictureTwips);
        QCOMPARE(f.picture()->geometry(), f.centred(steps.first()));
        QVERIFY(f.picture()->isVisible());
        // Each step holds for exactly ZoomFrameMs: one millisecond before the frame boundary the
        // previous step still shows, and at the boundary the next one does.
        for (qsizetype i = 1; i < steps.size(); ++i) {
            f.clock.advance(ZoomFrameMs - 1);
            QCOMPARE(f.picture()->geometry(), f.centred(steps.at(i - 1)));
            f.clock.advance(1);
            QCOMPARE(f.picture()->geometry(), f.centred(steps.at(i)));
        }
        // About half a second from the first step to the full size.
        QVERIFY2(f.clock.monotonicMs() >= 400 && f.clock.monotonicMs() <= 600,
                 qPrintable(QString::number(f.clock.monotonicMs())));

        // Time well past the last step leaves the picture at full size and visible; the zoom does
        // not wrap or hide.
        f.clock.advance(1000);
        QCOMPARE(f.picture()->geometry(), f.centred(QSize(9600, 7200)));
        QVERIFY(f.picture()->isVisible());
    }

    void aNewZoomRestartsARunningOne_data()
    {
        QTest::addColumn<Restart>("restart");
        QTest::newRow("zoom again") << Restart::Zoom;
        QTest::newRow("show the picture again") << Restart::ShowImage;
        QTest::newRow("hidden by the player, then shown") << Restart::HideAndShowImage;
    }

    void aNewZoomRestartsARunningOne()
    {
        QFETCH(Restart, restart);
        Fixture f;
        f.writePicture(QStringLiteral("parrot.bmp"), "BMP");
        f.showAndWait(QStringLiteral("parrot.bmp"), QStringLiteral("Polly"));
        const QList<QSize> steps = ZoomSteps(FullPictureTwips);
        // Ten and a half frames in, the zoom is at step 10, halfway through that frame.
        f.clock.advance(10 * ZoomFrameMs + ZoomFrameMs / 2);
        QCOMPARE(f.picture()->geometry(), f.centred(steps.at(10)));

        switch (restart) {
        case Restart::Zoom:
            f.window.zoom();
            break;
        case Restart::HideAndShowImage:
            f.window.hide();
            f.showAndWait(QStringLiteral("parrot.bmp"), QStringLiteral("Polly"));
            break;
        case Restart::ShowImage:
            f.window.showImage(QStringLiteral("parrot.bmp"), QStringLiteral("Polly"));
            break;
        }
        // Whichever way the restart came, it shows the first step at once, with no extra clock
        // time.
        QCOMPARE(f.picture()->geometry(), f.centred(steps.at(0)));
        // Only the new zoom goes on: at no moment may a step of the old one show.
        for (int ms = 1; ms <= 12 * ZoomFrameMs; ++ms) {
            f.clock.advance(1);
            QCOMPARE(f.picture()->geometry(), f.centred(steps.at(ms / ZoomFrameMs)));
        }
    }

    void zoomDoesNothingWhileHidden()
    {
        Fixture f;
        // zoom() on a window never shown neither shows it nor the picture, even after a second of
        // frames.
        f.window.zoom();
        f.clock.advance(1000);
        QVERIFY(f.window.isHidden());
        QVERIFY(f.picture()->isHidden());
    }

    void showImageLoadsPicturesAndNamesThem_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("bareName");
        QTest::newRow("bitmap") << QStringLiteral("parrot.bmp") << QByteArray("BMP") << false;
        QTest::newRow("JPEG") << QStringLiteral("parrot.jpg") << QByteArray("JPEG") << false;
        QTest::newRow("GIF") << QStringLiteral("parrot.gif") << QByteArray("GIF") << false;
        QTest::newRow("bitmap named .jpg")
            << QStringLiteral("parrot.jpg") << QByteArray("BMP") << false;
        QTest::newRow("bare name from the program folder")
            << QStringLiteral("parrot.bmp") << QByteArray("BMP") << true;
    }

    void showImageLoadsPicturesAndNamesThem()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, format);
        QFETCH(bool, bareName);
        Fixture f;
        f.writePicture(file, format);
        // A bare name is passed as it stands and resolved against the data folder; other rows pass
        // the full path. The caption shows the name exactly as given.
        const QString name = bareName ? file : f.path(file);

        f.showAndWait(name, QStringLiteral("Polly wants a cracker"));
        QCOMPARE(f.label(QStringLiteral("subjectNameLabel"))->text(),
                 QStringLiteral("Subject: Polly wants a cracker"));
        QCOMPARE(f.label(QStringLiteral("pictureNameLabel"))->text(),
                 QStringLiteral("Image: ") + name);
        const QImage shown = f.picture()->pixmap().toImage();
        QVERIFY(!shown.isNull());
        // A corner pixel is checked, so the picture fills its label to the edge rather than only
        // near the centre.
        QVERIFY(NearlyRed(shown.pixelColor(shown.width() - 1, shown.height() - 1)));
        // A successful showing neither opens a box nor beeps.
        QVERIFY(f.prompts.messages.isEmpty());
        QCOMPARE(f.prompts.beeps, 0);
    }

    void aSubjectsPictureIsDecodedOnceForAllItsRepetitions_data()
    {
        QTest::addColumn<NextSubject>("next");
        QTest::newRow("a subject of another name") << NextSubject::OtherName;
        QTest::newRow("the same subject after the player hid it") << NextSubject::AfterHide;
    }

    void aSubjectsPictureIsDecodedOnceForAllItsRepetitions()
    {
        QFETCH(NextSubject, next);
        Fixture f;
        f.writePicture(QStringLiteral("parrot.jpg"), "JPEG", Qt::red);
        f.showAndWait(QStringLiteral("parrot.jpg"), QStringLiteral("Polly"));
        // The first repetition decodes the red file.
        QVERIFY(NearlyRed(f.shownColour()));

        // The file changes on disk; the subject's later repetitions still show the
        // picture decoded at its first, so none of them read the file again.
        f.writePicture(QStringLiteral("parrot.jpg"), "JPEG", Qt::blue);
        // Repetitions 2 to 4 are checked as visible right after showImage, with no wait. The kept
        // decode is shown synchronously, and each restarts the zoom at its first step.
        for (int repetition = 2; repetition <= 4; ++repetition) {
            f.clock.advance(qint64{3} * ZoomFrameMs);
            f.window.showImage(QStringLiteral("parrot.jpg"), QStringLiteral("Polly"));
            f.window.zoom();
            QVERIFY(f.window.isVisible());
            QCOMPARE(f.picture()->geometry(), f.centred(ZoomSteps(FullPictureTwips).first()));
            QVERIFY(NearlyRed(f.shownColour()));
        }
        // After every worker finishes, the picture is still red, so no later repetition started a
        // decode of the now blue file.
        SettleDecodes();
        QVERIFY(NearlyRed(f.shownColour()));

        // The next subject reads its picture afresh.
        QString subject = QStringLiteral("Polly");
        // Either a different name, or the same name after the player's hide, ends the kept decode.
        // The file is then read again and shows blue.
        if (next == NextSubject::OtherName)
            subject = QStringLiteral("Jacko");
        else
            f.window.hide();
        f.window.showImage(QStringLiteral("parrot.jpg"), subject);
        QTRY_VERIFY(f.window.isVisible() && NearlyBlue(f.shownColour()));
        QCOMPARE(f.label(QStringLiteral("subjectNameLabel"))->text(),
                 QStringLiteral("Subject: ") + subject);
    }

    void thePictureIsDecodedAtTheSizeItIsShown_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("fileSize");
        QTest::addColumn<bool>("turned");
        // Each of the four files is tried both by the player and by the preview, making eight
        // rows.
        for (const auto& [path, name] :
             {std::pair(Path::Player, "player"), std::pair(Path::Preview, "preview")}) {
            QTest::addRow("%s: large JPEG", name)
                << path << QByteArray("JPEG") << QSize(2400, 1800) << false;
            QTest::addRow("%s: wide JPEG", name)
                << path << QByteArray("JPEG") << QSize(3000, 1000) << false;
            QTest::addRow("%s: small bitmap", name)
                << path << QByteArray("BMP") << QSize(40, 30) << false;
            // Rotate90 is written as an orientation in the JPEG file, so the pixels are stored as
            // drawn and the decoder has to turn them.
            QTest::addRow("%s: JPEG to be turned upright", name)
                << path << QByteArray("JPEG") << QSize(1600, 1200) << true;
        }
    }

    void thePictureIsDecodedAtTheSizeItIsShown()
    {
        QFETCH(Path, path);
        QFETCH(QByteArray, format);
        QFETCH(QSize, fileSize);
        QFETCH(bool, turned);
        Fixture f;
        // Red at the left, blue at the right; a turned file shows red above blue.
        QImage picture(fileSize, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = picture.width() / 2; x < picture.width(); ++x)
                picture.setPixelColor(x, y, Qt::blue);
        // The .pic name has no known extension, so the format must come from the file's content.
        QImageWriter writer(f.path(QStringLiteral("parrot.pic")), format);
        if (turned)
            writer.setTransformation(QImageIOHandler::TransformationRotate90);
        QVERIFY2(writer.write(picture), qPrintable(writer.errorString()));

        if (path == Path::Player) {
            f.showAndWait(QStringLiteral("parrot.pic"), QStringLiteral("Polly"));
        } else {
            QVERIFY(
                f.preview.load(f.path(QStringLiteral("parrot.pic")), QStringLiteral("parrot.pic")));
            f.window.showPreview(QStringLiteral("Polly"), QStringLiteral("parrot.pic"));
        }
        QTRY_VERIFY(!f.picture()->pixmap().isNull());
        const QPixmap shown = f.picture()->pixmap();
        // Every file, whether 40 x 30, 2400 x 1800 or the 3:1 wide 3000 x 1000, is decoded
        // straight to the full shown size, not to its own size.
        QCOMPARE(shown.size(), f.shownPixels());
        const QImage image = shown.toImage();
        // Samples at a quarter and three quarters, away from the seam where scaling blends red and
        // blue.
        const QPoint first(image.width() / 4, image.height() / 4);
        const QPoint second = turned ? QPoint(image.width() / 4, image.height() * 3 / 4)
                                     : QPoint(image.width() * 3 / 4, image.height() / 4);
        QVERIFY(NearlyRed(image.pixelColor(first)));
        QVERIFY(NearlyBlue(image.pixelColor(second)));
    }

    void aDecodeTheWindowNoLongerWaitsForIsDropped_data()
    {
        QTest::addColumn<bool>("anotherSubject");
        QTest::newRow("another subject's picture asked for") << true;
        QTest::newRow("hidden by the player") << false;
    }

    void aDecodeTheWindowNoLongerWaitsForIsDropped()
    {
        QFETCH(bool, anotherSubject);
        Fixture f;
        // The recorder is installed before anything shows, so every Show is counted.
        ShowRecorder shows(f.window);
        // The first picture is large, so that its decode ends after the window has
        // moved on.
        f.writePicture(QStringLiteral("large.jpg"), "JPEG", Qt::red, QSize(4000, 3000));
        f.writePicture(QStringLiteral("small.bmp"), "BMP", Qt::blue);
        // The large decode is still running when the window moves on, either to a second subject
        // or to hidden.
        f.window.showImage(QStringLiteral("large.jpg"), QStringLiteral("Polly"));
        if (anotherSubject)
            f.window.showImage(QStringLiteral("small.bmp"), QStringLiteral("Jacko"));
        else
            f.window.hide();
        f.window.zoom();
        // Waits for every worker, including the large one, so its late result has had its chance
        // to show.
        SettleDecodes();

        if (anotherSubject) {
            QVERIFY(f.window.isVisible());
            // Only Jacko's showing is recorded. Polly's decode ended later and neither showed the
            // window nor changed its caption.
            QCOMPARE(shows.shownSubjects, QStringList{QStringLiteral("Subject: Jacko")});
            QCOMPARE(f.label(QStringLiteral("pictureNameLabel"))->text(),
                     QStringLiteral("Image: small.bmp"));
            QVERIFY(NearlyBlue(f.shownColour()));
        } else {
            QVERIFY(f.window.isHidden());
            QVERIFY(shows.shownSubjects.isEmpty());
        }
    }

    void anUnreadablePictureIsSignalledOncePerSubjectWithoutABox_data()
    {
        // The file is written when it has bytes; %1 stands for the name it is shown by.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QString noPicture =
            QStringLiteral("The picture %1 is not shown: it is not a picture or it is corrupt.");
        QTest::newRow("text named .jpg")
            << QStringLiteral("notes.jpg") << QByteArray("Polly wants a cracker\n") << noPicture;
        QTest::newRow("JPEG cut short") << QStringLiteral("cut.jpg") << CutJpeg() << noPicture;
        QTest::newRow("missing file")
            << QStringLiteral("gone.bmp") << QByteArray()
            << QStringLiteral("The picture %1 is not shown: File not found.");
        QTest::newRow("missing folder")
            << QStringLiteral("gone/parrot.bmp") << QByteArray()
            << QStringLiteral("The picture %1 is not shown: Path not found.");
        QTest::newRow("a folder") << QStringLiteral("pictures") << QByteArray()
                                  << QStringLiteral(
                                         "The picture %1 is not shown: Path/File access error.");
    }

    void anUnreadablePictureIsSignalledOncePerSubjectWithoutABox()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        Fixture f;
        // The folder is made for every row, so the "a folder" row finds a directory where a
        // picture is expected.
        QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("pictures")));
        if (!bytes.isEmpty())
            f.write(file, bytes);
        // A bare name is taken from the program folder, a name with a folder as written.
        const QString name = file.contains(QLatin1Char('/')) ? f.path(file) : file;
        QSignalSpy unreadable(&f.window, &PhotoWindow::pictureUnreadable);

        // Three showings of the same subject, each with a zoom and a second of clock time, as the
        // player would repeat a subject.
        const auto playRepetitions = [&f, &name] {
            for (int repetition = 1; repetition <= 3; ++repetition) {
                f.window.showImage(name, QStringLiteral("Polly"));
                f.window.zoom();
                f.clock.advance(1000);
            }
        };
        playRepetitions();
        // The report comes from the worker, so the test polls until it arrives.
        QTRY_COMPARE(unreadable.count(), 1);
        // A second round of the same subject, with no hide between, adds no report.
        playRepetitions();
        SettleDecodes();
        QCOMPARE(unreadable.count(), 1);
        // The text carries the name as passed to showImage, bare or full.
        QCOMPARE(unreadable.first().first().toString(), text.arg(name));
        QVERIFY(f.window.isHidden());
        QVERIFY(f.prompts.messages.isEmpty());
        QCOMPARE(f.prompts.beeps, 0);

        // The player hides the window at the end of a subject; the next subject with
        // that picture is told again.
        f.window.hide();
        // After the hide the same subject counts as new and is reported once more.
        playRepetitions();
        QTRY_COMPARE(unreadable.count(), 2);
        QVERIFY(f.prompts.messages.isEmpty());
    }

    void previewReportsAFileThatIsNoPicture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text named .jpg")
            << QStringLiteral("notes.jpg") << QByteArray("Polly wants a cracker\n");
        QTest::newRow("text named .gif") << QStringLiteral("notes.gif") << QByteArray("GIF? no\n");
        QTest::newRow("empty bitmap") << QStringLiteral("empty.bmp") << QByteArray();
        QTest::newRow("JPEG cut short") << QStringLiteral("cut.jpg") << CutJpeg();
    }

    void previewReportsAFileThatIsNoPicture()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        Fixture f;
        f.write(file, bytes);

        // load() rejects the file at once and returns false, without showing the window.
        QVERIFY(!f.preview.load(f.path(file), file));
        QVERIFY(f.window.isHidden());
        QCOMPARE(f.prompts.messages.size(), 1);
        const FakePrompts::Message& box = f.prompts.messages.first();
        // Name and explanation are joined by a lone carriage return.
        QCOMPARE(box.text,
                 file + QStringLiteral("\rThis file is not an Image file or it is corrupt."));
        QCOMPARE(box.title, QStringLiteral("Invalid Image File"));
        QCOMPARE(box.icon, Prompts::Icon::Exclamation);
        // A box with no choices is a plain message.
        QVERIFY(!box.choices);
        QCOMPARE(f.prompts.beeps, 0);
        // The failed load leaves the picture caption at its default.
        QCOMPARE(f.label(QStringLiteral("pictureNameLabel"))->text(),
                 QStringLiteral("Image: None"));
    }

    void previewGivesTheRunTimeErrorReportForAFileThatCannotBeOpened_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing file")
            << QStringLiteral("gone.bmp")
            << QStringLiteral("Run-time error '53':\r\n\r\nFile not found\r\n");
        QTest::newRow("missing folder")
            << QStringLiteral("gone/parrot.bmp")
            << QStringLiteral("Run-time error '76':\r\n\r\nPath not found\r\n");
        QTest::newRow("a folder") << QStringLiteral("pictures")
                                  << QStringLiteral(
                                         "Run-time error '75':\r\n\r\nPath/File access error\r\n");
    }

    void previewGivesTheRunTimeErrorReportForAFileThatCannotBeOpened()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        Fixture f;
        QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("pictures")));

        QVERIFY(!f.preview.load(f.path(file), file));
        QVERIFY(f.window.isHidden());
        // Unlike the invalid-picture box, this report beeps once and uses the program's name as
        // its title.
        QCOMPARE(f.prompts.beeps, 1);
        QCOMPARE(f.prompts.messages.size(), 1);
        const FakePrompts::Message& box = f.prompts.messages.first();
        QCOMPARE(box.text, text);
        QCOMPARE(box.title, QStringLiteral("Chirpwise"));
        QCOMPARE(box.icon, Prompts::Icon::Exclamation);
        QVERIFY(!box.choices);
    }

    // A named pipe with no writer would hold the reader in open() for ever: the
    // window's decode, so that the program could not end, or the subject dialog.
    void aPictureThatIsANamedPipeIsRefusedWithoutWaiting()
    {
        Fixture f;
        const NamedPipe pipe(QStringLiteral("parrot.jpg"));
        QVERIFY(pipe.isMade());
        QSignalSpy unreadable(&f.window, &PhotoWindow::pictureUnreadable);

        f.window.showImage(pipe.path(), QStringLiteral("Polly"));
        // The window's decode must give up within two seconds instead of blocking in open().
        QTRY_COMPARE_WITH_TIMEOUT(unreadable.count(), 1, 2000);
        QCOMPARE(unreadable.first().first().toString(),
                 QStringLiteral("The picture %1 is not shown: Path/File access error.")
                     .arg(pipe.path()));
        QVERIFY(f.window.isHidden());

        // The preview's load on the same pipe fails at once with the access error report.
        QVERIFY(!f.preview.load(pipe.path(), QStringLiteral("parrot.jpg")));
        QCOMPARE(
            f.prompts.messageTexts(),
            QStringList{QStringLiteral("Run-time error '75':\r\n\r\nPath/File access error\r\n")});
        // No reader was ever left blocked on the pipe.
        QVERIFY(!pipe.heldAReader());
    }

    void aLargePictureShows_data()
    {
        QTest::addColumn<Path>("path");
        QTest::newRow("player") << Path::Player;
        QTest::newRow("preview") << Path::Preview;
    }

    void aLargePictureShows()
    {
        QFETCH(Path, path);
        Fixture f;
        const QString name = QStringLiteral("parrot.png");
        WriteSixteenBitPicture(f.path(name));

        if (path == Path::Player) {
            f.window.showImage(name, QStringLiteral("Polly"));
            // Decoding 192 MB of source can be slow, so the wait allows up to 30 seconds.
            QTRY_VERIFY_WITH_TIMEOUT(f.window.isVisible(), 30000);
        } else {
            QVERIFY(f.preview.load(f.path(name), name));
            f.window.showPreview(QStringLiteral("Polly"), name);
            QTRY_VERIFY_WITH_TIMEOUT(!f.picture()->pixmap().isNull(), 30000);
        }
        // The pixmap is still at the full shown size, so the large source decodes despite Qt's
        // default allocation limit.
        QCOMPARE(f.picture()->pixmap().size(), f.shownPixels());
        QVERIFY(NearlyRed(f.shownColour()));
        QVERIFY(f.prompts.messages.isEmpty());
    }

    // A picture of more pixels than are ever decoded is refused from its header,
    // before any of it is decoded.
    void aPictureOfTooManyPixelsIsRefusedFromItsHeader_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("30000 x 30000") << QSize(30000, 30000);
        // 10000 × 5001 = 50,010,000 pixels, just above 50 million; 30000 × 30000 is 900 million.
        QTest::newRow("just over the limit") << QSize(10000, 5001);
    }

    void aPictureOfTooManyPixelsIsRefusedFromItsHeader()
    {
        QFETCH(QSize, size);
        Fixture f;
        const QString name = QStringLiteral("huge.png");
        // Only the header is written, so a refusal that tried to decode would fail on missing data
        // instead of the pixel count.
        f.write(name, PngHeader(size));
        QSignalSpy unreadable(&f.window, &PhotoWindow::pictureUnreadable);

        f.window.showImage(name, QStringLiteral("Polly"));
        QTRY_COMPARE(unreadable.count(), 1);
        QCOMPARE(unreadable.first().first().toString(),
                 QStringLiteral("The picture huge.png is not shown: it has more than 50 million "
                                "pixels."));
        QVERIFY(f.window.isHidden());

        // The preview refuses the same file with its own box, titled for the size.
        QVERIFY(!f.preview.load(f.path(name), name));
        QCOMPARE(f.prompts.messages.size(), 1);
        const FakePrompts::Message& box = f.prompts.messages.first();
        QCOMPARE(box.text, QStringLiteral("huge.png\rThis picture has more than 50 million "
                                          "pixels, so it cannot be shown."));
        QCOMPARE(box.title, QStringLiteral("Image Too Large"));
        QCOMPARE(box.icon, Prompts::Icon::Exclamation);
    }

    // The program ends without waiting for a decode: the loader's end calls off
    // the decode still running, which stops at its next read of the file.
    void theLoadersEndCallsOffItsDecode()
    {
        // Uses its own folder and a bare PictureLoader, with no window, so only the loader's
        // teardown is timed.
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("parrot.png"));
        WriteSixteenBitPicture(path);
        const QSize shown(800, 600);

        QElapsedTimer whole;
        whole.start();
        {
            // A full decode is timed first, in a scope, to give a baseline for this machine.
            PictureLoader loader;
            QSignalSpy decoded(&loader, &PictureLoader::decoded);
            loader.decode(path, shown, 1);
            QTRY_COMPARE_WITH_TIMEOUT(decoded.count(), 1, 30000);
        }
        const qint64 wholeMs = whole.elapsed();

        auto loader = std::make_unique<PictureLoader>();
        loader->decode(path, shown, 1);
        // After a fifth of the baseline, about four fifths of the decode would still be left. For
        // example, with a 1000 ms baseline the loader dies 200 ms in, and the pool must drain in
        // under 333 ms rather than the 800 ms it would take to finish.
        std::this_thread::sleep_for(std::chrono::milliseconds(wholeMs / 5));
        loader.reset();
        QElapsedTimer rest;
        rest.start();
        // The loader is gone, so the wait is for its worker alone to stop.
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY2(rest.elapsed() < wholeMs / 3,
                 qPrintable(QStringLiteral("%1 ms after the end of a decode of %2 ms")
                                .arg(rest.elapsed())
                                .arg(wholeMs)));
    }

    void aPictureCorruptPastItsHeaderIsReportedOnceDecoded_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("preview");
        // Each corrupt file is tried once loaded only and once also previewed.
        for (const bool preview : {false, true}) {
            const char* when = preview ? "previewed" : "loaded";
            QTest::addRow("JPEG with a broken scan, %s", when)
                << QStringLiteral("torn.jpg") << TornJpeg() << preview;
            QTest::addRow("PNG cut short, %s", when)
                << QStringLiteral("cut.png") << CutPng() << preview;
        }
    }

    void aPictureCorruptPastItsHeaderIsReportedOnceDecoded()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, preview);
        Fixture f;
        f.write(file, bytes);
        QSignalSpy unreadable(&f.preview, &PicturePreview::unreadable);
        QSignalSpy unticked(&f.window, &PhotoWindow::showImagesUnticked);

        // load() returns true, because the header reads well.
        QVERIFY(f.preview.load(f.path(file), file));
        if (preview)
            f.window.showPreview(QStringLiteral("Polly"), file);
        // Only the header has been read so far.
        QVERIFY(f.prompts.messages.isEmpty());
        // The window is visible only when previewed, still waiting for the picture.
        QCOMPARE(f.window.isVisible(), preview);

        // The failure arrives when the decode reaches the broken data, and it is reported exactly
        // once.
        QTRY_COMPARE(unreadable.count(), 1);
        QCOMPARE(f.prompts.messages.size(), 1);
        const FakePrompts::Message& box = f.prompts.messages.first();
        QCOMPARE(box.text,
                 file + QStringLiteral("\rThis file is not an Image file or it is corrupt."));
        QCOMPARE(box.title, QStringLiteral("Invalid Image File"));
        QCOMPARE(box.icon, Prompts::Icon::Exclamation);
        QVERIFY(!box.choices);
        // A preview waiting for the picture has nothing to show.
        QVERIFY(f.window.isHidden());
        QVERIFY(f.picture()->pixmap().isNull());
        QCOMPARE(unticked.count(), 0);
        SettleDecodes();
        // After every worker finishes there is still only one report.
        QCOMPARE(unreadable.count(), 1);
    }

    // What the window no longer waits for is neither shown nor reported, however
    // late it ends.
    void aLoadTakenOverOrForgottenIsDropped_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("loadAnother");
        // A slow good picture and a corrupt one are each either replaced by another load or
        // forgotten, making four rows.
        for (const char* first : {"large.jpg", "torn.jpg"}) {
            QTest::addRow("%s, then another picture", first) << QString::fromLatin1(first) << true;
            QTest::addRow("%s, then forgotten", first) << QString::fromLatin1(first) << false;
        }
    }

    void aLoadTakenOverOrForgottenIsDropped()
    {
        QFETCH(QString, first);
        QFETCH(bool, loadAnother);
        Fixture f;
        // The large picture's decode ends well after the small one's.
        f.writePicture(QStringLiteral("large.jpg"), "JPEG", Qt::red, QSize(4000, 3000));
        f.write(QStringLiteral("torn.jpg"), TornJpeg());
        f.writePicture(QStringLiteral("small.bmp"), "BMP", Qt::blue);
        QSignalSpy unreadable(&f.preview, &PicturePreview::unreadable);

        QVERIFY(f.preview.load(f.path(first), first));
        if (loadAnother)
            QVERIFY(
                f.preview.load(f.path(QStringLiteral("small.bmp")), QStringLiteral("small.bmp")));
        else
            f.preview.forget();
        // Waits for every decode, so a late result from the first file would have arrived by now.
        SettleDecodes();

        // The corrupt file's failure, arriving late, is not reported.
        QCOMPARE(unreadable.count(), 0);
        QVERIFY(f.prompts.messages.isEmpty());
        // Blue shows that the large red picture, finishing after the small one, did not overwrite
        // it.
        if (loadAnother)
            QVERIFY(NearlyBlue(f.shownColour()));
        else
            QVERIFY(f.picture()->pixmap().isNull());
    }

    void previewShowsAPictureStillBeingDecodedWhenItIsReady()
    {
        Fixture f;
        f.writePicture(QStringLiteral("large.jpg"), "JPEG", Qt::red, QSize(4000, 3000));
        QVERIFY(f.preview.load(f.path(QStringLiteral("large.jpg")), QStringLiteral("large.jpg")));

        // showPreview shows the window before the decode is done, with an empty picture.
        f.window.showPreview(QStringLiteral("Polly"), QStringLiteral("large.jpg"));
        QVERIFY(f.window.isVisible());
        QCOMPARE(f.window.windowModality(), Qt::ApplicationModal);
        QVERIFY(f.picture()->pixmap().isNull());

        // The picture is filled in once its decode arrives, at the full size and already centred,
        // with no zoom.
        QTRY_VERIFY(!f.picture()->pixmap().isNull());
        QCOMPARE(f.picture()->pixmap().size(), f.shownPixels());
        QVERIFY(NearlyRed(f.shownColour()));
        QCOMPARE(f.picture()->geometry(), f.centred(QSize(9600, 7200)));
        QVERIFY(f.prompts.messages.isEmpty());
    }

    // The dialog's View loads the picture its opening loaded: unless the file
    // changed, the decode is not done again.
    void loadingTheSameFileAgainKeepsItsDecodeUnlessTheFileChanged()
    {
        Fixture f;
        const QString path = f.path(QStringLiteral("parrot.jpg"));
        f.writePicture(QStringLiteral("parrot.jpg"), "JPEG", Qt::red);
        QVERIFY(f.preview.load(path, QStringLiteral("parrot.jpg")));
        QTRY_VERIFY(!f.picture()->pixmap().isNull());
        // The cache key identifies the pixmap, so an equal key later means the same decode was
        // kept.
        const qint64 decoded = f.picture()->pixmap().cacheKey();

        QVERIFY(f.preview.load(path, QStringLiteral("parrot.jpg")));
        SettleDecodes();
        // The second load of the unchanged file left the same pixmap in place.
        QCOMPARE(f.picture()->pixmap().cacheKey(), decoded);

        // The file now differs in colour and size, so the third load decodes it again and shows
        // blue.
        f.writePicture(QStringLiteral("parrot.jpg"), "JPEG", Qt::blue, QSize(60, 40));
        QVERIFY(f.preview.load(path, QStringLiteral("parrot.jpg")));
        QTRY_VERIFY(!f.picture()->pixmap().isNull() && NearlyBlue(f.shownColour()));
    }

    void previewShowsThePictureStillAtFullSizeAndModal()
    {
        Fixture f;
        f.writePicture(QStringLiteral("parrot.jpg"), "JPEG");
        QVERIFY(f.preview.load(f.path(QStringLiteral("parrot.jpg")), QStringLiteral("parrot.jpg")));
        // Loading alone does not show the window.
        QVERIFY(f.window.isHidden());

        f.window.showPreview(QStringLiteral("Polly"), QStringLiteral("parrot.jpg"));
        QVERIFY(f.window.isVisible());
        QCOMPARE(f.window.windowModality(), Qt::ApplicationModal);
        QCOMPARE(f.label(QStringLiteral("subjectNameLabel"))->text(),
                 QStringLiteral("Subject: Polly"));
        QCOMPARE(f.label(QStringLiteral("pictureNameLabel"))->text(),
                 QStringLiteral("Image: parrot.jpg"));
        // A preview shows the full size at once, and it stays so after a second of clock time.
        QCOMPARE(f.picture()->geometry(), f.centred(QSize(9600, 7200)));
        QVERIFY(f.picture()->isVisible());
        f.clock.advance(1000);
        QCOMPARE(f.picture()->geometry(), f.centred(QSize(9600, 7200)));
    }

    void previewStopsARunningZoomAndThePlayerShowsWithoutModality()
    {
        Fixture f;
        f.writePicture(QStringLiteral("parrot.bmp"), "BMP");
        f.showAndWait(QStringLiteral("parrot.bmp"), QStringLiteral("Polly"));
        // The player's showing is not modal.
        QCOMPARE(f.window.windowModality(), Qt::NonModal);
        f.clock.advance(3 * ZoomFrameMs);

        // A preview three frames into a zoom stops it: one frame later the picture is still at
        // full size.
        f.window.showPreview(QStringLiteral("Polly"), QStringLiteral("parrot.bmp"));
        f.clock.advance(ZoomFrameMs);
        QCOMPARE(f.picture()->geometry(), f.centred(QSize(9600, 7200)));

        // After hiding the preview, the player's showing is non-modal again and zooms from the
        // first step.
        f.hideButton()->click();
        f.showAndWait(QStringLiteral("parrot.bmp"), QStringLiteral("Polly"));
        QCOMPARE(f.window.windowModality(), Qt::NonModal);
        QCOMPARE(f.picture()->geometry(), f.centred(ZoomSteps(FullPictureTwips).first()));
    }

    // Preview, player, preview: only the player's showing unticks, so the counts run 0, 1, 1.
    void theLastShowingDecidesWhatHideDoes()
    {
        Fixture f;
        QSignalSpy unticked(&f.window, &PhotoWindow::showImagesUnticked);
        f.writePicture(QStringLiteral("parrot.bmp"), "BMP");
        QVERIFY(f.preview.load(f.path(QStringLiteral("parrot.bmp")), QStringLiteral("parrot.bmp")));
        f.window.showPreview(QStringLiteral("Polly"), QStringLiteral("parrot.bmp"));
        f.hideButton()->click();
        QCOMPARE(unticked.count(), 0);

        f.showAndWait(QStringLiteral("parrot.bmp"), QStringLiteral("Polly"));
        f.hideButton()->click();
        QCOMPARE(unticked.count(), 1);

        f.window.showPreview(QStringLiteral("Polly"), QStringLiteral("parrot.bmp"));
        f.hideButton()->click();
        QCOMPARE(unticked.count(), 1);
    }

    void playerHidingTheWindowLeavesPicturesOn()
    {
        Fixture f;
        QSignalSpy unticked(&f.window, &PhotoWindow::showImagesUnticked);
        f.writePicture(QStringLiteral("parrot.bmp"), "BMP");
        f.showAndWait(QStringLiteral("parrot.bmp"), QStringLiteral("Polly"));
        // Calling hide() directly, as the player does at a subject's end, is not a user's hide and
        // emits nothing.
        f.window.hide();
        QCOMPARE(unticked.count(), 0);
    }
};

// Creates the application object, which the widgets need, and runs every private slot in order.
QTEST_MAIN(PhotoWindowTest)
#include "tst_photowindow.moc"
