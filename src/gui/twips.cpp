// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/twips.h"

#include <QWidget>
#include <cmath>

namespace Chirpwise {

namespace {
constexpr double TwipsPerInch = 1440.0;
}

int TwipsToPixels(int twips, const QWidget* widget)
{
    return static_cast<int>(std::lround(twips * widget->logicalDpiX() / TwipsPerInch));
}

int PixelsToTwips(int pixels, const QWidget* widget)
{
    return static_cast<int>(std::lround(pixels * TwipsPerInch / widget->logicalDpiX()));
}

void SetTwipsGeometry(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(TwipsToPixels(left, widget), TwipsToPixels(top, widget),
                        TwipsToPixels(width, widget), TwipsToPixels(height, widget));
}

} // namespace Chirpwise
