// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/picturefixtures.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QThreadPool>

namespace Chirpwise {

QByteArray EncodedPicture(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

QByteArray TornJpeg()
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray jpeg = EncodedPicture(picture, "JPEG");
    // The start-of-scan segment: marker, length, component count, then for each
    // component its id and its DC and AC table numbers. Tables 3 are not defined.
    const qsizetype scan = jpeg.indexOf(QByteArrayLiteral("\xFF\xDA"));
    if (scan < 0)
        qFatal("the JPEG writer wrote no scan");
    jpeg[scan + 6] = char(0x33);
    return jpeg;
}

void SettleDecodes()
{
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(0);
}

} // namespace Chirpwise
