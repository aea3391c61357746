// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/picture/zoomsteps.h"

#include <cmath>

namespace Chirpwise {

namespace {

constexpr QSize ZoomStartTwips(96, 72);
constexpr double Growth = 0.2;

int Rounded(double twips)
{
    return static_cast<int>(std::lround(twips));
}

} // namespace

QList<QSize> ZoomSteps()
{
    // The growth is worked out unrounded, so that rounding errors do not add up.
    double width = ZoomStartTwips.width();
    double height = ZoomStartTwips.height();
    QList<QSize> steps{ZoomStartTwips};
    while (width < FullPictureTwips.width()) {
        if (width + width * Growth < FullPictureTwips.width()) {
            width += width * Growth;
            height += height * Growth;
        } else {
            width = FullPictureTwips.width();
            height = FullPictureTwips.height();
        }
        steps.append(QSize(Rounded(width), Rounded(height)));
    }
    return steps;
}

} // namespace Chirpwise
