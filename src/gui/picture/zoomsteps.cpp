// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/picture/zoomsteps.h"

#include <cmath>

namespace Chirpwise {

namespace {

// The first step is this many times smaller than the full size.
constexpr double StartShrink = 100.0;
constexpr double Growth = 0.2;

QSize Rounded(double width, double height)
{
    return {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

} // namespace

QList<QSize> ZoomSteps(QSize full)
{
    // The growth is worked out unrounded, so that rounding errors do not add up.
    double width = full.width() / StartShrink;
    double height = full.height() / StartShrink;
    QList<QSize> steps{Rounded(width, height)};
    while (width < full.width()) {
        if (width + width * Growth < full.width()) {
            width += width * Growth;
            height += height * Growth;
        } else {
            width = full.width();
            height = full.height();
        }
        steps.append(Rounded(width, height));
    }
    return steps;
}

} // namespace Chirpwise
