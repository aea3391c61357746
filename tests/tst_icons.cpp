// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/resources.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QTest>

using namespace Chirpwise;

namespace {

// The names the program's code refers to; ":/icons/png/<name>.png" is what it loads.
const QStringList programIcons = {
    QStringLiteral("app"),
    QStringLiteral("check"),
    QStringLiteral("enable-off"),
    QStringLiteral("enable-on"),
    QStringLiteral("end"),
    QStringLiteral("eye-closed"),
    QStringLiteral("eye-open"),
    QStringLiteral("panel-left"),
    QStringLiteral("panel-right"),
    QStringLiteral("play"),
    QStringLiteral("record"),
    QStringLiteral("speaker"),
    QStringLiteral("start"),
    QStringLiteral("stop"),
    QStringLiteral("toolbar-end"),
    QStringLiteral("toolbar-exit"),
    QStringLiteral("toolbar-help"),
    QStringLiteral("toolbar-internet"),
    QStringLiteral("toolbar-new"),
    QStringLiteral("toolbar-open"),
    QStringLiteral("toolbar-options"),
    QStringLiteral("toolbar-save"),
    QStringLiteral("toolbar-start"),
};

// Scans row by row and returns at the first pixel with alpha 255; an empty image, or one whose
// pixels are all at least partly transparent, gives false.
bool hasOpaquePixel(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() == 255) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

class IconsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before any data function, since the rows list ":/icons" and load PNGs from the
    // resource.
    void initTestCase() { InitResources(); }

    void iconLoadsAtItsSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");

        // Every SVG master in the resource gets a row too, so one added without
        // rendered PNGs (scripts/render-icons) fails here.
        QSet<QString> names(programIcons.cbegin(), programIcons.cend());
        const QStringList svgs =
            QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")}, QDir::Files);
        for (const QString& svg : svgs) {
            // chopped(4) drops ".svg", so "play.svg" becomes "play"; the set merges it with the
            // same name from programIcons, so no row appears twice.
            names.insert(svg.chopped(4));
        }
        QStringList sorted = names.values();
        // A QSet has no order, so sorting keeps the row order the same from run to run.
        sorted.sort();
        for (const QString& name : sorted) {
            const bool panel = name.startsWith(QStringLiteral("panel-"));
            // A name starting with "panel-" expects 76x58 and any other 32x32, so its @2x file
            // must be 152x116 or 64x64.
            QTest::newRow(qPrintable(name)) << name << (panel ? QSize(76, 58) : QSize(32, 32));
        }
    }

    void iconLoadsAtItsSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);

        // Rows that come only from programIcons need an SVG master too.
        QVERIFY(QFile::exists(QStringLiteral(":/icons/%1.svg").arg(name)));

        const QString png = QStringLiteral(":/icons/png/%1.png").arg(name);
        const QString png2x = QStringLiteral(":/icons/png/%1@2x.png").arg(name);
        // The base PNG and its @2x file go through the same checks, the second at twice the size.
        for (const auto& [path, expected] : {std::pair{png, size}, std::pair{png2x, size * 2}}) {
            const QPixmap pixmap(path);
            QVERIFY2(!pixmap.isNull(), qPrintable(path));
            QCOMPARE(pixmap.size(), expected);
            // Rendered on a transparent background, and not blank.
            const QImage image = pixmap.toImage();
            QVERIFY2(image.hasAlphaChannel(), qPrintable(path));
            // A fully transparent top-left pixel is taken as the sign of a transparent background.
            QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
            QVERIFY2(hasOpaquePixel(image), qPrintable(path));
        }

        const QIcon icon(png);
        QVERIFY(!icon.isNull());
        // The icon is built from the base PNG alone, and asking it for that size must give exactly
        // that size.
        QCOMPARE(icon.pixmap(size).size(), size);
    }
};

QTEST_MAIN(IconsTest)
#include "tst_icons.moc"
