// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/picture/zoompicture.h"

#include <QPainter>

namespace Chirpwise {

ZoomPicture::ZoomPicture(QWidget* parent) : QLabel(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ZoomPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap shown = pixmap();
    // A picture with see-through parts shows them on the window's background.
    if (shown.isNull() || shown.hasAlphaChannel())
        painter.fillRect(rect(), palette().window());
    if (!shown.isNull())
        painter.drawPixmap(rect(), shown);
}

} // namespace Chirpwise
