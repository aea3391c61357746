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

} // namespace Chirpwise
