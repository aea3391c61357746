// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/programicons.h"

namespace Chirpwise {

namespace {

// Builds the resource path: "speaker" gives ":/icons/png/speaker.png", which loads only once
// InitResources() has run.
QString PicturePath(const char16_t* name)
{
    return QStringLiteral(":/icons/png/") + QString::fromUtf16(name) + QStringLiteral(".png");
}

} // namespace

QIcon ProgramIcon(const char16_t* name)
{
    return QIcon(PicturePath(name));
}

QPixmap ProgramPixmap(const char16_t* name, int height)
{
    const QPixmap picture(PicturePath(name));
    // A missing picture gives a null pixmap, which is returned unscaled.
    return picture.isNull() ? picture : picture.scaledToHeight(height, Qt::SmoothTransformation);
}

} // namespace Chirpwise
