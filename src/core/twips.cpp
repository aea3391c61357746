// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/twips.h"

#include <cmath>

namespace Chirpwise {

namespace {
constexpr double TwipsPerInch = 1440.0;
}

int TwipsToPixels(int twips, int dotsPerInch)
{
    // The product is formed in double before dividing: at 96 dpi, 10 twips give 960 / 1440 =
    // 0.667, which rounds to 1 pixel.
    return static_cast<int>(std::lround(double(twips) * dotsPerInch / TwipsPerInch));
}

int PixelsToTwips(int pixels, int dotsPerInch)
{
    // At 96 dpi one pixel is 1440 / 96 = 15 twips exactly, so a round trip of whole pixels comes
    // back unchanged.
    return static_cast<int>(std::lround(pixels * TwipsPerInch / dotsPerInch));
}

} // namespace Chirpwise
