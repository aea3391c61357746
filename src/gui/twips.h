// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QWidget;

namespace Chirpwise {

// Window sizes and places are designed in twips, 1440 to the inch; the screen's
// logical resolution turns them into pixels.
int TwipsToPixels(int twips, const QWidget* widget);
int PixelsToTwips(int pixels, const QWidget* widget);
// Places `widget` at a designed rectangle within its parent.
void SetTwipsGeometry(QWidget* widget, int left, int top, int width, int height);

} // namespace Chirpwise
